// The automatic-save clock counts game steps, so it stands still while paused or loading.
#include <algorithm>

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag {

namespace AutoSave {

namespace {
constexpr int PUSH_BACK_SECONDS = 30;
constexpr int PUSH_BACK_WINDOW = 10;
}  // namespace

double StepsPerSecond() { return Main::S().IsApp ? 20.0 : 25.0; }

void PushBackAfterAd() {
    EngineState& e = Engine::S();
    const double perSecond = StepsPerSecond();
    e.SecondsSinceSave = (e.NewVersion - e.NewVersionSaved) / perSecond;
    if (e.SecondsSinceSave > e.SecondsAutoSave + PUSH_BACK_WINDOW) return;
    e.NewVersionSaved = std::min(e.NewVersion, e.NewVersionSaved + static_cast<int>(PUSH_BACK_SECONDS * perSecond));
}

}  // namespace AutoSave

}  // namespace wag
