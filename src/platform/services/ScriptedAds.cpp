/*
 * Plays out an advertising service from a script: a request queues an event with a due time, and
 * onFrame() turns due events into state changes and listener calls. A load or a banner is accepted
 * after init() has succeeded, and showInterstitial() works once a Received event has been
 * delivered. The listener is called from onFrame() alone, so a caller has its return value before
 * the answer arrives.
 */
#include "platform/services/ScriptedAds.h"

#include <algorithm>

namespace wag {

namespace {

struct ScriptRow {
    AdsScript script;
    const char* name;
};

// ParseScript() and ScriptName() both search this table, so a new script value needs a row here to
// be read and printed.
constexpr ScriptRow kScripts[] = {
    {AdsScript::Unsupported, "unsupported"}, {AdsScript::InTime, "in_time"}, {AdsScript::Late, "late"},
    {AdsScript::Fails, "fails"},             {AdsScript::Never, "never"},    {AdsScript::Busy, "busy"},
};

}  // namespace

std::optional<AdsScript> ScriptedAds::ParseScript(std::string_view name) {
    for (const ScriptRow& row : kScripts)
        if (name == row.name) return row.script;
    return std::nullopt;
}

const char* ScriptedAds::ScriptName(AdsScript script) {
    for (const ScriptRow& row : kScripts)
        if (row.script == script) return row.name;
    return "";
}

// A failed call still counts in inits but leaves initialized_ and testDevice as they were.
bool ScriptedAds::init(const std::string& appId, bool test, std::string* error) {
    ++inits;
    std::string why;
    if (!available()) why = "advertising is not available on this platform";
    else if (appId.empty()) why = "no application id is set";
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    initialized_ = true;
    testDevice = test;
    return true;
}

void ScriptedAds::at(double delayMs, AdEventType type, std::string reason) {
    AdEvent ev;
    ev.type = type;
    ev.reason = std::move(reason);
    if (type == AdEventType::Received) {
        ev.interstitial = true;
        ev.width = 320;
        ev.height = 480;
    }
    // The due time is fixed now: with the clock at 2000 and a delay of 1000, the event goes out on
    // the first frame that reads 3000 or more.
    pending_.push_back({clock_.nowMs() + delayMs, std::move(ev)});
}

bool ScriptedAds::loadInterstitial(const std::string& unitId) {
    if (!initialized_ || script_ == AdsScript::Busy || script_ == AdsScript::Unsupported || showing_) return false;
    ++loads;
    lastUnitId = unitId;
    // An empty unit id is accepted and fails later by event, even under the script that never
    // answers.
    if (unitId.empty()) {
        at(answerMs, AdEventType::FailedToReceive, "no ad unit id is set");
        return true;
    }
    switch (script_) {
        case AdsScript::InTime: at(answerMs, AdEventType::Received); break;
        case AdsScript::Late: at(lateMs, AdEventType::Received); break;
        case AdsScript::Fails: at(answerMs, AdEventType::FailedToReceive, "no fill"); break;
        default: break;  // never answers
    }
    return true;
}

bool ScriptedAds::showInterstitial() {
    if (!loaded_) return false;
    ++shows;
    loaded_ = false;
    showing_ = true;
    // Presented is queued too, with no delay, so the listener hears of it on a frame and not
    // inside this call.
    at(0, AdEventType::ScreenPresented);
    at(closeMs, AdEventType::ScreenDismissed);
    return true;
}

void ScriptedAds::destroyAd() {
    ++destroys;
    loaded_ = false;
    // A shown advert is gone: it will not be presented or dismissed any more.
    if (showing_) {
        showing_ = false;
        std::erase_if(pending_, [](const Pending& p) {
            return p.event.type == AdEventType::ScreenPresented || p.event.type == AdEventType::ScreenDismissed;
        });
    }
}

bool ScriptedAds::showBanner(BannerPlacement) {
    if (!initialized_ || script_ == AdsScript::Busy) return false;
    banner_ = true;
    return true;
}

bool ScriptedAds::setBannerVisible(bool) { return banner_; }

void ScriptedAds::onFrame(uint64_t) {
    const double now = clock_.nowMs();
    // Delivered in the order they were due; a listener may queue more (they wait for a frame).
    std::vector<Pending> due;
    // Future events move to the front and due ones to the back: at 5000, due times 6000, 4000,
    // 5000 split into 6000 and 4000, 5000.
    std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.atMs > now; });
    auto first = std::find_if(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.atMs <= now; });
    due.assign(first, pending_.end());
    pending_.erase(first, pending_.end());
    // Stable, so events due at the same time keep the order they were queued in.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.atMs < b.atMs; });
    for (const Pending& p : due) {
        // The flags change before the listener runs, so a listener told of Received can show the
        // advert at once.
        if (p.event.type == AdEventType::Received) loaded_ = true;
        if (p.event.type == AdEventType::ScreenDismissed) showing_ = false;
        if (listener_) listener_(p.event);
    }
}

}  // namespace wag
