#include "persistence/ProblemLog.h"

#include <chrono>
#include <iostream>

#include "persistence/StorageFolders.h"
#include "shell/Main.h"

namespace wag::ProblemLog {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWriteInterval = std::chrono::seconds(1);

struct State {
    std::string kept;  // the file's text: the latest lines, at most LOG_FILE_LIMIT characters
    bool waiting = false;
    Clock::time_point lastWrite{};
};
State g_state;

void Keep(const std::string& line) {
    g_state.kept += line;
    g_state.kept += "\r\n";
    if (g_state.kept.size() <= LOG_FILE_LIMIT) return;
    // Cut at a line start, so that the file begins with a whole line.
    size_t cut = g_state.kept.size() - LOG_FILE_LIMIT;
    const size_t next = g_state.kept.find("\r\n", cut == 0 ? 0 : cut - 1);
    cut = next == std::string::npos ? g_state.kept.size() : next + 2;
    g_state.kept.erase(0, cut);
}

}  // namespace

bool IsProblem(const std::string& line) {
    return line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos;
}

void Report(const std::string& line) {
    std::cerr << "wagbert: " << line << "\n";
    Keep(line);
    g_state.waiting = true;
    if (Clock::now() - g_state.lastWrite >= kWriteInterval) Flush();
}

void Flush() {
    const StorageFoldersState& folders = StorageFolders::S();
    if (!g_state.waiting || !folders.PathsLaidOut || Main::S().SaveLog) return;
    g_state.lastWrite = Clock::now();
    // A failed write is logged by SaveFile2 (itself a warning line): it must not come back here.
    g_state.waiting = false;
    StorageFolders::SaveFile2(folders.SaveGamePath, "log.txt", g_state.kept);
}

void Reset() { g_state = State{}; }

}  // namespace wag::ProblemLog
