#pragma once
// The geometry of a popup: shaping its text field to a width-to-height ratio and placing the
// popup at its anchor (internal to the popups; see PopUps.h).
#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace wag {

class Clip;
class TextField;

namespace PopUpLayout {

// Popups stay this far inside every stage edge.
inline constexpr double kStageMargin = 10;
// The bars, and so the drawn balloon, are this much wider and higher than the text field.
inline constexpr double kBarPadding = 20;

// Widens a wrapped field one pixel at a time (in effect) until its width over its height reaches
// `ratio`, never past maxWidth: a text that cannot reach the ratio keeps the widest shape that
// still fits. An unwrapped field is left alone (its width follows its text).
void ShapeToRatio(TextField& field, double ratio, double maxWidth);

// What the placement reads.
struct Placement {
    std::string source;
    std::string fondo;
    Rect anchor;                    // root coordinates
    Rect anchorPlain;               // plain bounds (the inventory rows)
    std::string anchorPosition;     // the anchor's Position field ("UP", "DOWN" or "")
    std::optional<Rect> speaker;    // the speaker's art
    bool onPanel = false;
    bool adjustPosition = false;
    bool touchLayoutSet = false;    // the root's TouchPopupLayout has a value
    std::string alignment;          // PanelAligment, "" for the default
    std::string facing;             // the controlled character's Facing
    std::string lineSide = "NONE";  // PopupSide of the current conversation line
    std::string placement = "none"; // PopupPlacement of the conversation task
    std::string taskSide = "NONE";  // PopupSide of the comment task
    bool taskNamesClip = false;     // the comment task names a clip (MovieName)
    bool visibleBounds = false;     // the engine measures drawn pixels
};

// Places the popup (its x and y in root coordinates), keeping it on the stage after each step.
void Place(Clip& popup, const Placement& p);

}  // namespace PopUpLayout

}  // namespace wag
