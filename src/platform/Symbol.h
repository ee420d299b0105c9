#pragma once
// Symbols: the timeline definitions of the content document, shared by all their instances.
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/TextField.h"

namespace wag {

struct FrameLabel {
    std::string name;
    int frame = 1;  // 1-based
};

// A named part of a timeline (only the root uses more than one): frames [firstFrame, lastFrame].
struct TimelineScene {
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
};

// Shapes drawn on the symbol's own layer while the playhead is in [firstFrame, lastFrame].
struct ShapeSpan {
    int firstFrame = 1, lastFrame = 1;
    Graphics graphics;
};

// Transform of a timeline child set by a keyframe; fields left empty keep what the child has.
struct PlacementKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
};

// A child that the timeline creates while the playhead is in [firstFrame, lastFrame]: an instance
// of `symbol`, or a text field when `isText`. The same placement across frames is the same
// object (its identity and the state code set on it are kept).
struct ChildPlacement {
    std::string name;  // instance name ("" for anonymous)
    std::string symbol;
    bool isText = false;
    TextField text;  // the text field's initial state when isText
    int firstFrame = 1, lastFrame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::vector<PlacementKey> keys;  // applied when the playhead enters their frame
};

struct SymbolDef {
    std::string name;
    std::string className;  // binds the frame scripts (ScriptRegistry); "" for none
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    std::vector<TimelineScene> scenes;  // empty: one unnamed scene
    std::vector<ShapeSpan> shapes;
    std::vector<ChildPlacement> children;  // in depth order, bottom first

    const FrameLabel* findLabel(const std::string& label) const;
};

}  // namespace wag
