#pragma once
// The advertising service: full-screen adverts (interstitials), banners and rewarded video.
// Requests answer at once whether they could be made; the outcome arrives later as events,
// delivered at the start of a frame (FrameService) like every other platform event.
// On the desktop there is no such service: NoAds reports available() false, init() fails with a
// reason, every request fails at once and no event ever comes.
#include <functional>
#include <string>

#include "platform/Stage.h"

namespace wag {

enum class AdEventType {
    FailedToReceive,  // a load failed; `reason` says why
    Received,         // a load arrived; `interstitial`, `width`, `height` describe it
    ScreenPresented,  // an advert covers the game
    ScreenDismissed,  // the player closed it
    LeaveApplication, // the player followed it out of the game
    RewardedOpened,
    RewardedClosed,
    RewardedStarted,
    Rewarded,  // `rewardAmount` of `rewardType` earned
};

struct AdEvent {
    AdEventType type = AdEventType::FailedToReceive;
    std::string reason;
    bool interstitial = false;
    int width = 0, height = 0;
    double rewardAmount = 0;
    std::string rewardType;
};

enum class BannerPlacement { SmartBottomLeft, TopLeft, TopRight, BottomCenter };

class AdService : public FrameService {
public:
    using Listener = std::function<void(const AdEvent&)>;

    ~AdService() override = default;

    virtual bool available() const = 0;
    // Initialises once with the account's application id; testDevice asks for test adverts only.
    // False with *error set when the service cannot be used.
    virtual bool init(const std::string& appId, bool testDevice, std::string* error) = 0;
    virtual std::string version() const = 0;
    // Receives every event; replaces the previous listener.
    virtual void setListener(Listener listener) = 0;

    // False when the request cannot be made now (for example an advert is still loading).
    virtual bool loadInterstitial(const std::string& unitId) = 0;
    virtual bool interstitialReady() const = 0;
    // False when no interstitial is ready.
    virtual bool showInterstitial() = 0;
    // Drops the current advert (loaded, loading or shown).
    virtual void destroyAd() = 0;

    virtual bool showBanner(BannerPlacement placement) = 0;
    virtual bool refreshBanner() = 0;
    // False when there is no banner to show or hide.
    virtual bool setBannerVisible(bool visible) = 0;

    // autoShow: show as soon as it arrives.
    virtual bool loadRewarded(const std::string& unitId, bool autoShow) = 0;
    virtual bool rewardedReady() const = 0;
    virtual bool showRewarded() = 0;
};

class NoAds : public AdService {
public:
    bool available() const override { return false; }
    bool init(const std::string&, bool, std::string* error) override {
        if (error) *error = "advertising is not available on this platform";
        return false;
    }
    std::string version() const override { return ""; }
    void setListener(Listener) override {}
    bool loadInterstitial(const std::string&) override { return false; }
    bool interstitialReady() const override { return false; }
    bool showInterstitial() override { return false; }
    void destroyAd() override {}
    bool showBanner(BannerPlacement) override { return false; }
    bool refreshBanner() override { return false; }
    bool setBannerVisible(bool) override { return false; }
    bool loadRewarded(const std::string&, bool) override { return false; }
    bool rewardedReady() const override { return false; }
    bool showRewarded() override { return false; }
    void onFrame(uint64_t) override {}
};

}  // namespace wag
