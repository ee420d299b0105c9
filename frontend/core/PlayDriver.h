#pragma once
// Plays a script's actions and expectations by item name on a running game, as a player would:
// before each action it waits until the game is at rest, then acts through the pointer at a point
// of the item that nothing else covers. Expectations look at the game and cost no step.
#include <functional>
#include <map>
#include <string>

#include "core/Script.h"

namespace wag {

class Clip;
class HeadlessRunner;

class PlayDriver {
public:
    // Steps a game waits for rest (or for what an action waits on) before it fails.
    static constexpr int kIdleBound = 5000;

    explicit PlayDriver(HeadlessRunner& runner) : runner_(runner) {}

    // Whether the driver plays that kind (the pixel actions are the runner's).
    static bool Plays(ScriptAction::Kind kind);
    // Plays one action; "" or why its line failed. `next` is the line after it, if any: a new game
    // followed by `skip` stops once the intro's skip-intro button shows rather than at rest.
    std::string play(const ScriptAction& action, const ScriptAction* next = nullptr);
    // What the game shows now, for a failure message: the scene, the character, the screen and
    // the story flags.
    std::string found() const;

    // At rest: no main flow runs, no delay flow is queued, no scene change is pending, or the
    // game has ended, or a screen (lose, keypad, close-up) shows.
    static bool Idle();

    // The pause menu's save at this very step, whatever runs; "" or why not.
    std::string saveFromPauseMenu();
    // A fresh program continues the saved game from the main menu and is left at the first
    // step of play, not at rest; "" or why not.
    std::string continueSaved();

    using Handler = std::string (PlayDriver::*)(const ScriptAction&);

private:
    // One handler for each kind the driver plays.
    static const std::map<ScriptAction::Kind, Handler>& Handlers();
    // Steps until the condition holds, at most kIdleBound steps; whether it held.
    bool until(const std::function<bool()>& cond, int bound = kIdleBound);
    std::string settle();  // "" once idle, else "never idle"
    // Down and up at a point of the clip that the pointer reaches, then one step; "" or why not.
    std::string press(Clip* clip, const std::string& what);
    std::string pressItem(const std::string& id);
    // Lets a dragged item go over a scene item: at the centre of its drag area when it has one.
    std::string dropOn(const std::string& id);
    std::string pressBox(const std::string& id);

    std::string lang(const ScriptAction&);
    std::string seed(const ScriptAction&);
    std::string newGame(const ScriptAction&);
    std::string clickItem(const ScriptAction&);
    std::string bar(const ScriptAction&);
    std::string drop(const ScriptAction&);
    std::string verb(const ScriptAction&);
    std::string choose(const ScriptAction&);
    std::string keypad(const ScriptAction&);
    std::string keypadCode(const ScriptAction&);
    std::string close(const ScriptAction&);
    std::string idle(const ScriptAction&);
    std::string untilFlag(const ScriptAction&);
    std::string save(const ScriptAction&);
    std::string load(const ScriptAction&);
    std::string expectFlag(const ScriptAction&);
    std::string expectScene(const ScriptAction&);
    std::string expectCharacter(const ScriptAction&);
    std::string expectInventory(const ScriptAction&);
    std::string expectLabel(const ScriptAction&);
    std::string expectAt(const ScriptAction&);
    std::string skip(const ScriptAction&);
    std::string expectShown(const ScriptAction&);
    std::string expectLose(const ScriptAction&);
    std::string expectWon(const ScriptAction&);

    std::string typeDigits(const std::string& digits);
    std::string toMenu();
    std::string enterPlay();
    std::string startPlay();
    std::string toContinue();

    HeadlessRunner& runner_;
    bool skipNext_ = false;  // the line being played is followed by `skip`
    bool begun_ = false;  // play has begun: the game came to rest once, or a new game started
};

}  // namespace wag
