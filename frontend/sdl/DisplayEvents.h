#pragma once
// Brings the window system's events into SDL's queue at frame times, and leaves a quiet display
// connection alone. SDL's pump reads the X connection whether or not anything came (four system
// calls and a walk through the client libraries on caches gone cold in the sleep): the largest
// cost of a window at rest after the game's own step. So the sleep between frames watches the
// connection, and a frame pumps only when something may be waiting: the connection spoke during
// the sleep, the client library holds events already, the window itself spoke to the display
// since the last pump (its answers may have brought events along), or a signal came (SDL turns
// it into a quit: the terminating signals are watched on their way to SDL's handler, wherever
// they land). SDL's own timed work needs a pump now and then besides: what it defers after
// events (a change of focus, the end of a change of display mode), so a quarter of a second goes
// by between pumps for a second after the window last took events or spoke to the display; and
// the screen saver's keep-alive, due every thirty seconds, so a settled window pumps every few
// seconds. Without an X connection (another video driver) every frame pumps. SDL's queue is
// read only after a pump: nothing else the window acts on is put there.
//
// No wait on SDL's event queue: SDL wakes such a wait by sending an X event to the window from a
// second connection, and one sent while the window is being destroyed ends the process with a
// BadWindow error. Watching the connection sends nothing.
#include <SDL_events.h>
#include <SDL_video.h>

namespace wag {
class Clock;
}

namespace wag::sdl {

class FramePacer;

class DisplayEvents {
public:
    static constexpr double kHeartbeatMs = 250;       // while SDL may have timed work
    static constexpr double kSettleMs = 1000;         // how long it may have some
    static constexpr double kQuietHeartbeatMs = 5000;  // afterwards

    explicit DisplayEvents(SDL_Window* window);
    ~DisplayEvents();
    DisplayEvents(const DisplayEvents&) = delete;
    DisplayEvents& operator=(const DisplayEvents&) = delete;

    // Sleeps until `pacer` has a step due at `fps` on `clock`, noting whether the display
    // connection spoke (or a signal came) meanwhile.
    void sleepUntilDue(const FramePacer& pacer, const Clock& clock, double fps);
    // The window drew, changed its cursor, its size or its mode, or handled events: the next
    // frame reads the display.
    void touched() { touched_ = true; }
    // Reads the display into SDL's queue when anything may be waiting; true when it did.
    bool pump(double nowMs);
    // The next event in SDL's queue (without reading the display).
    bool next(SDL_Event& event);

private:
    void* display_ = nullptr;  // the X connection's Display, when there is one
    int fd_ = -1;
    bool spoke_ = false;
    bool touched_ = true;  // the window was just made
    bool queued_ = false;  // SDL's queue may hold events: a pump ran since it was last empty
    double lastPump_ = -1e300;
    double lastActive_ = -1e300;  // the last pump for the window's own or the display's doing
};

}  // namespace wag::sdl
