#pragma once
// The game's bridge over the platform's advertising service: one object (Main's AdsManager),
// made at start-up in an application build. It initialises the service once, loads an
// interstitial under the engine's time-out, turns the service's events into the game's
// reactions (shown at once on the preloader frame; in play "ADS_RETURNED" and the waiting
// request task finished; the game resumed after the advert), and logs every step. Every failure
// and time-out ends in Main::IMA_HandleAdsError, so nothing waits for an advert that won't come.
#include <string>

#include "platform/services/Ads.h"

namespace wag {

class AdsBridge {
public:
    // Without a working service it logs so and clears Main's ShowAds.
    explicit AdsBridge(AdService* ads);

    // Initialises the service once and attaches the event handlers; a failure clears ShowAds
    // and goes to the error path.
    void Init();
    // The pre-roll request (root frame 1) and the engine's mid-roll request.
    void RequestAd();
    void RequestAd2();
    // Shows the loaded interstitial (the advert backdrop first, off the preloader frame).
    void ShowAd();
    // The engine's advert timer ran out: the request is given up.
    void OnAdTimeout();

    // The service's events.
    void OnEvent(const AdEvent& event);
    void OnFailedToReceiveAd(const AdEvent& event);
    void OnReceivedAd(const AdEvent& event);
    void OnScreenPresented();
    void OnScreenDismissed();
    void OnLeaveApplication();
    void OnRewardedVideoClosed();
    void OnRewardedVideoOpened();
    void OnRewardedVideoStarted();
    void OnRewardedVideoRewarded(const AdEvent& event);

    // Offered for banners and rewarded video; nothing in this game calls them.
    void ShowSmartBanner();
    void ShowBannerTopLeft();
    void ShowBannerTopRight();
    void ShowBannerBottomCenter();
    void refreshAd();
    void ToggleVisibility();
    void LoadRewardedVideoAutoShow();
    void PreloadRewardedVideo();
    void showPendingRewardedVideo();
    void destroyAd();

    bool BannerVisible = true;
    bool Initialized = false;

private:
    void LoadInterstitial();
    void showPendingInterstitial();
    void ShowBanner(BannerPlacement placement, const std::string& before, const std::string& after);
    void LoadRewarded(bool autoShow);
    static void log(const std::string& text);

    AdService* ads_;  // the platform's; not owned
};

}  // namespace wag
