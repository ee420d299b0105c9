#include "engine/Engine.h"

#include "platform/services/Mixer.h"
#include "shell/Main.h"

namespace wag {

namespace {
std::unique_ptr<EngineState> g_state;

void Detach(std::vector<EngineState::Attached>& list) {
    for (auto& a : list)
        if (Clip* c = a.clip.get()) c->removeEventListener(a.id);
    list.clear();
}
}  // namespace

EngineState& Engine::Make() {
    if (!g_state) {
        g_state = std::make_unique<EngineState>();
        current_ = g_state.get();
    }
    return *g_state;
}

void Engine::Reset() {
    if (g_state) {
        Detach(g_state->FrameHandlers);
        Detach(g_state->MouseHandlers);
        Detach(g_state->TestButtonHandlers);
    }
    // The new state is current before the old one is destroyed, as a plain reassignment makes it.
    auto fresh = std::make_unique<EngineState>();
    current_ = fresh.get();
    g_state = std::move(fresh);
    Main::Reset();
}

std::unique_ptr<Task> Engine::MakeNullTask() {
    return std::make_unique<Task>("NULL_TASK", "NULL_TASK", "", Value(""), nullptr, "");
}

void Engine::StopEngine() { Services().StopEngine(); }

void Engine::StopEngineLeast() {
    EngineState& e = S();
    e.GameOver = true;
    e.MouseBlocked = true;
    Detach(e.FrameHandlers);
    Detach(e.MouseHandlers);
    Detach(e.TestButtonHandlers);
}

// The root's volume is the mixer's master volume: muting for the loader mutes what plays.
void Engine::SetVolume(double volume) {
    S().RootVolume = volume;
    if (Mixer* m = S().Life.Platform.mixer) m->setMasterVolume(volume);
}

}  // namespace wag
