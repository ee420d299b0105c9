#pragma once
// The document class of the root clip: the settings and switches the engine reads, the debug
// log, clip paths, and the forwarders that the room scripts and the root's tables call.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dialogue/Conversation.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Event.h"
#include "platform/Value.h"
#include "platform/services/Mixer.h"
#include "shell/PathEval.h"

namespace wag {

class AdsBridge;
class Stage;

struct MainState {
    ClipRef Root;
    double InitialFrameRate = 24;
    bool IsApp = true;
    bool TestVersion = false;
    bool UseVisibleBounds = false;
    // Adverts are on from the start; the ads bridge and the pre-roll clear it when no service
    // can show one.
    bool ShowAds = true;
    std::string MenuMusic;  // the menu music's sound name
    bool LogEnabled = false;
    bool SaveLog = false;
    // The command line's language while it stands for this run only: the settings keep the
    // player's own ("" when none was given or the player has chosen one since).
    std::string RunLanguage;
    // The device's language as a language name ("English" for any language not offered).
    std::string DeviceLanguage = "English";
    // Operations of the root clip by name (a room without a script class runs the root's
    // operation of the class name instead).
    std::map<std::string, std::function<void()>> RootOperations;
    // Opens an address in a browser window; failures are ignored. Null: nothing opens.
    std::function<void(const std::string& url, const std::string& window)> OpenUrl;
    // The flow the hint button starts (none in this game).
    Friend* TipFlow = nullptr;
    // Adverts: the one bridge (application builds), the ads library it was made for, and the
    // preloader's hand-off (the whole application loaded; play on once the pre-roll is over).
    std::unique_ptr<AdsBridge> AdsManager;
    std::string AdsLibrary;
    bool GameLoaded = false;
    bool ResumeWhenLoaded = false;
    // The root's loading information as the preloader reads it: bytes loaded and in all (0: a
    // size not known yet). The whole document is read before the first frame.
    double BytesLoaded = 1, BytesTotal = 1;
    // The end frame's looping win sound.
    SoundChannelPtr SoundChannel;
};

class Main {
public:
    static MainState& S();
    static void Reset();

    static Clip* Root() { return S().Root.get(); }
    // A setting held on the root clip (undefined when the root or the setting is missing).
    static Value RootSetting(const std::string& name);

    // The caller's file and line fill in at each call site (both compilers take these builtins).
    static void Log(const Value& text, bool withDate = false, bool skipRepeat = false,
                    const char* callerFile = __builtin_FILE(), int callerLine = __builtin_LINE());
    static Thing eval(Clip* base, const Value& path) { return PathEval::eval(base, path); }
    // The third argument of the scripts' form is not used.
    static Thing eval(Clip* base, const Value& path, const Value&) { return PathEval::eval(base, path); }
    static void getURL(const std::string& url, const std::string& window = "_blank");
    static bool isLocal() { return false; }
    // Shows the frame labelled with the current language, else "English" (three log lines).
    static void GotoLanguageFrame(Clip& clip, const std::string& source = "");

    // Adverts. InitAdsManager makes the bridge in an application build (ShowAds off otherwise);
    // the IMA_ operations are what the root and the engine ask of it and what it answers.
    static void InitAdsManager();
    static void IMA_Initialize();
    static void IMA_RequestPreloaderAd();
    // The end of a full-screen advert: the start-up hand-off on the preloader frame, else the
    // engine's resume.
    static void IMA_ResumeGame();
    static void IMA_HandleAdsError();
    static void ShowAdBackGround_IMA_SDK();
    static void HideAdBackGround_IMA_SDK();
    // The root's timeline stands on its frame 1 and the engine has not started: the pre-roll's time.
    static bool OnPreloaderFrame();

    // Forwarders of the engine for the room scripts and the root's tables.
    static Item* AddItem(const ClipOrName& clip, const std::string& id, const std::string& letter,
                         const std::optional<std::string>& info = std::nullopt) {
        return Engine::AddItem(clip, id, letter, info);
    }
    static Scene* AddScene(const std::string& id, Clip* clip, const std::string& sound) {
        return Engine::AddScene(id, clip, sound);
    }
    static Scene* FindScene(const std::string& id) { return Engine::FindScene(id); }
    static Scene*& curScene() { return Engine::S().curScene; }
    static MovieCharacter* FindMovieCharacter(const std::string& movieName);
    static SceneGroup* AddSceneGroup(const std::string& group, const std::string& scene, const std::string& movieName) {
        return Groups::AddSceneGroup(group, scene, movieName);
    }
    static CommentGroup* GetCommentGroup(const std::string& name) { return CommentPools::GetCommentGroup(name); }
    // Appends a hint; the engine makes its hint manager on the first.
    static void AddTip(const std::string& id, const std::string& spanish, const std::string& other,
                       const std::string& flag, const std::string& flag2 = "") {
        Engine::AddTip(id, spanish, other, flag, flag2);
    }
    // The engine's start scene (read and write).
    static std::string& StartSceneName() { return Engine::S().StartSceneName; }
    // The engine's dialogue manager, through which room scripts reach conversations.
    static DialogManager& Dialog();
    static void InitNativeApp();
    // Makes txtVersion deaf to the pointer, then the engine shows the version.
    static void ShowVersion();

    // The one-character text of a character code (UTF-8); empty for a code that is no character.
    static std::string chr(int code);
    // The stage the root is shown on; null before it is.
    static Stage* GameStage();

    // Two-letter code of a language name ("en" for a name outside the table).
    static std::string LanguageCode(const std::string& language);
    // The address of the game's page in that language on the maker's site.
    static std::string GamePageUrl(const std::string& language, bool secure = false);
    // Tells the embedding page the time was saved, when the page offers its scripts.
    static void SaveTime();
    // The end frame's exit button: the application exits at once.
    static void mcExit_Click(Event&);
};

}  // namespace wag
