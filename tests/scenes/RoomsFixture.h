#pragma once
// Two or three rooms with the hero's clip in each, a door in the first, and flows run through
// the scheduler pass by pass.
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/FlowScheduler.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/kinds/Kinds.h"
#include "world/SceneChangeLinks.h"

namespace wag::test {

class RoomsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneLinks::Reset();
        kinds::InstallSceneHooks();
        hero = E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcWagbert"));
    }
    void TearDown() override {
        SceneLinks::Reset();
        SceneTest::TearDown();
    }

    // A room with the hero's clip (item "WAGBERT_" + tag) at (x, y); the room's controlled
    // character is that item.
    Scene* RoomWithHero(const std::string& id, const std::string& tag, double x, double y) {
        Scene* room = MakeRoom(id);
        Item* h = Character("Wagbert", x, y);
        // The clip is named like the hero in every room; the item IDs differ.
        h->ID = "WAGBERT_" + tag;
        Box(*h->Movie.get(), "mcCabeza", -3, -12, 6, 4);
        room->ChangeCharacter(h->ID, true, false);
        return room;
    }

    // A flow on an item of the room, whose first task is `type`/`sub` with the value.
    Task* FlowTask(Item* owner, const std::string& type, const std::string& sub, Value val) {
        flow = owner->AddFriend("FLUJO_" + owner->ID);
        return flow->AddTask("T1", type, sub, std::move(val), "START");
    }
    // Builds the item index and links, makes `first` current and on screen, and starts the flow.
    void Start(Scene* first) {
        for (Scene* s : E().Scenes) s->Movie->visible = s == first;
        E().curScene = first;
        SceneLinks::SetCharacterScene("mcWagbert", first);
        Engine::BuildItemIndex();
        flow->PrepareTasks();
        FlowScheduler::InitTasks(flow);
    }
    // Scheduler passes until the flow ends (at most `limit`); the number run.
    int PassesUntilEnd(int limit = 50) {
        int n = 0;
        while (E().curFlowFriend == flow && n < limit) {
            FlowScheduler::ProcessFlows();
            ++n;
        }
        return n;
    }

    MovieCharacter* hero = nullptr;
    Friend* flow = nullptr;
};

}  // namespace wag::test
