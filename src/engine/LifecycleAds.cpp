// The engine's side of adverts: the time-out of a request, the black background, and the game
// going on after an advert (closed, failed or timed out).
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "platform/services/Clock.h"
#include "shell/Main.h"

namespace wag {

namespace Lifecycle {

namespace {

AdService* Ads() { return Engine::S().Life.Platform.ads; }

void FinishAndForget(Task*& task) {
    Task* t = task;
    task = nullptr;
    if (t && t->State != 3) t->Finish();
}

}  // namespace

void ShowInterstitialAd() {
    SoundServices::StopAllSounds();
    SoundServices::StopMusic();
    AdService* ads = Ads();
    ShowAdBackGround_IMA_SDK();
    // Nothing to show: the game goes on as after a closed advert.
    if (!ads || !ads->showInterstitial()) IMA_ResumeGame();
}

void RequestMidRollAd() {
    Main::Log("IMA_RequestMidRollAd()");
    AdService* ads = Ads();
    StartAdTimer();
    if (!ads || !ads->loadInterstitial("midroll")) {
        StopAdTimer();
        IMA_ResumeGame();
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

void OnAdEvent(const AdEvent& event) {
    EngineState& e = Engine::S();
    switch (event.type) {
        case AdEventType::Received:
            StopAdTimer();
            if (e.GameState != GAME_STATE_MENU) {
                Engine::AddAction("ADS_RETURNED");
                FinishAndForget(e.RequestAdTask);
            }
            break;
        case AdEventType::FailedToReceive:
            StopAdTimer();
            IMA_ResumeGame();
            break;
        case AdEventType::ScreenDismissed:
            IMA_ResumeGame();
            break;
        default:
            break;
    }
}

}  // namespace Lifecycle

}  // namespace wag
