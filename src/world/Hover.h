#pragma once
// Screen geometry that labels, popups and menus rely on: the hover refresh of the item under the
// pointer, the drawn bounds of a clip, the clamps that keep popups and menus on the stage, and
// the least popup that shows a label next to an anchor clip.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clip.h"
#include "platform/Geometry.h"
#include "platform/Renderer.h"

namespace wag {

class Hover {
public:
    // Refreshes the hovered item and its label after something changed under a still pointer;
    // the skip flag makes the call do nothing.
    static void ProcessRollOver(bool skip = false);
    // The part of the clip that is really drawn, in root coordinates (its bounding rectangle
    // when the root option is off); nothing for an empty clip.
    static std::optional<Rect> GetVisibleBounds(Clip& clip, bool freeImage = true);
    // The last measure's work image, kept when the caller asked not to free it.
    static inline std::unique_ptr<Renderer> WorkImage;
    // Inside the stage with a margin of 10 (popups) or 5 (menus, measured by their mcFondo).
    static void KeepOnStage(Clip& clip);
    static void KeepMenuOnStage(Clip& menu);
    static void BlockMouse();
    static void UnblockMouse();

    // The stage size the clamps use (the root's stage; 0 without one).
    static double StageWidth();
    static double StageHeight();
    // The pointer position on the stage.
    static Point PointerOnStage();

    // Shows a label or text in popup 1 ("mcPopUp"), or popup 2 for free flows, next to the
    // anchor. The dialogue layer may install its own balloon through `showPopUp`.
    static void ShowPopUp(const std::string& text, Clip* anchor, const std::string& source,
                          const std::string& style, bool second = false);
    static inline std::function<void(const std::string&, Clip*, const std::string&, const std::string&, bool)>
        showPopUp;
    static Clip* PopUp(bool second = false);
};

}  // namespace wag
