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
    bool resumed = false;  // the file's earlier lines have been taken in
    Clock::time_point lastWrite{};
};
State g_state;

// The text within the cap: its oldest lines dropped.
std::string Capped(std::string kept) {
    if (kept.size() <= LOG_FILE_LIMIT) return kept;
    // Cut at a line start, so that the file begins with a whole line.
    size_t cut = kept.size() - LOG_FILE_LIMIT;
    const size_t next = kept.find("\r\n", cut == 0 ? 0 : cut - 1);
    cut = next == std::string::npos ? kept.size() : next + 2;
    kept.erase(0, cut);
    return kept;
}
}  // namespace

std::string Appended(std::string kept, const std::string& line) {
    kept += line;
    kept += "\r\n";
    return Capped(std::move(kept));
}

bool IsProblem(const std::string& line) {
    return line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos;
}

void Report(const std::string& line) {
    std::cerr << "wagbert: " << line << "\n";
    g_state.kept = Appended(std::move(g_state.kept), line);
    g_state.waiting = true;
    if (Clock::now() - g_state.lastWrite >= kWriteInterval) Flush();
}

void Flush() {
    const StorageFoldersState& folders = StorageFolders::S();
    if (!g_state.waiting || !folders.PathsLaidOut || Main::S().SaveLog) return;
    g_state.lastWrite = Clock::now();
    // A failed write is logged by SaveFile2 (itself a warning line): it must not come back here.
    g_state.waiting = false;
    if (!g_state.resumed) {
        // An earlier run's problems stay: this run's lines go on after them.
        g_state.resumed = true;
        FileRead earlier = StorageFolders::ReadFile(folders.SaveGamePath, "log.txt");
        if (earlier.status == FileRead::Ok && !earlier.text.empty()) {
            if (!earlier.text.ends_with("\r\n")) earlier.text += "\r\n";
            g_state.kept = Capped(std::move(earlier.text) + g_state.kept);
        }
    }
    StorageFolders::SaveFile2(folders.SaveGamePath, "log.txt", g_state.kept);
}

void Reset() { g_state = State{}; }

}  // namespace wag::ProblemLog
