/*
 * Shows the options of a question block in up to three slots and carries the player's choice back
 * to the conversation. InitDialogWindow must run first: it records each slot's selectable frame.
 * ShowOptions then fills the slots and stores each option's position in the slot's OptionIndex
 * property, which a click reads back and hands to ChooseOption. That ends the talk, jumps to
 * another block or has the option say its next answer, and HideOptions clears the slots whenever
 * the block is left this way.
 */
#include "dialogue/DialogWindow.h"

#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "platform/Event.h"
#include "shell/Main.h"
#include "world/Inventory.h"

namespace wag {

namespace {

constexpr int kUsedFrame = 5;

// True from the moment an option's own answer is said until HideOptions, which then also closes
// the PANEL popup. It is one flag for the whole program, not one per block.
bool& AnswerShown() {
    static bool shown = false;
    return shown;
}

Clip* OptionField(Clip& slot) { return slot.getChildByName("txtOpcion"); }

void SetText(Clip& slot, const std::string& text) {
    if (Clip* f = OptionField(slot))
        if (TextField* tf = f->textField()) tf->text = text;
}

// The slot of an event: the clip itself, or for a button the slot its name begins with.
Clip* SlotOf(Event& ev) {
    Clip* c = ev.currentTarget ? ev.currentTarget : ev.target;
    if (!c) return nullptr;
    if (OptionField(*c)) return c;
    // A touch button carries its slot's name plus "Button", so mcOpcion1Button is cut to mcOpcion1
    // and looked up beside it. The cut keeps nine characters, so the lookup depends on slot names
    // of that length.
    Clip* parent = c->parent();
    return parent ? parent->getChildByName(c->name.substr(0, 9)) : nullptr;
}

}  // namespace

namespace DialogWindow {

// Numbers start at 1 and the list at 0: number 3 reads slots[2], while 0 or a number past the end
// gives null.
Clip* Slot(int number) {
    const auto& slots = DialogManager::Get().Options;
    return number >= 1 && number <= static_cast<int>(slots.size()) ? slots[static_cast<size_t>(number - 1)].get()
                                                                   : nullptr;
}

Clip* Button(int number) {
    const auto& buttons = DialogManager::Get().OptionButtons;
    return number >= 1 && number <= static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(number - 1)].get()
                                                                     : nullptr;
}

// An index of 0 stores no OptionIndex, so clicks on the slot are ignored until ShowOptions sets
// one. In touch mode the separate button takes the click; with a mouse the slot itself does, and
// turning mouseChildren off keeps its text field from becoming the event's target.
void SetupOption(Clip& slot, int overFrame, int outFrame, int index) {
    slot.setProp("OverFrame", Value(overFrame));
    slot.setProp("OutFrame", Value(outFrame));
    if (index) slot.setProp("OptionIndex", Value(index));
    if (Engine::S().TouchMode) {
        if (Clip* button = slot.parent() ? slot.parent()->getChildByName(slot.name + "Button") : nullptr) {
            button->addEventListener(EventType::Click, OnOptionClick);
            button->buttonMode = true;
        }
    } else {
        slot.addEventListener(EventType::MouseOver, OnOptionOver);
        slot.addEventListener(EventType::MouseOut, OnOptionOut);
        slot.addEventListener(EventType::Click, OnOptionClick);
        slot.buttonMode = true;
        slot.mouseChildren = false;
    }
}

// Must look at the same clip that SetupOption wired, so both branch on TouchMode. All handlers of
// these event types go, whoever added them.
void RemoveOptionListeners(Clip& slot, Clip* button) {
    if (Engine::S().TouchMode) {
        if (button) button->removeEventListeners(EventType::Click);
    } else {
        slot.removeEventListeners(EventType::MouseOver);
        slot.removeEventListeners(EventType::MouseOut);
        slot.removeEventListeners(EventType::Click);
    }
}

void InitDialogWindow() {
    DialogManager& m = DialogManager::Get();
    Clip* window = m.DialogWindow.get();
    if (!window) window = Engine::S().DialogWindow.get();
    if (!window) {
        Main::Log("WARNING: no existe la ventana de dialogo mcDialogWindow");
        return;
    }
    // The manager gets the window before the loop because Slot and Button look in the manager's
    // lists.
    if (m.DialogWindow.get() != window) m.SetWindow(window);
    const bool touch = Engine::S().TouchMode;
    for (int i = 1; i <= 3; ++i) {
        Clip* slot = Slot(i);
        Clip* button = Button(i);
        if (!slot) continue;
        // The frame it was authored on shows a selectable option.
        slot->setProp("SelectableFrame", Value(slot->currentFrame()));
        SetupOption(*slot, 3, 4);
        if (touch) {
            // The slot only displays here; presses must reach the button, which stays at alpha 0
            // even when ShowOptions makes it visible.
            slot->mouseEnabled = false;
            slot->mouseChildren = false;
            if (button) {
                button->alpha = 0;
                button->visible = false;
            }
            slot->visible = false;
        } else {
            if (button) {
                button->alpha = 0;
                button->visible = false;
            }
            // Moves the slots up by 5, 20 and 35, relative to where they stand.
            slot->y -= 5 + 15 * (i - 1);
        }
    }
    // Spanish and English are wired with the window itself; the other offered languages here.
    for (const char* language : kOfferedLanguages) {
        const std::string name = language;
        if (name == "Spanish" || name == "English") continue;
        if (Clip* quit = window->getChildByName("btnQuitDialog" + name))
            quit->addEventListener(EventType::Click, [](Event&) {
                EngineState& s = Engine::S();
                // The state is read at the time of the click, so a lock set after the wiring still
                // holds the conversation open.
                if (!s.DialogsLocked && s.DialogTask) Engine::Services().DialogCancel();
            });
    }
    if (Clip* help = window->getChildByName("mcDialogHelp"))
        help->gotoAndStop(Main::RootSetting("Language").toString());
    window->visible = false;
    m.DialogWindowVisible = false;
}

void OnOptionOver(Event& ev) {
    // Hovering shows nothing new: the text is written back as it stands.
    if (Clip* slot = SlotOf(ev))
        if (Clip* f = OptionField(*slot))
            if (TextField* tf = f->textField()) tf->text = std::string(tf->text);
}

void OnOptionOut(Event&) {}

void OnOptionClick(Event& ev) {
    Clip* slot = SlotOf(ev);
    // A slot showing a used option has no OptionIndex, so there is nothing to choose.
    if (!slot || !slot->hasProp("OptionIndex")) return;
    ChooseOption(static_cast<int>(slot->getProp("OptionIndex").toNumber()));
}

// Ignores the choice unless the current block is of type "O" and has its options on screen. The
// option is marked used and its flag added before any jump is worked out. Ending comes first, then
// a jump, and only an option with neither says an answer of its own, with the options left on
// screen.
void ChooseOption(int index) {
    DialogManager& m = DialogManager::Get();
    DialogBlock* block = m.curBlock;
    if (!block || block->BlockType != "O" || !block->OptionsShowed) return;
    DialogOption* option = block->Option(index);
    if (!option) return;
    block->MessageSelected = option->DialogOptionText;
    if (option->Once) option->Used = true;
    if (!option->Flag.empty()) Engine::AddAction(option->Flag);
    if (option->Final || block->Final) {
        block->HideOptions();
        // The delays are zeroed before the conversation is ended.
        block->curInitialDelay = block->curTalkDelay = block->curAditionalDelay = 0;
        m.EndConversation();
        return;
    }
    // The conditional jump wins; NextBlock is the fallback when it yields no target.
    std::string target = DialogBlock::EvalJump(option->NextCondition, option->NextIfTrue);
    if (target.empty()) target = option->NextBlock;
    if (!target.empty()) {
        block->HideOptions();
        m.DialogManagerNextBlock(target);
        return;
    }
    Clip* root = Main::Root();
    Clip* panel = root ? root->getChildByName("mcPanel") : nullptr;
    // No answer is started while the panel is still up.
    if (panel && panel->visible) return;
    if (option->SayNextAnswer())
        AnswerShown() = true;
    else
        Main::Log("WARNING: la opcion: " + option->DialogOptionText + " no tiene bloque siguiente ni respuestas");
}

}  // namespace DialogWindow

// Fills the slots in order with the options whose condition holds and returns how many can be
// chosen, leaving out used ones and those beyond the third. Slot number and option position differ
// once an option is skipped: if option 2 fails its condition, option 3 goes to slot 2, reads "2.
// ..." and stores OptionIndex 3. Slots left over are not hidden here.
int DialogBlock::ShowOptions() {
    DialogManager& m = DialogManager::Get();
    if (Clip* w = m.DialogWindow.get()) w->visible = true;
    m.DialogWindowVisible = true;
    m.LastOptionBlock = this;
    int shown = 0, selectable = 0;
    for (int i = 1; i <= nOptions; ++i) {
        DialogOption& option = *Option(i);
        if (!Engine::IsMet(option.ShowCondition)) continue;
        ++shown;
        if (shown > 3) {
            Main::Log("SE INTENTO COLOCAR MAS DE 3 OPCIONES EN EL PANEL DE DIALOGO, SOLO PUEDEN HABER 3 .. REVISE "
                      "EL SHOWCONDITION");
            continue;
        }
        Clip* slot = DialogWindow::Slot(shown);
        Clip* button = DialogWindow::Button(shown);
        if (!slot) continue;
        slot->visible = true;
        if (button) button->visible = true;
        // A slot that showed a used option before is made selectable again.
        DialogWindow::RemoveOptionListeners(*slot, button);
        if (slot->hasProp("SelectableFrame"))
            slot->gotoAndStop(static_cast<int>(slot->getProp("SelectableFrame").toNumber()));
        SetText(*slot, std::to_string(shown) + ". " + option.DialogOptionText);
        if (option.Once && option.Used) {
            // A used option stays readable, but with its handlers removed above and no index it
            // cannot be chosen again.
            slot->deleteProp("OptionIndex");
            slot->gotoAndStop(kUsedFrame);
        } else {
            // Since the old handlers are gone by now, a slot refilled several times still answers
            // a click once.
            DialogWindow::SetupOption(*slot, 3, 4, i);
            ++selectable;
        }
    }
    OptionsShowed = true;
    return selectable;
}

void DialogBlock::HideOptions() {
    DialogManager& m = DialogManager::Get();
    if (Clip* w = m.DialogWindow.get()) w->visible = false;
    m.DialogWindowVisible = false;
    for (int i = 1; i <= 3; ++i) {
        if (Clip* slot = DialogWindow::Slot(i)) slot->visible = false;
        if (Clip* button = DialogWindow::Button(i)) button->visible = false;
    }
    OptionsShowed = false;
    // The popup is closed only if an option's answer opened this state, and the flag is reset so
    // the next block starts without it.
    if (AnswerShown()) {
        AnswerShown() = false;
        Inventario::HidePopUp("PANEL");
    }
}

}  // namespace wag
