// The parts of the whole-game route's restart and new game that are not play steps, on the
// game's own content: a saved game continued in a fresh program as the route's `load` does, a
// new game from the main menu (the room scripts build every room's items, flows and tasks, then
// the intro plays to its rest), the teardown of a game in play (its engine state, tasks, clips
// and symbols), and a save of that game with its sections built, encoded and written. Each
// iteration starts its game untimed; processor time of the whole process, as the route counts
// it (the save encodes on several threads).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "core/Script.h"
#include "engine/Engine.h"

namespace {

using namespace wag;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A headless game on a data folder of its own, which goes with it; the runner can be let go
// before the folder, for the teardown to be timed alone.
struct Played {
    std::string folder;
    std::unique_ptr<HeadlessRunner> runner;
    std::string error;

    explicit Played(const std::string& script) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wag-restart-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            error = "no temporary folder";
            return;
        }
        folder = tmpl;
        Options o;
        o.headless = true;
        o.data = folder + "/data";
        o.content = {std::string(WAG_SOURCE_DIR) + "/content/game"};
        runner = std::make_unique<HeadlessRunner>(o);
        ScriptParse parsed = parseScript(script, "setup");
        runner->applySetup(parsed.actions);
        error = runner->start();
        if (error.empty()) error = runner->play(parsed.actions, "setup");
    }
    std::string play(const std::string& script) {
        ScriptParse parsed = parseScript(script, "timed");
        return runner->play(parsed.actions, "timed");
    }
    ~Played() {
        runner.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// Each iteration plays `setup` untimed, then times `timed` on that game; the game's teardown
// is untimed unless `timed` does it.
template <class Timed>
void TimeOnAFreshGame(benchmark::State& state, const char* setup, Timed timed) {
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Played game(setup);
        if (!game.error.empty()) state.SkipWithError(game.error.c_str());
        state.ResumeTiming();
        const double start = processCpuSeconds();
        if (std::string e = timed(game); !e.empty()) state.SkipWithError(e.c_str());
        cpu += processCpuSeconds() - start;
        state.PauseTiming();
        game.runner.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = 1e3 * cpu / double(std::max<int64_t>(1, state.iterations()));
}

void BM_NewGameFromTheMenu(benchmark::State& state) {
    TimeOnAFreshGame(state, "lang English\nwait 3\n", [](Played& game) { return game.play("new-game\n"); });
}
BENCHMARK(BM_NewGameFromTheMenu)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_TearDownAGameInPlay(benchmark::State& state) {
    TimeOnAFreshGame(state, "lang English\nnew-game\n", [](Played& game) {
        game.runner.reset();
        return std::string();
    });
}
BENCHMARK(BM_TearDownAGameInPlay)->Unit(benchmark::kMillisecond)->Iterations(8);

// The route's `load`: the game in play is left, a fresh program reads the content again and
// builds its rooms, and the saved game is continued from its main menu to the first step of play.
void BM_ContinueInAFreshProgram(benchmark::State& state) {
    TimeOnAFreshGame(state, "lang English\nnew-game\nsave\n", [](Played& game) { return game.play("load\n"); });
}
BENCHMARK(BM_ContinueInAFreshProgram)->Unit(benchmark::kMillisecond)->Iterations(8);

// The pause menu's save of a new game in play, every time into a slot that holds the last one,
// and the continuing of that save on the same game. `cold`: before each the caches are filled
// with other data, as the steps of play before a save leave them.
void SaveOrContinue(benchmark::State& state, bool cold, bool save) {
    Played game("lang English\nnew-game\n");
    if (!game.error.empty()) state.SkipWithError(game.error.c_str());
    const std::string slot = Engine::S().DEFAULT_PLAYER;
    if (Engine::Services().SaveGame(slot) != 0) state.SkipWithError("the game was not saved");
    std::vector<char> other(cold ? 64u << 20 : 0);
    double cpu = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (size_t k = 0; k < other.size(); k += 64) other[k] = static_cast<char>(other[k] + 1);
            benchmark::DoNotOptimize(other.data());
            state.ResumeTiming();
        }
        const double start = processCpuSeconds();
        if ((save ? Engine::Services().SaveGame(slot) : Engine::Services().LoadGame(slot)) != 0)
            state.SkipWithError(save ? "save refused" : "load refused");
        cpu += processCpuSeconds() - start;
    }
    state.counters["cpu_ms"] = 1e3 * cpu / double(std::max<int64_t>(1, state.iterations()));
}
void BM_SaveAGameInPlay(benchmark::State& state, bool cold) { SaveOrContinue(state, cold, true); }
void BM_ContinueAGameInPlay(benchmark::State& state, bool cold) { SaveOrContinue(state, cold, false); }
BENCHMARK_CAPTURE(BM_SaveAGameInPlay, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAGameInPlay, cold, true)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_CAPTURE(BM_ContinueAGameInPlay, cold, true)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
