/*
 * Runs the two popup menus, one for things in the scene and one for the inventory, and works out
 * which way a character faces a target. Showing a menu stores the waiting task on the menu clip; a
 * click finds the task there, launches the chosen follow-up and finishes the waiting task.
 * HideMenu removes that link, so later clicks do nothing.
 */
#include "dialogue/Menus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

Clip* RootChild(const std::string& name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// Without a stage the position comes from the root's settings, which may not be finite numbers;
// PlaceAtPointer turns such values into 0.
Point Pointer() {
    Clip* root = Main::Root();
    if (Stage* st = root ? root->stage() : nullptr) return Point{st->mouseX(), st->mouseY()};
    return Point{Main::RootSetting("mouseX").toNumber(), Main::RootSetting("mouseY").toNumber()};
}

// Puts the menu's target child on the pointer and keeps the menu on the stage.
void PlaceAtPointer(Clip& menu) {
    Point p = Pointer();
    if (!std::isfinite(p.x)) p.x = 0;
    if (!std::isfinite(p.y)) p.y = 0;
    Clip* target = menu.getChildByName("mcTarget");
    // The target's offset is scaled with the menu: pointer at 300, target at 40 and scale 0.5 put
    // the menu at 280.
    menu.x = p.x - (target ? target->x * menu.scaleX : 0);
    menu.y = p.y - (target ? target->y * menu.scaleY : 0);
    Clip* root = Main::Root();
    Stage* st = root ? root->stage() : nullptr;
    if (!st) return;
    // Bounds are taken after the move, so they show what would stick out. On a stage 800 wide, a
    // menu 200 wide that passes the right edge is set to 605.
    const Rect b = menu.getBounds(nullptr);
    if (b.x < 0) menu.x = -5;
    else if (b.x + b.width > st->width()) menu.x = st->width() - b.width + 5;
    if (b.y < 0) menu.y = 10;
    else if (b.y + b.height > st->height()) menu.y = st->height() - b.height - 10;
}

Task* MenuTaskOf(const std::string& menuName) {
    Clip* menu = RootChild(menuName);
    return menu ? ClipFieldsOf(*menu).WaitingTask : nullptr;
}

// Writes an option's text into the first text field of the option clip.
void SetOptionText(Clip& option, const std::string& text) {
    if (TextField* tf = option.textField()) {
        tf->text = text;
        return;
    }
    for (int i = 0; i < option.numChildren(); ++i)
        if (TextField* tf = option.getChildAt(i)->textField()) {
            tf->text = text;
            return;
        }
}

}  // namespace

void Menus::ShowMenuScene(Item*, Task& task) {
    FlowHooks::HidePopUp(false);
    Clip* menu = RootChild("mcMenuScene");
    if (!menu) return;
    PlaceAtPointer(*menu);
    // The click handler gets only an icon name, so the task has to travel on the clip.
    ClipFieldsOf(*menu).WaitingTask = &task;
    task.mcMenuScene = menu->ref();
    menu->visible = true;
}

// Settles the hero's expression and stance first, then launches the task that belongs to the icon.
// An unknown icon launches nothing, but the waiting task is finished all the same.
void Menus::OnMenuSceneClick(const std::string& icon) {
    Task* task = MenuTaskOf("mcMenuScene");
    if (!task) return;
    Scene* scene = Engine::S().curScene;
    Item* hero = scene ? scene->CurCharacterItem : nullptr;
    if (hero) {
        kinds::ApplyExpression(*task, hero->NormalExpresion, true, hero);
        Item* target = task->TaskFriend ? task->TaskFriend->TargetItem : nullptr;
        // Turning needs a hero that is not frozen, a task that asks for it, a target and a clip to
        // measure from.
        if (!hero->Frozen && task->TurnToItem && target && hero->Movie) {
            KindServices::S().StandCharacter(*scene, GetFacing(*hero->Movie.get(), *target), hero, false);
            FlowHooks::RefreshDisguises();
        }
    }
    if (icon == "mcMouth" || icon == "mcTouchMouth")
        task->LaunchTask(task->MouthTask);
    else if (icon == "mcHand" || icon == "mcTouchHand")
        task->LaunchTask(task->HandTask);
    else if (icon == "mcEye" || icon == "mcTouchEye")
        task->LaunchTask(task->EyeTask);
    task->Finish();
}

// Fills at most four rows, fits the background to them and then places the menu. Placing comes
// last because the bounds depend on the final size.
void Menus::ShowMenuInv(Friend*, Task& task) {
    Clip* menu = RootChild("mcMenuInv");
    if (!menu) return;
    const int shown = std::min(task.nMenuOptions, 4);
    Clip* back = menu->getChildByName("mcFondo");
    std::vector<Clip*> options;
    for (int i = 1; i <= 4; ++i) {
        Clip* option = menu->getChildByName("mcOpcion" + std::to_string(i));
        if (!option) continue;
        option->visible = false;
        if (Clip* b = option->getChildByName("mcFondo")) b->alpha = 0;
        if (i <= shown) options.push_back(option);
    }
    // Starts narrow so that the width of an earlier, wider menu does not remain. Text widths of
    // 80, 120 and 60 then give 95, 135 and 135.
    if (back) back->setWidth(5);
    for (size_t k = 0; k < options.size(); ++k) {
        Clip* option = options[k];
        option->visible = true;
        SetOptionText(*option, task.MenuOptions[k]->OptionText);
        Clip* field = option->getChildByName("txtOpcion");
        if (TextField* tf = field ? field->textField() : nullptr) tf->autoSize = TextField::AutoLeft;
        const double textWidth = field ? field->width() : 0;
        if (back) {
            if (textWidth + 15 > back->width()) back->setWidth(textWidth + 15);
            // Each row overwrites the height, so the last one shown decides it.
            back->setHeight(option->y + option->height() + 3);
        }
    }
    // Every shown row takes the press across the whole menu.
    if (back)
        for (Clip* option : options)
            if (Clip* b = option->getChildByName("mcFondo")) b->setWidth(back->width());
    // Only a popup that came from the inventory is closed; others stay.
    if (Engine::S().LastPopUpSource == "INV") FlowHooks::HidePopUp(false);
    PlaceAtPointer(*menu);
    ClipFieldsOf(*menu).WaitingTask = &task;
    task.mcMenuInv = menu->ref();
    menu->visible = true;
}

// Option numbers start at 1, so option 2 reads MenuOptions[1]. The target "DRAG" picks up the
// friend's clip instead of launching a task. A number out of range does nothing except finish the
// waiting task.
void Menus::OnMenuInvClick(int option) {
    Task* task = MenuTaskOf("mcMenuInv");
    if (!task) return;
    if (option >= 1 && option <= std::min(task->nMenuOptions, 4)) {
        const std::string& target = task->MenuOptions[static_cast<size_t>(option - 1)]->Target;
        if (target == "DRAG") {
            if (Clip* drag = task->TaskFriend ? task->TaskFriend->DragMovie.get() : nullptr)
                KindServices::S().StartDrag(*drag, true);
        } else {
            task->LaunchTask(target);
        }
    }
    task->Finish();
}

void Menus::SetupMenuInvOption(Clip& option, int overFrame, int outFrame, int index) {
    option.setProp("OverFrame", Value(overFrame));
    option.setProp("OutFrame", Value(outFrame));
    option.setProp("OptionIndex", Value(index));
    option.addEventListener(EventType::Click, [index](Event&) { OnMenuInvClick(index); });
    option.buttonMode = true;
    // Keeps the row itself, not its text field, as the target of the mouse.
    option.mouseChildren = false;
}

void Menus::SetupMenuSceneButton(Clip& button) {
    // The name is copied into the handler, so it needs no reference to the button later.
    button.addEventListener(EventType::Click, [name = button.name](Event&) { OnMenuSceneClick(name); });
}

namespace {
// Rows without the frame property are left as they are. The text is written again after the frame
// change, with left autosize set first.
void RollTo(Event& ev, const char* frameProp) {
    Clip* option = ev.currentTarget;
    if (!option || !option->hasProp(frameProp)) return;
    option->gotoAndStop(static_cast<int>(option->getProp(frameProp).toNumber()));
    if (Clip* field = option->getChildByName("txtOpcion"))
        if (TextField* tf = field->textField()) {
            tf->autoSize = TextField::AutoLeft;
            tf->text = std::string(tf->text);
        }
}
}  // namespace

void Menus::OnOptionRollOver(Event& ev) { RollTo(ev, "OverFrame"); }
void Menus::OnOptionRollOut(Event& ev) { RollTo(ev, "OutFrame"); }

void Menus::HideMenu(const std::string& name) {
    if (Clip* menu = RootChild(name)) {
        menu->visible = false;
        ClipFieldsOf(*menu).WaitingTask = nullptr;
    }
}

// Compares the character's origin with the target's box, with y growing downwards: FRONT means the
// target is lower, BACK higher. Within the box's span on one axis, the other axis decides. Inside
// the box, an origin above the middle gives FRONT.
std::string Menus::GetFacing(const Clip& character, const Clip& target) {
    const Point o = character.localToGlobal(Point{0, 0});
    const Rect b = target.getBounds(Main::Root());
    const double left = b.x, right = b.x + b.width, top = b.y, bottom = b.y + b.height;
    const bool withinX = o.x >= left && o.x <= right;
    const bool withinY = o.y >= top && o.y <= bottom;
    if (withinX && withinY) return top + b.height / 2 > o.y ? "FRONT" : "BACK";
    if (withinY) return o.x < left ? "RIGHT" : "LEFT";
    if (withinX) return o.y < top ? "FRONT" : "BACK";
    const bool leftSide = o.x < left, upper = o.y < top;
    const double dx = leftSide ? left - o.x : o.x - right;
    const double dy = upper ? top - o.y : o.y - bottom;
    // At a corner the larger gap wins, and a tie goes to the vertical. For a box from x 100 to 200
    // and y 50 to 150, an origin at (60, 20) has gaps of 40 and 30, so the result is RIGHT.
    if (dx > dy) return leftSide ? "RIGHT" : "LEFT";
    return upper ? "FRONT" : "BACK";
}

// Measures against mcBase if the item has one, then mcGraph, then the whole clip. An item without
// a clip gives FRONT.
std::string Menus::GetFacing(const Clip& character, const Item& target) {
    Clip* clip = target.Movie.get();
    if (!clip) return "FRONT";
    Clip* aim = clip->getChildByName("mcBase");
    if (!aim) aim = clip->getChildByName("mcGraph");
    return GetFacing(character, aim ? *aim : *clip);
}

}  // namespace wag
