// Item look-up by ID, which nearly every task start does: the engine's hash index against the
// form of one index text searched for "|ID|" with the number read from the four characters
// before the next "@". World: 21 rooms of 60 items (1,261 items with the ANY item); the IDs
// looked up cycle through every item, then a miss, and a variable reference resolved first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace {

using namespace wag;

constexpr int kRooms = 21, kItemsPerRoom = 60;

struct World {
    ClipPtr root = Clip::create("root");
    std::vector<std::string> ids;
    std::string indexText;

    World() {
        Engine::Reset();
        Main::S().Root = root->ref();
        for (int r = 1; r <= kRooms; ++r) {
            const std::string scene = "CUARTO_" + std::to_string(r);
            Engine::AddScene(scene, root->addChild(Clip::create(Engine::SceneMovieName(scene))), "");
            for (int k = 1; k <= kItemsPerRoom; ++k) {
                const std::string id = "PROP_" + std::to_string(r) + "_" + std::to_string(k);
                Main::AddItem(nullptr, id, "W");
                ids.push_back(id);
            }
        }
        Engine::BuildItemIndex();
        Engine::SetDynamicVar(Value("ELEGIDO"), Value(ids[ids.size() / 2]));
        // The text form, as a baseline.
        indexText = "|";
        for (Item* item : Engine::S().Items) {
            std::string number = std::to_string(item->Index);
            number.insert(0, 4 - number.size(), ' ');
            indexText += item->ID + "|" + number + "@|";
        }
    }
    int TextIndexFind(const std::string& id) const {
        const size_t at = indexText.find("|" + id + "|");
        if (at == std::string::npos) return -1;
        const size_t end = indexText.find('@', at);
        return std::stoi(indexText.substr(end - 4, 4));
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_FindItemHashIndex(benchmark::State& state) {
    World& w = TheWorld();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::FindItem(Value(w.ids[k])));
        k = (k + 1) % w.ids.size();
    }
}
BENCHMARK(BM_FindItemHashIndex);

void BM_FindItemTextIndex(benchmark::State& state) {
    World& w = TheWorld();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.TextIndexFind(w.ids[k]));
        k = (k + 1) % w.ids.size();
    }
}
BENCHMARK(BM_FindItemTextIndex);

void BM_FindItemMiss(benchmark::State& state) {
    TheWorld();
    const Value missing("NO_EXISTE");
    for (auto _ : state) benchmark::DoNotOptimize(Engine::FindItem(missing));
}
BENCHMARK(BM_FindItemMiss);

void BM_FindItemByVariable(benchmark::State& state) {
    TheWorld();
    const Value reference("<ELEGIDO>");
    for (auto _ : state) benchmark::DoNotOptimize(Engine::FindItem(reference));
}
BENCHMARK(BM_FindItemByVariable);

}  // namespace
