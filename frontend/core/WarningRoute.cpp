/*
 * Passes platform warnings to the assembled game's ReportProblem, or holds them in one static
 * Route until GameAssembled hands them over in order of arrival.
 */
#include "core/WarningRoute.h"

#include <iostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Diagnostics.h"

namespace wag::WarningRoute {

namespace {

struct Route {
    bool installed = false;
    bool assembled = false;
    std::vector<std::string> waiting;
    ~Route() {
        for (const std::string& line : waiting) std::cerr << "wagbert: " << line << "\n";
    }
};
Route g_route;

void Report(const std::string& message) {
    std::string line = "WARNING: " + message;
    if (g_route.assembled)
        Engine::Services().ReportProblem(line);
    else
        g_route.waiting.push_back(std::move(line));
}

}  // namespace

void Install() {
    g_route.installed = true;
    setPlatformWarningHandler(Report);
}

void GameAssembled() {
    if (!g_route.installed) return;
    // Set before the held lines go out, so a warning raised meanwhile is reported directly.
    g_route.assembled = true;
    std::vector<std::string> waiting = std::move(g_route.waiting);
    // A moved-from vector need not be empty; lines left in it would be printed again by ~Route.
    g_route.waiting.clear();
    for (const std::string& line : waiting) Engine::Services().ReportProblem(line);
}

void GameGone() { g_route.assembled = false; }

}  // namespace wag::WarningRoute
