// Path search on a 200 by 120 grid between far corners, through three walls with gaps at
// alternate ends and scattered blocks: FindPath (open list in buckets by total), the plain search that
// scans its whole open list each step, and Boost.Graph's A* on the same 8-connected grid. The
// program first checks that FindPath gives the plain search's path, then prints the three times,
// the time per expanded cell and the ratios.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/property_map/property_map.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tests/world/PlainPathSearch.h"
#include "world/PathSearch.h"

namespace {

using wag::WalkGrid;

constexpr int kRows = 120, kCols = 200;
constexpr int kStartRow = 0, kStartCol = 0, kGoalRow = kRows - 1, kGoalCol = kCols - 1;

WalkGrid MakeGrid() {
    WalkGrid grid(kRows, kCols);
    unsigned seed = 12345; // a fixed generator, the same grid on every machine
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) grid.Set(r, c, next() % 100 >= 15);
    // Three walls across the grid with their gaps at alternate ends.
    for (int k = 1; k <= 3; ++k) {
        const bool gapAtBottom = k % 2 == 1;
        for (int r = 0; r < kRows; ++r) grid.Set(r, k * 50, gapAtBottom ? r >= kRows - 20 : r < 20);
    }
    grid.Set(kStartRow, kStartCol, true);
    grid.Set(kGoalRow, kGoalCol, true);
    return grid;
}

const WalkGrid& Grid() {
    static const WalkGrid grid = MakeGrid();
    return grid;
}

// The same grid as a graph: one vertex per cell, edges to walkable neighbours, 10 and 14.
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

const Graph& GridGraph() {
    static const Graph graph = [] {
        const WalkGrid& grid = Grid();
        Graph g(static_cast<std::size_t>(kRows) * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                if (!grid.IsWalkable(r, c) && !(r == kStartRow && c == kStartCol)) continue;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if ((dr || dc) && grid.IsWalkable(r + dr, c + dc))
                            boost::add_edge(r * kCols + c, (r + dr) * kCols + c + dc, dr && dc ? 14 : 10, g);
            }
        return g;
    }();
    return graph;
}

struct ManhattanEstimate : boost::astar_heuristic<Graph, int> {
    int operator()(Vertex v) const {
        const int r = static_cast<int>(v) / kCols, c = static_cast<int>(v) % kCols;
        return (std::abs(r - kGoalRow) + std::abs(c - kGoalCol)) * 10;
    }
};

struct GoalReached {};
struct StopAtGoal : boost::default_astar_visitor {
    Vertex goal;
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == goal) throw GoalReached{};
    }
};

// The length of the path found, or 0.
std::size_t GraphLibraryAstar() {
    const Graph& g = GridGraph();
    const std::size_t n = boost::num_vertices(g);
    std::vector<Vertex> predecessor(n);
    std::vector<int> distance(n), cost(n);
    std::vector<boost::default_color_type> color(n);
    const auto index = boost::get(boost::vertex_index, g);
    const Vertex start = kStartRow * kCols + kStartCol, goal = kGoalRow * kCols + kGoalCol;
    try {
        boost::astar_search(g, start, ManhattanEstimate{},
                            boost::visitor(StopAtGoal{{}, goal})
                                .predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
                                .distance_map(boost::make_iterator_property_map(distance.begin(), index))
                                .rank_map(boost::make_iterator_property_map(cost.begin(), index))
                                .color_map(boost::make_iterator_property_map(color.begin(), index)));
    } catch (const GoalReached&) {
        std::size_t length = 1;
        for (Vertex v = goal; v != start; v = predecessor[v]) ++length;
        return length;
    }
    return 0;
}

void BM_FindPath(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wag::FindPath(Grid(), kStartRow, kStartCol, kGoalRow, kGoalCol));
}
void BM_PlainScan(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(wag::plain::FindPathByScan(Grid(), kStartRow, kStartCol, kGoalRow, kGoalCol));
}
void BM_GraphLibraryAstar(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GraphLibraryAstar());
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphLibraryAstar)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per run (microseconds; the median of repeated runs) for the closing
// ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Times; // the median when the runs are repeated
    std::set<std::string> Medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !Medians.count(run.run_name.function_name))
                Times[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                Times[run.run_name.function_name] = run.GetAdjustedRealTime();
                Medians.insert(run.run_name.function_name);
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto fast = wag::FindPath(Grid(), kStartRow, kStartCol, kGoalRow, kGoalCol);
    int expanded = 0; // both searches close the same cells in the same order
    const auto plain = wag::plain::FindPathByScan(Grid(), kStartRow, kStartCol, kGoalRow, kGoalCol, &expanded);
    if (!fast || fast != plain) {
        std::fprintf(stderr, "FindPath and the plain search disagree (or found no path) on the %d by %d grid\n",
                     kCols, kRows);
        return 1;
    }
    std::printf("grid %d by %d, path of %zu cells, the same from both searches, %d cells expanded; graph library "
                "path %zu cells\n",
                kCols, kRows, fast->size(), expanded, GraphLibraryAstar());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.Times;
    const auto find = t.find("BM_FindPath"), scan = t.find("BM_PlainScan"), graph = t.find("BM_GraphLibraryAstar");
    if (find == t.end() || scan == t.end() || graph == t.end()) return 0; // filtered run
    std::printf("FindPath %.1f us (%.1f ns per expanded cell), plain scan %.1f us (%.1f ns per expanded cell), "
                "graph library A* %.1f us\n",
                find->second, find->second * 1000 / expanded, scan->second, scan->second * 1000 / expanded,
                graph->second);
    std::printf("plain scan / FindPath = %.2f, graph library A* / FindPath = %.2f\n", scan->second / find->second,
                graph->second / find->second);
    return 0;
}
