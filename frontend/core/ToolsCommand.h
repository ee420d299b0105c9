#pragma once
// Developer tools run from the command line as `wagbert tools NAME ARGS...`.
#include <iosfwd>

namespace wag {

// argv[0] is the tool's name, the rest its arguments (everything after "tools"). Answers the
// exit status: 0 done, 2 for a usage or input error, reported in one line on err.
int runToolsCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
// The same on standard output and standard error.
int runToolsCommand(int argc, char** argv);

} // namespace wag
