#pragma once
// The game in a window: opens the document, shows its stage scaled into a resizable window
// (letterboxed, fullscreen on F11 or Alt+Enter), feeds it pointer, touch and key input, plays its
// sounds, and steps it at its own frame rate until the window is closed.
#include "core/CommandLine.h"

namespace wag {

// Answers the exit status: 0 when the window was closed (or the game asked to quit), 1 after one
// line on stderr when the document or the window could not be opened.
int runWindow(const Options& options);

}  // namespace wag
