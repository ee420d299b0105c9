#include "core/FlowLabelChecker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/GameCheck.h"
#include "core/TaskPlace.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Symbol.h"
#include "shell/Main.h"
#include "shell/PathEval.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// What a task acts on: an item (with its clip), or a clip of no item found by path.
struct Target {
    const Item* item = nullptr;
    const Clip* clip = nullptr;
    std::string name;  // the item's ID or the path
};

// The clip a task sends to a label, and the label.
struct LabelAsk {
    const Clip* clip = nullptr;
    std::string label;
};

// What a task of one kind asks of its target: nothing when the task asks no label (or asks it of
// no clip, which the engine logs as a missing clip rather than a missing label).
using Asker = std::optional<LabelAsk> (*)(const Task&, const Target&);
// The targets a task may act on; the label must be on one of them.
using Resolver = std::vector<Target> (*)(const Task&);

const Clip* GraphOf(const Target& t) { return t.clip->getChildByName("mcGraph"); }

// As the item kind picks its target: the look (mcGraph), unless the item is a character, has no
// look, or is a clip of more than two frames, when the whole clip is driven.
std::optional<LabelAsk> ItemFrame(const Task& t, const Target& target) {
    if (target.item->DrivenAsWholeClip()) return LabelAsk{target.clip, t.Label};
    return LabelAsk{GraphOf(target), t.Label};
}

// The "stop the whole character clip" kind, and the clip kind, drive the clip itself.
std::optional<LabelAsk> WholeClip(const Task& t, const Target& target) { return LabelAsk{target.clip, t.Label}; }

// A new look for the item, in the room and in the inventory bar: always on its mcGraph.
std::optional<LabelAsk> Look(const Task& t, const Target& target) {
    if (const Clip* graph = GraphOf(target)) return LabelAsk{graph, t.ItemFrameLabel};
    return LabelAsk{target.clip, t.ItemFrameLabel};
}

// An item put into the bar (or replacing another) may name the look it shows there.
std::optional<LabelAsk> CarriedLook(const Task& t, const Target& target) {
    if (t.Label.empty() || (t.InventoryAction != "ADD" && t.InventoryAction != "REPLACE")) return std::nullopt;
    const Clip* graph = GraphOf(target);
    if (!graph) return std::nullopt;  // the inventory kind then sets no look
    return LabelAsk{graph, t.Label};
}

bool IsCurrentCharacter(const std::string& name) { return name == "CURRENT_CHARACTER" || name == "CHARACTER"; }

// The room the task's flow was built in (null for flows of no room's item).
const Scene* RoomOf(const Task& t) {
    const Item* owner = t.TaskFriend ? t.TaskFriend->Item : nullptr;
    return owner ? owner->Scene : nullptr;
}

// The room that is the current one when the task runs: the one the nearest scene change before
// it in its flow went to, else the flow's own.
const Scene* CurrentRoomAt(const Task& t) {
    std::vector<const Task*> queue(t.Parents.begin(), t.Parents.end());
    std::set<const Task*> seen;
    for (size_t i = 0; i < queue.size(); ++i) {
        const Task* p = queue[i];
        if (!p || !seen.insert(p).second) continue;
        if (p->Type == "SCENE" && !p->SceneName.empty() && p->SceneName.find('<') == std::string::npos)
            if (const Scene* s = Engine::FindScene(p->SceneName)) return s;
        queue.insert(queue.end(), p->Parents.begin(), p->Parents.end());
    }
    return RoomOf(t);
}

// The character items of a room (of every room without one: flows of the shared items).
std::vector<Target> CharactersIn(const Scene* room) {
    std::vector<Target> out;
    const auto add = [&out](const Item* item) {
        if (item->Movie && Engine::FindMovieCharacterOf(item)) out.push_back({item, item->Movie.get(), item->ID});
    };
    if (room)
        for (const Item* item : room->Items) add(item);
    if (out.empty())
        for (const Item* item : Engine::S().Items) add(item);
    return out;
}

// The item as the engine finds it: the first registered item of that ID. Left out: the flow's
// target and the dragged item (set when the flow starts on them) and names built from variables
// ("<...>"), which only play fixes; a missing item, which the engine logs as such. Who is the
// current character is fixed by play too, but it is one of the characters of the room that is
// the current one then.
std::vector<Target> ItemTargets(const Task& t) {
    const std::string& name = t.ItemName;
    if (name == "TARGET" || name == "DRAGGED_ITEM" || name.find('<') != std::string::npos) return {};
    if (IsCurrentCharacter(name)) return CharactersIn(CurrentRoomAt(t));
    const Item* item = Engine::FindItem(Value(name), false, const_cast<Task*>(&t));
    if (!item || !item->Movie) return {};
    return {{item, item->Movie.get(), item->ID}};
}

// A scene change may stand the character it arrives with at a label: one of the characters of
// the room it goes to.
std::vector<Target> ArrivingCharacters(const Task& t) {
    if (t.SceneName.find('<') != std::string::npos) return {};
    const Scene* room = Engine::FindScene(t.SceneName);
    return room ? CharactersIn(room) : std::vector<Target>{};
}

std::optional<LabelAsk> ArrivalStance(const Task& t, const Target& target) {
    if (t.Label.empty()) return std::nullopt;
    return LabelAsk{target.clip, t.Label};
}

// As the clip kind finds it: the path from the root, else from the current room's clip.
std::vector<Target> PathTarget(const Task& t) {
    if (t.MovieName.empty() || t.MovieName.find('<') != std::string::npos) return {};
    const Value path(t.MovieName);
    Clip* clip = PathEval::eval(Main::Root(), path).clip;
    const Scene* room = CurrentRoomAt(t);
    if (!clip && room && room->Movie) clip = PathEval::eval(room->Movie.get(), path).clip;
    if (!clip) return {};
    return {{nullptr, clip, t.MovieName}};
}

struct KindRow {
    Resolver targets;
    Asker ask;
};

// By kind and sub-kind. The inventory kind's TARGET and USED_ITEM sub-kinds act on the item the
// flow was started on or dropped, which only play fixes; they are left out.
const std::map<std::pair<std::string, std::string>, KindRow>& Kinds() {
    static const std::map<std::pair<std::string, std::string>, KindRow> table = {
        {{"ITEM", "GOTOANDSTOP"}, {&ItemTargets, &ItemFrame}},
        {{"ITEM", "GOTOANDPLAY"}, {&ItemTargets, &ItemFrame}},
        {{"ITEM", "GOTOANDPLAYMC"}, {&ItemTargets, &ItemFrame}},
        {{"ITEM", "GOTOANDSTOPMC"}, {&ItemTargets, &WholeClip}},
        {{"ITEM", "CHANGE_LOOK"}, {&ItemTargets, &Look}},
        {{"INVENTORY", "ITEM"}, {&ItemTargets, &CarriedLook}},
        {{"MOVIE", "GOTOANDSTOP"}, {&PathTarget, &WholeClip}},
        {{"MOVIE", "GOTOANDPLAY"}, {&PathTarget, &WholeClip}},
        {{"SCENE", "CHANGE"}, {&ArrivingCharacters, &ArrivalStance}},
        {{"SCENE", ""}, {&ArrivingCharacters, &ArrivalStance}},
    };
    return table;
}

// A label built from variables is known only in play.
bool Checked(const LabelAsk& ask) { return ask.clip && ask.label.find('<') == std::string::npos; }

// The clip's symbol: classes may be shared by several looks, symbol names are not.
std::string ClipName(const Clip& c) { return c.symbol() ? c.symbol()->name : c.name; }

}  // namespace

std::vector<std::string> CheckFlowLabels() {
    std::vector<std::string> findings;
    for (Task* t : Engine::S().Tasks) {
        auto it = Kinds().find({t->Type, t->SubType});
        if (it == Kinds().end()) continue;
        std::vector<std::pair<Target, LabelAsk>> asks;
        for (const Target& target : it->second.targets(*t))
            if (std::optional<LabelAsk> ask = it->second.ask(*t, target); ask && Checked(*ask)) asks.emplace_back(target, *ask);
        const bool found = std::any_of(asks.begin(), asks.end(), [](const auto& a) { return HasLabel(*a.second.clip, a.second.label); });
        if (found) continue;
        for (const auto& [target, ask] : asks)
            findings.push_back(TaskPlace(*t) + ": " + (target.item ? "item " : "clip path ") + target.name + ": clip " +
                               ClipName(*ask.clip) + " lacks the label \"" + ask.label + "\"");
    }
    return findings;
}

std::vector<std::string> CheckFlowLabelsOf(const std::filesystem::path& folder, std::string& error) {
    return CheckNewGameOf(folder, error, [](const Options&) { return CheckFlowLabels(); });
}

}  // namespace wag
