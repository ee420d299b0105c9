#pragma once
// The services of the windowed game, owned together: wall-clock time, timers on it, the SDL
// mixer, the storage folder, the system browser, and the desktop's stand-ins for the host page
// and adverts. attach(stage) registers one frame service that delivers, at the start of each
// frame, timer ticks, then sound completions, then advert events.
#include <memory>
#include <string>

#include "platform/Stage.h"
#include "platform/services/Ads.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Application.h"
#include "platform/services/Browser.h"
#include "platform/services/Clock.h"
#include "platform/services/HostPage.h"
#include "platform/services/Random.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/SoundLibrary.h"
#include "platform/services/Storage.h"
#include "platform/services/Timers.h"
#include "sdl/SdlMixer.h"

namespace wag::sdl {

class WindowServices : private ServiceSet {
public:
    // An empty storageFolder keeps files in memory (no folder could be told).
    WindowServices(SoundLibrary library, std::string soundFolder, const std::string& storageFolder);
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    using ServiceSet::attach;
    using ServiceSet::detach;

    Services services() { return collect(*this); }

    SoundLibrary library;
    SystemClock clock;
    Timers timers{clock};
    SdlMixer mixer;
    SeededRandom random;  // seeded from the system's entropy
    std::unique_ptr<Storage> storage;
    DesktopBrowser browser;
    NoHostPage hostPage;
    ScriptedAds ads{clock};  // unsupported until a run-time setting picks its script
    DesktopApplication application;

private:
    void onFrame(uint64_t frame) override;
};

}  // namespace wag::sdl
