#pragma once
// Opens the window through the window module next to the executable.
#include "core/CommandLine.h"

namespace wag {

// Answers the window's exit status, or 1 after one line on stderr when the module cannot be
// loaded (the line names the module's file and the loader's reason).
int runWindowFromModule(const Options& options);

}  // namespace wag
