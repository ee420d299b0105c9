// The window's event pump on a private X server: what the display sends comes at the next frame,
// and a quiet connection is read only now and then.
#include <gtest/gtest.h>
#include <pthread.h>

#include <SDL.h>
#include <SDL_syswm.h>  // after the test framework: the X headers define None, Bool, Status

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/Clock.h"
#include "sdl/DisplayEvents.h"
#include "sdl/FramePacer.h"
#include "window/XvfbSession.h"

namespace {

using wag::sdl::DisplayEvents;
using wag::sdl::FramePacer;

constexpr double kFps = 24;

class DisplayEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wagtest::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        x_ = std::make_unique<wagtest::Xvfb>();
        if (!x_->running()) GTEST_SKIP() << "no X server could be started";
        if (const char* d = std::getenv("DISPLAY")) oldDisplay_ = d;
        if (const char* b = std::getenv("DBUS_SESSION_BUS_ADDRESS")) oldBus_ = b;
        setenv("DISPLAY", x_->name().c_str(), 1);
        // The private server has no session bus: none is offered (the message-bus library keeps
        // the buffer of a failed connection, which the leak check would report).
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("events", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window_) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        xWindow_ = info.info.x11.window;
        sdlDisplay_ = info.info.x11.display;
        events_ = std::make_unique<DisplayEvents>(window_);
        pacer_ = std::make_unique<FramePacer>(clock_.nowMs());
        frames(12);  // what making the window brought is taken; the connection is quiet
    }
    void TearDown() override {
        events_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (x_ && x_->running()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        restore("DISPLAY", oldDisplay_);
        restore("DBUS_SESSION_BUS_ADDRESS", oldBus_);
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    // One frame as the window runs it: sleep, pump, take the events. True when `wanted` came.
    bool frame(bool (*wanted)(const SDL_Event&) = nullptr) {
        events_->sleepUntilDue(*pacer_, clock_, kFps);
        pumped_ += events_->pump(clock_.nowMs());
        pacer_->stepsDue(clock_.nowMs(), kFps);
        bool found = false;
        for (SDL_Event e; events_->next(e);) found = found || (wanted && wanted(e));
        return found;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `wanted` came (1: the first frame after the call), or 0 within `limit`.
    int framesUntil(bool (*wanted)(const SDL_Event&), int limit = 24) {
        for (int i = 1; i <= limit; ++i)
            if (frame(wanted)) return i;
        return 0;
    }
    static bool isClose(const SDL_Event& e) {
        return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
    }
    static bool isQuit(const SDL_Event& e) { return e.type == SDL_QUIT; }

    std::unique_ptr<wagtest::Xvfb> x_;
    std::optional<std::string> oldDisplay_, oldBus_;
    SDL_Window* window_ = nullptr;
    unsigned long xWindow_ = 0;
    Display* sdlDisplay_ = nullptr;
    wag::SystemClock clock_;
    std::unique_ptr<DisplayEvents> events_;
    std::unique_ptr<FramePacer> pacer_;
    int pumped_ = 0;
};

TEST_F(DisplayEventsTest, AQuietConnectionIsReadOftenOnlyForASecondAfterItSpoke) {
    frames(24);  // what the setup brought is a second old
    pumped_ = 0;
    frames(48);  // two quiet seconds
    EXPECT_LE(pumped_, 1);

    wagtest::sendCloseRequest(x_->display(), xWindow_);
    XSync(static_cast<Display*>(x_->display()), False);
    pumped_ = 0;
    frames(24);  // the second after it: SDL's timed work runs
    EXPECT_GE(pumped_, 3);
    EXPECT_LE(pumped_, 6);  // not every frame
}

TEST_F(DisplayEventsTest, ASettledWindowIsStillReadEveryFewSeconds) {
    // SDL keeps the screen saver off by a reset every thirty seconds, made when it pumps. The
    // times are given, so no test waits for them.
    frames(24);
    double now = clock_.nowMs();
    events_->touched();
    ASSERT_TRUE(events_->pump(now));  // the window spoke to the display
    struct Ask {
        double afterMs;
        bool pumps;
    };
    const Ask asks[] = {
        {100, false},   // within a beat
        {300, true},    // settling: a beat went by
        {900, true},
        {1500, false},  // settled
        {900 + DisplayEvents::kQuietHeartbeatMs - 100, false},
        {900 + DisplayEvents::kQuietHeartbeatMs + 100, true},
        {1000 + DisplayEvents::kQuietHeartbeatMs + 100, false},
    };
    for (const Ask& a : asks) EXPECT_EQ(events_->pump(now + a.afterMs), a.pumps) << a.afterMs << " ms after";
}

TEST_F(DisplayEventsTest, WhatTheDisplaySendsComesAtTheNextFrame) {
    // However the request falls against the pumps the quiet connection still gets.
    for (int i = 0; i < 6; ++i) {
        wagtest::sendCloseRequest(x_->display(), xWindow_);
        EXPECT_EQ(framesUntil(isClose), 1) << "request " << i;
        frames(i);
    }
}

TEST_F(DisplayEventsTest, EventsTheClientLibraryHasReadAlreadyAreNotLeftWaiting) {
    // A round trip of the window's own (a present, a cursor change) reads whatever came with
    // the answer into the client library's queue: the connection is quiet again, yet an event
    // waits.
    for (int i = 0; i < 6; ++i) {
        wagtest::sendCloseRequest(x_->display(), xWindow_);
        XSync(static_cast<Display*>(x_->display()), False);  // the server has sent it
        XSync(sdlDisplay_, False);
        ASSERT_GT(XEventsQueued(sdlDisplay_, QueuedAlready), 0);
        EXPECT_EQ(framesUntil(isClose), 1) << "request " << i;
        frames(i);
    }
}

TEST_F(DisplayEventsTest, ASignalQuitsAtTheNextFrameWhereverItLands) {
    // SDL turns a terminating signal into a quit when it pumps.
    struct sigaction handler {};
    sigaction(SIGTERM, nullptr, &handler);
    if (handler.sa_handler == SIG_DFL) GTEST_SKIP() << "SDL did not take the terminating signal";
    pthread_t sleeper = pthread_self();
    frames(24);  // settled: no beat comes soon
    for (int i = 0; i < 3; ++i) {
        // During the sleep: it cuts the sleep short.
        std::thread signaller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            pthread_kill(sleeper, SIGTERM);
        });
        int at = framesUntil(isQuit);
        signaller.join();
        EXPECT_GE(at, 1) << "signal " << i << " during the sleep";
        EXPECT_LE(at, 2) << "signal " << i << " during the sleep";
        frames(24 + i);
        // While awake, between two frames.
        pthread_kill(sleeper, SIGTERM);
        EXPECT_EQ(framesUntil(isQuit), 1) << "signal " << i << " while awake";
        frames(24);
    }
}

}  // namespace
