#pragma once
// Saves from the pause menu at chosen steps of a run and continues each save in a fresh program
// on the spot, so that the rest of the script plays on the continued game: a point is a step
// counted from the last press of the player (the driver's actions); `chosen` picks the points
// by their number and the steps since that press.
#include <functional>
#include <string>

#include "core/HeadlessRunner.h"
#include "core/PlayDriver.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::test {

struct ContinuePoints {
    int step = 0, presses = 0, sincePress = 0, points = 0, taken = 0;
    std::string where;    // the last point saved at
    std::string failure;  // the first save or continue that failed

    // `isPoint` (steps since the press) says which steps are points; `take` (the point's number)
    // which of them are saved and continued.
    void Install(HeadlessRunner& runner, std::function<bool(int)> isPoint, std::function<bool(int)> take) {
        runner.afterStep = [this, &runner, isPoint, take](bool pressed) {
            ++step;
            if (pressed) {
                ++presses;
                sincePress = 0;
                return;
            }
            ++sincePress;
            if (!isPoint(sincePress) || !CanSave() || MenuOpen()) return;
            if (!take(points++)) return;
            ++taken;
            where = "step " + std::to_string(step) + ", " + std::to_string(sincePress) + " steps after press " +
                    std::to_string(presses);
            PlayDriver driver(runner);
            std::string e = driver.saveFromPauseMenu();
            if (e.empty()) e = driver.continueSaved();
            if (!e.empty() && failure.empty()) failure = where + ": " + e;
        };
    }

    // In play, with the options button that opens the pause menu on show (the end of the game
    // hides it) and the menu neither open nor asked for (the script's own save).
    static bool CanSave() {
        const EngineState& e = Engine::S();
        Clip* root = Main::Root();
        Clip* options = root ? root->getChildByName("mcSetupGame") : nullptr;
        Clip* menu = root ? root->getChildByName("mcExit") : nullptr;
        return e.GameState == GAME_STATE_PLAYING && options && options->visible && !(menu && menu->visible) &&
               !e.BackPressed && !e.OpeningExitMenu && !e.SavingFromExitMenu;
    }
    // A verb or inventory menu is closed by the pause, as for a player; the script's next line
    // would wait for it in vain.
    static bool MenuOpen() {
        Clip* root = Main::Root();
        for (const char* name : {"mcMenuScene", "mcMenuInv"})
            if (Clip* c = root ? root->getChildByName(name) : nullptr; c && c->visible) return true;
        return false;
    }
};

}  // namespace wag::test
