/*
 * Carries an interstitial from its request to its end, between the platform's advertising service
 * and the game. Init has to succeed first, as it attaches the listener and sets Initialized,
 * without which a load fails at once. A load starts the engine's timer, which a received advert, a
 * failure or the time-out stops; after that the advert is shown, the waiting task finishes, or the
 * game takes the error path. Banners and rewarded video stand apart and use neither the timer nor
 * that path.
 */
#include "shell/AdsBridge.h"

#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag {

namespace {

// A setting that is not a string comes back as an empty one, so the service is never handed a
// number or other value turned into text.
std::string Setting(const char* name) {
    const Value v = Main::RootSetting(name);
    return v.isString() ? v.toString() : std::string();
}

// The unit id of rewarded video: not configured in this game.
const char* const kRewardedUnitId = "your rewarded video ad unit id here";

}  // namespace

// The service may be null, which is why the methods below test the pointer before using it.
// ShowAds is only ever cleared here, never set.
AdsBridge::AdsBridge(AdService* ads) : ads_(ads) {
    if (!ads_ || !ads_->available()) {
        log("The advertising extension is not supported on this platform.");
        Main::S().ShowAds = false;
    }
}

void AdsBridge::log(const std::string& text) { Main::Log("[AdsBridge] " + text); }

void AdsBridge::Init() {
    if (Initialized) return;
    // The message is filled in beforehand for the case of no service at all, where init is not
    // called and could not supply one.
    std::string error = "no advertising service";
    bool ok = ads_ != nullptr;
    if (ok) {
        log("Initializing the advertising extension...");
        ok = ads_->init(Setting("AdsAppId"), Main::S().TestVersion, &error);
    }
    if (!ok) {
        // Initialized stays false on this path, so a later call to Init tries again.
        Main::S().ShowAds = false;
        Main::Log("[AdsBridge] ERROR initializing the advertising extension: " + error);
        Main::IMA_HandleAdsError();
        return;
    }
    log("Extension version: " + ads_->version());
    log("Extension initialized.");
    // The service reaches the bridge through Main, so no event can land on a bridge that is gone.
    ads_->setListener([](const AdEvent& ev) {
        if (AdsBridge* bridge = Main::S().AdsManager.get()) bridge->OnEvent(ev);
    });
    // Set last, so that it is true only once the listener is in place.
    Initialized = true;
}

void AdsBridge::RequestAd() { LoadInterstitial(); }
void AdsBridge::RequestAd2() { LoadInterstitial(); }

void AdsBridge::LoadInterstitial() {
    log("Preoading interstitial..");
    // The mark of an earlier time-out is cleared and the timer started before the service is
    // asked. An answer that came during the call itself would then find a running timer to stop
    // and not be taken for a late one.
    Engine::S().AdTimedOut = false;
    Lifecycle::StartAdTimer();
    if (!ads_ || !Initialized || !ads_->loadInterstitial(Setting("InterstitialAdUnitId"))) {
        // A refused request gets no event to stop the timer, so it is stopped here; otherwise it
        // would run out and take the error path a second time.
        Lifecycle::StopAdTimer();
        log("Can't load right now- did you wait for the old interstitial to finish?");
        destroyAd();
        Main::IMA_HandleAdsError();
        return;
    }
    log("Waiting for interstitial to preload.");
}

void AdsBridge::OnEvent(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::FailedToReceive: OnFailedToReceiveAd(event); break;
        case AdEventType::Received: OnReceivedAd(event); break;
        case AdEventType::ScreenPresented: OnScreenPresented(); break;
        case AdEventType::ScreenDismissed: OnScreenDismissed(); break;
        case AdEventType::LeaveApplication: OnLeaveApplication(); break;
        case AdEventType::RewardedOpened: OnRewardedVideoOpened(); break;
        case AdEventType::RewardedClosed: OnRewardedVideoClosed(); break;
        case AdEventType::RewardedStarted: OnRewardedVideoStarted(); break;
        case AdEventType::Rewarded: OnRewardedVideoRewarded(event); break;
    }
}

void AdsBridge::OnReceivedAd(const AdEvent& event) {
    // The timer stops before anything else, so the time-out cannot strike while the advert is
    // being handled.
    Lifecycle::StopAdTimer();
    log("Received ad:" + std::string(event.interstitial ? "true" : "false") + ":" + std::to_string(event.width) + "x" +
        std::to_string(event.height));
    // Too late: the game has gone on without it.
    if (Engine::S().AdTimedOut) {
        destroyAd();
        return;
    }
    // On the preloader frame no task waits for the advert, so it is shown straight away. In play
    // it stays loaded, and the flow that asked for it goes on.
    if (Main::OnPreloaderFrame()) {
        ShowAd();
        return;
    }
    Engine::AddAction("ADS_RETURNED");
    EngineState& e = Engine::S();
    if (Task* waiting = e.RequestAdTask) {
        // The pointer is cleared before Finish, since finishing may run further tasks; a new
        // request made there would otherwise be wiped out afterwards.
        e.RequestAdTask = nullptr;
        waiting->Finish();
    }
}

void AdsBridge::ShowAd() {
    log("ShowAd....");
    // The backdrop goes up before the advert is known to be ready, so the failures in the next
    // call must still reach the error path.
    if (!Main::OnPreloaderFrame()) Main::ShowAdBackGround_IMA_SDK();
    showPendingInterstitial();
}

void AdsBridge::showPendingInterstitial() {
    if (!ads_ || !ads_->interstitialReady()) {
        log("The interstitial is not yet preloaded!");
        destroyAd();
        Main::IMA_HandleAdsError();
        return;
    }
    log("Showing preloaded interstitial.");
    if (!ads_->showInterstitial()) {
        // Ready yet refused: the same end as an advert that was not there.
        log("The interstitial could not be shown.");
        destroyAd();
        Main::IMA_HandleAdsError();
    }
}

void AdsBridge::OnScreenDismissed() {
    log("Screen Dismissed.!!!!");
    // The advert is released before the game resumes, so a request made on resuming does not meet
    // the old one.
    destroyAd();
    Main::IMA_ResumeGame();
}

void AdsBridge::OnAdTimeout() {
    Main::Log("Se alcanzo el timeout para recibir anuncios");
    // Marked before the advert is destroyed, so that an advert which still arrives is recognised
    // in OnReceivedAd and dropped.
    Engine::S().AdTimedOut = true;
    destroyAd();
    Lifecycle::StopAdTimer();
    Main::IMA_HandleAdsError();
}

void AdsBridge::OnFailedToReceiveAd(const AdEvent& event) {
    log("ERROR receiving ad, reason: '" + event.reason + "'");
    destroyAd();
    Lifecycle::StopAdTimer();
    Main::IMA_HandleAdsError();
}

void AdsBridge::OnScreenPresented() { log("Screen Presented."); }
void AdsBridge::OnLeaveApplication() { log("Leave Application."); }

// Also called when no advert was loaded, as after a refused request, so the service's destroyAd
// has to accept that.
void AdsBridge::destroyAd() {
    log("Destroying ad.");
    if (ads_) ads_->destroyAd();
    log("->ad destroyed");
}

void AdsBridge::ShowBanner(BannerPlacement placement, const std::string& before, const std::string& after) {
    log(before);
    if (ads_) ads_->showBanner(placement);
    log(after);
}

void AdsBridge::ShowSmartBanner() {
    ShowBanner(BannerPlacement::SmartBottomLeft, "->display smart banner.", "Requested show smart banner.");
}
void AdsBridge::ShowBannerTopLeft() {
    ShowBanner(BannerPlacement::TopLeft, "->display ad top left...", "Requested show ad top left.");
}
void AdsBridge::ShowBannerTopRight() {
    ShowBanner(BannerPlacement::TopRight, "->display ad top right...", "Requested show ad top right.");
}
void AdsBridge::ShowBannerBottomCenter() {
    ShowBanner(BannerPlacement::BottomCenter, "->display ad bottom center...", "Requested show ad bottom center.");
}

void AdsBridge::refreshAd() {
    log("Refreshing banner ad.");
    if (ads_) ads_->refreshBanner();
}

void AdsBridge::ToggleVisibility() {
    // The new state is set first because it is what the service is asked for; if the service is
    // missing or refuses, it is turned back, and BannerVisible keeps matching the last accepted
    // state.
    BannerVisible = !BannerVisible;
    log("Toggle visibility.");
    if (!ads_ || !ads_->setBannerVisible(BannerVisible)) {
        log("cant change visibility - do you have an ad loaded?");
        BannerVisible = !BannerVisible;
    }
}

void AdsBridge::LoadRewarded(bool autoShow) {
    log(autoShow ? "Loading rewarded video.." : "Preloading rewarded video..");
    // A refusal is only logged: no timer runs for rewarded video and the game is not waiting for
    // it.
    if (!ads_ || !ads_->loadRewarded(kRewardedUnitId, autoShow)) {
        log("Can't load right now- did you wait for the old rewarded video to finish?");
        return;
    }
    log(autoShow ? "Waiting for rewarded video to auto-show" : "Waiting for rewarded video to preload.");
}

void AdsBridge::LoadRewardedVideoAutoShow() { LoadRewarded(true); }
void AdsBridge::PreloadRewardedVideo() { LoadRewarded(false); }

void AdsBridge::showPendingRewardedVideo() {
    if (!ads_ || !ads_->rewardedReady()) {
        log("The rewarded video is not yet preloaded!");
        return;
    }
    log("Showing preloaded rewarded video.");
    ads_->showRewarded();
    log("Waiting for rewarded video display...");
}

void AdsBridge::OnRewardedVideoOpened() { log("Rewarded video opened."); }
void AdsBridge::OnRewardedVideoClosed() { log("Rewarded video closed."); }
void AdsBridge::OnRewardedVideoStarted() { log("Rewarded video started."); }
// The reward is written to the log and nothing is granted to the player.
void AdsBridge::OnRewardedVideoRewarded(const AdEvent& event) {
    log("Reward amount " + Value::numberToString(event.rewardAmount) + " won for type " + event.rewardType);
}

}  // namespace wag
