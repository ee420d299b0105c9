#pragma once
// The game's own document (content/game) and tables on a fresh engine, started as the root's
// game frame starts it, with the frames of the main loop driven by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "platform/Clip.h"
#include "platform/ContentDocument.h"
#include "platform/Event.h"
#include "shell/ContentTables.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "shell/RootTables.h"
#include "world/WalkServices.h"

namespace wag::test {

inline std::filesystem::path GameContentFolder() { return std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game"; }
inline std::filesystem::path GameTablesFolder() { return GameContentFolder() / "tables"; }

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ContentDocument doc;
        ASSERT_TRUE(doc.load(GameContentFolder(), library)) << doc.error();
        const SymbolDef* def = library.find(doc.rootSymbol);
        ASSERT_NE(def, nullptr);
        root = Clip::fromSymbol(*def, "root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
    }
    void TearDown() override { Engine::Reset(); }

    // The tables installed, the groups registered and the engine started.
    void Start(ContentTables tables) {
        EngineServices& svc = Engine::Services();
        InstallWalking(svc);
        RootTables::Install(svc, std::move(tables));
        RootTables::AddSceneGroups();
        Engine::InitEngine();
    }
    void Frame() {
        Clip* loop = root->getChildByName("mcMain");
        Event enter{EventType::EnterFrame};
        loop->dispatchLocal(enter);
        Event exit{EventType::ExitFrame};
        loop->dispatchLocal(exit);
    }
    // Frames until the game plays (or a limit that no loading of this content needs).
    bool LoadToPlay() {
        for (int n = 0; n < 400; ++n) {
            if (Engine::S().GameState == GAME_STATE_PLAYING) return true;
            Frame();
        }
        ADD_FAILURE() << "still loading: step " << Engine::S().LoadStep << ", map scene " << Engine::S().MapScene
                      << ", stopped " << Engine::S().GameOver << "; log:\n"
                      << DebugLog::S().StartupLog.substr(0, 3000);
        return false;
    }

    SymbolLibrary library;  // outlives the clips made from it
    ClipPtr root;
};

}  // namespace wag::test
