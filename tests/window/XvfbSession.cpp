/*
 * Gives window tests a private X server, a game process with its window on that server, and ways
 * to drive and read both. Xvfb must come up first, because a GameProcess keeps a reference to it
 * and uses its connection and display name until destroyed. Every child process goes through
 * spawn(). Input and screenshots are handed to external programs, while window size, pixels,
 * cursor and map state are asked of the server directly. Since the server and the game act in
 * their own time, most operations poll until the wanted state shows or a time limit passes, and
 * report failure through their return value rather than by throwing.
 */
#include "window/XvfbSession.h"

#include "BuildPaths.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <cairo.h>
#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

// POSIX leaves this declaration to the program; spawn() reads the inherited environment through
// it.
extern char** environ;

namespace wagtest {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so setting the system time during a test neither stretches nor
// cuts short a wait.
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The header carries the connection as void* and so does without Xlib.h; this is the way back to
// the real type.
Display* dpy(void* d) { return static_cast<Display*>(d); }

// Starts a program with extra environment entries, which replace inherited ones of the same
// name (a program reads the first of two entries with one name); its pid or -1.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            bool quiet, int passAsFd3 = -1, const std::string& errorFile = "") {
    // An entry without '=' counts as all name: find() gives npos and substr() then takes the whole
    // string.
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // With "DISPLAY=:71" among the extras, an inherited "DISPLAY=:0" is left out here and the
        // new entry is appended after the loop.
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return nameOf(x) == nameOf(*e); });
        if (!replaced) env.push_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These arrays only point into the strings of argv and env, so neither may change or go away
    // before posix_spawnp has returned. Both need the closing null pointer that exec expects.
    std::vector<char*> a, v;
    for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    for (auto& s : env) v.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    v.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // The file actions run in the order they were added, so an error file takes descriptor 2 even
    // when quiet has just sent it to /dev/null.
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pipe's own descriptors are close-on-exec; the duplicate made as 3 is not, so it is the
    // one the program inherits.
    if (passAsFd3 >= 0) posix_spawn_file_actions_adddup2(&actions, passAsFd3, 3);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno, and the pid is not to be
    // relied on after a failure, hence the reset to -1.
    if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), v.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs a program to its end; true when it exits 0.
bool run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    // The wait below has no time limit, so this suits only programs that end by themselves. One
    // ended by a signal counts as failed.
    pid_t pid = spawn(argv, extraEnv, true);
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Windows come and go while the harness looks at them (SDL opens and closes a probe window as it
// starts): a request on a window that is gone fails that request instead of ending the test
// process, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The top-level window of a process, found by the pid SDL puts on it.
Window findWindow(Display* d, pid_t pid) {
    // Asked with only-if-exists: until some client has named this atom on the server no window can
    // carry the property, and the caller simply tries again later.
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // Xlib hands out 32-bit property items as longs, whatever the size of a long, which is why
        // the value is read as an unsigned long below. A window that vanished since XQueryTree
        // makes the call fail and is passed over.
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &n, &after, &data) == Success && data) {
            XWindowAttributes attrs;
            // A window that is not yet viewable is not accepted, so the caller gets one that can
            // be clicked and read.
            if (n == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
                XGetWindowAttributes(d, children[i], &attrs) && attrs.map_state == IsViewable)
                found = children[i];
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

// Tries each PATH entry in turn. An empty entry, as in "/a::/b", leaves the bare program name,
// which is looked up in the current directory.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    size_t start = 0;
    // With "<=" an empty entry at the very end is still tried; the loop ends because start then
    // becomes size + 1.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        fs::path candidate = fs::path(p.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

Xvfb::Xvfb() {
    // The server picks a free display itself and writes its number on the pipe once it takes
    // connections: choosing one here could race another test's server for the same number and
    // connect to that one.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, {}, true, fds[1]);
    // Our copy of the write end has to go: while it is open, a server that dies early would never
    // show up as end of file on the read end.
    close(fds[1]);
    std::string number;
    for (auto t = Clock::now(); pid_ > 0 && msSince(t) < 10000;) {
        pollfd p{fds[0], POLLIN, 0};
        // Short polls let the loop look at its 10 second limit again even when the server writes
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fds[0], &c, 1) != 1) break;  // the server ended before it was ready
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // The bytes '7', '1' and a newline leave "71" here, which becomes the display name ":71".
    if (!number.empty()) {
        const std::string name = ":" + number;
        if (Display* d = XOpenDisplay(name.c_str())) {
            // The handler holds for the whole process, not just for this connection.
            XSetErrorHandler(IgnoreXError);
            display_ = d;
            name_ = name;
        }
    }
    if (display_) learnCursors();
    // Without a connection the server is of no use, so it is stopped and reaped here; pid_ = -1
    // then keeps the destructor from signalling a pid that may belong to another process by then.
    if (!display_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

// An empty pixel list means that the server gave no image; callers test for that before comparing.
// XFixes keeps each pixel in an unsigned long, with alpha in bits 24 to 31.
Xvfb::CursorPicture Xvfb::currentCursor() const {
    CursorPicture p;
    XFixesCursorImage* img = XFixesGetCursorImage(dpy(display_));
    if (!img) return p;
    p.width = img->width;
    p.height = img->height;
    p.hotX = img->xhot;
    p.hotY = img->yhot;
    p.pixels.assign(img->pixels, img->pixels + size_t(img->width) * img->height);
    XFree(img);
    return p;
}

// Shows each reference cursor on a window of our own under the pointer and reads it back.
void Xvfb::learnCursors() {
    Display* d = dpy(display_);
    int event = 0, error = 0;
    // Without the extension both reference pictures stay empty, and cursorShape() then never
    // answers "arrow" or "hand".
    if (!XFixesQueryExtension(d, &event, &error)) return;
    XSetWindowAttributes attrs{};
    // Override-redirect keeps a window manager from placing or framing the window, so it stays
    // where the pointer is sent.
    attrs.override_redirect = True;
    Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWOverrideRedirect, &attrs);
    XMapRaised(d, w);
    for (auto [shape, into] : {std::pair{XC_left_ptr, &arrow_}, std::pair{XC_hand2, &hand_}}) {
        Cursor cursor = XCreateFontCursor(d, shape);
        XDefineCursor(d, w, cursor);
        XWarpPointer(d, None, w, 0, 0, 0, 0, 32, 32);
        XSync(d, False);
        for (auto t = Clock::now(); msSince(t) < 2000; sleepMs(10)) {
            *into = currentCursor();
            // The server may still show the previous cursor, so the hand is accepted only once it
            // differs from the arrow learned before it; the arrow therefore has to come first.
            // After 2 seconds the last picture read is kept as it is.
            if (!into->pixels.empty() && (into == &arrow_ || !(*into == arrow_))) break;
        }
        XUndefineCursor(d, w);
        XFreeCursor(d, cursor);
    }
    XDestroyWindow(d, w);
    XSync(d, False);
}

std::string Xvfb::cursorShape() const {
    if (!display_) return "other";
    const CursorPicture now = currentCursor();
    // The emptiness checks keep a reference that was never learned from matching a read that
    // failed, as two empty pictures compare equal.
    if (!arrow_.pixels.empty() && now == arrow_) return "arrow";
    if (!hand_.pixels.empty() && now == hand_) return "hand";
    // A failed read starts as not blank and so ends as "other". Otherwise a single pixel with any
    // alpha, such as 0xFF000000, is enough to rule out "hidden".
    bool blank = !now.pixels.empty();
    for (unsigned long px : now.pixels) blank = blank && (px >> 24) == 0;
    return blank ? "hidden" : "other";
}

Xvfb::~Xvfb() {
    // The connection is closed while the server still runs: Xlib ends the whole process by default
    // when it finds a connection broken.
    if (display_) XCloseDisplay(dpy(display_));
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool runToEnd(const std::vector<std::string>& argv) { return run(argv, {}); }

// Error output goes to a file rather than a pipe, so the program can write any amount without
// blocking while nobody reads. Standard output stays that of the test. A program that could not be
// started gives no status and empty text.
Finished runCapturing(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                      double timeoutMs) {
    static int serial = 0;
    // The pid separates test processes running at once, the counter separates calls within one
    // process.
    const fs::path errors = fs::temp_directory_path() / ("wag_stderr_" + std::to_string(getpid()) + "_" +
                                                         std::to_string(++serial) + ".txt");
    Finished f;
    pid_t pid = spawn(argv, extraEnv, false, -1, errors.string());
    if (pid < 0) return f;
    int status = 0;
    bool ended = false;
    for (auto t = Clock::now(); !ended && msSince(t) < timeoutMs; sleepMs(10))
        ended = waitpid(pid, &status, WNOHANG) == pid;
    // The second wait, after SIGKILL, reaps the process, so that no zombie is left and the file is
    // complete when it is read. What was written before the kill is still returned.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else if (WIFEXITED(status)) {
        f.status = WEXITSTATUS(status);
    }
    std::ifstream in(errors);
    f.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(errors, ec);
    return f;
}

// Compares blue, green and red in turn and ignores the top byte. A step of 6 still passes, 7 does
// not: 0x102030 is near 0x162030 but not near 0x172030.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
    return true;
}

// Every early return leaves window_ at 0, so started() answers false; tests need to ask it before
// using the window.
GameProcess::GameProcess(const Xvfb& x, std::vector<std::string> args, const GameSetup& setup) : x_(x) {
    static int serial = 0;
    dir_ = (fs::temp_directory_path() /
            ("wag_window_" + std::to_string(getpid()) + "_" + std::to_string(++serial)))
               .string();
    fs::create_directories(dir_);
    trace_ = dir_ + "/trace.txt";
    if (!setup.dataFrom.empty()) {
        std::error_code ec;
        fs::copy(setup.dataFrom, dir_ + "/data", fs::copy_options::recursive, ec);
        // Nothing has been spawned yet, so pid_ is still -1 and the destructor only removes the
        // folder.
        if (ec) return;
    }
    std::vector<std::string> argv{WAGBERT_EXE, "--windowed", "--data", dir_ + "/data"};
    // Only an argument that is exactly "--content" replaces the setup's document.
    if (std::find(args.begin(), args.end(), "--content") == args.end())
        argv.insert(argv.end(), {"--content", std::string(WAG_SOURCE_DIR) + "/" + setup.content});
    argv.insert(argv.end(), args.begin(), args.end());
    // The window process is leak-checked like every test. It draws through SDL's software
    // renderer: a GL driver would be loaded and unloaded again before the check runs, leaving
    // allocations that no suppression can name. The private X server has no session bus, so
    // none is offered either (the message-bus library keeps a buffer of a failed connection).
    pid_ = spawn(argv,
                 {"DISPLAY=" + x.name(), "SDL_AUDIODRIVER=dummy", "WAGBERT_TRACE_INPUT=" + trace_,
                  "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                  "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                 false);
    if (pid_ < 0) return;
    for (auto t = Clock::now(); msSince(t) < 30000 && !window_; sleepMs(30)) {
        int status;
        // Notices a game that ends during start-up, instead of waiting out the 30 seconds. This
        // call has reaped it, so the pid must be forgotten.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        window_ = findWindow(dpy(x_.display()), pid_);
    }
}

// The game is killed and reaped before its folder is removed, so it cannot write there during the
// removal.
GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

double GameProcess::cpuSeconds() const {
    // The scheduler's own count per thread, in nanoseconds: finer than the clock ticks of stat.
    double ns = 0;
    std::error_code ec;
    // With an error code given, a process that is gone yields no entries rather than an exception,
    // and the answer is 0.
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double run = 0;
        // The first number in schedstat is the time spent on a processor; threads with 1500000000
        // and 500000000 add up to 2.0 seconds.
        if (in >> run) ns += run;
    }
    return ns / 1e9;
}

// Asks the server anew on each call; {0, 0} stands for no window or a failed request.
std::pair<int, int> GameProcess::size() const {
    XWindowAttributes attrs{};
    if (!window_ || !XGetWindowAttributes(dpy(x_.display()), window_, &attrs)) return {0, 0};
    return {attrs.width, attrs.height};
}

bool GameProcess::resize(int w, int h) {
    XResizeWindow(dpy(x_.display()), window_, w, h);
    XSync(dpy(x_.display()), False);
    for (auto t = Clock::now(); msSince(t) < 10000; sleepMs(20))
        if (size() == std::make_pair(w, h)) {
            sleepMs(200);  // the game redraws on its next pass
            return true;
        }
    return false;
}

// The coordinates count from the window's corner. True means that xdotool exited with 0, not that
// the game has handled the click yet. DISPLAY is passed because xdotool opens a connection of its
// own, which has to reach the private server.
bool GameProcess::click(int x, int y) {
    return run({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x),
                std::to_string(y), "click", "1"},
               {"DISPLAY=" + x_.name()});
}

// The button stays down on the server after xdotool has ended, until release() is called.
bool GameProcess::press(int x, int y) {
    return run({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x),
                std::to_string(y), "mousedown", "1"},
               {"DISPLAY=" + x_.name()});
}

bool GameProcess::release() { return run({"xdotool", "mouseup", "1"}, {"DISPLAY=" + x_.name()}); }

namespace {

// A window that cannot be read counts as not there yet, so one that is gone runs into the 10
// second limit and gives false.
bool waitMapState(Display* d, Window w, int state) {
    for (auto t = Clock::now(); msSince(t) < 10000; sleepMs(20)) {
        XWindowAttributes attrs{};
        if (XGetWindowAttributes(d, w, &attrs) && attrs.map_state == state) return true;
    }
    return false;
}

}  // namespace

bool GameProcess::minimise() {
    XUnmapWindow(dpy(x_.display()), window_);
    XSync(dpy(x_.display()), False);
    return waitMapState(dpy(x_.display()), window_, IsUnmapped);
}

bool GameProcess::restore() {
    XMapWindow(dpy(x_.display()), window_);
    XSync(dpy(x_.display()), False);
    return waitMapState(dpy(x_.display()), window_, IsViewable);
}

// On a timeout the answer is the last shape seen, not an error, so callers compare it with the one
// they wanted.
std::string GameProcess::cursorAt(int x, int y, const std::string& wanted, double timeoutMs) {
    std::string seen;
    for (auto t = Clock::now(); msSince(t) < timeoutMs; sleepMs(50)) {
        // Moved again each time: the game changes the cursor when the pointer moves over it.
        run({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)},
            {"DISPLAY=" + x_.name()});
        seen = x_.cursorShape();
        if (seen == wanted) break;
    }
    return seen;
}

// The file is read from its start on each pass, hence the clear. The time limit is checked after
// reading, so even a limit of 0 gives one full read, and a timeout returns fewer lines than asked
// for.
std::vector<std::string> GameProcess::traceLines(size_t lines, double timeoutMs) const {
    std::vector<std::string> out;
    for (auto t = Clock::now();; sleepMs(20)) {
        out.clear();
        std::ifstream in(trace_);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        if (out.size() >= lines || msSince(t) > timeoutMs) return out;
    }
}

std::optional<uint32_t> GameProcess::pixel(int x, int y) const {
    if (!window_) return std::nullopt;
    // A position outside the window, or a window that is not viewable, makes the request fail and
    // gives null, as the installed error handler lets the failure pass.
    XImage* img = XGetImage(dpy(x_.display()), window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return std::nullopt;
    const unsigned long p = XGetPixel(img, 0, 0);
    // Shifts by the number of zero bits below the mask, so the result is 0xRRGGBB whatever order
    // the server uses. With a red mask of 0xFF0000 the shift is 16, and 0x336699 gives 0x33.
    const auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        return uint32_t((p >> shift) & 0xFF);
    };
    const uint32_t rgb = channel(img->red_mask) << 16 | channel(img->green_mask) << 8 | channel(img->blue_mask);
    XDestroyImage(img);
    return rgb;
}

std::optional<Image> GameProcess::screenshot() const {
    std::string file = dir_ + "/shot.png";
    // The PNG24: prefix asks for plain RGB without alpha. Each call overwrites the last picture,
    // and the folder goes with the process object.
    if (!run({"import", "-window", std::to_string(window_), "PNG24:" + file}, {"DISPLAY=" + x_.name()}))
        return std::nullopt;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed load through the surface's status and not with a null pointer; the
    // error surface is released like any other.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    cairo_surface_flush(s);
    Image img;
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    // The stride is in bytes and may be more than 4 * width, so each row's address is worked out
    // in bytes before the cast to 32-bit pixels. The mask drops the top byte, which is no part of
    // the colour.
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels.push_back(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] & 0xFFFFFF);
    cairo_surface_destroy(s);
    return img;
}

void sendCloseRequest(void* display, unsigned long window) {
    Display* d = dpy(display);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, here the game.
    XSendEvent(d, window, False, NoEventMask, &e);
    // Without the flush the event could stay in Xlib's buffer, as no reply is waited for. The
    // window may still be open on return; waitExit() tells when the game has ended.
    XFlush(d);
}

void GameProcess::requestClose() { sendCloseRequest(x_.display(), window_); }

// The status can be collected once: reaping sets pid_ to -1, and a later call returns nothing at
// once. After a timeout pid_ is kept, so the wait can be repeated and the destructor still kills
// the game.
std::optional<int> GameProcess::waitExit(double timeoutMs) {
    for (auto t = Clock::now(); pid_ > 0 && msSince(t) < timeoutMs; sleepMs(20)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace wagtest
