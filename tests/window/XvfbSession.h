#pragma once
// Test support: a private X server (Xvfb) on a free display, the game started in a window on it,
// and the few X requests the window tests need (find the game's window, its size, a screenshot,
// a click, a close request like a window manager's).
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>


namespace wagtest {

// Whether a program is found on PATH.
bool onPath(const std::string& program);

class Xvfb {
public:
    // Starts a server on the first free display from :70 on; running() tells if it came up.
    Xvfb();
    ~Xvfb();
    bool running() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }  // ":71"
    void* display() const { return display_; }          // the Display* of our own connection
    // The shape of the cursor the server shows now, told by its image against the arrow and the
    // hand of the core cursor font (the shapes SDL's system cursors use): "arrow", "hand",
    // "hidden" (a blank image) or "other".
    std::string cursorShape() const;

private:
    struct CursorPicture {
        int width = 0, height = 0, hotX = 0, hotY = 0;
        std::vector<unsigned long> pixels;
        bool operator==(const CursorPicture&) const = default;
    };
    CursorPicture currentCursor() const;
    void learnCursors();
    pid_t pid_ = -1;
    std::string name_;
    void* display_ = nullptr;
    CursorPicture arrow_, hand_;
};

// Whether two 0xRRGGBB colours differ by at most a few steps in each channel (the screenshots of
// a scaled or filtered picture are not exact).
bool near(uint32_t a, uint32_t b);

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Sends a window, over a connection to its server, the close request that a window manager sends
// when the player closes it.
void sendCloseRequest(void* display, unsigned long window);

// Runs a program to its end, its output thrown away; true when it exits 0.
bool runToEnd(const std::vector<std::string>& argv);

// A program run to its end with extra environment entries: its exit status (none when a signal
// ended it or it outlived the time given and was killed) and what it wrote on its error output.
struct Finished {
    std::optional<int> status;
    std::string errorOutput;
};
Finished runCapturing(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                      double timeoutMs = 20000);

// What the game starts from: its document (a path under the source tree) and, when given, a
// storage folder whose files are copied into the game's own (the original is left as it is).
struct GameSetup {
    std::string content = "content/test";
    std::string dataFrom;
};

// The game in a window on `x`, with its pointer trace going to a file of its own.
class GameProcess {
public:
    // The setup's document unless the arguments name a --content of their own.
    GameProcess(const Xvfb& x, std::vector<std::string> args, const GameSetup& setup = {});
    ~GameProcess();  // kills the process when it is still running

    bool started() const { return window_ != 0; }
    // The storage folder the game runs on (removed with the process object).
    std::string dataFolder() const { return dir_ + "/data"; }
    unsigned long window() const { return window_; }
    // The window's inner size now.
    std::pair<int, int> size() const;
    // Asks the server to resize the window and waits until it has the size.
    bool resize(int w, int h);
    // Clicks at a position inside the window (xdotool).
    bool click(int x, int y);
    // Presses the left button there and holds it; lets it go wherever the pointer is.
    bool press(int x, int y);
    bool release();
    // Takes the window off the screen as a window manager minimises it (the window loses the
    // pointer's grab and the focus), and puts it back; each waits until the server has done it.
    bool minimise();
    bool restore();
    // Moves the pointer there and waits until the server shows that cursor shape (see
    // Xvfb::cursorShape); answers the last shape seen.
    std::string cursorAt(int x, int y, const std::string& wanted, double timeoutMs = 5000);
    // Waits until the trace has at least `lines` lines; answers them.
    std::vector<std::string> traceLines(size_t lines, double timeoutMs = 10000) const;
    // The colour (0xRRGGBB) of one pixel of the window now, straight from the server: cheap
    // enough to poll for the moment a screen changes; none when the window cannot be read.
    std::optional<uint32_t> pixel(int x, int y) const;
    // A picture of the window's contents (ImageMagick's import).
    std::optional<Image> screenshot() const;
    // Sends the close request that a window manager sends when the player closes the window.
    void requestClose();
    // Processor time the process has used so far, all its threads, in seconds.
    double cpuSeconds() const;
    // Waits for the process to end: its exit status, or nothing (killed or timed out).
    std::optional<int> waitExit(double timeoutMs = 20000);

private:
    const Xvfb& x_;
    pid_t pid_ = -1;
    unsigned long window_ = 0;
    std::string dir_, trace_;
};

}  // namespace wagtest
