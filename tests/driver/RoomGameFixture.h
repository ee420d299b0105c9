#pragma once
// One room of the game played by item name through the program, in a game begun in that room:
// the game's tables make one character the start character there, so a new game runs the
// room's own start. The helpers every room's tests share.
#include "DriverFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "platform/Clip.h"
#include "platform/Graphics.h"
#include "platform/Symbol.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

class RoomGameTest : public DriverTest {
protected:
    // Makes the character of `clip` the only start character, starting in `scene`. With
    // `logFromStart` the log is on before the start runs, so that the start's own lines are kept.
    void StartIn(const char* clip, const char* scene, bool logFromStart = false) {
        const std::string c0 = clip, s0 = scene;
        editTables = [c0, s0, logFromStart](ContentTables& t) {
            if (logFromStart) Main::S().LogEnabled = true;
            for (CharacterRow& c : t.Characters) {
                c.StartCharacter = c.Clip == c0;
                if (c.StartCharacter) c.StartScene = s0;
            }
        };
    }
    // A new game in the room (with `afterNewGame` played right after it), the log kept in memory
    // from the start of play; "" or what the run printed.
    std::string NewGame(const std::string& lang = "English") {
        ScriptRun r = Run("lang " + lang + "\nnew-game\n" + afterNewGame, "game");
        if (r.code != 0) return r.err;
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        return "";
    }
    // A new game in the room, then the script.
    std::string Play(const std::string& script, const std::string& lang = "English") {
        if (std::string e = NewGame(lang); !e.empty()) return e;
        return More(script);
    }
    static Item* Find(const std::string& id) { return Engine::FindItem(Value(id), true); }
    // The carried items as the bar lists them, newest first.
    static std::vector<std::string> Carried() {
        std::vector<std::string> ids;
        for (Item* i : Inventario::S().Items)
            if (i->InInventory && !i->Used) ids.push_back(i->ID);
        return ids;
    }
    static std::string PopUpText() {
        Clip* p = Main::Root()->getChildByName("mcPopUp");
        Clip* t = p && p->visible ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    }
    // Steps until the main balloon holds `part`; what it showed last when it never does.
    std::string UntilPopUp(const std::string& part, int steps) {
        for (int n = 0; n < steps; ++n) {
            if (PopUpText().find(part) != std::string::npos) return "";
            runner->step();
        }
        return "the balloon never said \"" + part + "\"; last: \"" + PopUpText() + "\"";
    }
    std::string UntilPopUp(const std::string& part) { return UntilPopUp(part, popUpSteps); }
    static Point At(Clip* c) { return c->localToGlobal({0, 0}); }
    // A child of a room's clip (`room` as "mcCuartoCocina"), or null.
    static Clip* ChildOfRoom(const char* room, const char* name) {
        Clip* clip = Main::Root()->getChildByName(room);
        return clip ? clip->getChildByName(name) : nullptr;
    }
    // The walks aim at these guides of the room and at these items' targets: each must stand on
    // the walkable floor.
    static void ExpectOnTheFloor(const char* room, std::initializer_list<const char*> guides,
                                 std::initializer_list<const char*> itemsWithTargets) {
        for (const char* guide : guides) {
            Clip* g = ChildOfRoom(room, guide);
            ASSERT_NE(g, nullptr) << guide;
            EXPECT_TRUE(FlowHooks::pointIsWalkable(At(g).x, At(g).y)) << guide;
        }
        for (const char* id : itemsWithTargets) {
            Clip* target = Find(id)->Movie->getChildByName("mcTarget");
            ASSERT_NE(target, nullptr) << id;
            EXPECT_TRUE(FlowHooks::pointIsWalkable(At(target).x, At(target).y)) << id;
        }
    }

    // A window of the room's timing, pinned at its end: in a new game readied by `setup` (its
    // failure, or ""), `act` played after `last` more steps holds, and after one step more it
    // fails. "" or which side of the edge went wrong; the game is left as the late try left it.
    std::string WindowEndsAfter(const std::function<std::string()>& setup, int last, const std::string& act) {
        for (int wait : {last, last + 1}) {
            if (std::string e = setup(); !e.empty()) return "the setup failed: " + e;
            const std::string e = More("wait " + std::to_string(wait) + "\n" + act);
            if (wait == last && !e.empty()) return "one step inside the window: " + e;
            if (wait > last && e.empty()) return "one step past the window it still held";
        }
        return "";
    }

    std::string afterNewGame;  // lines played right after the new game ("idle\n" to let it settle)
    int popUpSteps = 2000;     // how long UntilPopUp waits unless told
};

}  // namespace wag::test
