/*
 * Wires the clicks of the code keypad, the reusable close cross and the lose screen, and ends the
 * screen tasks behind them. Register ties each script to a clip class, and a script attaches its
 * listeners when its clip runs frame 1. There the keypad and the lose screen also hand Screens an
 * Init under their instance name, so frame 1 has to run before a showing can find that Init.
 * Closing any of these screens ends in Screens::CloseScreen, which finishes the waiting task. The
 * listeners hold a ClipRef and do nothing when it no longer yields a clip.
 */
#include "shell/ScreenClips.h"

#include <memory>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/SoundServices.h"
#include "platform/Event.h"
#include "platform/Symbol.h"
#include "shell/Main.h"
#include "shell/Screens.h"
#include "tasks/Task.h"

namespace wag::ScreenClips {

namespace {

constexpr const char* kEnteredCode = "CLAVE_INGRESADA";

// Null when the keypad has no txtCodigo child. SetDisplay then still updates the engine's copy,
// and DisplayText reads as an empty string.
TextField* Display(Clip& keypad) {
    Clip* field = keypad.getChildByName("txtCodigo");
    return field ? field->textField() : nullptr;
}

// The display and the engine's copy of it, which the saved game keeps, change together.
void SetDisplay(Clip& keypad, const std::string& text) {
    if (TextField* t = Display(keypad)) t->text = text;
    Engine::S().TextoIngresoCodigo = text;
}

// Digit pictures and labels are closed to the pointer, so a press on them cannot be taken from the
// button they belong to.
void NoPointer(Clip* c) {
    if (c) c->mouseEnabled = c->mouseChildren = false;
}

// A missing child is skipped, so a clip without one of its buttons still gets the others wired.
void OnClick(Clip* c, std::function<void()> fn) {
    if (c) c->addEventListener(EventType::Click, [fn = std::move(fn)](Event&) { fn(); });
}

class CloseButtonScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        self.setProp("MouseMark", Value(true));
        Clip* cross = self.getChildByName("btnCerrarSpanish");
        // Frame 1 can run more than once on the same clip. The listener check keeps a second one
        // from being attached, which would call OnClose twice for one press.
        if (!cross || cross->hasEventListener(EventType::Click)) return;
        cross->buttonMode = true;
        ClipRef me = self.ref();
        OnClick(cross, [me] {
            Clip* button = me.get();
            if (!button) return;
            // Nothing to do until an owner screen has given its close function.
            if (auto* f = button->findExt<CloseButtonFields>(); f && f->OnClose) f->OnClose();
        });
    }
};

class KeypadScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1 || wired_) return;
        // Nothing else guards the listeners below: wired a second time, one press of a digit would
        // enter it twice.
        wired_ = true;
        self.ext<KeypadFields>().MaxDigits = 4;
        SetDisplay(self, "");
        ClipRef me = self.ref();
        OnClick(self.getChildByName("btnAceptarTablero"), [me] {
            if (Clip* k = me.get()) btnAceptarTablero_Click(*k);
        });
        OnClick(self.getChildByName("btnLimpiarTablero"), [me] {
            if (Clip* k = me.get()) btnLimpiarTablero_Click(*k);
        });
        InitKeypad(self);
        // The cross is a child clip with its own script, so the keypad's close function reaches it
        // through the child's extension fields.
        SetOnClose(self, [me] {
            if (Clip* k = me.get()) CloseScreen(*k);
        });
        Screens::SetInit(self.name, [](Clip& keypad, const std::string&) { Init(keypad); });
    }

private:
    static void InitKeypad(Clip& self) {
        SetDisplay(self, "");
        ClipRef me = self.ref();
        for (int d = 0; d <= 9; ++d) {
            const std::string button = "btnNum" + std::to_string(d);
            OnClick(self.getChildByName(button), [me, button] {
                if (Clip* k = me.get()) btnNum_Click(*k, button);
            });
            NoPointer(self.getChildByName("mcNum" + std::to_string(d)));
        }
        NoPointer(self.getChildByName("txtnum10"));
        NoPointer(self.getChildByName("txtnum11"));
    }

    // Every showing starts from an empty display and an undefined code.
    static void Init(Clip& self) {
        SetDisplay(self, "");
        Task* task = ClipFieldsOf(self).WaitingTask;
        // ShowScreen sets WaitingTask before it calls Init, so the task's code length is already
        // readable here.
        if (task && task->CodeLength) self.ext<KeypadFields>().MaxDigits = *task->CodeLength;
        Engine::SetDynamicVar(Value(kEnteredCode), Value("UNDEFINED"));
    }

    bool wired_ = false;
};

class LoseScreenScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        // Stops on every pass through frame 1, while the Init below is registered on the first
        // pass only.
        self.stop();
        if (registered_) return;
        registered_ = true;
        Screens::SetInit(self.name, [](Clip& screen, const std::string& label) { Init(screen, label); });
    }

private:
    static void Init(Clip& self, const std::string& label) {
        LoseScreenFields& f = self.ext<LoseScreenFields>();
        f.Reason = label;
        // The jump comes before the loop because the children are those of the label's page. The
        // rfind test at position 0 accepts names that begin with the prefix, whatever follows it.
        self.gotoAndStop(label);
        // The page's hint shows in the player's language.
        for (int i = 0; i < self.numChildren(); ++i)
            if (Clip* c = self.getChildAt(i); c && c->name.rfind("mcMensajePerdiste", 0) == 0) Main::GotoLanguageFrame(*c);
        // Paused or loading: the page shows and no sound is touched.
        if (Engine::S().GameState != GAME_STATE_PLAYING) return;
        // Silence first, then the lose sound: the other way round, StopAllSounds would cut it off
        // as well. The channel is kept so that closing the screen can stop it.
        SoundServices::StopAllSounds();
        f.LoseSound = SoundServices::PlaySound(kLoseSound, std::nullopt, false, 0, true);
    }

    bool registered_ = false;
};

class BackButtonScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        Clip* cross = self.getChildByName("btnCerrarSpanish");
        if (!cross || cross->hasEventListener(EventType::Click)) return;
        Main::Log("Agregamos los eventos para la instancia:" + self.name);
        cross->buttonMode = true;
        ClipRef me = self.ref();
        OnClick(cross, [me] {
            if (Clip* button = me.get())
                if (Clip* screen = button->parent()) CloseLoseScreen(*screen);
        });
    }
};

template <class Script>
std::unique_ptr<ClipScript> Make() {
    return std::make_unique<Script>();
}

}  // namespace

void SetOnClose(Clip& screen, std::function<void()> onClose) {
    if (Clip* close = screen.getChildByName("mcCloseScreen")) close->ext<CloseButtonFields>().OnClose = std::move(onClose);
}

void btnNum_Click(Clip& keypad, const std::string& buttonName) {
    // The digit is the seventh character, so "btnNum7" gives '7' at index 6. Shorter names are
    // dropped before that index is read.
    if (buttonName.size() < 7) return;
    const std::string shown = DisplayText(keypad);
    // A full display takes no further digit.
    if (static_cast<int>(shown.size()) < keypad.ext<KeypadFields>().MaxDigits) SetDisplay(keypad, shown + buttonName[6]);
}

void btnLimpiarTablero_Click(Clip& keypad) { SetDisplay(keypad, ""); }

void btnAceptarTablero_Click(Clip& keypad) {
    // The code is stored in the engine and in the variable before the screen closes, because
    // closing finishes the waiting task and whatever follows it may read the code.
    const std::string code = DisplayText(keypad);
    Engine::S().CodigoIngresado = code;
    Engine::SetDynamicVar(Value(kEnteredCode), Value(code));
    Screens::CloseScreen(keypad);
}

// Leaving without a code keeps the variable at "UNDEFINED", which matches no solution.
void CloseScreen(Clip& keypad) { Screens::CloseScreen(keypad); }

std::string DisplayText(Clip& keypad) {
    TextField* t = Display(keypad);
    return t ? t->text : std::string();
}

void CloseLoseScreen(Clip& screen) {
    Screens::CloseScreen(screen);
    // The sound stops after the task has finished. No channel is held if the screen was shown
    // outside play, hence the test.
    LoseScreenFields& f = screen.ext<LoseScreenFields>();
    if (f.LoseSound) f.LoseSound->stop();
}

void Register() {
    ScriptRegistry::add("mcCloseScreen_1031", Make<CloseButtonScript>);
    ScriptRegistry::add("mcIngresoCodigo_1018", Make<KeypadScript>);
    ScriptRegistry::add("mcPerdiste_1051", Make<LoseScreenScript>);
    ScriptRegistry::add("mcVolverJuegoGameOver_1053", Make<BackButtonScript>);
}

}  // namespace wag::ScreenClips
