#include "shell/ExitMenu.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/TestControls.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "platform/services/Application.h"
#include "shell/LocalisedClips.h"
#include "shell/Main.h"

namespace wag {

namespace ExitMenu {

namespace {

// Where the continue button stands outside play.
constexpr double kMenuContinueY = 91;

struct MenuFields : ClipExtension {
    double ContinueY = 0;
    std::string SavingText;  // the notice's own words while it says that a save failed
};

// What the saving notice says when the save failed, in the menu's language.
const struct {
    const char* language;
    const char* text;
} kSaveFailed[] = {{"Spanish", "No se pudo guardar"},  {"English", "Could not save"},
                   {"Portugues", "Falha ao salvar"},     {"Frances", "Sauvegarde échouée"},
                   {"Aleman", "Nicht gespeichert"},      {"Italiano", "Salvataggio fallito"},
                   {"Ruso", "Не удалось сохранить"}};

Clip* Child(Clip& menu, const char* name) { return menu.getChildByName(name); }

void SetVisible(Clip& menu, const char* name, bool on) {
    if (Clip* c = Child(menu, name)) c->visible = on;
}

void Deaf(Clip* c) {
    if (c) c->mouseEnabled = c->mouseChildren = false;
}

// A check clip: frame 2 on, frame 1 off.
void Check(Clip& menu, const char* name, bool on) {
    if (Clip* c = Child(menu, name)) c->gotoAndStop(on ? 2 : 1);
}
bool Checked(Clip& menu, const char* name) {
    Clip* c = Child(menu, name);
    return c && c->currentFrame() == 2;
}

bool InPlay() {
    Clip* start = Main::Root() ? Main::Root()->getChildByName("mcComenzar") : nullptr;
    return Engine::S().GameState != GAME_STATE_MENU && (!start || !start->visible);
}

bool SavingPossible() { return Engine::S().LocalStorageEnabled && Engine::S().SaveSupported; }

void SaveSettings() { Engine::Services().SaveSettings(); }

void Exit() {
    if (Application* app = Engine::S().Life.Platform.application) app->requestExit();
}

// Attaching a handler twice leaves one.
void OnClick(Clip& menu, const char* name, std::function<void(Clip&)> fn) {
    Clip* c = Child(menu, name);
    if (!c) return;
    c->removeEventListeners(EventType::Click);
    Clip* owner = &menu;
    c->addEventListener(EventType::Click, [owner, fn = std::move(fn)](Event& ev) {
        ev.stopPropagation();
        fn(*owner);
    });
}

TextField* SavingText(Clip& menu) {
    Clip* saving = Child(menu, "mcSaving");
    Clip* field = saving ? saving->getChildByName("txtTexto") : nullptr;
    return field ? field->textField() : nullptr;
}

// The notice goes back to its own words and out of sight.
void HideSavingNotice(Clip& menu) {
    SetVisible(menu, "mcSaving", false);
    MenuFields& fields = menu.ext<MenuFields>();
    if (fields.SavingText.empty()) return;
    if (TextField* text = SavingText(menu)) text->text = fields.SavingText;
    fields.SavingText.clear();
}

void Drop(Clip& menu, const char* name) {
    if (Clip* c = Child(menu, name)) c->removeEventListeners(EventType::Click);
}

void RequestSave(Clip& menu, bool quitAfter) {
    EngineState& e = Engine::S();
    if (e.SavingFromExitMenu) return;
    if (!quitAfter) TestControls::SetStageRate(Main::S().InitialFrameRate);
    RemoveListeners(menu);
    HideSavingNotice(menu);
    SetVisible(menu, "mcSaving", true);
    ShowMenuButtons(menu, false);
    e.SaveWaitFrames = 0;
    e.SavingFromExitMenu = true;
    if (quitAfter) e.QuitAfterSave = true;
}

void mcContinue_Click(Clip&) { Engine::Services().HandleBackPressed(); }
void mcSave_Click(Clip& menu) { RequestSave(menu, false); }
void mcSaveExit_Click(Clip& menu) { RequestSave(menu, true); }

void mcExit_Click(Clip& menu) {
    EngineState& e = Engine::S();
    Main::Log(std::string("Engine.AutoSave=") + (e.AutoSave ? "true" : "false"));
    Main::Log("Main.Root.currentFrame=" + std::to_string(Main::Root() ? Main::Root()->currentFrame() : 0));
    // Without storage there is no save to wait for: the application closes at once. Nor once the
    // engine has stopped: no game step would carry the save out, and an ended or broken game must
    // not take the place of the saved one.
    if (e.AutoSave && e.GameState != GAME_STATE_MENU && !e.GameOver && SavingPossible()) {
        RequestSave(menu, true);
        return;
    }
    Exit();
}

void mcEfectoSonido_Click(Clip& menu) {
    const bool on = !Checked(menu, "mcEfectoSonido");
    Check(menu, "mcEfectoSonido", on);
    // Effects are silenced one by one as they play; the master volume is the mute button's.
    Engine::S().SoundOn = on;
    SaveSettings();
}

void mcSonidoAmbiental_Click(Clip& menu) {
    if (!Checked(menu, "mcSonidoAmbiental")) {
        SetVisible(menu, "mcMovieConfirmMusic", true);
        return;
    }
    Check(menu, "mcSonidoAmbiental", false);
    Engine::S().MusicOn = false;
    SaveSettings();
}

void ReadingTime(Clip& menu, int speed) {
    Check(menu, "mcShortTimeCheck", speed == 0);
    Check(menu, "mcNormalTimeCheck", speed == 1);
    Check(menu, "mcLongTimeCheck", speed == 2);
    Engine::S().TextSpeed = speed;
    SaveSettings();
}

void mcAutoSave_Click(Clip& menu) {
    const bool on = !Checked(menu, "mcAutoSave");
    Check(menu, "mcAutoSave", on);
    Engine::S().AutoSave = on;
    SaveSettings();
}

void AttachOptions(Clip& menu) {
    OnClick(menu, "mcEfectoSonido", mcEfectoSonido_Click);
    OnClick(menu, "mcSonidoAmbiental", mcSonidoAmbiental_Click);
    OnClick(menu, "mcAutoSave", mcAutoSave_Click);
    OnClick(menu, "mcShortTimeCheck", [](Clip& m) { ReadingTime(m, 0); });
    OnClick(menu, "mcNormalTimeCheck", [](Clip& m) { ReadingTime(m, 1); });
    OnClick(menu, "mcLongTimeCheck", [](Clip& m) { ReadingTime(m, 2); });
    OnClick(menu, "btnMainComoJugar", [](Clip& m) { SetVisible(m, "mcInstrucciones2", true); });
}

class MenuScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame == 1) {
            self.ext<MenuFields>().ContinueY = Child(self, "mcContinue") ? Child(self, "mcContinue")->y : 0;
            if (Clip* exit = Child(self, "mcExit")) {
                exit->buttonMode = true;
                Deaf(exit->getChildByName("mcTexto"));
                exit->removeEventListeners(EventType::Click);
            }
            Init(self);
            self.stop();
        } else if (frame == 2) {
            self.stop();
            OnClick(self, "mcYes", [](Clip&) { Exit(); });
            OnClick(self, "mcNo", [](Clip&) { Engine::Services().HandleBackPressed(); });
        }
    }
};

class ConfirmMusicScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        Clip* dialog = &self;
        auto wire = [dialog](const char* name, std::function<void()> fn) {
            Clip* c = dialog->getChildByName(name);
            if (!c) return;
            c->buttonMode = true;
            Deaf(c->getChildByName("mcTexto"));
            c->removeEventListeners(EventType::Click);
            c->addEventListener(EventType::Click, [fn = std::move(fn)](Event& ev) {
                ev.stopPropagation();
                fn();
            });
        };
        wire("mcActivate", [dialog] {
            Main::Log("CONFIRMACION DE MUSICA AMBIENTAL - ACTIVAR!!!!");
            dialog->visible = false;
            if (Clip* owner = dialog->parent()) ActivateAmbientMusic(*owner);
        });
        wire("mcNoActivate", [dialog] {
            Main::Log("CONFIRMACION DE MUSICA AMBIENTAL - NO ACTIVAR!!!!");
            dialog->visible = false;
        });
        wire("mcBackground", [] {});
    }
};

}  // namespace

void Init(Clip& menu) {
    EngineState& e = Engine::S();
    LocalisedClips::DeafenLabels(menu);
    for (const char* name : {"mcInstrucciones2", "mcTextoJuegoPausa", "mcMovieConfirmMusic", "mcSaving"})
        SetVisible(menu, name, false);
    Deaf(Child(menu, "mcSaving"));
    for (const char* name : {"mcExit", "mcContinue", "mcSave", "mcSaveExit"})
        if (Clip* b = Child(menu, name)) {
            b->buttonMode = true;
            Deaf(b->getChildByName("mcTexto"));
        }
    // The how-to-play control is a button symbol: it shows the hand like the menu's other buttons.
    if (Clip* howTo = Child(menu, "btnMainComoJugar")) howTo->buttonMode = true;
    for (const char* name : {"mcEfectoSonido", "mcSonidoAmbiental", "mcShortTimeCheck", "mcNormalTimeCheck",
                             "mcLongTimeCheck", "mcAutoSave"})
        if (Clip* c = Child(menu, name)) {
            c->buttonMode = true;
            c->mouseChildren = false;
        }
    if (Clip* panel = Child(menu, "mcInstrucciones2")) {
        Deaf(panel->getChildByName("mcCerrar"));
        if (Clip* close = panel->getChildByName("mcBotonCerrar")) {
            close->buttonMode = true;
            close->removeEventListeners(EventType::Click);
            close->addEventListener(EventType::Click, [panel](Event& ev) {
                ev.stopPropagation();
                panel->visible = false;
            });
        }
    }
    Check(menu, "mcSonidoAmbiental", e.MusicOn);
    Check(menu, "mcShortTimeCheck", e.TextSpeed == 0);
    Check(menu, "mcNormalTimeCheck", e.TextSpeed == 1);
    Check(menu, "mcLongTimeCheck", e.TextSpeed == 2);
    Check(menu, "mcEfectoSonido", e.SoundOn);
    Check(menu, "mcAutoSave", e.AutoSave);
    ChangeLanguage(menu);
}

void AddListeners(Clip& menu) {
    OnClick(menu, "mcExit", mcExit_Click);
    OnClick(menu, "mcSave", mcSave_Click);
    OnClick(menu, "mcSaveExit", mcSaveExit_Click);
    OnClick(menu, "mcContinue", mcContinue_Click);
    OnClick(menu, "mcExitMovieBackground", [](Clip&) {});
    AttachOptions(menu);
}

void RemoveListeners(Clip& menu) {
    for (const char* name : {"mcExit", "mcContinue", "mcSave", "mcSaveExit", "mcExitMovieBackground"}) Drop(menu, name);
}

void ShowSetupOptions(Clip& menu, bool on) {
    SetVisible(menu, "mcMovieConfirmMusic", false);
    for (const char* name : {"mcAmbMusicLabel", "mcSoundEffectsLabel", "mcBordeSetupOptions", "mcReadingTimeLabel",
                             "mcShortReadingTimeLabel", "mcNormalReadingTimeLabel", "mcLongReadingTimeLabel",
                             "mcEfectoSonido", "mcSonidoAmbiental", "mcShortTimeCheck", "mcNormalTimeCheck",
                             "mcLongTimeCheck"})
        SetVisible(menu, name, on);
    SetVisible(menu, "mcAutoSave", on && SavingPossible());
    SetVisible(menu, "mcAutoSaveLabel", on && SavingPossible());
}

void ShowMenuButtons(Clip& menu, bool on) {
    // The language may have changed since the menu was last shown (the settings, the menu's page).
    ChangeLanguage(menu);
    Clip* cont = Child(menu, "mcContinue");
    if (InPlay()) {
        SetVisible(menu, "mcContinue", on);
        SetVisible(menu, "mcTextoJuegoPausa", on);
        SetVisible(menu, "mcSave", on && SavingPossible());
        SetVisible(menu, "mcSaveExit", on && SavingPossible());
        if (cont) cont->y = menu.ext<MenuFields>().ContinueY;
        for (const char* name : {"mcExit", "mcTextoComoJugar", "btnMainComoJugar"}) SetVisible(menu, name, on);
        ShowSetupOptions(menu, on);
        return;
    }
    for (const char* name : {"mcTextoJuegoPausa", "mcSave", "mcSaveExit"}) SetVisible(menu, name, false);
    SetVisible(menu, "mcExit", true);
    SetVisible(menu, "mcContinue", true);
    if (cont) cont->y = kMenuContinueY;
    ShowSetupOptions(menu, on);
}

void Show(Clip& menu) {
    SetVisible(menu, "mcMovieConfirmMusic", false);
    HideSavingNotice(menu);
    menu.visible = true;
    menu.alpha = 1;
    RemoveListeners(menu);
    SetVisible(menu, "mcTextoJuegoPausa", true);
    ShowMenuButtons(menu, false);
    ShowSetupOptions(menu, true);
    SetVisible(menu, "mcExit", true);
    OnClick(menu, "mcExit", mcExit_Click);
    OnClick(menu, "mcContinue", mcContinue_Click);
    AttachOptions(menu);
}

void ChangeLanguage(Clip& menu) { LocalisedClips::Relabel(menu); }

void ShowSaveFailed(Clip& menu) {
    SetVisible(menu, "mcSaving", true);
    TextField* text = SavingText(menu);
    if (!text) {
        Main::Log("WARNING: el aviso de grabacion no tiene texto para decir que la grabacion fallo");
        return;
    }
    const Value language = Main::RootSetting("Language");
    const char* said = kSaveFailed[1].text;
    for (const auto& entry : kSaveFailed)
        if (language.isString() && language.toString() == entry.language) said = entry.text;
    MenuFields& fields = menu.ext<MenuFields>();
    if (fields.SavingText.empty()) fields.SavingText = text->text;
    text->text = said;
}

void ActivateAmbientMusic(Clip& menu) {
    Check(menu, "mcSonidoAmbiental", true);
    Engine::S().MusicOn = true;
    SaveSettings();
}

void Install(EngineServices& services) {
    LifecycleHooks& hooks = Engine::S().Life.Hooks;
    hooks.ShowExitMenu = Show;
    hooks.AddExitListeners = AddListeners;
    hooks.RemoveExitListeners = RemoveListeners;
    hooks.ShowMenuButtons = ShowMenuButtons;
    hooks.ShowSaveFailed = ShowSaveFailed;
    auto menu = [] { return Main::Root() ? Main::Root()->getChildByName("mcExit") : nullptr; };
    services.ExitMenuShow = [menu] {
        if (Clip* m = menu()) Show(*m);
    };
    services.ExitMenuRemoveListeners = [menu] {
        if (Clip* m = menu()) RemoveListeners(*m);
    };
}

void Register() {
    ScriptRegistry::add("mcExitMovie_73", +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<MenuScript>(); });
    ScriptRegistry::add("mcMovieConfirmMusic_96",
                        +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<ConfirmMusicScript>(); });
}

}  // namespace ExitMenu

}  // namespace wag
