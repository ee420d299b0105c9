#pragma once
// The window front end is a module of its own (SDL and its sound and display libraries), loaded
// only when the game opens a window, so that a headless run does not load or relocate them.
#include "core/CommandLine.h"

// The module's one entry point: wag::runWindow.
extern "C" int wagbert_run_window(const wag::Options* options);

namespace wag {

// The module's file name; it lies next to the executable.
inline constexpr const char* kWindowModuleFile = "wagbert-window.so";

}  // namespace wag
