/*
 * Ends walks, turns the walk path into two saved number lists and back, and shows or hides costume
 * parts by their conditions. AddDisfraz fills the part list and enrols the character with the
 * engine; RefreshDisfraces then puts the parts to the installed predicate, or to the default one
 * when none is installed. fPath is not a saved field, so SavePath has to run before the saved
 * fields are written and LoadPath after they are read back.
 */
#include "tasks/MovieCharacter.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Pose.h"
#include "world/Scene.h"

namespace wag {

namespace {

void ShowIfChanged(Clip* c, bool show) {
    if (c && c->visible != show) c->visible = show;
}

}  // namespace

MovieCharacter::MovieCharacter(std::string movieName, ::wag::Scene* scene) : MovieName(std::move(movieName)) {
    if (scene) ++scene->nVisibleChars;
}

void MovieCharacter::SetAllBlocked(bool blocked) {
    WalkBlocked = MenuSceneBlocked = InventoryBlocked = SceneDragBlocked = InventoryDragBlocked = blocked;
    for (std::string* list : {&EnabledMenuItems, &DisabledMenuItems, &EnabledInventoryItems, &DisabledInventoryItems,
                              &EnabledSceneDragItems, &DisabledSceneDragItems, &EnabledInventoryDragItems,
                              &DisabledInventoryDragItems})
        list->clear();
}

void MovieCharacter::SavePath() {
    fPath1.clear();
    fPath2.clear();
    for (const WalkPoint& p : fPath) {
        fPath1.push_back(p.x);
        fPath2.push_back(p.y);
    }
}

void MovieCharacter::LoadPath() {
    fPath.clear();
    // A damaged saved game may hold lists of different lengths: take the pairs both have.
    const size_t n = std::min(fPath1.size(), fPath2.size());
    // Three x values with two y values give two points; the third x is dropped.
    for (size_t k = 0; k < n; ++k) fPath.push_back({fPath1[k], fPath2[k]});
}

bool MovieCharacter::DefaultDisguiseIsMet(const CharacterDisguise& part, const Clip& clip) {
    size_t start = 0;
    const std::string& text = part.Condition;
    // Entries are joined by AND and empty ones are skipped, so an empty condition holds.
    // "a;DONTHAVE@b" holds while flag A is set and flag B is not.
    while (start <= text.size()) {
        const size_t semi = text.find(';', start);
        const std::string entry = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!entry.empty()) {
            const size_t at = entry.find('@');
            const std::string op = at == std::string::npos ? "HAVE" : ToUpper(entry.substr(0, at));
            const std::string arg = ToUpper(at == std::string::npos ? entry : entry.substr(at + 1));
            if (op == "HAVE" && !Engine::HaveAction(arg)) return false;
            if (op == "DONTHAVE" && Engine::HaveAction(arg)) return false;
            // An argument other than POSITIVE counts as NEGATIVE, which holds when scaleX is 0 or
            // less.
            if (op == "FLIP" && (arg == "POSITIVE") != (clip.scaleX > 0)) return false;
        }
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return true;
}

void MovieCharacter::RefreshDisfraces() {
    Clip* clip = CurMovie.get();
    const EngineClipFields* fields = clip ? clip->findExt<EngineClipFields>() : nullptr;
    Item* item = fields ? (fields->Parent ? fields->Parent : fields->OwnerItem) : nullptr;
    if (!item) return;
    const EngineState& e = Engine::S();
    Clip* oldCopy = nullptr;
    if (item->IsSpaceMovie && e.PrevScene)
        if (Clip* prev = e.PrevScene->Movie.get()) oldCopy = prev->getChildByName(MovieName);
    for (const CharacterDisguise& part : Disfraces) {
        Clip* shown = ChildAtPath(*clip, part.MoviePath);
        if (!shown) continue;
        Clip* old = oldCopy ? ChildAtPath(*oldCopy, part.MoviePath) : nullptr;
        // The verdict is taken on the current clip and used for both copies, so a FLIP condition
        // cannot make the two differ during a scene change.
        const bool met = DisguiseIsMet ? DisguiseIsMet(part, *clip) : DefaultDisguiseIsMet(part, *clip);
        ShowIfChanged(shown, met);
        ShowIfChanged(old, met);
    }
}

void MovieCharacter::StopWalking() {
    if (!swWalking) return;
    Engine::RemoveWalkingCharacter(this, "MOVIECHARACTER.STOPWALKING");
    swWalking = false;
    // swWalking and WalkTask are both cleared before Finish, so a call back into StopWalking
    // returns at its first line and cannot finish the same task twice.
    if (Task* task = WalkTask) {
        WalkTask = nullptr;
        task->Finish(true);
    }
    WalkTask = nullptr;
    curWalking = -1;
    // The stance falls back from the current view to the last one and then to FRONT: "" with a
    // last view of "LEFT" stands the character in "LEFT".
    if (curWalkMode.empty()) curWalkMode = LastWalkMode.empty() ? "FRONT" : LastWalkMode;
    LastWalkMode = ToUpper(curWalkMode);
    if (Scene* scene = Engine::S().curScene) {
        Item* item = nullptr;
        for (Item* candidate : scene->Items)
            if (Clip* c = candidate->Movie.get(); c && c->name == MovieName) {
                item = candidate;
                break;
            }
        if (item) StandCharacter(*scene, LastWalkMode, item);
    }
}

void MovieCharacter::AddDisfraz(const std::string& path, const std::string& condition) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '.') c = '/';
    EngineState& e = Engine::S();
    bool listed = false;
    for (MovieCharacter* m : e.DisguisedCharacters) listed = listed || m == this;
    // Added once per character, however many parts it gets.
    if (!listed) e.DisguisedCharacters.Add(this);
    Disfraces.push_back({slashed, condition});
    nDisfraces = static_cast<int>(Disfraces.size());
}

}  // namespace wag
