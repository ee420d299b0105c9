#include "shell/DebugPanel.h"

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/TestControls.h"
#include "platform/Stage.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag {

namespace DebugPanel {

namespace {

constexpr int kRates[] = {1, 5, 10, 25, 50, 150};
constexpr const char* kSlot = "Player1";

Clip* Control(const std::string& name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

void Show(const std::string& name, bool on) {
    if (Clip* c = Control(name)) c->visible = on;
}

bool Shows(const std::string& name) {
    Clip* c = Control(name);
    return c && c->visible;
}

std::string Border(int rate) { return "mcFastTestingBorder" + std::to_string(rate); }

// The markers 1, 5 and 150, then 10, 25 and 50 when the 10 marker exists.
template <class F>
void ForEachBorder(F&& f) {
    for (int rate : {1, 5, 150})
        if (Clip* c = Control(Border(rate))) f(*c, rate);
    if (!Control(Border(10))) return;
    for (int rate : {10, 25, 50})
        if (Clip* c = Control(Border(rate))) f(*c, rate);
}

std::string StageRate() {
    Stage* stage = Main::GameStage();
    const double rate = stage ? stage->frameRate() : Engine::S().GameFrameRate.value_or(Main::S().InitialFrameRate);
    return Value::numberToString(rate);
}

Task* Countdown() {
    Task* t = Engine::S().TimerTask;
    if (!t) Main::Log("WARNING: no hay cuenta regresiva activa");
    return t;
}

struct Button {
    const char* name;
    std::function<void()> click;
};

const std::vector<Button>& Buttons() {
    static const std::vector<Button> buttons = {
        {"btnShowLog", ShowLog},
        {"btnSaveLog", [] { Engine::Services().SaveLog(); }},
        {"btnTimerAlcanzar", OnTimerReachClick},
        {"btnTimerPausar", OnTimerPauseClick},
        {"btnTimerContinuar", OnTimerContinueClick},
        {"btnScan", OnScanClick},
        {"btnRead", OnReadClick},
    };
    return buttons;
}

}  // namespace

void Attach() {
    const bool test = Main::S().TestVersion;
    EngineState& e = Engine::S();
    auto wire = [&](const std::string& name, std::function<void()> click) {
        Clip* c = Control(name);
        if (!c) return;
        c->visible = test;
        if (test)
            e.MouseHandlers.push_back({c->ref(), c->addEventListener(EventType::Click, [click](Event&) { click(); })});
    };
    for (const Button& b : Buttons()) wire(b.name, b.click);
    for (int rate : kRates) wire("btn" + std::to_string(rate) + "FPS", [rate] { OnFpsClick(rate); });
    for (int rate : kRates) Show(Border(rate), test && rate == 25);
    // Shown only by the countdown task, in local runs.
    for (const char* name : {"btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"}) Show(name, false);
    Show("btnRestartGame", false);
}

void Install(EngineServices&) { Engine::S().Life.Hooks.RefreshTestPanel = [] { RefreshTestPanel(); }; }

void OnFpsClick(int rate) {
    std::string line = std::string(rate == 1 ? "Se cambia FPS de " : "Se cambia frame de ") + StageRate();
    ForEachBorder([](Clip& c, int) { c.visible = false; });
    Show(Border(rate), true);
    TestControls::SetFrameRate(rate);
    Main::Log(line + " a " + StageRate());
}

void RefreshTestPanel() {
    if (!Main::S().TestVersion) return;
    ForEachBorder([](Clip& c, int rate) {
        if (c.visible) TestControls::SetFrameRate(rate);
    });
    const bool paused = Engine::S().GameState == GAME_STATE_PAUSED;
    if (paused && Shows("btnPauseGame")) {
        Show("btnPauseGame", false);
        Show("btnContinueGame", true);
    } else if (!paused && Shows("btnContinueGame")) {
        Show("btnContinueGame", false);
        Show("btnPauseGame", true);
    }
}

void ShowLog() {
    Clip* root = Main::Root();
    const Value loader = Main::RootSetting("LoaderLog");
    if (root && loader.isString() && !loader.toString().empty()) {
        DebugLogState& log = DebugLog::S();
        log.GameLog = Unescape(loader.toString()) + "\n" + std::string(37, '-') + "\n" + log.GameLog;
        root->setProp("LoaderLog", Value(""));
    }
    DebugLog::ToggleLogWindow();
}

void OnTimerReachClick() {
    if (Task* t = Countdown()) {
        t->TimerState = 'E';
        t->TimerCounter = 0;
    }
}

void OnTimerPauseClick() {
    if (Task* t = Countdown()) Engine::AddAction(t->PauseAction);
}

void OnTimerContinueClick() {
    Show("btnTimerPausar", true);
    Show("btnTimerContinuar", false);
    if (Task* t = Countdown()) Engine::AddAction(t->EnableAction);
}

void OnScanClick() {
    if (Engine::Services().SaveGame(kSlot) == 2) Main::Log("FATAL ERROR: no se pudo grabar el juego en " + std::string(kSlot));
}

void OnReadClick() {
    if (Engine::Services().LoadGame(kSlot) == 2) Main::Log("FATAL ERROR: no se pudo cargar el juego de " + std::string(kSlot));
}

std::string Unescape(const std::string& text) {
    auto hex = [&](size_t at, size_t count, unsigned& value) {
        if (at + count > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + count; ++i) {
            const char c = text[i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        return true;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned v = 0;
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'u' && hex(i + 2, 4, v)) {
            out += Main::chr(static_cast<int>(v));
            i += 5;
        } else if (text[i] == '%' && hex(i + 1, 2, v)) {
            out += static_cast<char>(v);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace DebugPanel

}  // namespace wag
