#include "dialogue/Balloons.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Length in 16-bit text units: one per UTF-8 sequence, two for those outside the basic plane.
int TextUnits(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

Clip* Popup(bool second) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(second ? "mcPopUp2" : "mcPopUp") : nullptr;
}

void SetPopupText(Clip& popup, const std::string& text) {
    if (Clip* field = popup.getChildByName("txtPopUp"))
        if (TextField* tf = field->textField()) tf->text = text;
}

// The clip the balloon points at (see ShowPanel's rules); logged and the scene clip when none.
Clip* Speaker(Task& t) {
    auto anchorOf = [](Item* item, bool panelOnly) -> Clip* {
        Clip* c = item ? item->Movie.get() : nullptr;
        if (!c) return nullptr;
        if (Clip* p = c->getChildByName("mcPanel")) return p;
        if (Clip* g = c->getChildByName("mcGraph")) return g;
        return panelOnly ? nullptr : c;
    };
    Scene* scene = Engine::S().curScene;
    Clip* anchor = nullptr;
    if (!t.MovieName.empty()) {
        anchor = Engine::ResolveText(t.MovieName, &t).clip;
        if (!anchor && scene && scene->Movie) anchor = Main::eval(scene->Movie.get(), Value(t.MovieName)).clip;
        if (!anchor) anchor = Main::eval(Main::Root(), Value(t.MovieName)).clip;
    } else if (t.ItemCharacter) {
        anchor = anchorOf(t.ItemCharacter, false);
    } else if (t.ItemName.empty()) {
        anchor = anchorOf(scene ? scene->CurCharacterItem : nullptr, false);
    } else {
        anchor = anchorOf(Engine::FindItem(t.ItemName, false, &t), true);
    }
    if (!anchor) {
        Main::Log("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!");
        anchor = scene ? scene->Movie.get() : nullptr;
    }
    return anchor;
}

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
    if (s.shown == s.duration) {
        HideBalloon(s);
        if (Task* t = s.task) {
            s.task = nullptr;
            if (t->State != TASK_FINISHED) t->Finish();
        } else if (!free) {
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
    const double f = kFactor[speed >= 0 && speed <= 2 ? speed : 1];
    const int units = TextUnits(Engine::ResolveText(text).text());
    return 50 + static_cast<int>(std::floor(units * f + 0.5));
}

void Balloons::ShowPanel(Task& task) {
    const bool free = task.TaskFriend && task.TaskFriend->FreeFlow;
    Slot s = SlotOf(free);
    if (Task* held = s.task; held && held != &task) {
        s.task = nullptr;
        if (held->State != TASK_FINISHED) held->Finish();
    }
    const std::string text = Engine::ResolveText(task.PanelText, &task).text();
    s.task = &task;
    s.duration = text.empty() ? 0 : (task.TextDuration != 0 ? task.TextDuration : GetPopUpDuration(text));
    Clip* anchor = Speaker(task);
    s.shown = 0;
    if (text.empty() || !anchor) return;
    EngineState& e = Engine::S();
    if (Clip* popup = Popup(free)) {
        SetPopupText(*popup, text);
        const Rect b = anchor->getBounds(Main::Root());
        popup->x = b.x;
        popup->y = b.y;
        popup->visible = true;
    }
    if (free) {
        e.LastPopUpSourceFreeFlow = "PANEL";
        e.mcPopUp2_visible = true;
    } else {
        e.LastPopUpSource = "PANEL";
        e.mcPopUp_visible = true;
    }
}

void Balloons::ProcessPopUpTimeout() {
    if (Expire(false)) return;
    Expire(true);
}

void Balloons::EndPanelTask(bool finishFlow) { EndSlot(false, finishFlow); }

void Balloons::EndPanelTaskFreeFlow(bool finishFlow) { EndSlot(true, finishFlow); }

}  // namespace wag
