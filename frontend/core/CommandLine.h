#pragma once
// The command line of the game, shared by the headless runner and the window front end.
#include <optional>
#include <string>
#include <vector>

namespace wag {

struct Options {
    bool headless = false;
    std::optional<int> frames;         // --frames N: frames shown in all, the first included
    std::string png;                   // --png FILE: image of the last frame
    std::string script;                // --script FILE: player actions
    std::string data;                  // --data DIR: storage folder ("" = the default rule)
    std::vector<std::string> content;  // --content PATH (repeatable): the document's files or folders
    bool help = false;
    bool version = false;
    // Window options.
    bool fullscreen = false;  // --fullscreen / --windowed (the default)
    double scale = 0;         // --scale N: window size as a multiple of the stage (0: the largest
                              // whole multiple that fits the screen)
    std::string lang;         // --lang NAME: one of kLanguageNames ("" = saved or device language)
};

// The language names that --lang takes, in the game's order.
extern const std::vector<std::string> kLanguageNames;

struct CommandLineResult {
    Options options;
    std::string error;  // one line naming the bad option or value; "" when the line is good
    bool ok() const { return error.empty(); }
};

// Parses argv[1..argc-1]. Options take their value as the next argument or after "=".
CommandLineResult parseCommandLine(int argc, const char* const* argv);
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

}  // namespace wag
