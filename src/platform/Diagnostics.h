#pragma once
// Warnings from the runtime layer (a missing label, an unknown symbol, ...). They go to stderr
// unless a handler is set (the game routes them to its debug log; tests collect them).
#include <functional>
#include <string>

namespace wag {

using PlatformWarningHandler = std::function<void(const std::string&)>;

void platformWarning(const std::string& message);
// Replaces the handler; an empty function restores the default (stderr). Returns the old one.
PlatformWarningHandler setPlatformWarningHandler(PlatformWarningHandler handler);

}  // namespace wag
