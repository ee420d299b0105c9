#pragma once
// A stand-in advertising service for the desktop, where no real one exists. Its script says how
// it answers every interstitial request, so that each way an advert can go is played out:
//   unsupported  no service: available() false, init() fails, every request fails at once
//   in_time      the advert arrives after answerMs; shown, the player closes it after closeMs
//   late         the advert arrives after lateMs (past the game's time-out)
//   fails        the load fails after answerMs with a reason
//   never        the load is taken and never answered
//   busy         the load cannot be made now (refused at once)
// Events are delivered at the start of a frame (onFrame), when their time has come.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Ads.h"
#include "platform/services/Clock.h"

namespace wag {

enum class AdsScript { Unsupported, InTime, Late, Fails, Never, Busy };

class ScriptedAds : public AdService {
public:
    explicit ScriptedAds(const Clock& clock, AdsScript script = AdsScript::Unsupported)
        : clock_(clock), script_(script) {}

    // "unsupported", "in_time", "late", "fails", "never", "busy"; nothing for any other text.
    static std::optional<AdsScript> ParseScript(std::string_view name);
    static const char* ScriptName(AdsScript script);

    void setScript(AdsScript script) { script_ = script; }
    AdsScript script() const { return script_; }

    bool available() const override { return script_ != AdsScript::Unsupported; }
    // Fails without a service or without an application id.
    bool init(const std::string& appId, bool testDevice, std::string* error) override;
    std::string version() const override { return "stand-in 1"; }
    void setListener(Listener listener) override { listener_ = std::move(listener); }

    bool loadInterstitial(const std::string& unitId) override;
    bool interstitialReady() const override { return loaded_; }
    bool showInterstitial() override;
    // Drops a loaded or shown advert. A load already asked for still answers, as a request
    // sent over a network would.
    void destroyAd() override;

    bool showBanner(BannerPlacement placement) override;
    bool refreshBanner() override { return banner_; }
    bool setBannerVisible(bool visible) override;

    // The stand-in has no rewarded video: loads are refused.
    bool loadRewarded(const std::string&, bool) override { return false; }
    bool rewardedReady() const override { return false; }
    bool showRewarded() override { return false; }

    void onFrame(uint64_t frame) override;

    double answerMs = 1000;
    double lateMs = 20000;
    double closeMs = 3000;

    // What was asked of it.
    int inits = 0, loads = 0, shows = 0, destroys = 0;
    bool testDevice = false;
    std::string lastUnitId;

private:
    struct Pending {
        double atMs;
        AdEvent event;
    };
    void at(double delayMs, AdEventType type, std::string reason = "");

    const Clock& clock_;
    AdsScript script_;
    Listener listener_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool banner_ = false;
    std::vector<Pending> pending_;
};

}  // namespace wag
