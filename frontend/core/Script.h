#pragma once
// A script of player actions for the headless runner, one action a line. Pixel actions:
//   wait N      step N frames
//   click X Y   pointer down and up on the next frame
//   down X Y, up X Y, move X Y
//   key CODE    key down on the next frame, key up on the one after
//   back        the application back key on the next frame
//   png FILE    write the current frame as an image (takes no frame)
// Actions and expectations by item name (click ITEM, bar ITEM, expect flag F ...) are played by
// the play driver (core/PlayDriver.h); README.md lists them all.
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct ScriptAction {
    enum Kind {
        Wait, Click, Down, Up, Move, Key, Back, Png,
        // By name, played by the driver.
        Lang, Seed, NewGame, ClickItem, Bar, Drop, Combine, Verb, Choose, Keypad, KeypadCode, Close,
        Idle, UntilFlag, Save, Load, Skip,
        ExpectFlag, ExpectNoFlag, ExpectScene, ExpectCharacter, ExpectInventory, ExpectNoInventory,
        ExpectLabel, ExpectAt, ExpectVisible, ExpectHidden, ExpectLose, ExpectWon,
    } kind = Wait;
    int count = 0;           // Wait: frames; Key: key code; Seed; Choose: option; UntilFlag: bound
    double x = 0, y = 0;     // pointer actions
    std::string file;        // Png
    std::vector<std::string> names;  // the named actions' item, flag, label ... arguments
    std::string text;        // the line as written, without surrounding blanks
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
