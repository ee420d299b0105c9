#pragma once
// A small play world for the task kinds: a fresh engine over a bare root, rooms with their clips,
// items with their clips and flows, character records, and game steps run as the frame clock
// would (enter frame, then exit frame), past the loader.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/Conversation.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "shell/Screens.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

class KindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        FlowHooks::Reset();
        KindServices::Reset();
        Conversation::Reset();
        Screens::Reset();
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        FlowScheduler::Install(Engine::Services());
        EngineState& e = Engine::S();
        window = Child(*root, "mcDialogWindow");
        e.DialogWindow = window->ref();
        e.FirstFrame = false;
        e.LoadStep = e.LOAD_STEPS + 1;
        e.GameState = GAME_STATE_PLAYING;
    }
    void TearDown() override {
        Engine::Reset();
        FlowHooks::Reset();
        KindServices::Reset();
        Conversation::Reset();
        Screens::Reset();
    }

    EngineState& E() { return Engine::S(); }

    static Clip* Child(Clip& parent, const std::string& name) { return parent.addChild(Clip::create(name)); }
    // A child with a filled rectangle, so that it has bounds and a drawn shape.
    static Clip* Box(Clip& parent, const std::string& name, double x, double y, double w, double h) {
        Clip* c = Child(parent, name);
        c->x = x;
        c->y = y;
        c->graphics.beginFill(0x808080);
        c->graphics.drawRect(0, 0, w, h);
        c->graphics.endFill();
        return c;
    }

    // A room with its clip on the root; it becomes the scene being built and the current one.
    Scene* Room(const std::string& id) {
        Clip* clip = Child(*root, Engine::SceneMovieName(id));
        Scene* s = Engine::AddScene(id, clip, "");
        E().curScene = s;
        E().MapScene = E().nScenes() + 1;
        return s;
    }
    // A prop or character of the scene being built, wrapping a new child clip of the scene clip.
    Item* Prop(Scene& scene, const std::string& clipName, const std::string& id, double x = 0, double y = 0) {
        Clip* c = Child(*scene.Movie.get(), clipName);
        c->x = x;
        c->y = y;
        E().curScene = &scene;
        return Engine::AddItem(c, id, "W");
    }
    // A character record and one clip of it in the scene, with a graph, a base and a head.
    Item* Character(Scene& scene, const std::string& clipName, const std::string& id, double x = 0, double y = 0) {
        if (!Main::FindMovieCharacter(clipName)) E().MovieCharacters.Add(std::make_unique<MovieCharacter>(clipName));
        Item* item = Prop(scene, clipName, id, x, y);
        Clip* c = item->Movie.get();
        Box(*c, "mcGraph", -10, -40, 20, 40);
        Box(*c, "mcBase", -5, -2, 10, 4);
        Child(*c, "mcCabeza");
        return item;
    }
    // The holder item of a scene's flows ("D"), with no clip.
    Item* Holder(Scene& scene, const std::string& id) {
        E().curScene = &scene;
        return Engine::AddItem(nullptr, id, "D");
    }
    // Makes the character the controlled one of its scene and places its record there.
    void Control(Item& character) {
        character.Scene->ChangeCharacter(character.ID, true);
        if (MovieCharacter* r = Engine::FindMovieCharacterOf(&character)) {
            r->CurrentScene = character.Scene;
            r->CurItem = &character;
            r->CurMovie = character.Movie;
        }
    }
    // Links the flows and builds the item index, as the loader does after the room scripts.
    void Prepare() {
        Engine::BuildItemIndex();
        for (Item* item : E().Items) {
            item->LinkFriends();
            item->PrepareFriends();
        }
        E().EventScenes.Clear();
        Engine::CollectEventScenes();
    }
    // One game step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Engine::OnEnterFrame();
            Engine::OnExitFrame();
        }
    }
    // Steps until the flow has ended (at most `limit` steps); the steps taken.
    int RunUntilIdle(Friend& flow, int limit = 500) {
        int steps = 0;
        while (flow.State == 1 && steps < limit) {
            Step();
            ++steps;
        }
        return steps;
    }

    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        const std::string& all = DebugLog::S().StartupLog;
        size_t start = 0;
        while (start < all.size()) {
            size_t p = all.find("\r\n", start);
            out.push_back(all.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 2;
        }
        return out;
    }
    bool LoggedLine(const std::string& line) const {
        for (const auto& l : Logged())
            if (l == line) return true;
        return false;
    }

    // A clip of a symbol with one frame per label, in order (the symbol lives as long as the test).
    ClipPtr Labelled(const std::string& name, const std::vector<std::string>& labels) {
        SymbolDef def;
        def.name = "sym_" + name + std::to_string(symbols.size());
        def.totalFrames = static_cast<int>(labels.size());
        for (size_t i = 0; i < labels.size(); ++i) def.labels.push_back(FrameLabel{labels[i], static_cast<int>(i) + 1});
        symbols.push_back(std::move(def));
        ClipPtr c = Clip::fromSymbol(symbols.back(), name);
        c->stop();
        return c;
    }
    // Replaces the character clip's head by one labelled with the expressions.
    Clip* Head(Item& character, const std::vector<std::string>& labels = {"Normal", "Alegre", "Triste", "Asustado"}) {
        Clip* c = character.Movie.get();
        if (Clip* old = c->getChildByName("mcCabeza")) c->removeChild(old);
        return c->addChild(Labelled("mcCabeza", labels));
    }

    std::deque<SymbolDef> symbols;  // before the clips, which point at them
    ClipPtr root;
    Clip* window = nullptr;
};

}  // namespace wag::test
