// Start-up of the game in one process, on its own document: reading the content document into
// symbols, and the whole way from nothing to the first frame of the main menu (document, tables,
// stage, assembly, the root timeline's first four frames), each on a fresh storage folder. The
// time before main() (loading the shared libraries) is not in these figures; the script
// bench/startup_to_menu.sh times whole processes. The budget of the first menu frame is 50 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "platform/ContentDocument.h"
#include "platform/Symbol.h"

namespace {

using namespace wag;

constexpr double kMenuBudgetMs = 50;

const std::string kContent = std::string(WAG_SOURCE_DIR) + "/content/game";

// Wall time of each start-up, summed over the run, for its ratio to the budget.
class StartTimes {
public:
    void begin() { t0_ = Clock::now(); }
    void end() { totalMs_ += std::chrono::duration<double, std::milli>(Clock::now() - t0_).count(); }
    void report(benchmark::State& state) const {
        double ms = state.iterations() ? totalMs_ / double(state.iterations()) : 0;
        state.counters["budget_ms"] = kMenuBudgetMs;
        state.counters["of_budget"] = ms / kMenuBudgetMs;  // 1 at the limit; lower is better
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point t0_;
    double totalMs_ = 0;
};

void BM_ReadTheContentDocument(benchmark::State& state) {
    size_t symbols = 0;
    StartTimes times;
    for (auto _ : state) {
        times.begin();
        {
            SymbolLibrary library;
            ContentDocument doc;
            if (!doc.load(kContent, library)) state.SkipWithError(doc.error().c_str());
            symbols = library.size();
            times.end();
        }
    }
    state.counters["symbols"] = double(symbols);
    times.report(state);
}
BENCHMARK(BM_ReadTheContentDocument)->Unit(benchmark::kMillisecond);

// The same document through the compact form this build made of it, as the game reads it.
void BM_ReadTheCompactForm(benchmark::State& state) {
    StartTimes times;
    for (auto _ : state) {
        times.begin();
        SymbolLibrary library;
        ContentDocument doc;
        doc.compactForm = WAG_CONTENT_PACK;
        if (!doc.load(kContent, library)) state.SkipWithError(doc.error().c_str());
        if (!doc.readCompactForm()) state.SkipWithError("the compact form was not taken");
        times.end();
    }
    times.report(state);
}
BENCHMARK(BM_ReadTheCompactForm)->Unit(benchmark::kMillisecond);

void BM_StartToTheFirstMenuFrame(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wag-bench-start-XXXXXX").string();
    const std::string folder = ::mkdtemp(tmpl.data());
    int run = 0;
    StartTimes times;
    for (auto _ : state) {
        times.begin();
        Options o;
        o.headless = true;
        o.content = {kContent};
        o.data = folder + "/data" + std::to_string(++run);  // a first start: nothing saved yet
        HeadlessRunner runner(o);
        if (std::string e = runner.start(); !e.empty()) state.SkipWithError(e.c_str());
        runner.step(3);  // frame 4 is the main menu's first
        benchmark::DoNotOptimize(runner.framesShown());
        times.end();  // the runner's end (the game's shutdown) is not the start-up's
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    times.report(state);
}
BENCHMARK(BM_StartToTheFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
