#include "sdl/DisplayEvents.h"

#include <poll.h>
#include <signal.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <csignal>
#include <iterator>
#include <cmath>
#include <thread>

#include "platform/services/Clock.h"
#include "sdl/FramePacer.h"

namespace wag::sdl {

namespace {

// The terminating signals SDL turns into a quit, watched on their way to its handler: one that
// lands while the thread is awake is seen at the next frame, as one that cuts the sleep short.
constexpr int kWatchedSignals[] = {SIGINT, SIGTERM};
volatile std::sig_atomic_t g_signalled = 0;
struct sigaction g_sdlHandlers[2];
int g_watchers = 0;  // DisplayEvents alive: the first installs the watch, the last removes it

void watchSignal(int sig, siginfo_t* info, void* context) {
    g_signalled = 1;
    for (size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        if (kWatchedSignals[i] != sig) continue;
        const struct sigaction& next = g_sdlHandlers[i];
        if (next.sa_flags & SA_SIGINFO) next.sa_sigaction(sig, info, context);
        else next.sa_handler(sig);
        // SDL's handler puts itself back in place; the watch goes in front of it again.
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        if (!(now.sa_flags & SA_SIGINFO) || now.sa_sigaction != watchSignal) {
            g_sdlHandlers[i] = now;
            now.sa_flags |= SA_SIGINFO;
            now.sa_sigaction = watchSignal;
            sigaction(sig, &now, nullptr);
        }
    }
}

// Puts the watch in front of the handlers there are (SDL's); a signal without one is left alone.
void startWatchingSignals() {
    if (g_watchers++ > 0) return;
    for (size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        struct sigaction old {};
        sigaction(kWatchedSignals[i], nullptr, &old);
        g_sdlHandlers[i] = old;
        const bool handled = (old.sa_flags & SA_SIGINFO) ||
                             (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN);
        if (!handled) continue;
        struct sigaction watch = old;
        watch.sa_flags |= SA_SIGINFO;
        watch.sa_sigaction = watchSignal;
        sigaction(kWatchedSignals[i], &watch, nullptr);
    }
}

void stopWatchingSignals() {
    if (--g_watchers > 0) return;
    for (size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        struct sigaction now {};
        sigaction(kWatchedSignals[i], nullptr, &now);
        if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == watchSignal)
            sigaction(kWatchedSignals[i], &g_sdlHandlers[i], nullptr);
    }
}

// Waits up to `ms` for the connection to have something to read; true when it has, when it
// failed or closed, or when a signal cut the wait short.
bool waitForConnection(int fd, double ms) {
    pollfd watch{fd, POLLIN, 0};
    double whole = std::floor(ms / 1000);
    timespec timeout{static_cast<time_t>(whole), static_cast<long>((ms - whole * 1000) * 1e6)};
    return ppoll(&watch, 1, &timeout, nullptr) != 0;
}

}  // namespace

DisplayEvents::DisplayEvents(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    startWatchingSignals();
}

DisplayEvents::~DisplayEvents() { stopWatchingSignals(); }

void DisplayEvents::sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps) {
    if (fd_ < 0) return sdl::sleepUntilDue(pacer, clock, fps);
    // Once the connection has spoken it stays readable until the pump: the rest of the sleep
    // does not watch it.
    sdl::sleepUntilDue(pacer, clock, fps, [this](double ms) {
        if (!spoke_)
            spoke_ = waitForConnection(fd_, ms);
        else
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    });
}

bool DisplayEvents::pump(double nowMs) {
    bool active = fd_ < 0 || spoke_ || touched_ || g_signalled;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display_ && QLength(static_cast<Display*>(display_)) > 0) active = true;
#endif
    const double heartbeat = nowMs - lastActive_ < kSettleMs ? kHeartbeatMs : kQuietHeartbeatMs;
    if (!active && nowMs - lastPump_ < heartbeat) return false;
    g_signalled = 0;  // before the pump, so that one coming during it is seen next time
    SDL_PumpEvents();
    spoke_ = touched_ = false;
    queued_ = true;
    lastPump_ = nowMs;
    if (active) lastActive_ = nowMs;
    return true;
}

bool DisplayEvents::next(SDL_Event& event) {
    if (!queued_) return false;
    queued_ = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    return queued_;
}

}  // namespace wag::sdl
