/*
 * Writes a text line for each mouse press and release heard on the stage's top clip. The
 * constructor adds the two listeners and keeps their ids, and the destructor removes them by those
 * ids.
 */
#include "sdl/InputTrace.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Stage.h"

namespace wag::sdl {

std::unique_ptr<InputTrace> InputTrace::fromEnvironment(Stage& stage) {
    const char* file = std::getenv("WAGBERT_TRACE_INPUT");
    // A variable that is set but empty counts as unset.
    if (!file || !*file) return nullptr;
    return std::make_unique<InputTrace>(stage, file);
}

InputTrace::InputTrace(Stage& stage, std::string file) : stage_(stage), file_(std::move(file)) {
    listeners_.push_back(stage.top().addEventListener(EventType::MouseDown, [this](Event& e) {
        append(line("down", e.stageX, e.stageY));
    }));
    listeners_.push_back(stage.top().addEventListener(EventType::MouseUp, [this](Event& e) {
        append(line("up", e.stageX, e.stageY));
    }));
}

// The listeners capture this, so they must be gone before the object is.
InputTrace::~InputTrace() {
    for (int id : listeners_) stage_.top().removeEventListener(id);
}

std::string InputTrace::line(const char* kind, double x, double y) {
    char buf[96];
    // %g keeps six significant digits: 12.0 is written as 12, 1234.567 as 1234.57.
    std::snprintf(buf, sizeof buf, "%s %g %g\n", kind, x, y);
    return buf;
}

void InputTrace::append(const std::string& text) const {
    // Opened per line so that a reader sees each line as soon as it happens.
    if (FILE* f = std::fopen(file_.c_str(), "a")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

}  // namespace wag::sdl
