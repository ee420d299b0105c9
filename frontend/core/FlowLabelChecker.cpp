#include "core/FlowLabelChecker.h"

#include <stdlib.h>

#include <algorithm>

#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "core/HeadlessRunner.h"
#include "core/Script.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Symbol.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// The clip a task sends to a label, and the label.
struct LabelAsk {
    const Clip* clip = nullptr;
    std::string label;
};

// What a task of one kind asks of its item: nothing when the task asks no label (or asks it of
// no clip, which the engine logs as a missing clip rather than a missing label).
using Asker = std::optional<LabelAsk> (*)(const Task&, const Item&);

const Clip* GraphOf(const Item& item) { return item.Movie ? item.Movie->getChildByName("mcGraph") : nullptr; }

// As the item kind picks its target: the look (mcGraph), unless the item is a character, has no
// look, or is a clip of more than two frames, when the whole clip is driven.
std::optional<LabelAsk> ItemFrame(const Task& t, const Item& item) {
    const Clip* clip = item.Movie.get();
    const Clip* graph = GraphOf(item);
    if (item.IsSpaceMovie || !graph || clip->totalFrames() > 2) return LabelAsk{clip, t.Label};
    return LabelAsk{graph, t.Label};
}

// The "stop the whole character clip" kind always drives the item's own clip.
std::optional<LabelAsk> WholeClip(const Task& t, const Item& item) { return LabelAsk{item.Movie.get(), t.Label}; }

// A new look for the item, in the room and in the inventory bar: always on its mcGraph.
std::optional<LabelAsk> Look(const Task& t, const Item& item) {
    if (const Clip* graph = GraphOf(item)) return LabelAsk{graph, t.ItemFrameLabel};
    return LabelAsk{item.Movie.get(), t.ItemFrameLabel};
}

// An item put into the bar (or replacing another) may name the look it shows there.
std::optional<LabelAsk> CarriedLook(const Task& t, const Item& item) {
    if (t.Label.empty() || (t.InventoryAction != "ADD" && t.InventoryAction != "REPLACE")) return std::nullopt;
    const Clip* graph = GraphOf(item);
    if (!graph) return std::nullopt;  // the inventory kind then sets no look
    return LabelAsk{graph, t.Label};
}

// By kind and sub-kind. The inventory kind's TARGET and USED_ITEM sub-kinds act on the item the
// flow was started on or dropped, which only play fixes; they are left out.
const std::map<std::pair<std::string, std::string>, Asker>& Askers() {
    static const std::map<std::pair<std::string, std::string>, Asker> table = {
        {{"ITEM", "GOTOANDSTOP"}, &ItemFrame},   {{"ITEM", "GOTOANDPLAY"}, &ItemFrame},
        {{"ITEM", "GOTOANDPLAYMC"}, &ItemFrame}, {{"ITEM", "GOTOANDSTOPMC"}, &WholeClip},
        {{"ITEM", "CHANGE_LOOK"}, &Look},        {{"INVENTORY", "ITEM"}, &CarriedLook},
    };
    return table;
}

// Names the engine resolves from the flow's start: its target and the dragged item (set when
// the flow starts on them), and texts built from variables ("<...>").
bool FixedByPlay(const std::string& name) {
    return name == "TARGET" || name == "DRAGGED_ITEM" || name.find('<') != std::string::npos;
}

bool IsCurrentCharacter(const std::string& name) { return name == "CURRENT_CHARACTER" || name == "CHARACTER"; }

// A label built from variables is known only in play.
bool Checked(const LabelAsk& ask) { return ask.label.find('<') == std::string::npos; }

// The characters that can be the current one where the task's flow lives: the character items of
// its room, or of every room when the room has none (flows of the shared items).
std::vector<const Item*> CharactersOf(const Task& t) {
    std::vector<const Item*> out;
    const Item* owner = t.TaskFriend ? t.TaskFriend->Item : nullptr;
    if (owner && owner->Scene)
        for (const Item* item : owner->Scene->Items)
            if (item->Movie && Engine::FindMovieCharacterOf(item)) out.push_back(item);
    if (out.empty())
        for (const Item* item : Engine::S().Items)
            if (item->Movie && Engine::FindMovieCharacterOf(item)) out.push_back(item);
    return out;
}

// The clip's symbol: classes may be shared by several looks, symbol names are not.
std::string ClipName(const Clip& c) { return c.symbol() ? c.symbol()->name : c.name; }

std::string Where(const Task& t) {
    const Friend* flow = t.TaskFriend;
    const Item* owner = flow ? flow->Item : nullptr;
    const std::string room = owner && owner->Scene ? owner->Scene->Name : "?";
    return "room " + room + ", flow " + (owner ? owner->ID : "?") + "." + (flow ? flow->Name : "?") + ", task " + t.ID;
}

// A temporary folder that goes with its contents at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wagbert-check-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::vector<std::string> CheckFlowLabels() {
    std::vector<std::string> findings;
    for (Task* t : Engine::S().Tasks) {
        auto it = Askers().find({t->Type, t->SubType});
        if (it == Askers().end() || FixedByPlay(t->ItemName)) continue;
        const auto lacks = [&](const Item& item, const LabelAsk& ask) {
            findings.push_back(Where(*t) + ": item " + item.ID + ": clip " + ClipName(*ask.clip) + " lacks the label \"" +
                               ask.label + "\"");
        };
        if (IsCurrentCharacter(t->ItemName)) {
            // Who is the current character is fixed by play; the label must be on one of the
            // characters that can be it, or no play can find it.
            std::vector<std::pair<const Item*, LabelAsk>> asks;
            for (const Item* character : CharactersOf(*t))
                if (std::optional<LabelAsk> ask = it->second(*t, *character); ask && ask->clip && Checked(*ask))
                    asks.emplace_back(character, *ask);
            const bool anyHas = std::any_of(asks.begin(), asks.end(), [](const auto& a) { return HasLabel(*a.second.clip, a.second.label); });
            if (!anyHas)
                for (const auto& [character, ask] : asks) lacks(*character, ask);
            continue;
        }
        // As the engine finds it: the first registered item of that ID.
        const Item* item = Engine::FindItem(Value(t->ItemName), false, t);
        if (!item || !item->Movie) continue;  // the engine logs the missing item; the route tests catch it
        const std::optional<LabelAsk> ask = it->second(*t, *item);
        if (ask && ask->clip && Checked(*ask) && !HasLabel(*ask->clip, ask->label)) lacks(*item, *ask);
    }
    return findings;
}

std::vector<std::string> CheckFlowLabelsOf(const std::filesystem::path& folder, std::string& error) {
    ScratchFolder data;
    if (data.path().empty()) {
        error = "cannot make a temporary data folder";
        return {};
    }
    Options o;
    o.headless = true;
    o.data = (data.path() / "data").string();
    o.content = {folder.string()};
    HeadlessRunner runner(o);
    if (std::string why = runner.start(); !why.empty()) {
        error = why;
        return {};
    }
    // A new game builds every room's flows while it loads.
    const ScriptParse script = parseScript("new-game\n", "check");
    if (std::string why = runner.play(script.actions, "check"); !why.empty()) {
        error = why;
        return {};
    }
    return CheckFlowLabels();
}

}  // namespace wag
