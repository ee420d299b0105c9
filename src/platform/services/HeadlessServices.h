#pragma once
// Headless instances of every service, owned together, for tests and the headless runner.
//
// attach(stage) registers one frame service on the stage that, at the start of each frame,
// advances the clock by one frame step and then delivers, in this order, timer ticks, sound
// completions and advert events. The frame step is 1000 / the stage's frame rate ms (read each
// frame, so rate changes apply at once) unless a fixed step is set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Stage.h"
#include "platform/services/Ads.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Application.h"
#include "platform/services/Browser.h"
#include "platform/services/Clock.h"
#include "platform/services/HeadlessMixer.h"
#include "platform/services/HostPage.h"
#include "platform/services/Random.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/SoundLibrary.h"
#include "platform/services/Storage.h"
#include "platform/services/Timers.h"

namespace wag {

class HeadlessServices : private ServiceSet {
public:
    // Files go to memory unless a storage folder is given.
    explicit HeadlessServices(SoundLibrary library = {}, uint64_t seed = 1,
                              std::optional<std::string> storageFolder = std::nullopt);
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    using ServiceSet::attach;
    using ServiceSet::detach;

    // Fixed ms per frame; nothing goes back to the stage's frame rate.
    void setFrameStep(std::optional<double> ms) { step_ = ms; }

    Services services() { return collect(*this); }

    SoundLibrary library;
    HeadlessClock clock;
    Timers timers{clock};
    HeadlessMixer mixer{library, clock};
    SeededRandom random;
    std::unique_ptr<Storage> storage;
    HeadlessBrowser browser;
    NoHostPage hostPage;
    ScriptedAds ads{clock};  // unsupported until a run-time setting picks its script
    HeadlessApplication application;

private:
    void onFrame(uint64_t frame) override;
    std::optional<double> step_;
    double anchorMs_ = 0, anchorStep_ = 0, anchorRate_ = 0, lastSet_ = 0;
    uint64_t anchorFrames_ = 0;
};

}  // namespace wag
