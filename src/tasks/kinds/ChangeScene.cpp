// SCENE: carries play from one room to another (by ID, the previous room, the room activated
// last or a family's current room) with the controlled character, places, turns and dresses
// that character, starts the new room and switches the two rooms at once or by a cross-fade;
// or resumes or changes a room's ambient sound.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/MoveClips.h"
#include "tasks/kinds/Kinds.h"
#include "world/ClipUtil.h"
#include "world/Depth.h"
#include "world/SceneChangeLinks.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// Compares whole entries, with case: in "Hall;Kitchen", "Hall" matches and "Kit" does not. The
// loop also runs with start equal to the list's size, so an empty list or a trailing semicolon
// counts as holding an empty entry.
bool InSemicolonList(const std::string& list, const std::string& word) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t p = list.find(';', start);
        if (list.compare(start, p == std::string::npos ? std::string::npos : p - start, word) == 0 &&
            (p == std::string::npos ? list.size() - start : p - start) == word.size())
            return true;
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return false;
}

// Opacity percent per frame of a cross-fade.
double FadeStep(const std::string& speed) {
    // With NORMAL a fade takes 10 frames. FAST takes 7, since six steps of 15 reach only 90 and
    // the seventh passes 100 and is cut back by StepSceneFade.
    static const std::pair<const char*, double> table[] = {{"NORMAL", 10}, {"SLOW", 5},        {"SUPER_SLOW", 2},
                                                           {"FAST", 15},   {"SUPER_FAST", 25}, {"ULTRA_SLOW", 1}};
    for (const auto& [word, step] : table)
        if (speed == word) return step;
    // A word outside the table fades at the normal speed rather than never.
    return 10;
}

// Opacities are stepped in hundredths; a sum of steps counts as reaching its end within this.
constexpr double kAlphaEps = 1e-9;

Clip* SceneClip(Scene* s) { return s ? s->Movie.get() : nullptr; }

// The character clip to carry into the new room.
Clip* CarryCandidate(Scene& from, Scene& to) {
    // The character is matched by instance name among the direct children of the new room's clip.
    // If the old room has no character, the last active one is looked for instead.
    // LastActiveMovieChar is updated even if the new room turns out to have no such clip.
    EngineState& e = Engine::S();
    Clip* toClip = SceneClip(&to);
    if (!toClip) return nullptr;
    if (Clip* old = from.Personaje.get()) {
        e.LastActiveMovieChar = Main::FindMovieCharacter(old->name);
        return toClip->getChildByName(old->name);
    }
    if (MovieCharacter* last = e.LastActiveMovieChar) return toClip->getChildByName(last->MovieName);
    return nullptr;
}

// Carries the controlled character into the new room; false when the engine was stopped.
bool CarryCharacter(Task& t, Scene& from, Scene& to) {
    EngineState& e = Engine::S();
    Clip* oldChar = from.Personaje.get();
    Clip* candidate = CarryCandidate(from, to);
    // The candidate is looked up even when the task does not carry the character, so the last
    // active character is refreshed either way.
    if (candidate && t.CarryCharacter) {
        Item* item = ItemOfClip(candidate);
        // A clip without an item cannot be made the room's character, so this is the one case that
        // stops the engine. A missing clip only logs a warning and the change goes on.
        if (!item) {
            t.Finish();
            Main::Log("FATAL ERROR: al parecer no se ha registrado al character: " + candidate->name +
                      " en la escena: " + (candidate->parent() ? candidate->parent()->name : std::string()));
            Engine::StopEngine();
            return false;
        }
        e.LastActiveMovieChar = Main::FindMovieCharacter(candidate->name);
        to.ChangeCharacter(item->ID, false, true, true);
        SceneLinks::SetCharacterScene(candidate->name, &to);
        // The new clip takes the old one's size unless the room being left is listed in the item's
        // filter. Width and height are read from the old clip, so it must not have been altered
        // yet.
        if (item->SincroSize && oldChar && !InSemicolonList(item->SincroSizeFilter, from.Name)) {
            candidate->setWidth(oldChar->width());
            candidate->setHeight(oldChar->height());
        }
        if (t.KeepCharacterAlpha && oldChar) candidate->alpha = oldChar->alpha;
    } else if (t.CarryCharacter && !candidate) {
        if (oldChar)
            Main::Log("WARNING ... No existe el character actual de la escena anterior (" + oldChar->name +
                      ") en la nueva escena!!!");
    }
    // When nothing is carried, the new room may contain a clip of a character who is registered as
    // standing in another room. That clip is hidden so the character does not appear in two
    // places.
    if (!t.CarryCharacter)
        if (Clip* own = to.Personaje.get(); own && SceneLinks::GetCharacterScene(own->name) != &to) own->visible = false;
    return true;
}

// Puts the room's character at the centre of the entry spot.
void PlaceAtSpot(Task& t, Scene& room) {
    // An item name wins over a movie name, and the spot is then the item's "mcTarget" child, not
    // the item's own clip. With neither name the character keeps its position.
    Clip* roomClip = SceneClip(&room);
    Clip* spot = nullptr;
    std::string spotName;
    if (!t.ItemName.empty()) {
        spotName = t.ItemName;
        Item* item = Engine::FindItem(Value(t.ItemName), false, &t);
        Clip* c = item ? item->Movie.get() : nullptr;
        spot = c ? c->getChildByName("mcTarget") : nullptr;
    } else if (!t.MovieName.empty()) {
        spotName = t.MovieName;
        spot = FindClipPath(Resolved(t.MovieName, &t), roomClip);
    } else {
        return;
    }
    if (!spot || !roomClip) {
        // The character stays where its clip stands in this room.
        Main::Log("WARNING: No existe el target destino: " + spotName + " en la escena: " + room.Name);
        return;
    }
    // Bounds are taken in the room's coordinates, the space the character's x and y are set in.
    // Half the size is rounded: a spot at x = 100 that is 45 wide gives 100 + 23 = 123.
    const Rect b = spot->getBounds(roomClip);
    const double x = b.x + std::round(b.width / 2);
    const double y = b.y + std::round(b.height / 2);
    if (Clip* c = room.Personaje.get()) {
        c->x = x;
        c->y = y;
        if (Item* item = ItemOfClip(c)) item->ReScanBase = true;
    }
    if (Clip* range = roomClip->getChildByName("mcWalkRange")) {
        // The hit test takes stage coordinates, so the point is converted first. A spot outside
        // the walk range is only logged; the character stays on it.
        const Point stage = roomClip->localToGlobal({x, y});
        if (!range->hitTestPoint(stage.x, stage.y, true))
            Main::Log("WARNING: El target destino (x,y) ..." + (spot->parent() ? spot->parent()->name : std::string()) +
                      " cae fuera del Terreno caminable: (WalkRange), Revisar");
    }
}

// Stance, frame, mirror and head of the room's character after the change.
void DressCharacter(Task& t, Scene& room) {
    // The stance is applied before the label, so when a task gives both, the label has the last
    // word on the clip's frame. The face comes last, after the body's frame is settled.
    Clip* c = room.Personaje.get();
    if (!c) return;
    SceneLinks::ProcessProximity(nullptr, true);
    Item* item = room.CurCharacterItem;
    auto rescan = [&] {
        if (Item* i = ItemOfClip(c)) i->ReScanBase = true;
    };
    if (!t.Position.empty()) {
        SceneLinks::StandCharacter(room, t.Position, nullptr, false);
        rescan();
    }
    if (!t.Label.empty()) {
        const std::string label = Resolved(t.Label, &t);
        StopAtLabelIfAny(*c, label);
        ClipFieldsOf(*c).Animating = false;
        rescan();
    }
    if (!t.ScaleSign.empty()) {
        // Taking the absolute value first makes the result independent of the current mirroring:
        // -0.8 becomes 0.8 with POSITIVE and stays -0.8 with any other word.
        c->scaleX = t.ScaleSign == "POSITIVE" ? std::fabs(c->scaleX) : -std::fabs(c->scaleX);
        rescan();
    }
    EngineClipFields& f = ClipFieldsOf(*c);
    Clip* head = c->getChildByName("mcCabeza");
    if (!t.Expresion.empty()) {
        // The expression is stored on the clip even if it has no head, or the head has no such
        // label.
        f.Expresion = t.Expresion;
        if (head && !StopAtLabelIfAny(*head, t.Expresion))
            Main::Log("El movie: " + c->name + " no tiene defindia la expresion: " + t.Expresion);
    } else if (!f.Expresion.empty()) {
        if (head) StopAtLabelIfAny(*head, f.Expresion);
    } else {
        // With no expression from the task or from before, the item's normal one is used, or
        // "Normal" if the room has no character item.
        f.Expresion = item ? item->NormalExpresion : std::string("Normal");
        if (head) StopAtLabelIfAny(*head, f.Expresion);
    }
}

// The old room keeps its view and hides; the new one shows at full opacity.
void SwitchRooms(Scene* from, Scene* to) {
    // When both are the same room it must not be hidden. The view is saved before the clip is
    // hidden, and RestoreView brings it back on the next entry.
    if (from && from != to) {
        SceneLinks::SaveView(*from);
        if (Clip* c = SceneClip(from)) {
            c->visible = false;
            c->alpha = 0;
        }
    }
    if (Clip* c = SceneClip(to)) {
        c->visible = true;
        c->alpha = 1;
    }
}

// Picks the target room, then carries, places and dresses the character before the room is started
// and shown. An actual change of room is not finished here: StepSceneFade ends the task, with or
// without a fade.
void PerformChangeScene(Task& t) {
    EngineState& e = Engine::S();
    const std::string family = t.SceneFamily.empty() ? std::string() : Resolved(t.SceneFamily, &t);
    // SceneNameVar wins over SceneName. The subtypes for the activated and previous room, and
    // after them a family, replace this target below.
    std::string target = Resolved(t.SceneNameVar.empty() ? t.SceneName : t.SceneNameVar, &t);
    Scene* cur = e.curScene;

    if (t.SubType == "CHANGE_ACTIVATED") {
        if (!e.ActivatedScene) {
            Main::Log("SE QUISO CAMBIAR A LA ESCENA ACTIVADA.. Y ESTA NO EXISTE!!!!!!!!!!!!!!!!!!");
            FlowScheduler::StopAllTasks();
            return;
        }
        target = e.ActivatedScene->Name;
    } else if (t.SubType == "CHANGE_PREVIOUS") {
        if (e.PrevScene && !e.PrevScene->Name.empty()) {
            target = e.PrevScene->Name;
        } else {
            Main::Log("SE QUISO CAMBIAR A LA ESCENA PREVIA.. Y ESTA NO EXISTE");
            // Falling back to the current room makes this a change to the same room, so play stays
            // where it is.
            target = cur ? cur->Name : std::string();
        }
    } else if (!family.empty()) {
        target = SceneLinks::GetGroupScene(family);
    }
    Scene* next = Engine::FindScene(target);
    // The setting silences only the messages; play is stopped in both cases.
    const bool verbose = DebugLog::S().VerboseErrors;
    if (!next) {
        if (verbose) Main::Log("FATAL ERROR: La escena: " + target + " no está registrada");
        FlowScheduler::StopAllTasks();
        return;
    }
    if (!next->Movie) {
        if (verbose) Main::Log("SCENE CHANGE FATAL ERROR: No existe el movie para la escena: " + target);
        Engine::StopEngine();
        return;
    }

    e.SceneChangeTask = &t;
    const bool same = cur && target == cur->Name;
    SceneLinks::HidePopUp("SCENE");
    e.NewScene = next;
    // Re-entering the current room keeps the previous one: after going from A to B, a change from
    // B to B still leaves A as the room CHANGE_PREVIOUS returns to.
    if (next != cur || !e.PrevScene) e.PrevScene = cur;

    if (!same) {
        if (Clip* c = SceneClip(cur)) c->alpha = 1;
        // The new room stays transparent while its character is carried, placed and dressed, so
        // the arranging is not seen.
        next->Movie->alpha = 0;
        // This runs while curScene is still the old room; curScene moves on only after the carry
        // succeeds.
        if (cur && !CarryCharacter(t, *cur, *next)) return;
        next->Movie->visible = true;
        e.curScene = next;
        e.curSceneIndex = next->Index;
        // Must follow the carry, which registers the carried character in this room. A clip whose
        // character is registered elsewhere stays as it is.
        if (t.ShowCharacterAfterChange)
            if (Clip* own = next->Personaje.get(); own && SceneLinks::GetCharacterScene(own->name) == next)
                own->visible = true;
        if (!e.ScreenTask) SceneLinks::RestoreView(*next);
    }
    // Placing and dressing also happen for a change to the same room, which makes it a way to move
    // or turn the character. Only the start and the switch are skipped.
    Scene& room = *e.curScene;
    PlaceAtSpot(t, room);
    DressCharacter(t, room);
    // The start comes after placing and dressing, so whatever it runs finds the character already
    // at its spot.
    if (!same && t.RunSceneStart) SceneLinks::Start(*next, t.SceneStartArg);
    if (t.CheckVisibility) e.CheckVisibilityEnterFrame = true;

    const bool fade = t.FadeTransition && e.FadeScenes && !FastTesting();
    if (same) {
        t.Finish();
    } else if (!fade) {
        // The rooms are swapped at once, but the task waits for the scheduler's next pass, where
        // StepSceneFade finishes it.
        SwitchRooms(cur, next);
    } else {
        if (Clip* c = SceneClip(cur)) {
            c->visible = true;
            // Starting values of the fade: the old room opaque, the new one visible but
            // transparent.
            c->alpha = 1;
        }
        next->Movie->visible = true;
        next->Movie->alpha = 0;
    }
    FlowHooks::RefreshDisguises();
    // A change through a family reads the group's current room and leaves the record as it was; a
    // change without one records the room just entered.
    if (family.empty()) SceneLinks::RecordGroupScene(target);
}

void PerformScene(Task& t, bool) {
    EngineState& e = Engine::S();
    const std::string& sub = t.SubType;
    if (sub == "CHANGE" || sub == "CHANGE_PREVIOUS" || sub == "CHANGE_ACTIVATED" || sub == "CHANGE_FAMILY") {
        PerformChangeScene(t);
    } else if (sub == "RESUME_SOUND") {
        if (e.curScene) SceneLinks::PlayAmbientSoundEx(*e.curScene, "", false, true);
        t.Finish();
    } else if (sub == "CHANGE_SOUND") {
        const std::string sound = Resolved(t.SoundName, &t);
        if (t.SetDefaultSceneSound) e.PrevAmbSound = sound;
        // RunSceneStart serves here as "play it now". Naming a room other than the current one
        // turns it off: while in Hall, a task for Kitchen stores the sound as Kitchen's ambient
        // sound and plays nothing.
        if (e.curScene && !t.SceneName.empty() && t.SceneName != e.curScene->Name) t.RunSceneStart = false;
        if (!t.RunSceneStart) {
            if (Scene* s = Engine::FindScene(t.SceneName))
                s->AmbientalSound = sound;
            else
                Main::Log("No se encontro la escena: " + t.SceneName);
        } else if (e.curScene) {
            SceneLinks::PlayAmbientSoundEx(*e.curScene, sound, t.SceneSoundLoop, true);
        }
        t.Finish();
    }
}

// The scheduler's pass over a started SCENE task: the frames of the cross-fade, then the end.
void StepSceneFade(Task& t) {
    EngineState& e = Engine::S();
    if (!t.FadeTransition || !e.FadeScenes) {
        t.Finish();
        return;
    }
    Clip* from = SceneClip(e.PrevScene);
    Clip* to = SceneClip(e.curScene);
    // The old room's opacity tells whether the fade is still going. After an immediate switch it
    // is already 0, so the task goes straight to its end.
    if (from && from != to && from->alpha > kAlphaEps) {
        const double step = FadeStep(t.FadeSpeed) / 100.0;
        from->alpha -= step;
        if (to) to->alpha += step;
        // Ten additions of 0.1 fall just short of 1 in floating point, and the tolerance saves an
        // extra frame. Both rooms are then set to exact end values, and the next pass makes the
        // switch and finishes.
        if (!to || to->alpha >= 1 - kAlphaEps) {
            if (to) {
                to->alpha = 1;
                to->visible = true;
            }
            from->alpha = 0;
        }
        return;
    }
    SwitchRooms(e.PrevScene, e.curScene);
    t.Finish();
}

// A change stopped with its flow: no room is left half faded.
void SettleSceneChange() {
    // Makes the same switch that ends a fade, so a stopped change jumps to its final picture
    // instead of going back.
    EngineState& e = Engine::S();
    SwitchRooms(e.PrevScene, e.curScene);
}

// Registered for the whole SCENE kind, sound subtypes included. A room change already asked for a
// visibility check when it began; this asks again at its end.
bool SceneBeforeEnd(Task& t) {
    FlowHooks::RefreshDisguises();
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    return false;
}

// The pointer is compared so that a task being cleaned up late does not clear the mark of a newer
// change.
void SceneCleanUp(Task& t) {
    const std::string& sub = t.SubType;
    if (sub == "CHANGE" || sub == "CHANGE_PREVIOUS" || sub == "CHANGE_ACTIVATED" || sub == "CHANGE_FAMILY")
        if (Engine::S().SceneChangeTask == &t) Engine::S().SceneChangeTask = nullptr;
}

}  // namespace

void InstallSceneKinds() {
    // There is no process handler: the frames of the fade arrive through FlowHooks::stepSceneFade,
    // set in InstallSceneHooks, so a change of room needs both installers.
    TaskDispatch::Set("SCENE", {.start = PerformScene, .beforeEnd = SceneBeforeEnd, .cleanUp = SceneCleanUp});
}

}  // namespace wag::kinds

namespace wag::kinds {

// Binds the scheduler's hooks to the file-local functions above, which other code cannot name
// directly.
void InstallSceneHooks() {
    FlowHooks::stepSceneFade = StepSceneFade;
    FlowHooks::settleSceneChange = SettleSceneChange;
    Engine::Services().CheckVisibility = [] { DepthSort::CheckVisibility(); };
}

}  // namespace wag::kinds
