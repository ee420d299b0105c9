/*
 * Runs speech balloons in two slots, one for main flows and one for free flows, each made of a
 * task, a shown count and a duration kept in the engine state. ShowPanel fills a slot, finishing
 * the task that held it, and hands text, speaker and look to PopUps. ProcessPopUpTimeout hides a
 * balloon when its count equals its duration and finishes its task; the End methods do so early.
 * Hiding sets the count past the duration, which marks the slot as done.
 */
#include "dialogue/Balloons.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "dialogue/PopUps.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Length in 16-bit text units: one per UTF-8 sequence, two for those outside the basic plane.
int TextUnits(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        // Continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead byte.
        // A lead of 0xF0 or more starts a four-byte sequence, which takes two 16-bit units.
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

Clip* Popup(bool second) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(second ? "mcPopUp2" : "mcPopUp") : nullptr;
}

// The speaker of a comment: the clip the balloon points at, the item that speaks (none for a
// named clip) and the background kind (see ShowPanel's rules). The scene clip stands in, logged,
// when nothing is found.
struct Speaker {
    Clip* anchor = nullptr;
    Item* item = nullptr;
    std::string fondo;
};

Speaker SpeakerOf(Task& t) {
    // mcPanel is preferred, then mcGraph. With panelOnly, an item that has neither gives null, so
    // the scene clip stands in instead of the item's own clip.
    auto anchorOf = [](Item* item, bool panelOnly) -> Clip* {
        Clip* c = item ? item->Movie.get() : nullptr;
        if (!c) return nullptr;
        if (Clip* p = c->getChildByName("mcPanel")) return p;
        if (Clip* g = c->getChildByName("mcGraph")) return g;
        return panelOnly ? nullptr : c;
    };
    Scene* scene = Engine::S().curScene;
    Item* character = scene ? scene->CurCharacterItem : nullptr;
    Speaker s;
    if (!t.MovieName.empty()) {
        // The name is tried in widening scopes: resolved for the task, then from the scene's clip,
        // then from the root.
        s.anchor = Engine::ResolveText(t.MovieName, &t).clip;
        if (!s.anchor && scene && scene->Movie) s.anchor = Main::eval(scene->Movie.get(), Value(t.MovieName)).clip;
        if (!s.anchor) s.anchor = Main::eval(Main::Root(), Value(t.MovieName)).clip;
    } else if (t.ItemCharacter) {
        s.item = t.ItemCharacter;
        s.anchor = anchorOf(s.item, false);
        // A task that points at the current character gets the same background as one that names
        // no speaker at all.
        if (character && s.item->ID == character->ID) s.fondo = 'A';
    } else if (t.ItemName.empty()) {
        s.item = character;
        s.anchor = anchorOf(s.item, false);
        s.fondo = 'A';
    } else {
        s.item = Engine::FindItem(t.ItemName, false, &t);
        s.anchor = anchorOf(s.item, true);
    }
    if (!s.anchor) {
        Main::Log("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!");
        s.anchor = scene ? scene->Movie.get() : nullptr;
    }
    return s;
}

// The task's alignment, else its speaker's, else that of a space item's character.
std::string AlignmentOf(const Task& t, const Item* speaker) {
    if (!t.PanelAligment.empty()) return t.PanelAligment;
    if (!speaker) return "";
    if (!speaker->PanelAligment.empty()) return speaker->PanelAligment;
    if (speaker->IsSpaceMovie && speaker->Movie)
        if (MovieCharacter* c = Main::FindMovieCharacter(speaker->Movie->name)) return c->PanelAligment;
    return "";
}

// The members refer to the engine's own fields, so writing through a Slot changes the engine
// state.
struct Slot {
    Task*& task;
    int& shown;
    int& duration;
    bool second;
};

Slot SlotOf(bool free) {
    EngineState& e = Engine::S();
    if (free) return Slot{e.PanelTaskFreeFlow, e.curDelayTextoFreeFlow, e.curDelayFreeFlow, true};
    return Slot{e.PanelTask, e.curDelayTexto, e.curDelay, false};
}

void HideBalloon(Slot& s) {
    FlowHooks::HidePopUp(s.second);
    if (Clip* p = Popup(s.second)) p->visible = false;
    if (s.second)
        Engine::S().mcPopUp2_visible = false;
    else
        Engine::S().mcPopUp_visible = false;
    s.shown = s.duration + 1;
}

// True when this popup's time was not up yet (popup 2 then waits for the next step).
bool Expire(bool free) {
    Slot s = SlotOf(free);
    Clip* popup = Popup(s.second);
    const bool shows = popup && popup->visible;
    if (!shows && !s.task) return false;
    if (s.shown < s.duration) return true;
    // Empty text has a duration of 0, which equals the starting count, so its task finishes at the
    // first check.
    if (s.shown == s.duration) {
        HideBalloon(s);
        if (Task* t = s.task) {
            // The slot is emptied before Finish, so that a balloon shown as a result of finishing
            // can take it and keep it.
            s.task = nullptr;
            if (t->State != TASK_FINISHED) t->Finish();
        } else if (!free) {
            // Only a main balloon that no task holds gets here.
            FlowHooks::ProcessRollOver();
        }
        ++s.shown;
    }
    return false;
}

void EndSlot(bool free, bool finishFlow) {
    Slot s = SlotOf(free);
    Task* t = s.task;
    if (!t) return;
    if (t->State != TASK_FINISHED) t->Finish();
    HideBalloon(s);
    if (finishFlow && t->TaskFriend) FlowScheduler::FinishFlow(t->TaskFriend);
    s.task = nullptr;
}

}  // namespace

int Balloons::GetPopUpDuration(const std::string& text) {
    static const double kFactor[] = {0.9, 1.4, 2.2};
    const int speed = Engine::S().TextSpeed;
    // At speed 1, 20 units give 50 + 28 = 78 frames. A speed outside 0 to 2 uses the middle
    // factor, and adding 0.5 before the floor rounds to the nearest frame.
    const double f = kFactor[speed >= 0 && speed <= 2 ? speed : 1];
    const int units = TextUnits(Engine::ResolveText(text).text());
    return 50 + static_cast<int>(std::floor(units * f + 0.5));
}

void Balloons::ShowPanel(Task& task, std::optional<bool> rounded) {
    const bool free = task.TaskFriend && task.TaskFriend->FreeFlow;
    Slot s = SlotOf(free);
    if (Task* held = s.task; held && held != &task) {
        // Emptied first, so nothing that Finish sets off finds the old task still in the slot.
        s.task = nullptr;
        if (held->State != TASK_FINISHED) held->Finish();
    }
    const std::string text = Engine::ResolveText(task.PanelText, &task).text();
    s.task = &task;
    // A nonzero TextDuration beats the computed time, but empty text lasts 0 frames either way.
    s.duration = text.empty() ? 0 : (task.TextDuration != 0 ? task.TextDuration : GetPopUpDuration(text));
    Speaker speaker = SpeakerOf(task);
    if (task.PopupBackground) speaker.fondo = *task.PopupBackground;
    // Tested after the task's own background is applied, so an "A" from either source rounds the
    // balloon unless the caller passed a shape.
    if (speaker.fondo == "A" && !rounded) rounded = true;
    s.shown = 0;
    PopUps::ShowPopUp(text, speaker.anchor, "PANEL", speaker.fondo, &task, rounded, free,
                      AlignmentOf(task, speaker.item));
}

void Balloons::ProcessPopUpTimeout() {
    if (Expire(false)) return;
    Expire(true);
}

void Balloons::EndPanelTask(bool finishFlow) { EndSlot(false, finishFlow); }

void Balloons::EndPanelTaskFreeFlow(bool finishFlow) { EndSlot(true, finishFlow); }

}  // namespace wag
