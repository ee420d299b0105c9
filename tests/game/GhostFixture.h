#pragma once
// The ghost of the test document's hall: a click walks the hero to it and opens the verb menu,
// whose mouth starts the conversation.
#include "GameFixture.h"

#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag::test {

inline constexpr At kGhost{600, 100};

class GhostTest : public GameTest {
protected:
    static Clip* RootChild(const std::string& name) { return Main::Root()->getChildByName(name); }
    static Clip* Window() { return RootChild("mcDialogWindow"); }
    static At CentreOf(const Clip& c) {
        const Rect b = c.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // The task of that kind in the ghost's click flow.
    static Task* GhostTask(const std::string& type) {
        for (Friend* f : Find("FANTASMA")->Friends)
            for (Task* t : f->Tasks)
                if (t->Type == type) return t;
        return nullptr;
    }
    // Clicks the ghost and plays until the verb menu shows.
    void OpenVerbs() {
        Tap(kGhost);
        ASSERT_TRUE(Until([] { return RootChild("mcMenuScene")->visible; }, 300)) << Dump();
    }
    // A verb of the open menu: "Eye", "Hand" or "Mouth", as a tap on its touch area.
    void PickVerb(const std::string& verb) { Tap(CentreOf(*RootChild("mcMenuScene")->getChildByName("mcTouch" + verb))); }
    // Opens the verbs, picks the mouth and plays until the conversation runs.
    void StartTalking() {
        OpenVerbs();
        PickVerb("Mouth");
        ASSERT_TRUE(Until([] { return Engine::S().DialogTask != nullptr; }, 5)) << Dump();
    }
    // Picks the option in that slot of the dialogue window, as a tap on its button.
    void Choose(int slot) { Tap(CentreOf(*Window()->getChildByName("mcOption" + std::to_string(slot) + "Button"))); }
};

}  // namespace wag::test
