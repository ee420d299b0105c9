// The drawn codes of the two code clips (seeded draws, save hooks, the flows' paths) and the
// marker clips' first frames.
#include <gtest/gtest.h>

#include <set>

#include "CastGameFixture.h"
#include "clips/CodeClips.h"
#include "engine/FlowHooks.h"
#include "fixtures/LogLines.h"
#include "platform/services/Random.h"

namespace wag::test {
namespace {

// Gives the tests two ways to reach a code: BuildRoom draws one in a fresh room outside the
// running game, and Hook finds the engine's save hook, through which a code is written out as text
// or forced in. Tests that need repeatable draws use the first; tests on the game's own rooms use
// the second with RootChild. The random source, the hook list and the mode flags are shared by the
// whole program, so code that changes the source or the flags has to put them back.
class CodesTest : public CastGameTest {
protected:
    ClipPtr BuildRoom(const std::string& symbol, uint64_t seed) {
        SeededRandom random(seed);
        Random* before = FlowHooks::random;
        // The seeded source must be in place before the room is built and its first frame run,
        // since the draw happens there. It lives on this stack frame, so the old pointer goes back
        // before the return; otherwise later draws would use a dead object.
        FlowHooks::random = &random;
        ClipPtr room = Clip::fromSymbol(*Root()->symbol()->library->find(symbol), "mcPrueba");
        room->runFirstFrame();
        FlowHooks::random = before;
        return room;
    }
    // Returns null when no hook has that name. Look the hook up again after Start(), which
    // replaces the runner, rather than keeping the pointer.
    static SaveHook* Hook(const std::string& name) {
        for (SaveHook* h : Engine::S().SaveHooks)
            if (h->Name == name) return h;
        return nullptr;
    }
};

TEST_F(CodesTest, ASeededDrawGivesTheSameCodeOnEveryRunAndEveryCodeCanBeDrawn) {
    for (const clips::CodeClipClass& cls : clips::CodeClipClasses()) {
        const std::string symbol = cls.className == "mcCuartoCuadro_382" ? "CuartoCuadro" : "CuartoGanador";
        SCOPED_TRACE(symbol);
        std::set<int> drawn;
        // The seeds are fixed, so whether 64 draws reach every code does not vary between runs.
        for (uint64_t seed = 1; seed <= 64; ++seed) {
            const ClipPtr a = BuildRoom(symbol, seed), b = BuildRoom(symbol, seed);
            const int index = clips::DrawnIndex(*a);
            ASSERT_GE(index, 1);
            ASSERT_LE(index, 4);
            EXPECT_EQ(clips::DrawnIndex(*b), index) << "seed " << seed;
            // The drawn index counts from 1 and the table from 0: index 3 reads codes[2].
            EXPECT_EQ(clips::DrawnCode(*a), cls.codes[static_cast<size_t>(index - 1)]);
            drawn.insert(index);
        }
        // With each index already held to 1..4, four distinct values mean that none was missed.
        EXPECT_EQ(drawn.size(), 4u);
    }
}

TEST_F(CodesTest, TheGameKeepsBothHooksAndTheFlowsReadTheDrawnCodesByPath) {
    struct Case {
        const char* hook;
        const char* room;
        const char* path;
    } cases[] = {{"CLAVE_CALABAZA", "mcCuartoCuadro", "Main.Root.mcCuartoCuadro.mcSolucionCarta2"},
                 {"CLAVE_GANADOR", "mcCuartoGanador", "Main.Root.mcCuartoGanador.mcSolucionGanador2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        SaveHook* hook = Hook(c.hook);
        ASSERT_NE(hook, nullptr) << "the assembled engine holds the hook of a clip drawn before it";
        Clip* room = RootChild(c.room);
        const std::string code = clips::DrawnCode(*room);
        // The saved text is the index, the separator "#@&" and the code, as in "3#@&4087".
        EXPECT_EQ(hook->Save(), std::to_string(clips::DrawnIndex(*room)) + "#@&" + code);
        EXPECT_EQ(Engine::ResolveText(Value(c.path)).text(), code);
    }
    int hooks = 0;
    // rfind with position 0 matches only at the start of the name, so this counts the hooks
    // prefixed CLAVE_.
    for (SaveHook* h : Engine::S().SaveHooks) hooks += h->Name.rfind("CLAVE_", 0) == 0;
    EXPECT_EQ(hooks, 2) << "each hook once, though the clips drew before the engine was made";
}

TEST_F(CodesTest, ALoadTakesASavedCodeAndKeepsTheDrawnOneForADamagedText) {
    Clip* room = RootChild("mcCuartoCuadro");
    SaveHook* hook = Hook("CLAVE_CALABAZA");
    ASSERT_NE(hook, nullptr);
    // A known good state comes first, so a damaged text that changed either the index or the code
    // would show below.
    hook->Load("3#@&4087");
    EXPECT_EQ(clips::DrawnIndex(*room), 3);
    EXPECT_EQ(clips::DrawnCode(*room), "4087");
    // Covers an empty text, a code without its index, indexes above and below 1..4, an index that
    // is no number, and a valid index with a wrong or empty code.
    for (const char* damaged : {"", "4087", "5#@&1234", "0#@&3232", "x#@&0824", "2#@&9999", "2#@&"}) {
        SCOPED_TRACE(damaged);
        hook->Load(damaged);
        EXPECT_EQ(clips::DrawnIndex(*room), 3);
        EXPECT_EQ(clips::DrawnCode(*room), "4087");
    }
    EXPECT_GT(CountLoggedLines("WARNING: clave guardada no valida en CLAVE_CALABAZA"), 0);
}

// Both rooms' codes come back with the continued game, each still the one its paper shows, even
// when the next run drew other codes.
TEST_F(CodesTest, DrawnCodesComeBackWithTheContinuedGame) {
    // Holds the room by name and copies the values, because clip pointers from the first run do
    // not outlive Start().
    struct Drawn {
        std::string room;
        int index;
        std::string code;
    };
    std::vector<Drawn> saved;
    // The order must match CodeClipClasses(), since the loops below use k for both lists.
    for (const char* name : {"mcCuartoCuadro", "mcCuartoGanador"}) {
        Clip* room = RootChild(name);
        ASSERT_NE(room, nullptr) << name;
        saved.push_back({name, clips::DrawnIndex(*room), clips::DrawnCode(*room)});
    }
    Engine::S().LocalStorageEnabled = true;
    ASSERT_EQ(Engine::Services().SaveGame(Engine::S().DEFAULT_PLAYER), 0);

    // The save survives the restart because the data folder belongs to the fixture, not to the
    // runner.
    Start();  // the next run
    for (size_t k = 0; k < saved.size(); ++k) {
        // Draw another code in this run, so that only the load can give the saved one back.
        const clips::CodeClipClass& cls = clips::CodeClipClasses()[k];
        // Steps to the next index and wraps: with four codes, 1 gives 2 and 4 gives 1, so it
        // differs from the saved one.
        const int other = saved[k].index % static_cast<int>(cls.codes.size()) + 1;
        Hook(cls.hookName)->Load(std::to_string(other) + "#@&" + cls.codes[other - 1]);
        ASSERT_NE(clips::DrawnIndex(*RootChild(saved[k].room)), saved[k].index);
    }
    Engine::S().LocalStorageEnabled = true;
    ASSERT_EQ(Engine::Services().LoadGame(Engine::S().DEFAULT_PLAYER), 0);
    for (size_t k = 0; k < saved.size(); ++k) {
        SCOPED_TRACE(saved[k].room);
        const clips::CodeClipClass& cls = clips::CodeClipClasses()[k];
        Clip* room = RootChild(saved[k].room);
        EXPECT_EQ(clips::DrawnIndex(*room), saved[k].index);
        EXPECT_EQ(clips::DrawnCode(*room), saved[k].code);
        EXPECT_EQ(clips::DrawnCode(*room), cls.codes[saved[k].index - 1]) << "the code of its paper";
    }
}

TEST_F(CastGameTest, MarkersHideByTheirRules) {
    struct Case {
        const char* className;
        bool touchMode, loading;
        bool visible;
        double alpha;
    } cases[] = {
        {"mcGraphTouch_121", true, false, true, 0},        {"mcGraphTouch_121", false, false, false, 1},
        {"mcGraphTouchRectangle_134", true, false, true, 0}, {"mcGraphTouchRectangle_134", false, false, false, 1},
        {"mcGuia_143", true, false, false, 1},             {"mcGuia_143", true, true, true, 1},
        {"mcTarget_136", true, false, false, 1},           {"mcTarget_136", true, true, false, 1},
    };
    SymbolLibrary library;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.touchMode ? " touch" : "") + (c.loading ? " loading" : ""));
        // The definition has no frames or children of its own; the class name alone selects the
        // behaviour under test.
        SymbolDef def;
        def.name = c.className;
        def.className = c.className;
        const ClipPtr marker = Clip::fromSymbol(library.add(def), "mcMarca");
        // Both flags must be set before the first frame runs, and are put back before the checks
        // so that no case affects the next.
        Engine::S().TouchMode = c.touchMode;
        Engine::S().LoadingGame = c.loading;
        marker->runFirstFrame();
        Engine::S().LoadingGame = false;
        Engine::S().TouchMode = true;
        EXPECT_EQ(marker->visible, c.visible);
        EXPECT_EQ(marker->alpha, c.alpha);
    }
}

}  // namespace
}  // namespace wag::test
