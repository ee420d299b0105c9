/*
 * Handles the test buttons and a few small services, mostly by changing EngineState and then the
 * matching clip or stage. Install binds the button handlers and keyboard functions to the engine's
 * services; the rest is called directly. Root children and the stage are looked up afresh on each
 * use and skipped when absent, so the functions also work without a complete screen. The game's
 * frame rate and the stage's are set apart, which lets a temporary stage rate leave the game's own
 * one intact.
 */
#include "engine/TestControls.h"

#include "engine/Engine.h"
#include "engine/Pause.h"
#include "platform/Stage.h"
#include "platform/services/Application.h"
#include "shell/Main.h"
#include "world/TerrainTools.h"

namespace wag {

namespace TestControls {

namespace {

// A name without a root child is passed over, so a screen may lack some of the buttons.
void Show(const char* name, bool on) {
    if (Clip* c = Pause::RootChild(name)) c->visible = on;
}

Stage* TheStage() {
    Clip* root = Main::Root();
    return root ? root->stage() : nullptr;
}

}  // namespace

// The stored rate is what RestartGame reads back after a pause, so a lasting change goes through
// here and a temporary one through SetStageRate.
void SetFrameRate(double fps) {
    Engine::S().GameFrameRate = fps;
    SetStageRate(fps);
}

void SetStageRate(double fps) {
    if (Stage* s = TheStage()) s->setFrameRate(fps);
}

void ApplyTestFrameRate() {
    std::optional<double> rate;
    // The rates are tried in rising order and each hit overwrites the last: with the borders of 10
    // and 50 both showing, 50 is set. With none showing, the current rate stays.
    for (int r : {1, 5, 10, 25, 50, 150})
        if (Pause::RootChildShows("mcFastTestingBorder" + std::to_string(r))) rate = r;
    if (rate) SetFrameRate(*rate);
}

void OnFps1Click() { SetStageRate(1); }

// Only raises a request; the flow is not touched here.
void OnAbortFlowClick() { Engine::S().AbortFlowRequested = true; }

void OnFastTestingClick(bool on) {
    if (Clip* root = Main::Root()) root->setProp("FastTesting", Value(on));
    if (on) {
        Main::Log("Cambiamos a Fast Testing Mode");
        // Stays set when the mode is switched off again, so it tells whether fast testing was used
        // at all.
        Engine::S().FastTestingUsed = true;
    } else {
        Main::Log("Cambiamos a Normal Testing Mode");
    }
    // The button that shows is the one that leads to the other mode.
    Show("btnNormalTesting", on);
    Show("btnFastTesting", !on);
}

void OnFastPanelClick() {
    EngineState& e = Engine::S();
    // Both panel buttons call this same toggle, so the flag alone decides the direction.
    e.FastPanel = !e.FastPanel;
    Main::Log(e.FastPanel ? "Cambiamos a Fast Panel" : "Cambiamos a Normal Panel");
    Show("btnFastPanel", e.FastPanel);
    Show("btnNormalPanel", !e.FastPanel);
}

void ShowVersion() {
    Application* app = Engine::S().Life.Platform.application;
    const std::string version = app ? app->version() : std::string();
    // Takes the text before the first dot: "2.13.0" gives "2". A version without a dot gives an
    // empty text, and the number below stays 0.
    const std::string major = version.substr(0, version.find('.') == std::string::npos ? 0 : version.find('.'));
    int number = 0;
    for (char ch : major) {
        // Reading ends at the first character that is not a digit, so "3b" counts as 3 while the
        // text field still shows "3b".
        if (ch < '0' || ch > '9') break;
        number = number * 10 + (ch - '0');
    }
    if (Clip* root = Main::Root()) {
        root->setProp("AppVersion", Value(version));
        root->setProp("GameVersion", Value(static_cast<double>(number)));
    }
    if (Clip* field = Pause::RootChild("txtVersion"))
        if (TextField* t = field->textField()) t->text = major;
}

// Adds up the decimal digits of Puntaje, starting from 0 on each call: 1250 gives 1 + 2 + 5 + 0 =
// 8. Other characters, such as a minus sign, are skipped.
void ComputePais() {
    EngineState& e = Engine::S();
    e.pais = 0;
    for (char ch : std::to_string(e.Puntaje))
        if (ch >= '0' && ch <= '9') e.pais += ch - '0';
}

// The list keeps ownership and the caller gets a plain pointer to fill in. Names are not compared,
// so adding one twice makes two hooks. nSaveHooks has to follow the list's count, hence the update
// after each addition.
SaveHook* AddSaveHook(const std::string& name) {
    EngineState& e = Engine::S();
    auto hook = std::make_unique<SaveHook>();
    hook->Name = name;
    SaveHook* added = e.SaveHooks.Add(std::move(hook));
    e.nSaveHooks = e.SaveHooks.count();
    return added;
}

void SetDialogWindow(Clip* window) {
    EngineState& e = Engine::S();
    // A null window clears the stored reference and adds no listeners.
    e.DialogWindow = window ? window->ref() : ClipRef();
    if (!window) return;
    for (const char* name : {"btnQuitDialogEnglish", "btnQuitDialogSpanish"}) {
        Clip* button = window->getChildByName(name);
        if (!button) continue;
        button->addEventListener(EventType::Click, [](Event&) {
            EngineState& s = Engine::S();
            // Tested at the time of the click, not when the window is set: a click does nothing
            // while dialogues are locked or none is running.
            if (!s.DialogsLocked && s.DialogTask) Engine::Services().DialogCancel();
        });
    }
}

// HasMouseEvents is the wanted state and MouseEventsOn the actual one. Items where the two agree
// are left alone, so listeners are not attached a second time.
void RestoreMouseEvents() {
    for (Item* item : Engine::S().Items) {
        if (item->HasMouseEvents && !item->MouseEventsOn)
            Engine::Services().AddMouseEvents(*item, true);
        else if (!item->HasMouseEvents && item->MouseEventsOn)
            Engine::Services().RemoveMouseEvents(*item, true);
    }
}

void KeyInit() {
    LifecycleState& life = Engine::S().Life;
    // Codes 0 to 256, all up. This comes before the stage test, so isDown has a table to read even
    // without a stage.
    life.KeyStates.assign(257, false);
    Clip* root = Main::Root();
    Stage* stage = root ? root->stage() : nullptr;
    if (!stage) return;
    // Looks the table up at each event and ignores codes outside it, so an unusual key cannot
    // write past the end.
    auto set = [](Event& ev, bool down) {
        std::vector<bool>& keys = Engine::S().Life.KeyStates;
        if (ev.keyCode >= 0 && ev.keyCode < static_cast<int>(keys.size())) keys[static_cast<size_t>(ev.keyCode)] = down;
    };
    Clip& top = stage->top();
    // The listener is stored together with a reference to the clip it hangs on, as both are needed
    // to identify it later.
    life.AppListeners.push_back({top.ref(), top.addEventListener(EventType::KeyDown, [set](Event& ev) { set(ev, true); })});
    life.AppListeners.push_back({top.ref(), top.addEventListener(EventType::KeyUp, [set](Event& ev) { set(ev, false); })});
}

// False for a code outside the table, and so for every code while the table is empty.
bool isDown(int code) {
    const std::vector<bool>& keys = Engine::S().Life.KeyStates;
    return code >= 0 && code < static_cast<int>(keys.size()) && keys[static_cast<size_t>(code)];
}

void OnShowMapClick() {
    EngineState& e = Engine::S();
    if (!e.MapShown) {
        Engine::Services().ShowMap(true);
        e.MapShown = true;
    } else {
        HideMap();
        e.MapShown = false;
    }
}

void OnShowVisClick() {
    EngineState& e = Engine::S();
    // The flags are up only for this one call, so other visibility checks run without them.
    e.ShowVisibility = e.ShowVisibility2 = true;
    Engine::Services().CheckVisibility();
    e.ShowVisibility = e.ShowVisibility2 = false;
}

std::string ActionsList() {
    std::string list;
    int n = 0;
    for (const std::string& a : Engine::S().Actions) {
        if (a == "LOCAL_MODE" || a == "ENGINE_SHOW_FACEBOOK_SHARE") continue;
        if (n > 0) list += "\n";
        // The number rises only for listed entries, so skipped ones leave no gap: A, LOCAL_MODE, B
        // gives "1.A" and "2.B".
        list += std::to_string(++n) + "." + a;
    }
    return list;
}

void Install(EngineServices& services) {
    services.KeyInit = KeyInit;
    services.KeyIsDown = isDown;
    services.OnPauseGameClick = [](Event&) { Pause::OnPauseGameClick(); };
    services.OnFPS1Click = [](Event&) { OnFps1Click(); };
    services.OnAbortFlowClick = [](Event&) { OnAbortFlowClick(); };
    services.OnFastTestingClick = [](Event&) { OnFastTestingClick(true); };
    services.OnNormalTestingClick = [](Event&) { OnFastTestingClick(false); };
    // One handler serves both buttons, unlike the testing pair above, which passes the wanted
    // mode.
    services.OnFastPanelClick = services.OnNormalPanelClick = [](Event&) { OnFastPanelClick(); };
    services.OnShowMapClick = [](Event&) { OnShowMapClick(); };
    services.OnShowVisClick = [](Event&) { OnShowVisClick(); };
    services.OnShowActionsClick = [](Event&) { Main::Log(ActionsList()); };
}

}  // namespace TestControls

}  // namespace wag
