#pragma once
// A debugging aid: with WAGBERT_TRACE_INPUT=FILE in the environment, every pointer press and
// release that reaches the stage appends a line "down X Y" or "up X Y" (stage coordinates) to
// FILE. It listens on the stage's top clip, the last stop of bubbling pointer events, and only
// reads; without the variable nothing is attached.
#include <memory>
#include <string>
#include <vector>

namespace wag {
class Stage;
}

namespace wag::sdl {

class InputTrace {
public:
    // Attaches to the stage when the variable is set; the trace must not outlive the stage.
    static std::unique_ptr<InputTrace> fromEnvironment(Stage& stage);
    InputTrace(Stage& stage, std::string file);
    ~InputTrace();
    InputTrace(const InputTrace&) = delete;
    InputTrace& operator=(const InputTrace&) = delete;

    // The line written for a pointer event ("down 12 34.5").
    static std::string line(const char* kind, double x, double y);

private:
    void append(const std::string& text) const;
    Stage& stage_;
    std::string file_;
    std::vector<int> listeners_;
};

}  // namespace wag::sdl
