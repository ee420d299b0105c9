#pragma once
// A script of player actions for the headless runner, one action a line:
//   wait N      step N frames
//   click X Y   pointer down and up on the next frame
//   down X Y, up X Y, move X Y
//   key CODE    key down and up on the next frame
//   back        the application back key on the next frame
//   png FILE    write the current frame as an image (takes no frame)
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct ScriptAction {
    enum Kind { Wait, Click, Down, Up, Move, Key, Back, Png } kind = Wait;
    int count = 0;           // Wait: frames; Key: key code
    double x = 0, y = 0;     // pointer actions
    std::string file;        // Png
    int line = 0;            // 1-based line in the script
};

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error;  // "<file>:<line>: <reason>", or "" when every line is good
    bool ok() const { return error.empty(); }
};

// Parses the whole script first, so that a bad line stops the run before anything is played.
ScriptParse parseScript(std::string_view text, const std::string& fileName);

}  // namespace wag
