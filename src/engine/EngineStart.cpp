// The engine start: display layers, the idle task, language, pointer handlers and the main loop.
#include <functional>
#include <utility>

#include "dialogue/Languages.h"
#include "engine/Engine.h"
#include "engine/TestControls.h"
#include "shell/Main.h"

namespace wag {

namespace {

// Gives nullptr when there is no root or no such child. The helpers below rely on this, so
// start-up can run on a display that lacks some of the clips.
Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

void Hide(const char* name) {
    if (Clip* c = RootChild(name)) c->visible = false;
}

void ShowIf(const char* name, bool show) {
    if (Clip* c = RootChild(name)) c->visible = show;
}

// A click on a root button runs that service, looked up when the click comes.
void AttachClick(const char* name, std::function<void(Event&)> EngineServices::*handler,
                 std::vector<EngineState::Attached>& list) {
    if (Clip* b = RootChild(name))
        list.push_back(
            {b->ref(), b->addEventListener(EventType::Click, [handler](Event& ev) { (Engine::Services().*handler)(ev); })});
}

bool ExitMenuShows() {
    Clip* exit = RootChild("mcExit");
    return exit && exit->visible;
}

// Prefers the text field's own width and falls back to the clip's. A missing popup or text clip
// gives no value, which keeps "unknown" apart from a width of 0.
std::optional<double> TextFieldWidth(const char* popup) {
    Clip* p = RootChild(popup);
    Clip* t = p ? p->getChildByName("txtPopUp") : nullptr;
    if (!t) return std::nullopt;
    return t->textField() ? t->textField()->width : t->width();
}

}  // namespace

// Runs once the root and its settings are available. The order matters in places: languages must
// be registered before one is set, and Started is raised last, when the listeners are in place.
void Engine::InitEngine() {
    EngineState& e = S();
    MainState& m = Main::S();
    Clip* root = Main::Root();

    e.GameFrameRate = m.InitialFrameRate;
    Main::Log("GameFrameRate=" + Value(m.InitialFrameRate).toString());
    m.UseVisibleBounds = Main::RootSetting("UseVisibleBounds").toBool();
    if (e.SaveSupported && Main::RootSetting("SkipPresentation").toBool()) e.LocalStorageEnabled = true;
    Hide("mcOrvaneFiles");

    // Test controls show, and take clicks, only in test builds.
    const bool test = m.TestVersion;
    for (const char* b : {"btnShowActions", "btnShowMap", "btnShowVis", "btnFPS1", "btnAbortFlow"}) ShowIf(b, test);
    ShowIf("btnPauseGame", test);
    Hide("btnContinueGame");
    // Of the two panel buttons, a test build shows one at a time, chosen by FastPanel; other
    // builds show neither.
    ShowIf("btnFastPanel", test && e.FastPanel);
    ShowIf("btnNormalPanel", test && !e.FastPanel);
    Hide("btnNormalTesting");
    ShowIf("btnFastTesting", test && !Main::RootSetting("FastTesting").toBool());
    if (test) {
        using Handler = std::function<void(Event&)> EngineServices::*;
        // The panel buttons name the mode they show: a click switches to the other one.
        const std::pair<const char*, Handler> clicks[] = {
            {"btnPauseGame", &EngineServices::OnPauseGameClick},
            {"btnContinueGame", &EngineServices::OnPauseGameClick},
            {"btnFastPanel", &EngineServices::OnNormalPanelClick},
            {"btnNormalPanel", &EngineServices::OnFastPanelClick},
            {"btnFastTesting", &EngineServices::OnFastTestingClick},
            {"btnNormalTesting", &EngineServices::OnNormalTestingClick},
            {"btnFPS1", &EngineServices::OnFPS1Click},
            {"btnAbortFlow", &EngineServices::OnAbortFlowClick},
        };
        // Buttons hidden at this point, such as btnContinueGame, get their handler now as well and
        // so work as soon as they are shown.
        for (const auto& [name, handler] : clicks) AttachClick(name, handler, e.TestButtonHandlers);
    }

    TestControls::SetDialogWindow(RootChild("mcDialogWindow"));

    if (root) {
        // Each clip in turn moves to the top, so the last name ends highest. With 10 children and
        // all five layers present, mcExit ends at index 9, mcStageLoader at 8 and mcPopUp2 at 5.
        for (const char* layer : {"mcPopUp2", "mcPopUp", "mcGameLoader", "mcStageLoader", "mcExit"})
            if (Clip* c = root->getChildByName(layer)) root->setChildIndex(c, root->numChildren() - 1);
    }

    e.NullTask = e.Tasks.Add(MakeNullTask());

    const Value language = Main::RootSetting("Language");
    if (Clip* w = e.DialogWindow.get())
        if (Clip* help = w->getChildByName("mcDialogHelp"); help && language.isString()) help->gotoAndStop(language.toString());
    Hide("mcCuartoTemplate");

    if (!Main::RootSetting("SoundDisabled").toBool())
        Services().StartAudioCheck();
    else
        e.AudioDetected = false;

    // Languages registered earlier are kept; the built-in set-up runs only when there are none.
    if (e.nLanguages() == 0) Languages::InitLanguages();
    Languages::SetLanguage();
    Services().KeyInit();
    e.PopUpTextWidth = TextFieldWidth("mcPopUp");
    e.PopUp2TextWidth = TextFieldWidth("mcPopUp2");
    AddMouseListeners();
    Hide("mcGlobalDrag");
    // The text delays are kept one above the plain ones: with both plain delays at their default
    // 0, each text delay becomes 1.
    e.curDelayTextoFreeFlow = e.curDelayFreeFlow + 1;
    e.curDelayTexto = e.curDelay + 1;

    // These two listeners drive the game step. Without an mcMain clip nothing here calls
    // OnEnterFrame or OnExitFrame.
    if (Clip* loop = RootChild("mcMain")) {
        e.FrameHandlers.push_back({loop->ref(), loop->addEventListener(EventType::EnterFrame, [](Event&) { OnEnterFrame(); })});
        e.FrameHandlers.push_back({loop->ref(), loop->addEventListener(EventType::ExitFrame, [](Event&) { OnExitFrame(); })});
    }
    e.Started = true;
}

void Engine::AddMouseListeners() {
    EngineState& e = S();
    Clip* root = Main::Root();
    if (!root) return;
    AttachClick("btnShowMap", &EngineServices::OnShowMapClick, e.MouseHandlers);
    AttachClick("btnShowActions", &EngineServices::OnShowActionsClick, e.MouseHandlers);
    AttachClick("btnShowVis", &EngineServices::OnShowVisClick, e.MouseHandlers);
    // With ContinueGame set no press handler is attached; release and move still are. Each handler
    // looks its service up when the event comes, so one installed later takes effect without
    // attaching again.
    if (!e.ContinueGame)
        e.MouseHandlers.push_back(
            {root->ref(), root->addEventListener(EventType::MouseDown, [](Event& ev) { Services().OnRootMouseDown(ev); })});
    e.MouseHandlers.push_back(
        {root->ref(), root->addEventListener(EventType::MouseUp, [](Event& ev) { Services().OnRootMouseUp(ev); })});
    e.MouseHandlers.push_back(
        {root->ref(), root->addEventListener(EventType::MouseMove, [](Event& ev) { Services().OnRootMouseMove(ev); })});
}

// Toggles the exit menu. Opening is left wholly to the service, which has to make the clip visible
// itself; closing drops the menu's listeners first and then hides it here.
void Engine::Show() {
    Clip* exit = RootChild("mcExit");
    if (!exit) return;
    if (!exit->visible) {
        Services().ExitMenuShow();
        return;
    }
    Services().ExitMenuRemoveListeners();
    exit->visible = false;
}

void Engine::OnRootMouseUp(Event&) {
    // While the exit menu shows, a release leaves the inventory labels alone.
    if (ExitMenuShows()) return;
    Services().HideLabels();
}

// Headless, the display is drawn each frame anyway: nothing to redraw early.
void Engine::OnRootMouseMove(Event&) {}

void Engine::OnSetupGameClick(Event& ev) {
    Clip* button = RootChild("mcSetupGame");
    // Acts only on a point within the button's actual shape, and not while an advert shows.
    // Otherwise the event passes on untouched; a hit is consumed so that later listeners don't
    // handle it as well.
    if (S().ShowingAd || !button || !button->hitTestPoint(ev.stageX, ev.stageY, true)) return;
    Services().HandleBackPressed();
    ev.preventDefault();
    ev.stopImmediatePropagation();
}

void Engine::LogKeyDown(Event& ev) { Main::Log("Presiona la tecla: " + std::to_string(ev.keyCode)); }

// Stores the inner bar's width as it is at this moment, so call it before the bar is resized. A
// null bar clears the reference and sets the width to 0.
void Engine::SetLoadBar(Clip* bar) {
    EngineState& e = S();
    e.LoadBarClip = bar ? bar->ref() : ClipRef();
    Clip* inner = bar ? bar->getChildByName("mcBar") : nullptr;
    e.LoadBarWidth = inner ? inner->width() : 0;
}

void Engine::SetStartButton(Clip* button) { S().StartButtonClip = button ? button->ref() : ClipRef(); }

}  // namespace wag
