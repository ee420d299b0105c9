#include "sdl/DisplayEvents.h"

#include <poll.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/services/Clock.h"
#include "sdl/FramePacer.h"

namespace wag::sdl {

namespace {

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
}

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
    bool due = fd_ < 0 || spoke_ || touched_ || nowMs - lastPump_ >= kHeartbeatMs;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display_ && QLength(static_cast<Display*>(display_)) > 0) due = true;
#endif
    if (!due) return false;
    SDL_PumpEvents();
    spoke_ = touched_ = false;
    lastPump_ = nowMs;
    return true;
}

bool DisplayEvents::next(SDL_Event& event) {
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace wag::sdl
