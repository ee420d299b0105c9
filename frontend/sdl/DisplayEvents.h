#pragma once
// Brings the window system's events into SDL's queue at frame times, and leaves a quiet display
// connection alone. SDL's pump reads the X connection whether or not anything came (four system
// calls and a walk through the client libraries on caches gone cold in the sleep): the largest
// cost of a window at rest after the game's own step. So the sleep between frames watches the
// connection, and a frame pumps only when something may be waiting: the connection spoke during
// the sleep, the client library holds events already, the window itself spoke to the display
// since the last pump (its answers may have brought events along), a signal came (SDL turns it
// into a quit), or a quarter of a second went by (SDL's own timed work: deferred focus changes,
// the screen saver's keep-alive). Without an X connection (another video driver) every frame
// pumps.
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
    static constexpr double kHeartbeatMs = 250;

    explicit DisplayEvents(SDL_Window* window);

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
    double lastPump_ = -1e300;
};

}  // namespace wag::sdl
