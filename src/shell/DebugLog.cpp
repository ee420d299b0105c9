#include "shell/DebugLog.h"

#include <chrono>
#include <ctime>

#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag {

namespace {
DebugLogState g_log;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool OnGameFrame() {
    Clip* root = Main::Root();
    return root && root->currentFrame() == GAME_FRAME;
}

std::string DateText() {
    std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", std::localtime(&t));
    return buf;
}

Clip* LogWindow() {
    Clip* root = Main::Root();
    return root ? root->getChildByName("txtLog") : nullptr;
}

void ShowInWindow(Clip& w, const std::string& text) {
    if (TextField* tf = w.textField()) tf->text = text;
}
}  // namespace

DebugLogState& DebugLog::S() { return g_log; }
void DebugLog::Reset() { g_log = DebugLogState{}; }

std::string DebugLog::WindowText() { return g_log.StartupLog + g_log.LineBreak + g_log.GameLog; }

void DebugLog::Log(const Value& value, bool withDate, bool skipRepeat, const char* callerFile, int callerLine) {
    if (!Main::S().LogEnabled) return;
    const std::string text = value.toString();
    if (skipRepeat && text == g_log.LastMessage) return;
    g_log.LastMessage = text;
    std::string line = text;
    const bool gameFrame = OnGameFrame();
    if (gameFrame) {
        const EngineState& e = Engine::S();
        if (g_log.AppendFrameInfo || !e.curFlowFriend) {
            line += "(";
            if (g_log.TimeMonitorOn) line += std::to_string(ElapsedMs());
            if (e.NewVersion != 0) line += " ENTERFRAME=" + std::to_string(e.NewVersion) + ")";
        } else {
            line += "( PF=" + std::to_string(e.curFlowFriend->PassedFrames) + ")";
        }
    }
    if (withDate) line += DateText();
    if (g_log.AppendCaller)
        line += std::string(" ....[") + callerFile + ":" + std::to_string(callerLine) + "]";
    const MainState& m = Main::S();
    if (m.TestVersion || m.SaveLog) {
        if (gameFrame) {
            g_log.GameLog += line + g_log.LineBreak;
            if (g_log.GameLog.size() > GAME_LOG_LIMIT + 1)
                g_log.GameLog = g_log.GameLog.substr(g_log.GameLog.size() - GAME_LOG_LIMIT);
        } else {
            g_log.StartupLog += line + g_log.LineBreak;
        }
    }
    if (Clip* w = LogWindow(); w && w->visible) ShowInWindow(*w, WindowText());
}

void DebugLog::ToggleLogWindow() {
    Clip* w = LogWindow();
    if (!w) return;
    if (!w->visible) {
        w->x = 10;
        w->y = 30;
        ShowInWindow(*w, g_log.GameLog);
        w->visible = true;
    } else {
        ShowInWindow(*w, "");
        w->visible = false;
    }
}

void DebugLog::SetTimeMonitor(bool on) {
    g_log.TimeMonitorOn = on;
    if (!on) return;
    Log("Empieza monitoreo por tiempo");
    g_log.MonitorStartTime = static_cast<double>(NowMs());
    g_log.MonitorStarted = true;
    Log("Se inicio el monitoreo de tiempo");
}

long long DebugLog::ElapsedMs() {
    // Before the first start there is no base: the elapsed time counts as 0.
    if (!g_log.MonitorStarted) return 0;
    return NowMs() - static_cast<long long>(g_log.MonitorStartTime);
}

}  // namespace wag
