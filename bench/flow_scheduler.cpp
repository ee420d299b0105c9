// One scheduling pass with 200 running flows (one main flow, 199 free flows) of 20 tasks each,
// stepped for 1,000 frames: every flow is a chain of waits for a story flag that give up after
// 50 frames, so each pass processes one waiting task per flow and checks the other 19 for launch,
// while ten armed watchers test their flags first.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

using namespace wag;

// Sets up one room in the engine's global state, starts all its flows, then times a fixed number
// of scheduler passes. Flows, tasks and watchers are created first, then indexed and prepared, and
// only then are the flows started. The sizes depend on each other: 20 tasks of 50 frames make a
// chain of 1,000 frames, as long as the run, so with more frames or fewer tasks the late passes
// would find finished flows.
constexpr int kFlows = 200;
constexpr int kTasksPerFlow = 20;
constexpr int kFrames = 1000;
constexpr int kWatchers = 10;

struct Room {
    ClipPtr root = Clip::create("root");
    std::vector<Friend*> flows;

    Room() {
        Engine::Reset();
        FlowHooks::Reset();
        FlowScheduler::Install(Engine::Services());
        Main::S().Root = root->ref();
        Clip* clip = root->addChild(Clip::create(Engine::SceneMovieName("CUARTO_BANCO")));
        Scene* scene = Engine::AddScene("CUARTO_BANCO", clip, "");
        Engine::S().curScene = scene;
        Item* holder = Main::AddItem(nullptr, "DELAY_CUARTO_BANCO", "D");
        for (int f = 0; f < kFlows; ++f) {
            const std::string id = "PROP_" + std::to_string(f);
            Item* item = Main::AddItem(clip->addChild(Clip::create("mc" + id)), id, "W");
            Friend* flow = item->AddFriend("FLUJO_" + std::to_string(f));
            std::string previous = "START";
            for (int t = 0; t < kTasksPerFlow; ++t) {
                const std::string task = 'T' + std::to_string(t);
                // Nothing here adds the action NUNCA, so a wait ends only by its frame limit. Each
                // task names the one before it: T0 follows START, T1 follows T0.
                Task* wait = flow->AddTask(task, "WAIT_FOR_ACTION", "", Value("NUNCA"), previous);
                wait->WaitForActionFrames = 50;
                previous = task;
            }
            flows.push_back(flow);
        }
        for (int w = 0; w < kWatchers; ++w) {
            Friend* f = holder->AddFriend("DELAY_VIGILA_" + std::to_string(w));
            Task* t = f->AddTask("V", "EVENT", "HAVE_ACTION", Value(""), "");
            // PELIGRO is never added, while the ACTIVA_ actions are added below, so the watchers
            // are enabled but their required action stays missing.
            t->RequiredAction = "PELIGRO";
            t->EnableAction = "ACTIVA_" + std::to_string(w);
        }
        Engine::BuildItemIndex();
        // Goes over every item in the engine, so all flows and tasks must have been added by now.
        for (Item* i : Engine::S().Items) i->PrepareFriends();
        Engine::CollectEventScenes();
        for (int w = 0; w < kWatchers; ++w) Engine::AddAction("ACTIVA_" + std::to_string(w));
        // The first flow starts with the default arguments as the main one; the final true starts
        // the others as free flows.
        FlowScheduler::InitTasks(flows[0]);
        for (int f = 1; f < kFlows; ++f) FlowScheduler::InitTasks(flows[f], "", nullptr, true);
    }
    // The body runs before the members are destroyed, so the clips under root still exist while
    // the engine is reset.
    ~Room() { Engine::Reset(); }
};

void BM_FlowSchedulerPass(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        // Raised before every pass, so no two passes run under the same version number.
        ++Engine::S().NewVersion;
        FlowScheduler::ProcessFlows();
    }
    int running = 0;
    for (Friend* f : room.flows) running += f->State == 1;
    state.counters["flows"] = kFlows;
    state.counters["tasks_per_flow"] = kTasksPerFlow;
    state.counters["running_at_end"] = running;
    state.SetLabel("time per frame");
}
// The iteration count is fixed because the flows advance with each pass; a count chosen by the
// library could outlast the chains.
BENCHMARK(BM_FlowSchedulerPass)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
