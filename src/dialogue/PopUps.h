#pragma once
// ShowPopUp: every text over the scene (conversation lines, comments, inventory and hover
// labels) goes into popup 1 ("mcPopUp", main flow and everything outside flows) or popup 2
// ("mcPopUp2", free flows), shaped to the balloon's ratio, styled, placed at its speaker, kept
// on the stage, and recorded in the engine's popup snapshot so that a saved game rebuilds it.
#include <functional>
#include <optional>
#include <string>

namespace wag {

class Clip;
struct EngineServices;
class Task;

// The popup fields of the conversation's current line.
struct PopUpLine {
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<double> PopupFontSize;
    std::optional<double> PopupWidth;
    double DeltaX = 0, DeltaY = 0;
    bool UsePanel = true;
    std::string PopupSide = "NONE";
};

class PopUps {
public:
    // The popup's text field sizes itself from its left edge, wraps, takes several lines; the
    // popup hides.
    static void InitPopUp(Clip& popup);

    // source: "TALK", "PANEL", "INV" or "USED_ITEM"; fondo: the background kind ("A": the
    // controlled character's words and every label). task: the comment task of a PANEL text.
    // rounded forces the balloon shape; freeFlow selects popup 2; alignment is a PanelAligment
    // value ("BOTTOM;CENTER" when empty).
    static void ShowPopUp(const std::string& text, Clip* anchor, const std::string& source,
                          const std::string& fondo, Task* task = nullptr, std::optional<bool> rounded = std::nullopt,
                          bool freeFlow = false, const std::string& alignment = "");

    // The running conversation's current line (the dialogue manager installs it; null while no
    // line shows).
    static inline std::function<const PopUpLine*()> currentLine;

    // Makes ShowPopUp the engine's popup for labels and InitPopUp its popup start.
    static void Install(EngineServices& services);
};

}  // namespace wag
