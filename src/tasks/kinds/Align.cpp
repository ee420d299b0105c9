// ALIGN: copies one clip's position onto another, or one character's facing onto another.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// Returns void so that callers can leave with "return Fatal(...)". It also finishes the task, so
// callers must not call Finish again.
void Fatal(const std::string& line, Task& t) {
    Main::Log(line);
    Engine::StopEngine();
    t.Finish();
}

// The item is passed explicitly, so the stance is meant for it and not left to the scene's own
// choice. Without a current scene nothing happens.
void StandLike(Item& turning, const std::string& facing) {
    Scene* s = Engine::S().curScene;
    if (s) KindServices::S().StandCharacter(*s, facing, &turning, false);
}

void PerformAlign(Task& t, bool) {
    const std::string& sub = t.SubType;
    Clip* source = nullptr;
    Clip* target = nullptr;
    if (sub == "POSITION_ITEM") {
        const std::string names[2] = {Engine::ResolveText(t.ItemName, &t).text(),
                                      Engine::ResolveText(t.ItemName2, &t).text()};
        Item* items[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            items[i] = Engine::FindItem(names[i], false, &t);
            // The source is checked before the target, and the first failure ends the task. Both
            // items need a clip and a character record before either is used below.
            if (!items[i]) return Fatal("FATAL ERROR ... El item : " + names[i] + " no existe ... se detiene el engine!!!!!", t);
            if (!items[i]->Movie || !Engine::FindMovieCharacterOf(items[i]))
                return Fatal("FATAL ERROR ... El item : " + names[i] + " no es character... se detiene el engine!!!!!", t);
        }
        source = items[0]->Movie.get();
        target = items[1]->Movie.get();
        // This subtype copies the facing only: the coordinate copy further down runs for X, Y and
        // XY.
        StandLike(*items[1], ClipFieldsOf(*source).Facing);
    } else {
        // These paths are used as written, without ResolveText. For X, Y and XY a missing clip is
        // tolerated and the copy is skipped.
        source = FindMovieByPath(t.MovieName);
        target = FindMovieByPath(t.TargetMovieName);
        if (sub == "POSITION_MOVIE_CHAR") {
            MovieCharacter* records[2] = {nullptr, nullptr};
            Clip* clips[2] = {source, target};
            const std::string paths[2] = {t.MovieName, t.TargetMovieName};
            for (int i = 0; i < 2; ++i) {
                records[i] = clips[i] ? Main::FindMovieCharacter(clips[i]->name) : nullptr;
                if (!records[i]) {
                    const std::string name = clips[i] ? clips[i]->name : paths[i];
                    return Fatal("FATAL ERROR ... El moviechar : " + name + " no existe ... se detiene el engine!!!!!", t);
                }
            }
            // The loop has returned unless both clips exist, so source can be dereferenced here.
            const std::string& facing = ClipFieldsOf(*source).Facing;
            if (!facing.empty()) {
                if (records[1]->CurItem) StandLike(*records[1]->CurItem, facing);
            } else {
                Main::Log("ERROR!!!! El caracter: " + source->name +
                          " no tiene una ultima posición registrada (FRONT, LEFT, RIGHT, BACK)");
            }
        }
    }
    if (source && target) {
        // Raw coordinates are copied with no conversion between parents. From a source at (120,
        // 300) to a target at (50, 80), X gives (120, 80), Y gives (50, 300) and XY gives (120,
        // 300).
        if (sub == "X" || sub == "XY") target->x = source->x;
        if (sub == "Y" || sub == "XY") target->y = source->y;
    }
    t.Finish();
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    Item* owner = target ? ClipFieldsOf(*target).Parent : nullptr;
    // An unset ProcessProximity is decided here: true when the target clip belongs to an item with
    // a character record. A value set on the task, false included, is kept.
    if (!t.ProcessProximity && owner) t.ProcessProximity = Engine::FindMovieCharacterOf(owner) != nullptr;
    if (target && t.ProcessProximity.value_or(false)) KindServices::S().ProcessProximity(*target, true);
}

}  // namespace

void InstallAlignKinds() { TaskDispatch::Set("ALIGN", {.start = PerformAlign}); }

}  // namespace wag::kinds
