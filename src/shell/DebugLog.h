#pragma once
// The debug log: every diagnostic line of the system goes through Log. Silent unless logging is
// on; with a test build or log saving the lines are kept in memory, the start-up part whole and
// the game part (lines logged while the root stands on its game frame) cut to its last 30,000
// characters.
#include <string>

#include "platform/Value.h"

namespace wag {

inline constexpr int GAME_FRAME = 7;           // the root timeline's game frame
inline constexpr size_t GAME_LOG_LIMIT = 30000;

struct DebugLogState {
    std::string StartupLog;
    std::string GameLog;
    std::string LastMessage;
    bool AppendFrameInfo = true;
    bool AppendCaller = false;
    bool TimeMonitorOn = false;
    double MonitorStartTime = 0;
    bool MonitorStarted = false;
    bool VerboseErrors = true;
    std::string LineBreak = "\r\n";
};

class DebugLog {
public:
    static DebugLogState& S();
    static void Reset();

    static void Log(const Value& text, bool withDate = false, bool skipRepeat = false,
                    const char* callerFile = __builtin_FILE(), int callerLine = __builtin_LINE());
    static void ToggleLogWindow();
    static bool TimeMonitor() { return S().TimeMonitorOn; }
    static void SetTimeMonitor(bool on);
    // Whole milliseconds since the time monitor started.
    static long long ElapsedMs();
    // The text shown in the log window: both parts joined.
    static std::string WindowText();
};

}  // namespace wag
