// The engine's side of adverts: its requests to the ads bridge, the time-out of a request, the
// black background, and the game going on after an advert (closed, failed or timed out).
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "platform/services/Clock.h"
#include "shell/AdsBridge.h"
#include "shell/Main.h"

namespace wag {

namespace Lifecycle {

namespace {

void FinishAndForget(Task*& task) {
    Task* t = task;
    task = nullptr;
    if (t && t->State != 3) t->Finish();
}

}  // namespace

void ShowInterstitialAd() {
    // Every sound stops under the advert, but the music is kept marked so that the resume
    // after it brings the music back.
    EngineState& e = Engine::S();
    const bool sceneMusic = e.PlayingSceneMusic, menuMusic = e.MenuMusicOn;
    SoundServices::StopAllSounds();
    SoundServices::StopMusic();
    e.PlayingSceneMusic = sceneMusic;
    e.MenuMusicOn = menuMusic;
    if (AdsBridge* bridge = Main::S().AdsManager.get()) {
        bridge->ShowAd();
        return;
    }
    Main::Log("WARNING: no hay AdsManager para mostrar el anuncio");
    Main::IMA_HandleAdsError();
}

void RequestMidRollAd() {
    Main::IMA_Initialize();
    Main::Log("IMA_RequestMidRollAd()");
    AdsBridge* bridge = Main::S().AdsManager.get();
    if (bridge && bridge->Initialized) {
        bridge->RequestAd2();
        return;
    }
    // A failed initialisation has already resumed the game; without a bridge, resume here.
    if (!bridge) {
        Main::Log("WARNING: no hay AdsManager para pedir el anuncio");
        Main::IMA_HandleAdsError();
    }
}

void IMA_ResumeGame() {
    EngineState& e = Engine::S();
    Main::Log("IMA_ResumeGame");
    HideAdBackGround_IMA_SDK();
    AutoSave::PushBackAfterAd();
    FinishAndForget(e.ShowAdTask);
    FinishAndForget(e.RequestAdTask);
    SoundServices::PlayMusic();
    e.ShowingAd = false;
    if (e.GameState == GAME_STATE_PAUSED) BackKey::HandleBackPressed();
}

void ShowAdBackGround_IMA_SDK() {
    EngineState& e = Engine::S();
    Main::Log("ENGINE.ShowAdBackGround_IMA_SDK");
    if (Clock* clock = e.Life.Platform.clock) e.Life.AdStartDate = clock->nowMs();
    if (Clip* c = Pause::RootChild("mcAdBackground")) c->visible = true;
}

void HideAdBackGround_IMA_SDK() {
    Main::Log("HideAdBackGround_IMA_SDK");
    if (Clip* c = Pause::RootChild("mcAdBackground")) c->visible = false;
}

void StartAdTimer() {
    EngineState& e = Engine::S();
    Main::Log("Se agregan los eventos enterframe para anuncios");
    Timers* timers = e.Life.Platform.timers;
    if (!timers) return;
    if (e.Life.TimerAd) e.Life.TimerAd->stop();
    e.Life.TimerAd = timers->create(e.AdTimerSeconds * 1000.0, 1);
    e.Life.TimerAd->onComplete([](Timer&) { TimerAdcompleteHandler(); });
    e.Life.TimerAd->start();
}

void StopAdTimer() {
    TimerPtr& timer = Engine::S().Life.TimerAd;
    if (!timer) return;
    timer->reset();
    Main::Log("Se quitan los eventos enterframe de anuncios");
    timer->onComplete({});
}

void TimerAdcompleteHandler() {
    Main::Log("Se alcanzó TimerAdcompleteHandler");
    if (auto& f = Engine::S().Life.Hooks.OnAdTimeout) f();
}

}  // namespace Lifecycle

}  // namespace wag
