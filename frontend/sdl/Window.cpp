#include "sdl/Window.h"
#include "BuildPaths.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "core/AdsSetting.h"
#include "core/Paths.h"
#include "core/Session.h"
#include "platform/Diagnostics.h"
#include "sdl/Cursor.h"
#include "sdl/DisplayEvents.h"
#include "sdl/FramePacer.h"
#include "sdl/InputRouter.h"
#include "sdl/InputTrace.h"
#include "sdl/Presenter.h"
#include "sdl/ShownCursor.h"
#include "sdl/WindowServices.h"

namespace wag {

namespace {

// How long a closed window waits for the game to save and quit.
constexpr double kCloseGraceMs = 5000;

namespace fs = std::filesystem;

// SDL objects of the window, released in reverse order.
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// The largest whole multiple of the stage that fits the screen's usable area, at least 1.
double firstScale(const Stage& stage) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || stage.width() <= 0 || stage.height() <= 0) return 1;
    const double n = std::floor(std::min(usable.w / stage.width(), usable.h / stage.height()));
    return std::max(1.0, n);
}

bool openWindow(const Options& options, const Stage& stage, SdlWindow& w) {
    double scale = options.scale > 0 ? options.scale : firstScale(stage);
    int width = static_cast<int>(std::lround(stage.width() * scale));
    int height = static_cast<int>(std::lround(stage.height() * scale));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow("Wagbert", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!w.window) return false;
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    return w.renderer != nullptr;
}

// The refresh rate of the window's display; 0 when the display does not tell.
double displayRefreshHz(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void toggleFullscreen(SDL_Window* window) {
    bool on = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Everything that lives while the window is open; the session (and its stage) outlives the rest.
int play(const Options& options, Session& session) {
    Stage& stage = *session.stage;
    fs::path sounds = soundFolder(options);
    sdl::WindowServices services(loadSounds(sounds), sounds.string(), dataFolder(options).string());
    if (!options.lang.empty()) services.application.parameters["Language"] = options.lang;
    chooseAdsScriptFromEnvironment(services.ads);
    services.attach(stage);
    // The game runs while the services live: it ends before they go.
    GameRun game(session, services.services());
    auto trace = sdl::InputTrace::fromEnvironment(stage);

    SdlWindow w;
    if (!openWindow(options, stage, w)) {
        std::cerr << "wagbert: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    sdl::Presenter presenter(w.renderer, static_cast<int>(std::lround(stage.width())),
                             static_cast<int>(std::lround(stage.height())), session.background);
    if (!presenter.ok()) {
        std::cerr << "wagbert: cannot show the stage: " << SDL_GetError() << "\n";
        return 1;
    }
    sdl::InputRouter input(stage);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(w.window, &winW, &winH);
    input.setWindowSize(winW, winH);
    sdl::CursorControl cursor;
    sdl::ShownCursor shownCursor;
    bool keepAwake = false;
    SDL_EnableScreenSaver();

    // The first frame is already on the stage: it is shown at once, and the draws after it keep
    // to the display's refresh from then on.
    const double refreshHz = displayRefreshHz(w.window);
    sdl::DrawPacer draws(refreshHz);
    sdl::DisplayEvents events(w.window);
    presenter.draw(stage);
    presenter.show(presenter.outputBox());
    draws.due(services.clock.nowMs(), true);
    // Over a bar the stage is not under the mouse, and its last answer does not stand there.
    auto wantedCursor = [&](bool looked, bool unchanged) {
        Cursor c = shownCursor.refresh(stage, looked, unchanged);
        return input.mouseOnBars() ? Cursor::Arrow : c;
    };
    cursor.apply(wantedCursor(false, false));
    events.touched();
    bool redraw = false;
    std::optional<double> closingSince;  // the window was closed and the game is saving
    sdl::FramePacer pacer(services.clock.nowMs(), sdl::refreshIntervalMs(refreshHz));
    for (;;) {
        // Sleep until the next frame is due, then take what came meanwhile: events are only acted
        // on at frame steps (sdl/DisplayEvents.h tells why this is no wait on SDL's event queue,
        // which can crash a closing window). The sleep is to the microsecond: a sleep cut short to whole
        // milliseconds leaves the rest of the interval to a loop of polls that keeps a core busy.
        events.sleepUntilDue(pacer, services.clock, stage.frameRate());
        events.pump(services.clock.nowMs());
        SDL_Event e;
        bool tookInput = false;
        while (events.next(e)) {
            events.touched();
            tookInput = true;
            switch (input.handle(e)) {
                case sdl::WindowRequest::Close:
                    // The game hears that it is closing. A game that refuses (it saves first, as
                    // its pause menu's exit button does) runs on until it quits, for a few
                    // seconds at most: closing the window always ends the program. One close
                    // comes as two events (the window's, and the quit that follows when the last
                    // window goes): a close while the game saves is the same close.
                    if (closingSince) break;
                    if (!stage.lifecycle(EventType::Exiting) || services.application.exitRequested())
                        return 0;
                    closingSince = services.clock.nowMs();
                    break;
                case sdl::WindowRequest::ToggleFullscreen: toggleFullscreen(w.window); break;
                case sdl::WindowRequest::Redraw: redraw = true; break;
                case sdl::WindowRequest::None: break;
            }
        }
        int steps = pacer.stepsDue(services.clock.nowMs(), stage.frameRate(), tookInput);
        for (int i = 0; i < steps; ++i) stage.step();
        // A stage at rest is neither drawn nor presented again; an exposed or resized window
        // gets the whole image anew.
        bool drawn = false;
        bool look = draws.due(services.clock.nowMs(), steps > 0);
        if (redraw) {
            presenter.draw(stage);
            drawn = true;
            look = false;
        } else if (look) {
            drawn = presenter.drawIfChanged(stage);
        }
        // Whatever the window says to the display may bring events along with the answers.
        if ((steps > 0 || redraw) &&
            cursor.apply(wantedCursor(look, look && presenter.pointerInputsUnchanged())))
            events.touched();
        if (drawn) {
            presenter.show(presenter.outputBox());
            events.touched();
        }
        redraw = false;
        if (services.application.keepAwake() != keepAwake) {
            keepAwake = services.application.keepAwake();
            keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            events.touched();
        }
        if (services.application.exitRequested()) return 0;
        if (closingSince && services.clock.nowMs() - *closingSince > kCloseGraceMs) return 0;
    }
}

}  // namespace

int runWindow(const Options& options) {
    Session session;
    if (std::string err = startSession(options, session); !err.empty()) {
        std::cerr << "wagbert: " << err << "\n";
        return 1;
    }
    // Touch is read from the finger events; SDL must not also turn it into mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The stage is small and rarely changes: SDL's own software renderer, shown through the X
    // server's shared memory, draws and scales it for less than a GL driver costs to load (a
    // rasterising GL driver brings a code generator and a thread per core: half the resident
    // size). Only a default: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
    // environment choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "wagbert: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    int status = play(options, session);
    SDL_Quit();
    return status;
}

}  // namespace wag
