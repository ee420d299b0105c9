#pragma once
// The debug-view switch: while on, guide clips stay visible and the walk grid is drawn.
namespace wag {

class DebugFlags {
public:
    static bool DebugMode();
    // On hides the root's "mcFondoNegro" and "mcCortina" (when present); off shows them.
    static void SetDebugMode(bool on);
    static bool DebugNoAutoStep;
    static bool ShowMapAtFlowEnd;
    static void Reset();

private:
    static bool DebugModeOn;
};

}  // namespace wag
