/*
 * Runs the menu clip as a small state machine: a page change is a gotoAndStop, and the script of
 * the page reached stops the clip and wires its buttons. Intro leads to the language page, to the
 * confirmation of a new game or, by the play button, to Instructions or Incompatible. On the way
 * the click handlers set NewGame or ContinueGame in the engine's state, and the button on
 * Instructions then sends the root on to "BeginGame". A saved game the player gives up is deleted;
 * one of another version is set aside.
 */
#include "shell/MainMenu.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/Languages.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/SoundServices.h"
#include "persistence/SavedGame.h"
#include "platform/Graphics.h"
#include "platform/Clip.h"
#include "platform/services/Application.h"
#include "shell/ExitMenu.h"
#include "shell/LocalisedClips.h"
#include "shell/Main.h"
#include "shell/RootTimeline.h"

namespace wag {

namespace MainMenu {

namespace {

// Empty pieces are dropped: "a;;b" gives "a" and "b", and an empty text gives no pieces. The loop
// ends because the last piece moves begin to one past the size.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(sep, begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) out.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

std::string CurrentLanguage() {
    const Value v = Main::RootSetting("Language");
    return v.isString() ? v.toString() : std::string();
}

void SetVisible(Clip& menu, const std::string& name, bool on) {
    if (Clip* c = menu.getChildByName(name)) c->visible = on;
}

void SaveSettings() { Engine::Services().SaveSettings(); }

class MenuScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        LocalisedClips::DeafenLabels(self);
        switch (frame) {
            case 1: IntroFrame(self); break;
            case 2: ConfirmationFrame(self); break;
            case 3: InstructionsFrame(self); break;
            case 4: LanguageFrame(self); break;
            case 6: IncompatibleFrame(self); break;
            default: break;
        }
    }

private:
    // A page's controls are wired when it shows; a second wiring replaces the first.
    static void OnClick(Clip& menu, const std::string& name, std::function<void()> fn) {
        Clip* c = menu.getChildByName(name);
        if (!c) return;
        c->buttonMode = true;
        // Pages are wired again on each visit. Without this, a button seen twice would run its
        // action twice per click. It also drops click listeners that other code put on the clip.
        c->removeEventListeners(EventType::Click);
        c->addEventListener(EventType::Click, [fn = std::move(fn)](Event&) { fn(); });
        // The caption lies on top of the button; deaf to the mouse, it lets the press land on the
        // button itself.
        if (Clip* label = c->getChildByName("mcTexto")) label->mouseEnabled = label->mouseChildren = false;
    }

    void IntroFrame(Clip& self) { Init(self); }

    void Init(Clip& self) {
        self.stop();
        Main::SaveTime();
        if (Clip* setup = Main::Root() ? Main::Root()->getChildByName("mcSetupGame") : nullptr) setup->visible = true;
        // The play button has two captions, "play" and "continue", and one of them shows. The
        // new-game button appears beside "continue" alone, because without a saved game the play
        // button already starts a new one.
        const bool saved = SavedGame::S().nPlayers == 1;
        SetVisible(self, "mcTextoBotonJugar", !saved);
        SetVisible(self, "mcTextoBotonContinuarJuego", saved);
        SetVisible(self, "btnMainNuevoJuego", saved);
        SetVisible(self, "mcTextoNuevoJuego", saved);
        LocalisedClips::Relabel(self);
        Clip* menu = &self;
        OnClick(self, "mcIdiomas", [menu] { menu->gotoAndStop("Language"); });
        OnClick(self, "btnMainJugar", [menu] { btnMainJugar_Click(*menu); });
        OnClick(self, "btnMainNuevoJuego", [menu] { menu->gotoAndStop("Confirmacion"); });
        SoundServices::PlayMenuMusic();
    }

    // Decides between a new game, a continued one and a refusal. With one player saved, a saved
    // version of 3 and a GameVersion of 4, the menu goes to Incompatible and neither flag is set;
    // with 4 and 4 it sets ContinueGame. With no player saved the versions don't matter and
    // NewGame is set.
    static void btnMainJugar_Click(Clip& menu) {
        EngineState& e = Engine::S();
        const int players = SavedGame::S().nPlayers;
        const double saved = Value::stringToNumber(e.SavedGameVersion);
        const double current = Main::RootSetting("GameVersion").toNumber();
        // Without a readable version file the version is unknown, not another one: the load
        // still checks the saved game whole and refuses one it cannot apply. This check is the
        // only one that tells another build's saved game apart.
        const bool known = !std::isnan(saved) && saved >= 0;
        if (players > 0 && known && saved != current) {
            Main::Log("Version grabada=" + e.SavedGameVersion + " version del juego=" + Value(current).toString());
            menu.gotoAndStop("Incompatible");
            return;
        }
        if (players > 0)
            e.ContinueGame = true;
        else
            e.NewGame = true;
        menu.gotoAndStop("Instructions");
    }

    void ConfirmationFrame(Clip& self) {
        self.stop();
        LocalisedClips::Relabel(self);
        Clip* menu = &self;
        // The one place in the menu that deletes the saved game, hence the page that asks first.
        // Both flags are written, so that a ContinueGame set earlier can't compete with the new
        // game.
        OnClick(self, "mcConfirmacionSI", [menu] {
            menu->gotoAndStop("Instructions");
            Engine::S().NewGame = true;
            Engine::S().ContinueGame = false;
            SavedGame::DeleteSavedGame();
        });
        OnClick(self, "mcConfirmacionNO", [menu] { menu->gotoAndStop("Intro"); });
    }

    // Every way into the game passes through this page, whichever flag was set before it. The
    // settings are saved as the page shows, without waiting for the button.
    void InstructionsFrame(Clip& self) {
        self.stop();
        LocalisedClips::Relabel(self);
        OnClick(self, "btnMainContinuar", [] { RootTimeline::GotoBeginGame(); });
        SaveSettings();
    }

    void IncompatibleFrame(Clip& self) {
        self.stop();
        LocalisedClips::Relabel(self);
        Clip* menu = &self;
        OnClick(self, "btnMainContinuar", [menu] {
            // AbortedLoad is read at the click, not when the page shows. When it is on, the button
            // leaves the application and the saved game stays where it is; otherwise the button
            // starts a new game.
            if (Main::RootSetting("AbortedLoad").toBool()) {
                if (Application* app = Engine::S().Life.Platform.application) app->requestExit();
                return;
            }
            // The other version's saved game is kept aside, not emptied.
            SavedGame::SetAsideSavedGame();
            Engine::S().NewGame = true;
            Engine::S().ContinueGame = false;
            menu->gotoAndStop("Instructions");
        });
    }

    void LanguageFrame(Clip& self) {
        EngineState& e = Engine::S();
        self.stop();
        // HookEngine normally fills the language table on root frame 2; this covers a table that
        // is still empty.
        if (e.nLanguages() == 0) Languages::InitLanguages();
        const LanguageInfo* current = Languages::FindLanguage(CurrentLanguage());
        // A language's Counter doubles as the frame of the title clip; an unknown current language
        // falls back to frame 1.
        const int index = current ? current->Counter : 1;
        if (Clip* root = Main::Root()) root->setProp("FirstLanguageCheck", Value(false));
        if (Clip* title = self.getChildByName("mcLanguages")) title->gotoAndStop(index);
        selected_ = index;
        // Languages from number 3 up are hidden first, then those named in ExtraLanguages are
        // shown again. With "Portugues;Ruso" the page offers Spanish, English, Portugues and Ruso.
        // A name without clips on the page is skipped by the null tests.
        for (int n = 3; n <= e.nLanguages(); ++n) {
            const std::string& name = e.Languages[n].Name;
            SetVisible(self, "btn" + name, false);
            SetVisible(self, "mcLangText" + name, false);
        }
        std::vector<std::string> offered{"Spanish", "English"};
        const Value extra = Main::RootSetting("ExtraLanguages");
        for (const std::string& name : Split(extra.isString() ? extra.toString() : "", ';')) {
            SetVisible(self, "btn" + name, true);
            SetVisible(self, "mcLangText" + name, true);
            offered.push_back(name);
        }
        Clip* menu = &self;
        // The name is captured by copy, since the list dies when this method returns while the
        // handlers live on with the buttons.
        for (const std::string& name : offered)
            OnClick(self, "btn" + name, [this, menu, name] { ChangeLanguage(*menu, name); });
        MarkCurrentLanguage(self, offered);
    }

    // The current language's button glows, so that the player sees which one is in use.
    static void MarkCurrentLanguage(Clip& page, const std::vector<std::string>& offered) {
        const std::string current = CurrentLanguage();
        for (const std::string& name : offered)
            if (Clip* button = page.getChildByName("btn" + name)) {
                // Cleared on every button first: the glow has to leave the former language, and
                // would pile up on the current one at each visit.
                button->filters.clear();
                if (name == current) button->filters.push_back(GlowFilter{0xffd060, 1, 8, 8, 3});
            }
    }

    void ChangeLanguage(Clip& menu, const std::string& name) {
        const LanguageInfo* chosen = Languages::FindLanguage(name);
        // ExtraLanguages is free text, so a button may carry a name the language table doesn't
        // know; its click then changes nothing.
        if (!chosen) return;
        selected_ = chosen->Counter;
        ApplyLanguage(menu, name);
    }

    // Puts a language into effect: the root's setting is changed before SetLanguage and before the
    // settings are saved. The exit menu belongs to the root, not to this clip, so it is relabelled
    // by hand; this menu gets its new labels from Init when Intro shows again.
    static void ApplyLanguage(Clip& menu, const std::string& name) {
        Main::Log("Language page=" + Main::GamePageUrl(name));
        if (Clip* root = Main::Root()) root->setProp("Language", Value(name));
        Main::S().RunLanguage.clear();  // the player's choice is kept
        Languages::SetLanguage();
        if (Clip* exit = Main::Root() ? Main::Root()->getChildByName("mcExit") : nullptr) ExitMenu::ChangeLanguage(*exit);
        SaveSettings();
        menu.gotoAndStop("Intro");
    }

    int selected_ = 1;
};

}  // namespace

void Register() {
    ScriptRegistry::add("mcPresentation_27", +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<MenuScript>(); });
}

}  // namespace MainMenu

}  // namespace wag
