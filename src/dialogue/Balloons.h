#pragma once
// Speech balloons of PANEL tasks: popup 1 ("mcPopUp") for main flows, popup 2 ("mcPopUp2") for
// free flows. A balloon shows its task's text for the text's reading time, then hides and
// finishes the task.
#include <optional>
#include <string>

namespace wag {

class Task;

class Balloons {
public:
    // Shows the task's text and makes the task the balloon task of its kind of flow, finishing
    // the one that held the slot; rounded forces the balloon's shape.
    static void ShowPanel(Task& task, std::optional<bool> rounded = std::nullopt);
    // The reading time of a text, in frames.
    static int GetPopUpDuration(const std::string& text);
    // Once per game step: a balloon whose time is up hides and its task finishes.
    static void ProcessPopUpTimeout();
    // Ends the balloon of popup 1 (popup 2) at once; with finishFlow its flow ends too.
    static void EndPanelTask(bool finishFlow);
    static void EndPanelTaskFreeFlow(bool finishFlow);
};

}  // namespace wag
