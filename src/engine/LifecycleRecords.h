#pragma once
// Records of the engine's lifecycle services: mini-games, save hooks, and the state the pause,
// the back key, the sound services and the advert time-out keep between game steps.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"
#include "platform/services/Mixer.h"
#include "platform/services/Services.h"
#include "platform/services/Timers.h"

namespace wag {


inline constexpr int STATE_IDLE = 101;
inline constexpr int STATE_RUNNING = 102;
inline constexpr int STATE_PAUSED = 103;

// What a mini-game clip's script offers the engine; a clip whose script is not one has none.
class MinigameScript : public ClipScript {
public:
    virtual void Pause() {}
    virtual void Restart() {}
    virtual void Process() {}
    virtual void Reset() {}
};

// A mini-game clip that keeps a text of its own with the saved game, in the section named after
// the mini-game with "_mg.txt" behind it, while it is not idle.
class SavingMinigameScript : public MinigameScript {
public:
    virtual std::string Save() = 0;
    virtual void Load(const std::string& text) = 0;
};

// Saved fields, in the order of the minigame's saved record.
#define WAG_MINIGAME_SAVED_FIELDS(X) X(int, State, STATE_IDLE)
#define WAG_MINIGAME_OTHER_FIELDS(X) \
    X(std::string, Name, "")         \
    X(ClipRef, Movie, {})            \
    X(int, Index, 0)

struct Minigame {
    WAG_DECLARE_FIELDS(Minigame, WAG_MINIGAME_SAVED_FIELDS, WAG_MINIGAME_OTHER_FIELDS)
};

// Extra text a room clip keeps with the saved game (its random codes).
struct SaveHook {
    std::string Name;
    std::function<std::string()> Save;
    std::function<void(const std::string&)> Load;
    int Index = 0;
};

// What the pause, the back key and the start of play need of the shell, the dialogue and the
// walking code. The least behaviour stands in until those install theirs.
struct LifecycleHooks {
    // The pause menu (root child mcExit): show it, attach or drop its button listeners, show or
    // hide its buttons. Least: Show makes it visible.
    std::function<void(Clip& menu)> ShowExitMenu = [](Clip& menu) { menu.visible = true; };
    std::function<void(Clip& menu)> AddExitListeners = [](Clip&) {};
    std::function<void(Clip& menu)> RemoveExitListeners = [](Clip&) {};
    std::function<void(Clip& menu, bool show)> ShowMenuButtons = [](Clip&, bool) {};
    // The menu's saving notice says that the save failed. Least: the notice is hidden.
    std::function<void(Clip& menu)> ShowSaveFailed = [](Clip& menu) {
        if (Clip* saving = menu.getChildByName("mcSaving")) saving->visible = false;
    };
    // Every talking head that plays a line pauses (true) or plays on (false).
    std::function<void(bool pause)> PauseVoices;
    // Test builds: the test panel follows the engine after a resume.
    std::function<void()> RefreshTestPanel;
    // A popup clip takes its look (background kind, rounded corners, single line, second popup).
    std::function<void(Clip& popup, const std::string& background, bool rounded, bool shadow, bool second)>
        SetPopupStyle = [](Clip&, const std::string&, bool, bool, bool) {};
    // Storage permission of test builds: already granted? (least: yes, as on the desktop); ask
    // for it, the answer coming to HandlePermission (false: cannot ask); make the folders.
    std::function<bool()> PermissionGranted = [] { return true; };
    std::function<bool()> AskPermission = [] { return false; };
    std::function<void()> InitStoragePaths = [] {};
    // The ads bridge hears that its request timed out (least: see LifecycleAds.cpp).
    std::function<void()> OnAdTimeout;
};

struct LifecycleState {
    LifecycleHooks Hooks;
    // Platform services the engine reaches (not owned; null when absent).
    Services Platform;

    // Pause: each timeline clip's frame at the pause request, by identity; clips to restart.
    struct Snapshot {
        std::weak_ptr<Clip> clip;
        int frame = 1;
    };
    std::unordered_map<const Clip*, Snapshot> FrameSnapshot;
    int nSnapshotClips = 0;
    std::vector<ClipRef> ClipsToReplay;
    std::vector<int> FramesToReplay;

    // Back key.
    double LastBackKeyTime = -1e18;
    std::vector<std::pair<ClipRef, ListenerId>> AppListeners;
    std::vector<std::pair<ClipRef, ListenerId>> MenuStepListeners;
    ListenerId BackDownListener = 0, BackUpListener = 0;
    // Failed saves from the pause menu in a row.
    int SaveFailures = 0;
    // The window is closing: leave after the exit save, whatever it answers.
    bool ExitAfterWindowClose = false;

    // Keyboard.
    std::vector<bool> KeyStates = std::vector<bool>(257, false);

    // Adverts.
    TimerPtr TimerAd;
    double AdStartDate = 0;
    bool MenuMusicStarted = false;
};

}  // namespace wag
