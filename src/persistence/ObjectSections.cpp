/*
 * Turns the engine's registered objects into section texts and back; most Save and Load functions
 * here just choose a registry and pass it to shared templates. SavePositional and LoadPositional
 * match records to objects by order alone, while SaveIndexed and LoadIndexed store each object's
 * position with it, since only some friends and tasks are saved. The fields themselves go through
 * RecordCodec. Loading fills objects that already exist in the registries. An applying read writes
 * record by record, so an error midway leaves the earlier objects changed; the dry read has to
 * come first.
 */
#include "persistence/ObjectSections.h"

#include <string_view>
#include <vector>

#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/TextCase.h"
#include "persistence/RecordCodec.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/Groups.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::ObjectSections {

namespace {
// SplitView cuts wherever this stands, so a record whose own text held it would be torn in two.
constexpr std::string_view RECORD_SEP = "#@&";
// Only the first one in a piece counts, and it follows a plain number, so a later one inside the
// record does no harm.
constexpr std::string_view RECORD_ID_SEP = "%&%";


// Records are numbered from 1, as registry positions are: errors of the third item begin
// "Items.txt registro 3".
std::string Where(const char* section, int record) { return std::string(section) + " registro " + std::to_string(record); }

// One record per position 1..count of a registry, in order.
template <class T, class Get>
std::string SavePositional(int count, Get get) {
    std::string out;
    // The room reserved is the first record's size times the count plus an eighth: 80 records and
    // a first one of 500 characters, separator included, give 500 * (80 + 10 + 1) = 45500.
    for (int k = 1; k <= count; ++k) {
        // The records lie scattered over the heap: the next one is fetched while this one is written.
        if (k < count) PrefetchRecord(get(k + 1));
        // `get` must return an object for every position up to count; a positional section has no
        // way to write a gap.
        RecordCodec::AppendRecord(out, *get(k));
        out += RECORD_SEP;
        // Records of a registry are much alike: room for all of them after the first.
        if (k == 1) out.reserve(out.size() * (count + count / 8 + 1));
    }
    return out;
}

// Piece k (from 0) goes to position k + 1; empty pieces are skipped. A saved game holds a record
// for every position: more or fewer than this run has is another build's.
template <class T, class Get, class After>
void LoadPositional(const char* section, const std::string& text, int count, Get get, bool apply, After after) {
    const auto pieces = SplitView(text, RECORD_SEP);
    int records = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].empty()) continue;
        // The position comes from the piece's place, not from the records read so far: in a
        // registry of 3, "a#@&#@&c#@&" sends a to 1 and c to 3, and the total of 2 then fails the
        // check after the loop.
        const int position = static_cast<int>(k) + 1;
        if (position > count)
            throw BadRecord(Where(section, position) + ": no hay objeto en esa posicion (hay " + std::to_string(count) + ")");
        T* object = get(position);
        // Applying writes into records scattered over the heap: the next one is fetched meanwhile.
        if (apply && position < count) PrefetchRecord(get(position + 1));
        RecordCodec::LoadRecord(pieces[k], *object, Where(section, position), apply);
        if (apply) after(*object);
        ++records;
    }
    // Positions past the registry are caught in the loop; this catches too few records, including
    // an empty text when the registry is not empty.
    if (records != count)
        throw IncompatibleSave(std::string(section) + " tiene " + std::to_string(records) + " registros, este juego " +
                               std::to_string(count));
}
template <class T, class Get>
void LoadPositional(const char* section, const std::string& text, int count, Get get, bool apply) {
    LoadPositional<T>(section, text, count, get, apply, [](T&) {});
}

// An object listed twice gives two identical records, and LoadIndexed then fills it twice with the
// same values, so repeats need no filtering.
template <class T>
std::string SaveIndexed(const std::vector<T*>& objects) {
    std::string out;
    for (T* o : objects) {
        out += std::to_string(o->Index);
        out += RECORD_ID_SEP;
        RecordCodec::AppendRecord(out, *o);
        out += RECORD_SEP;
    }
    return out;
}

// Unlike a positional section, this one has no expected count: objects that are not named keep
// what they have, and an empty text loads nothing.
template <class T>
void LoadIndexed(const char* section, const std::string& text, const Registry<T>& registry, bool apply) {
    int record = 0;
    for (std::string_view piece : SplitView(text, RECORD_SEP)) {
        if (piece.empty()) continue;
        ++record;
        const size_t at = piece.find(RECORD_ID_SEP);
        if (at == std::string_view::npos) throw BadRecord(Where(section, record) + ": no tiene su posicion");
        // The head is wrapped as an object reference with T's tag because Serializer::Position
        // takes one. For "12%&%..." the number is 12 and the record starts at offset 5.
        const SavedValue position = SavedValue::object(RefTraits<T>::tag, 0);
        const std::string head(piece.substr(0, at));
        const double n = Value::stringToNumber(head);
        SavedValue probe = position;
        probe.number = n;
        T* object = registry[Serializer::Position(probe, registry.count())];
        if (!object)
            throw BadRecord(Where(section, record) + ": la posicion " + head + " no existe (hay " +
                            std::to_string(registry.count()) + ")");
        RecordCodec::LoadRecord(piece.substr(at + RECORD_ID_SEP.size()), *object, Where(section, object->Index), apply);
    }
}

// The running flows in the order of the friends' section; a flow met twice is listed twice.
std::vector<Friend*> RunningFlows() {
    EngineState& e = Engine::S();
    std::vector<Friend*> out;
    if (e.curFlowFriend) out.push_back(e.curFlowFriend);
    // Bounded by both the engine's counter and the list's own size, so a counter ahead of the list
    // reads nothing past its end; slots beyond the counter are not saved.
    for (int k = 1; k <= e.nFreeFlows && k <= e.FreeFlows.count(); ++k)
        if (Friend* f = e.FreeFlows[k]) out.push_back(f);
    return out;
}
std::vector<Task*> EventTasks() {
    std::vector<Task*> out;
    for (Scene* scene : Engine::S().Scenes)
        for (int k = 1; k <= scene->nEventTasks && k <= scene->EventTasks.count(); ++k)
            if (Task* t = scene->EventTasks[k]) out.push_back(t);
    return out;
}
}  // namespace

std::string SaveInventory() { return RecordCodec::SaveRecord(Inventario::S()); }
void LoadInventory(const std::string& text, bool apply) {
    RecordCodec::LoadRecord(text, Inventario::S(), "Inventario.txt", apply);
}

std::string SaveSceneGroups() {
    EngineState& e = Engine::S();
    return SavePositional<SceneGroup>(e.SceneGroups.count(), [&](int k) { return e.SceneGroups[k]; });
}
void LoadSceneGroups(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    LoadPositional<SceneGroup>("SceneGroups.txt", text, e.SceneGroups.count(), [&](int k) { return e.SceneGroups[k]; }, apply);
}

std::string SaveItems() {
    EngineState& e = Engine::S();
    // Must come before the records are written, as ZipBaseCacheBuffer is what carries the cells
    // into them. Items without a ready cache keep the buffer they had.
    for (Item* item : e.Items)
        if (item->PerformBaseCache && item->BaseCached) item->ZipBaseCacheBuffer = item->ZipBaseCache();
    return SavePositional<Item>(e.nItems(), [&](int k) { return e.Items[k]; });
}
void LoadItems(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    // The flags are tested only once the record has been loaded, so a value the record brings for
    // them is the one that counts.
    LoadPositional<Item>("Items.txt", text, e.nItems(), [&](int k) { return e.Items[k]; }, apply, [](Item& item) {
        if (item.PerformBaseCache && item.BaseCached) item.UnzipBaseCache(item.ZipBaseCacheBuffer);
    });
}

std::string SaveMovieCharacters() {
    EngineState& e = Engine::S();
    return SavePositional<MovieCharacter>(e.nMovieCharacters(), [&](int k) { return e.MovieCharacters[k]; });
}
void LoadMovieCharacters(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    LoadPositional<MovieCharacter>("MovieCharacters.txt", text, e.nMovieCharacters(),
                                   [&](int k) { return e.MovieCharacters[k]; }, apply);
}

std::string SaveScenes() {
    EngineState& e = Engine::S();
    return SavePositional<Scene>(e.nScenes(), [&](int k) { return e.Scenes[k]; });
}
void LoadScenes(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    LoadPositional<Scene>("Scenes.txt", text, e.nScenes(), [&](int k) { return e.Scenes[k]; }, apply);
}

std::string SaveSortRules() {
    EngineState& e = Engine::S();
    return SavePositional<SortRule>(e.SortRules.count(), [&](int k) { return e.SortRules[k]; });
}
void LoadSortRules(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    LoadPositional<SortRule>("SortRules.txt", text, e.SortRules.count(), [&](int k) { return e.SortRules[k]; }, apply);
}

std::string SaveVoices() {
    const int count = static_cast<int>(Voices::All().size());
    return SavePositional<Voice>(count, [](int k) { return Voices::At(k); });
}
void LoadVoices(const std::string& text, bool apply) {
    LoadPositional<Voice>("Voices.txt", text, static_cast<int>(Voices::All().size()), [](int k) { return Voices::At(k); },
                          apply);
}

std::string SaveBlockAdmin() { return RecordCodec::SaveRecord(DialogManager::Get()); }
void LoadBlockAdmin(const std::string& text, bool apply) {
    RecordCodec::LoadRecord(text, DialogManager::Get(), "BlockAdmin.txt", apply);
}

std::string SaveBlocks() {
    const DialogManager& m = DialogManager::Get();
    return SavePositional<DialogBlock>(m.nBlocks, [&](int k) { return m.Block(k); });
}
void LoadBlocks(const std::string& text, bool apply) {
    const DialogManager& m = DialogManager::Get();
    LoadPositional<DialogBlock>("Blocks.txt", text, m.nBlocks, [&](int k) { return m.Block(k); }, apply);
}

std::string SaveMinigames() {
    EngineState& e = Engine::S();
    return SavePositional<Minigame>(e.Minigames.count(), [&](int k) { return e.Minigames[k]; });
}
std::vector<int> SavedMinigameStates(const std::string& text) {
    const int count = Engine::S().Minigames.count();
    // LoadMinigameClips walks the registry in the same order and looks states up by this index, so
    // slot k must stay registry position k + 1.
    std::vector<int> states(static_cast<size_t>(count), STATE_IDLE);
    const auto pieces = SplitView(text, RECORD_SEP);
    for (size_t k = 0; k < pieces.size() && k < states.size(); ++k) {
        if (pieces[k].empty()) continue;
        // A new object for each piece, so nothing carries over from the last one. Here apply is
        // true because a dry read would leave State unset.
        Minigame scratch;
        RecordCodec::LoadRecord(pieces[k], scratch, Where("Minigames.txt", static_cast<int>(k) + 1), true);
        states[k] = scratch.State;
    }
    return states;
}
void LoadMinigames(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    LoadPositional<Minigame>("Minigames.txt", text, e.Minigames.count(), [&](int k) { return e.Minigames[k]; }, apply);
}

std::string SaveFriends() {
    std::vector<Friend*> flows = RunningFlows();
    for (Task* t : EventTasks())
        if (t->TaskFriend) flows.push_back(t->TaskFriend);
    return SaveIndexed(flows);
}
void LoadFriends(const std::string& text, bool apply) { LoadIndexed("Friends.txt", text, Engine::S().Friends, apply); }

std::string SaveTasks() {
    std::vector<Task*> tasks;
    for (Friend* flow : RunningFlows())
        for (Task* t : flow->Tasks)
            if (t) tasks.push_back(t);
    for (Task* t : EventTasks()) tasks.push_back(t);
    return SaveIndexed(tasks);
}
void LoadTasks(const std::string& text, bool apply) { LoadIndexed("Tasks.txt", text, Engine::S().Tasks, apply); }

std::string SaveWalkingMovieCharacters() {
    EngineState& e = Engine::S();
    std::string out;
    // Characters 4 and 9 give "4#@&9#@&": positions only, as their fields are in
    // MovieCharacters.txt.
    for (int k = 1; k <= e.nWalkingMovieCharacters && k <= e.WalkingMovieCharacters.count(); ++k)
        if (MovieCharacter* c = e.WalkingMovieCharacters[k]) out += std::to_string(c->Index) + std::string(RECORD_SEP);
    return out;
}
void LoadWalkingMovieCharacters(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    // Gathered first and applied at the end: a bad position in any piece throws before the live
    // list is touched, even when applying.
    std::vector<MovieCharacter*> walking;
    int record = 0;
    for (std::string_view piece : SplitView(text, RECORD_SEP)) {
        if (piece.empty()) continue;
        ++record;
        SavedValue probe = SavedValue::object('O', 0);
        probe.number = Value::stringToNumber(std::string(piece));
        MovieCharacter* c = e.MovieCharacters[Serializer::Position(probe, e.nMovieCharacters())];
        if (!c) throw BadRecord(Where("WalkingMovieCharacters.txt", record) + ": el personaje " + std::string(piece) + " no existe");
        walking.push_back(c);
    }
    if (!apply) return;
    // The saved order is kept, and an empty text leaves the list empty.
    e.WalkingMovieCharacters.Clear();
    for (MovieCharacter* c : walking) e.WalkingMovieCharacters.Add(c);
}

}  // namespace wag::ObjectSections
