/*
 * Drives the root clip through the run of the program: MainScript looks up the frame just reached
 * and calls the function for it. Frame 1 configures and decides on the pre-roll, frame 2 connects
 * engine, storage and language, frame 4 picks menu or game, and frames 5, 7 and 13 are the menu,
 * the game and the end. OnAddedToStage has to come first: it sets the root reference, without
 * which MainScript ignores the frames, and IsApp, without which adverts are switched off. Settings
 * travel between the frames as properties of the root.
 */
#include "shell/RootTimeline.h"

#include <map>
#include <memory>

#include "dialogue/Languages.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "engine/SoundServices.h"
#include "persistence/Persistence.h"
#include "platform/Clip.h"
#include "platform/Stage.h"
#include "platform/services/Application.h"
#include "shell/DebugFlags.h"
#include "shell/DebugLog.h"
#include "shell/DebugPanel.h"
#include "shell/ExitMenu.h"
#include "shell/Main.h"
#include "shell/RootTables.h"
#include "world/WalkInput.h"

namespace wag {

namespace RootTimeline {

namespace {

// The setup button is one clip on the menu and the game frames: its press handler is attached
// once, whichever frame comes first.
ClipRef g_setupButton;
// Zero means that no handler is attached yet.
ListenerId g_setupListener = 0;

// Null both without a root and without such a child, so the helpers built on it can be called at
// any time.
Clip* Child(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

void Hide(const char* name) {
    if (Clip* c = Child(name)) c->visible = false;
}

Value Setting(const char* name) { return Main::RootSetting(name); }

std::string Text(const char* name) {
    const Value v = Setting(name);
    return v.isString() ? v.toString() : std::string();
}

const char* Flag(bool b) { return b ? "true" : "false"; }

void WireSetupButton() {
    Clip* button = Child("mcSetupGame");
    if (!button) return;
    button->buttonMode = true;
    // Both tests are needed: the same clip with a live listener is left alone, while a button that
    // is a new clip gets its own handler.
    if (g_setupButton.get() == button && g_setupListener) return;
    g_setupButton = button->ref();
    g_setupListener = button->addEventListener(EventType::MouseDown, [](Event& ev) { Engine::OnSetupGameClick(ev); });
}

// The start parameter "Language" (the command line's --lang) names the language of this run.
std::string LanguageParameter() {
    Application* app = Engine::S().Life.Platform.application;
    if (!app) return "";
    // An absent parameter comes back as an empty text, which callers take as "no choice".
    return app->parameter("Language").value_or("");
}

// Root frame 1: the configuration (its values are the root's fields), the first choice of
// language and the pre-roll decision.
void Configure(Clip& root) {
    MainState& m = Main::S();
    root.stop();
    Main::ShowVersion();
    // Comes before ShowAds is read below, because it turns ShowAds off when the advert library
    // isn't supported or this isn't an application.
    Main::InitAdsManager();
    m.MenuMusic = Text("MenuMusic");

    SoundServices::StopAllSounds();
    root.setProp("FromPage", Value(true));
    root.setProp("BrowserScripts", Value(false));
    root.setProp("FirstLanguageCheck", Value(true));
    // The default goes in first and the start parameter over it. Frame 2 applies the parameter
    // again, after storage has been opened.
    root.setProp("Language", Value(Text("DefaultLanguage")));
    if (const std::string chosen = LanguageParameter(); !chosen.empty()) root.setProp("Language", Value(chosen));

    root.stop();
    // Cleared before the advert decision, because IMA_ResumeGame may set it during this very call.
    // Cleared afterwards, the flag would be lost and the preloader would finish without sending
    // the root to frame 2.
    m.ResumeWhenLoaded = false;
    Main::Log("Main.Root.FromPage=" + Setting("FromPage").toString());
    Main::Log(std::string("isLocal()=") + Flag(Main::isLocal()));
    Main::Log(std::string("Main.ShowAds=") + Flag(m.ShowAds));

    if (m.ShowAds) {
        Main::Log("No soporta scripts MINUTOS=20");
        root.setProp("MinutesSinceAd", Value(20));
        Main::Log("Ya pasaron mas de 2 minutos segun logica");
        Main::Log("INVOCAMOS A IMA SDK!!");
        Main::IMA_Initialize();
        // Tested a second time because IMA_Initialize clears ShowAds when there is no bridge. The
        // game must then go on without an advert, or the root would stay stopped on this frame.
        if (m.ShowAds) {
            root.stop();
            Main::IMA_RequestPreloaderAd();
        } else {
            Main::IMA_ResumeGame();
        }
        return;
    }
    Main::Log("NOT (Main.Root.FromPage || isLocal()) &&  Main.ShowAds)");
    Main::Log("xxxxxxxxxxxxxxNO invocamos al IMA SDK ... continuamos con el juego!!!");
    // Without an advert the same exit is taken as after one: the root plays on if the game is
    // loaded, else it waits for the preloader.
    Main::IMA_ResumeGame();
}

// Root frame 2: the engine, the application's events, then storage and the player's settings.
void HookUp(Clip& root) {
    // The order matters: HookEngine fills the language table that SetLanguage works with, and the
    // start language is written after InitStorage so that it has the last word.
    HookEngine();
    Lifecycle::InitNativeApp();
    Persistence::InitStorage();
    // The command line's language wins, for this run, over the saved and the device language.
    if (const std::string chosen = LanguageParameter(); !chosen.empty()) {
        root.setProp("Language", Value(chosen));
        Main::S().RunLanguage = chosen;
    }
    Languages::SetLanguage();
    // The pause menu took its checks and labels when it appeared on this frame, before the
    // settings were read.
    if (Clip* menu = Child("mcExit")) ExitMenu::Init(*menu);
    // The root plays on by itself, unless a storage permission asked for holds it here.
}

void Branch(Clip& root) {
    // "BeginGame" is also where the menu's continue button leads, so SkipPresentation simply
    // passes over the menu.
    root.gotoAndStop(Setting("SkipPresentation").toBool() ? "BeginGame" : "BeginGame2");
}

void MenuFrame(Clip& root) {
    Hide("mcSetupGame");
    HideExitMenu();
    root.stop();
    WireSetupButton();
}

// Prepares the screen and the engine's switches, then starts the engine. InitEngine stays last,
// since the scene groups and terrain switches have to be in place before it.
void GameFrame(Clip& root) {
    EngineState& e = Engine::S();
    root.stop();
    HideExitMenu();
    WireSetupButton();
    Lifecycle::StartButton(Child("mcComenzar"));
    Lifecycle::LoadBar(Child("mcStageLoader"));
    e.FadeScenes = false;
    for (const char* name : {"mcTimer", "mcTimer2", "btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
        Hide(name);
    RootTables::AddSceneGroups();
    DebugLog::SetTimeMonitor(false);
    DebugFlags::SetDebugMode(false);
    // RootTables::DefineBlocks does nothing while this is off, so the items would get no
    // footprints.
    e.UseTerrainMaps = true;
    e.NoTerrain = false;
    if (Clip* skip = Child("mcSkipIntroText")) {
        skip->buttonMode = true;
        skip->removeEventListeners(EventType::Click);  // the game frame may come a second time
        skip->addEventListener(EventType::Click, [](Event& ev) { OnSkipIntroClick(ev); });
        skip->visible = false;
    }
    Hide("mcOrvaneFiles");
    // The test cross may lie over the scene; it must not catch the player's presses.
    if (Clip* cross = Child("mcCruzTest")) cross->mouseEnabled = cross->mouseChildren = false;
    for (const char* name : {"mcIngresoCodigo", "mcPerdiste", "mcScreen"}) Hide(name);
    Engine::InitEngine();
}

void OpenStore() {
    const std::string page = Text("StorePage");
    // With no StorePage set no page is opened, but the application is still asked to exit.
    if (!page.empty()) Main::getURL(page + "/store/apps/developer?id=Quorvo");
    if (Application* app = Engine::S().Life.Platform.application) app->requestExit();
}

void EndFrame(Clip& root) {
    root.stop();
    // All three are hidden and two of them are then shown again, so "mcBotonMoreGames" alone stays
    // hidden on this frame.
    for (const char* name : {"mcExit", "mcGooglePlay", "mcBotonMoreGames"}) Hide(name);
    if (Clip* store = Child("mcGooglePlay")) {
        store->visible = true;
        store->buttonMode = true;
        store->addEventListener(EventType::Click, [](Event&) { OpenStore(); });
    }
    if (Clip* exit = Child("mcExit")) {
        exit->visible = true;
        exit->buttonMode = true;
        if (Clip* label = exit->getChildByName("mcTexto")) label->mouseEnabled = label->mouseChildren = false;
        exit->addEventListener(EventType::Click, [](Event& ev) { Main::mcExit_Click(ev); });
    }
    // Has to precede PlaySound, or it would silence the closing sound as well.
    SoundServices::StopAllSounds();
    const std::string sound = Text("WinSound");
    if (!sound.empty()) Main::S().SoundChannel = SoundServices::PlaySound(sound, 99999, false, 0, true);
    // Makes the store reachable by name too, through the table in which RootTables puts the
    // placeholder rooms.
    Main::S().RootOperations["OpenStore"] = OpenStore;
}

class MainScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        using Script = void (*)(Clip&);
        static const std::map<int, Script> kFrames{{1, Configure}, {2, HookUp},    {4, Branch},
                                                   {5, MenuFrame}, {7, GameFrame}, {13, EndFrame}};
        if (Main::Root() != &self) return;  // only the root of the running game plays this timeline
        // Frames without an entry, such as 3 or 6, run nothing.
        if (auto it = kFrames.find(frame); it != kFrames.end()) it->second(self);
    }
};

}  // namespace

void Register() {
    ScriptRegistry::add("Main", +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<MainScript>(); });
}

// The whole code has to match: "pt" gives "Portugues", while "ja", "pt-BR" or an empty code gives
// "English".
std::string DeviceLanguageName(const std::string& code) {
    static const std::map<std::string, std::string> kCodes{{"es", "Spanish"}, {"en", "English"},  {"pt", "Portugues"},
                                                           {"de", "Aleman"},  {"fr", "Frances"},  {"it", "Italiano"},
                                                           {"ru", "Ruso"}};
    auto it = kCodes.find(code);
    return it == kCodes.end() ? "English" : it->second;
}

void OnAddedToStage(Clip& root) {
    MainState& m = Main::S();
    m.IsApp = true;
    // Set before the Hide calls below, which find their clips through Main::Root() and would
    // otherwise do nothing.
    m.Root = root.ref();
    if (Stage* stage = root.stage()) {
        // The document's own rate is noted before it is overwritten; read afterwards it would be
        // 250.
        m.InitialFrameRate = stage->frameRate();
        // The menus and the loader's steps pass quickly; play returns to the document's rate.
        stage->setFrameRate(250);
    }
    if (Clip* log = root.getChildByName("txtLog")) {
        log->visible = false;
        if (TextField* t = log->textField()) t->multiline = true;
    }
    Hide("mcAdBackground");
    // Hidden for now; IMA_ResumeGame shows it again when the advert is over but the load isn't.
    Hide("mcPreloader");
    Hide("mcPreloaderTitles");
    Application* app = Engine::S().Life.Platform.application;
    // Without an application the code is empty and the device language becomes English.
    m.DeviceLanguage = DeviceLanguageName(app ? app->deviceLanguage() : "");
    Main::Log("Se detectó DeviceLanguage=" + m.DeviceLanguage);
    Hide("mcExit");
    Hide("mcMsgInvBorde");
    DebugPanel::Attach();
}

// Adds its listeners without removing earlier ones, so a second call on the same stage would
// double them.
void HookEngine() {
    EngineState& e = Engine::S();
    e.TouchMode = true;
    if (Stage* stage = Main::GameStage())
        stage->top().addEventListener(EventType::KeyDown, [](Event& ev) { Engine::LogKeyDown(ev); });
    if (Clip* scan = Child("btnScan"))
        scan->addEventListener(EventType::Click, [](Event&) { Engine::Services().SaveGame(Engine::S().DEFAULT_PLAYER); });
    if (Clip* read = Child("btnRead"))
        read->addEventListener(EventType::Click, [](Event&) { Engine::Services().LoadGame(Engine::S().DEFAULT_PLAYER); });
    BackKey::AttachMenuStep();
    if (e.nLanguages() == 0) Languages::InitLanguages();
}

void GotoBeginGame() {
    if (Clip* root = Main::Root()) root->gotoAndStop("BeginGame");
}

// Closes the pause menu together with its dark background and gives the setup button back, since
// that button is the way to open it again. The menu and the game frame both begin with it.
void HideExitMenu() {
    if (Clip* log = Child("txtLog")) {
        log->x = 10;
        log->y = 30;
    }
    if (Clip* menu = Child("mcExit")) {
        menu->visible = false;
        if (Clip* back = menu->getChildByName("mcFondoNegro2")) back->visible = false;
    }
    Hide("mcFacebookShare");
    if (Clip* setup = Child("mcSetupGame")) setup->visible = true;
}

// Forgets the button but doesn't detach the old handler; the next WireSetupButton then attaches
// one afresh.
void Reset() {
    g_setupButton = ClipRef();
    g_setupListener = 0;
}

}  // namespace RootTimeline

}  // namespace wag
