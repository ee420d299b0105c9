// The game's own content, begun through the one game assembly as the headless runner begins it:
// a step, a render of an unchanged frame, the first render and the unchanged-frame signature of
// the main menu, of the hall a new game begins in, and of the three busiest rooms (the pirate
// ship, the kitchen, the zombie garden), the signature also on caches filled with other work as
// the window finds them after a frame's sleep; and the whole-game route played from a new game
// to the end. Each figure is printed with its ratio to the real-time budget of a frame
// ("x_real_time": how many times over a frame's time fits in the budget): 41.7 ms at the rooms'
// 24 frames a second, 4 ms at the menus' 250.
// Targets: an unchanged menu frame <= 0.3 ms, the first menu render <= 15 ms, the whole game
// >= 5,000x real time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "WholeGameRoute.h"
#include "core/HeadlessRunner.h"
#include "core/Script.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "shell/ContentTables.h"

namespace {

using namespace wag;

constexpr double kRoomBudget = 1.0 / 24;
constexpr double kMenuBudget = 1.0 / 250;

// The game begun on the main menu or in a room: the game's tables make the character the only
// start character there, as the rooms' tests do.
struct Game : bench::ContentGame {
    explicit Game(const char* character = nullptr, const char* scene = nullptr)
        // On the menu: the frames of the start (the first menu frame is the fourth).
        : ContentGame(character ? "lang English\nnew-game\nidle\n" : "lang English\nwait 3\n", startIn(character, scene)) {}
    // `character` null: the main menu; empty: a new game where the tables begin it.
    static std::function<void(ContentTables&)> startIn(const char* character, const char* scene) {
        if (!character || !*character) return {};
        const std::string c0 = character, s0 = scene;
        return [c0, s0](ContentTables& t) {
            for (CharacterRow& c : t.Characters) {
                c.StartCharacter = c.Clip == c0;
                if (c.StartCharacter) c.StartScene = s0;
            }
        };
    }
    Renderer makeRenderer() {
        const Stage& s = runner->stage();
        return Renderer(static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height())));
    }
};

struct Place {
    const char* character;  // null: the main menu
    const char* scene;
    double budget;
};
const Place kMenu{nullptr, nullptr, kMenuBudget};
const Place kHall{"", nullptr, kRoomBudget};
const Place kShip{"mcLanko", "CUARTO_PIRATA", kRoomBudget};
const Place kKitchen{"mcLanko", "CUARTO_COCINA", kRoomBudget};
const Place kGarden{"mcWagbert", "CUARTO_ZOMBIE", kRoomBudget};

// The thread's processor time, not the wall clock: the machine that runs these is shared.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The whole process's: a restart reads the content on a few threads at once. Asking it costs a
// system call, so only the long runs use it.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The budget of a frame over the processor time of one iteration since `start`.
void ratio(benchmark::State& state, double budget, double start) {
    double per = (cpuSeconds() - start) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["x_real_time"] = per > 0 ? budget / per : 0;
}

void BM_Step(benchmark::State& state, Place p) {
    Game game(p.character, p.scene);
    if (!game.ok) state.SkipWithError("the game did not start there");
    double start = cpuSeconds();
    for (auto _ : state) game.runner->step();
    ratio(state, p.budget, start);
}

// A frame that shows what the last one showed: the kept images are all there.
void BM_RenderUnchanged(benchmark::State& state, Place p) {
    Game game(p.character, p.scene);
    if (!game.ok) state.SkipWithError("the game did not start there");
    Renderer r = game.makeRenderer();
    r.render(game.runner->stage(), game.runner->session().background);
    double start = cpuSeconds();
    for (auto _ : state) r.render(game.runner->stage(), game.runner->session().background);
    ratio(state, p.budget, start);
    state.counters["images"] = static_cast<double>(r.cacheStats().entries);
    state.counters["image_MiB"] = static_cast<double>(r.cacheStats().bytes) / (1 << 20);
}

// The first frame a new renderer draws: every image is made.
void BM_RenderFirst(benchmark::State& state, Place p) {
    Game game(p.character, p.scene);
    if (!game.ok) state.SkipWithError("the game did not start there");
    Renderer::CacheStats stats;
    double start = cpuSeconds();
    for (auto _ : state) {
        Renderer r = game.makeRenderer();
        r.render(game.runner->stage(), game.runner->session().background);
        state.PauseTiming();
        stats = r.cacheStats();
        state.ResumeTiming();
    }
    ratio(state, p.budget, start);
    state.counters["images"] = static_cast<double>(stats.entries);
    state.counters["image_MiB"] = static_cast<double>(stats.bytes) / (1 << 20);
}

// The window's check of whether a frame changed.
void BM_Signature(benchmark::State& state, Place p) {
    Game game(p.character, p.scene);
    if (!game.ok) state.SkipWithError("the game did not start there");
    Renderer r = game.makeRenderer();
    std::string sig;
    double start = cpuSeconds();
    for (auto _ : state) benchmark::DoNotOptimize(r.signature(game.runner->stage(), sig));
    ratio(state, p.budget, start);
    state.counters["bytes"] = static_cast<double>(sig.size());
}

// Fills the caches with other memory, as the window finds them after a frame's sleep.
void evictCaches() {
    static std::vector<char> junk(64 << 20, 1);
    static char sum = 0;
    for (size_t i = 0; i < junk.size(); i += 64) sum = static_cast<char>(sum + ++junk[i]);
    benchmark::DoNotOptimize(sum);
}

// The same check as the window makes it: after a frame's sleep, with the caches holding other
// work. Each check is timed alone, after the caches were filled with other memory.
void BM_SignatureCold(benchmark::State& state, Place p) {
    Game game(p.character, p.scene);
    if (!game.ok) state.SkipWithError("the game did not start there");
    Renderer r = game.makeRenderer();
    std::string sig;
    double cpu = 0;
    for (auto _ : state) {
        evictCaches();
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuSeconds();
        benchmark::DoNotOptimize(r.signature(game.runner->stage(), sig));
        cpu += cpuSeconds() - c0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    double per = cpu / double(std::max<int64_t>(1, state.iterations()));
    state.counters["x_real_time"] = per > 0 ? p.budget / per : 0;
}

// Each place, with `more` set on each benchmark beyond its unit.
#define WAG_PLACES_WITH(BM, more)                                                        \
    BENCHMARK_CAPTURE(BM, main_menu, kMenu)->Unit(benchmark::kMicrosecond) more;         \
    BENCHMARK_CAPTURE(BM, hall, kHall)->Unit(benchmark::kMicrosecond) more;              \
    BENCHMARK_CAPTURE(BM, pirate_ship, kShip)->Unit(benchmark::kMicrosecond) more;       \
    BENCHMARK_CAPTURE(BM, kitchen, kKitchen)->Unit(benchmark::kMicrosecond) more;        \
    BENCHMARK_CAPTURE(BM, zombie_garden, kGarden)->Unit(benchmark::kMicrosecond) more
#define WAG_PLACES(BM) WAG_PLACES_WITH(BM, )

// The hall at rest after a new game, as the window shows it when the player leaves it alone: a
// step and the cursor's hit test that follows it. Between frames the window sleeps and other
// programs run, so the "cold" runs evict the caches before each frame (outside the timing).
struct Hall : bench::ContentGame {
    Hall() : ContentGame("lang English\nnew-game\nidle\nexpect scene CUARTO_HALL\n") {}
};

void BM_HallAtRest(benchmark::State& state, bool cold) {
    Hall game;
    if (!game.ok) state.SkipWithError("the game did not reach the hall");
    Stage& stage = game.runner->stage();
    stage.mouseMove(320, 200);
    game.runner->step(50);
    double stepping = 0, picking = 0;
    for (auto _ : state) {
        if (cold) evictCaches();
        double start = cpuSeconds();
        game.runner->step();
        double stepped = cpuSeconds();
        benchmark::DoNotOptimize(stage.shownCursor());
        double end = cpuSeconds();
        stepping += stepped - start;
        picking += end - stepped;
        state.SetIterationTime(end - start);
    }
    double n = double(std::max<int64_t>(1, state.iterations()));
    double per = (stepping + picking) / n;
    state.counters["x_real_time"] = per > 0 ? kRoomBudget / per : 0;
    state.counters["step_us"] = 1e6 * stepping / n;
    state.counters["cursor_us"] = 1e6 * picking / n;
}
BENCHMARK_CAPTURE(BM_HallAtRest, warm, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HallAtRest, cold, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The menu and the three busiest rooms.
#define WAG_BUSY_PLACES(BM)                                                \
    BENCHMARK_CAPTURE(BM, main_menu, kMenu)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, pirate_ship, kShip)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, kitchen, kKitchen)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM, zombie_garden, kGarden)->Unit(benchmark::kMicrosecond)
WAG_BUSY_PLACES(BM_Step);
WAG_BUSY_PLACES(BM_RenderUnchanged);
WAG_BUSY_PLACES(BM_Signature);
WAG_BUSY_PLACES(BM_RenderFirst);
WAG_PLACES_WITH(BM_SignatureCold, ->UseManualTime()->Iterations(200));

// The whole game from a new game to its end, in English, as the route test plays it (the start of
// the program included): its steps a second and how many times faster than the game plays it.
void BM_WholeGame(benchmark::State& state) {
    double steps = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        double start = processCpuSeconds();
        if (!game->ok) state.SkipWithError("the game did not start");
        for (const route::RouteStage& st : route::kStages) {
            ScriptParse parsed = parseScript(st.script, st.name);
            int before = game->runner->framesShown();
            if (std::string e = game->runner->play(parsed.actions, st.name); !e.empty()) {
                state.SkipWithError(e.c_str());
                break;
            }
            int after = game->runner->framesShown();
            steps += after >= before ? after - before : after;  // a continued game starts a fresh count
        }
        cpu += processCpuSeconds() - start;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.counters["steps_per_s"] = cpu > 0 ? steps / cpu : 0;
    state.counters["x_real_time"] = cpu > 0 ? steps * kRoomBudget / cpu : 0;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
