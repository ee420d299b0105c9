/*
 * Gathers the engine's changing data in one object, most of it declared through two macro lists
 * and the rest as ordinary members. One list holds the fields of the saved engine section, the
 * other those the section leaves out. Registries own scenes, items, tasks and friends, while
 * fields such as curScene, WalkTask and EventScenes only point at them. Engine functions fetch the
 * object through S() and change it in place: AddScene sets curScene, AddItem reads it, and
 * BuildItemIndex later derives the look-up table from Items.
 */
#pragma once
// Everything the engine keeps, in one object: registries, the current scene and the walking
// state, running flows and task slots, input blocks, game state and settings, the loader,
// counters, pause, popups, storage and separators. `Engine` holds one of these; a test starts
// from a fresh one with Engine::Reset().
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/Languages.h"
#include "dialogue/Tips.h"
#include "engine/EngineServices.h"
#include "engine/FieldTable.h"
#include "engine/LifecycleRecords.h"
#include "engine/Registry.h"
#include "platform/Clip.h"
#include "platform/services/Mixer.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/Comments.h"
#include "world/Groups.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag {

// The starting value of GameState, so a fresh engine is at the menu. GameState is a plain int: the
// compiler won't stop another number from being stored, so assign it through these three names.
inline constexpr int GAME_STATE_MENU = 100;
inline constexpr int GAME_STATE_PLAYING = 101;
// GameState and the pause fields PauseStep, FullPause and PauseFromButton are all in the unsaved
// list, so the saved engine section does not itself tell that a game was paused.
inline constexpr int GAME_STATE_PAUSED = 102;

using TextList = RefList<std::string>;
// Item ID to the lowest item number of that ID; unset until built after the room scripts ran.
using ItemIndexMap = std::unordered_map<std::string, int>;

// Saved fields, in the order of the lines of the saved engine section. A registry listed here
// stands for its counter, which is what the section carries.
#define WAG_ENGINE_SAVED_FIELDS(X)                                \
    X(RefList<MovieCharacter*>, WalkingMovieCharacters, {})   \
    X(std::optional<double>, GameFrameRate, std::nullopt)     \
    X(int, SecondsAutoSave, 300)                              \
    X(int, AutoSaveToleranciaSeconds, 60)                     \
    X(std::string, LastSceneGroupUsed, "")                    \
    X(bool, MouseStateCharacterMode, false)                   \
    X(bool, JustProcessMiniGames, false)                      \
    X(std::string, DisabledMenuItems, "")                     \
    X(std::string, NotDraggableItems, "")                     \
    X(bool, SceneDragBlocked, false)                          \
    X(std::string, EnabledSceneDragItems, "")                 \
    X(std::string, DisabledSceneDragItems, "")                \
    X(bool, InventoryDragBlocked, false)                      \
    X(std::string, EnabledInventoryDragItems, "")             \
    X(std::string, DisabledInventoryDragItems, "")            \
    X(bool, PlayingSceneMusic, false)                         \
    X(bool, CanProcessExitFrame, false)                       \
    X(bool, CanProcessExitFrame3, false)                      \
    X(bool, ProcessingExitFrame, false)                       \
    X(int, Puntaje, 0)                                        \
    X(int, NewVersion, 0)                                     \
    X(int, NewVersionSaved, 0)                                \
    X(int, NewVersion2, 0)                                    \
    X(int, pais, 0)                                           \
    X(bool, AnyItemAdded, false)                              \
    X(int, curSceneIndex, 0)                                  \
    X(std::string, PrevAmbSound, "")                          \
    X(bool, swDrag, false)                                    \
    X(bool, DialogsLocked, false)                             \
    X(int, VWalkCounter, 0)                                   \
    X(int, HWalkCounter, 0)                                   \
    X(bool, SobreItem, false)                                 \
    X(std::optional<double>, DeltaX, std::nullopt)            \
    X(std::optional<double>, DeltaY, std::nullopt)            \
    X(int, i, 0)                                              \
    X(int, j, 0)                                              \
    X(bool, swWalking, false)                                 \
    X(int, curWalking, -1)                                    \
    X(int, StartRow, 0)                                       \
    X(int, StartCol, 0)                                       \
    X(int, EndRow, 0)                                         \
    X(int, EndCol, 0)                                         \
    X(std::string, curWalkMode, "")                           \
    X(double, MouseX, 0)                                      \
    X(double, MouseY, 0)                                      \
    X(int, nDynamicVars, 0)                                   \
    X(bool, TimerRunning, false)                              \
    X(double, ReleaseXMouse, 0)                               \
    X(double, ReleaseYMouse, 0)                               \
    X(bool, VisibilityDisabled, false)                        \
    X(int, curFramesDelay, 0)                                 \
    X(int, TotalFramesDelay, 0)                               \
    X(int, nFreeFlows, 0)                                     \
    X(int, LastCheckEventDelayFrame, 0)                       \
    X(int, curDelay, 0)                                       \
    X(int, curDelayTexto, 0)                                  \
    X(int, curDelayFreeFlow, 0)                               \
    X(int, curDelayTextoFreeFlow, 0)                          \
    X(bool, ProcessScoreTimer, true)                          \
    X(std::string, LastPopUpSource, "")                       \
    X(std::string, LastPopUpSourceFreeFlow, "")               \
    X(bool, MouseBlocked, false)                              \
    X(bool, MouseDisabled, false)                             \
    X(bool, WalkBlocked, false)                               \
    X(bool, MenuSceneBlocked, false)                          \
    X(std::string, EnabledMenuItems, "")                      \
    X(bool, InventoryBlocked, false)                          \
    X(std::string, DraggableItems, "")                        \
    X(int, nActions, 0)                                       \
    X(Registry<Friend>, Friends, {})                          \
    X(Registry<Task>, Tasks, {})                              \
    X(Registry<MovieCharacter>, MovieCharacters, {})          \
    X(bool, CheckProximity, true)                             \
    X(bool, MultiCharacterMode, false)                        \
    X(bool, CharacterAlwaysForward, false)                    \
    X(bool, CharacterAlwaysBackward, false)                   \
    X(bool, CheckVisibilityEnterFrame, false)                 \
    X(bool, GameOver, false)                                  \
    X(Scene*, curScene, nullptr)                              \
    X(Scene*, NewScene, nullptr)                              \
    X(Scene*, PrevScene, nullptr)                             \
    X(Task*, SoundTask, nullptr)                              \
    X(Task*, DelayTask, nullptr)                              \
    X(Friend*, curFlowFriend, nullptr)                        \
    X(Friend*, FriendToLunch, nullptr)                        \
    X(Task*, WalkTask, nullptr)                               \
    X(Task*, DialogTask, nullptr)                             \
    X(Task*, ScreenTask, nullptr)                             \
    X(Task*, MenuSceneTask, nullptr)                          \
    X(Task*, MenuInvTask, nullptr)                            \
    X(Task*, SceneChangeTask, nullptr)                        \
    X(Task*, PanelTask, nullptr)                              \
    X(Task*, PanelTaskFreeFlow, nullptr)                      \
    X(Friend*, NoFriendHandle, nullptr)                       \
    X(Scene*, ActivatedScene, nullptr)                        \
    X(Task*, TimerTask, nullptr)                              \
    X(ClipRef, curMovieScreen, {})                            \
    X(ClipRef, LastMovieScreen, {})                           \
    X(ClipRef, CurWalkingMovie, {})                           \
    X(TextList, DynamicVars, {})                              \
    X(TextList, DynamicVarsValue, {})                         \
    X(RefList<Friend*>, FreeFlows, {})                        \
    X(std::vector<std::string>, Actions, {})                  \
    X(int, nVoices, 0)                                        \
    X(int, nSortRules, 0)                                     \
    X(int, nDialogs, 0)                                       \
    X(int, nGestures, 0)                                      \
    X(bool, SkipIntroVisible, false)                          \
    X(bool, mcPopUp_visible, false)                           \
    X(Value, mcPopUp_x, {})                                   \
    X(Value, mcPopUp_y, {})                                   \
    X(Value, mcPopUp_height, {})                              \
    X(Value, mcPopUp_width, {})                               \
    X(Value, mcPopUp_fondo, {})                               \
    X(Value, mcPopUp_rounded, {})                             \
    X(Value, mcPopUp_texto, {})                               \
    X(Value, mcPopUp_font_size, {})                           \
    X(Value, mcPopUp_shadow, {})                              \
    X(bool, mcPopUp2_visible, false)                          \
    X(Value, mcPopUp2_x, {})                                  \
    X(Value, mcPopUp2_y, {})                                  \
    X(Value, mcPopUp2_height, {})                             \
    X(Value, mcPopUp2_width, {})                              \
    X(Value, mcPopUp2_rounded, {})                            \
    X(Value, mcPopUp2_fondo, {})                              \
    X(Value, mcPopUp2_texto, {})                              \
    X(Value, mcPopUp2_font_size, {})                          \
    X(Value, mcPopUp2_shadow, {})                             \
    X(bool, mcTimerVisible, false)                            \
    X(bool, mcTimerVisible2, false)                           \
    X(std::string, mcTimerText, "")                           \
    X(std::string, mcTimerText2, "")                          \
    X(bool, btnAlcanzarVisible, false)                        \
    X(bool, btnPausarVisible, false)                          \
    X(bool, btnContinuarVisible, false)                       \
    X(std::string, TextoIngresoCodigo, "")                    \
    X(std::string, CodigoIngresado, "")                       \
    X(MovieCharacter*, LastActiveMovieChar, nullptr)          \
    X(int, nWalkingMovieCharacters, 0)

// Each entry is type, name and starting value. The preprocessor splits arguments at commas outside
// parentheses, and angle brackets and braces don't protect them; that is why the item index uses
// the alias ItemIndexMap instead of spelling out a map with two type arguments. Comments in here
// must be in block form, since a line comment ending in a backslash would swallow the next line
// too. Scenes and Items stand in this list, so the engine section doesn't carry their counters. A
// field that must be in that section belongs in the list above, where its position sets its line.
#define WAG_ENGINE_OTHER_FIELDS(X)                                \
    /* registries and shared lists */                             \
    X(Registry<Scene>, Scenes, {})                                \
    X(Registry<Item>, Items, {})                                  \
    X(Registry<SortRule>, SortRules, {})                          \
    X(int, nMinigames, 0)                                         \
    X(int, nSceneGroups, 0)                                       \
    X(int, nItemGroups, 0)                                        \
    X(int, nSaveHooks, 0)                                         \
    X(RefList<LanguageInfo>, Languages, {})                       \
    X(std::string, LanguageLetter, "")                            \
    X(RefList<Scene*>, EventScenes, {})                           \
    X(RefList<Task*>, SoundFriends, {})                           \
    X(RefList<MovieCharacter*>, DisguisedCharacters, {})          \
    X(RefList<Item*>, DisguisedItems, {})                         \
    X(std::optional<ItemIndexMap>, ItemIndex, std::nullopt)       \
    X(Task*, NullTask, nullptr)                                   \
    X(Friend*, PendingFriend, nullptr)                            \
    /* current scene, characters and walking */                   \
    X(std::string, StartSceneName, "")                            \
    X(std::string, StartCharacterMovie, "")                       \
    X(int, HiddenSceneY, -3000)                                   \
    X(bool, CheckArrowWalk, true)                                 \
    /* flows, delays and task slots */                            \
    X(Task*, ExclusiveTask, nullptr)                              \
    X(TextList, BlockedNames, {})                                 \
    X(int, nBlockedNames, 0)                                      \
    X(int, FRAMES_PER_SECOND, 15)                                 \
    X(bool, LoadError, false)                                     \
    X(bool, StateMode, false)                                     \
    X(bool, CounterStateMode, false)                              \
    /* input */                                                   \
    X(Item*, ClickedItem, nullptr)                                \
    /* game state, settings, language and sound */                \
    X(int, GameState, GAME_STATE_MENU)                            \
    X(bool, Started, false)                                       \
    X(bool, ContinueGame, false)                                  \
    X(bool, NewGame, false)                                       \
    X(bool, LoadingGame, false)                                   \
    X(bool, TouchMode, false)                                     \
    X(int, LanguageIndex, 0)                                      \
    X(bool, MusicOn, true)                                        \
    X(bool, SoundOn, true)                                        \
    X(bool, MenuMusicOn, false)                                   \
    X(int, TextSpeed, 1)                                          \
    X(bool, AutoSave, true)                                       \
    X(bool, FadeScenes, true)                                     \
    X(SoundChannelPtr, SceneMusicChannel, nullptr)                \
    X(SoundChannelPtr, MenuMusicChannel, nullptr)                 \
    X(std::optional<double>, PrevVolume, std::nullopt)            \
    X(bool, AudioDetected, false)                                 \
    X(SoundChannelPtr, DetectAudioChannel, nullptr)               \
    /* loader and walk-grid building */                           \
    X(int, LoadStep, 1)                                           \
    X(int, LOAD_STEPS, 13)                                        \
    X(int, LoadPage, 0)                                           \
    X(int, nScenePages, 0)                                        \
    X(int, SCENES_PER_PAGE, 5)                                    \
    X(int, LoadBatch, 0)                                          \
    X(int, nItemBatches, 0)                                       \
    X(int, ITEMS_PER_BATCH, 80)                                   \
    X(ClipRef, LoadBarClip, {})                                   \
    X(double, LoadBarWidth, 0)                                    \
    X(double, LoadBarStep, 0)                                     \
    X(ClipRef, StartButtonClip, {})                               \
    X(bool, FirstFrame, true)                                     \
    X(int, MapScene, 1)                                           \
    X(int, nMappedItems, 0)                                       \
    X(bool, UseTerrainMaps, true)                                 \
    X(bool, NoTerrain, false)                                     \
    X(int, ROWS_PER_STEP, 5)                                      \
    X(int, TerrainSaveState, 0)                                   \
    X(int, TerrainSaveScene, 1)                                   \
    X(int, ItemBaseSaveState, 0)                                  \
    X(int, ItemBaseSaveScene, 1)                                  \
    X(bool, FastTestingUsed, false)                               \
    /* counters and automatic save */                             \
    X(double, SecondsSinceSave, 0)                                \
    X(bool, AutoSaveDue, false)                                   \
    X(bool, AutoSaveSetupRunning, false)                          \
    X(bool, SaveSupported, true)                                  \
    X(bool, LocalStorageEnabled, false)                           \
    /* pause, back key and exit menu */                           \
    X(int, PauseStep, 0)                                          \
    X(bool, FullPause, false)                                     \
    X(bool, PauseFromButton, false)                               \
    X(bool, BackPressed, false)                                   \
    X(int, BackStep, 0)                                           \
    X(bool, BackKeyHeld, false)                                   \
    X(bool, OpeningExitMenu, false)                               \
    X(bool, ClosingExitMenu, false)                               \
    X(bool, SavingFromExitMenu, false)                            \
    X(int, SaveWaitFrames, 0)                                     \
    X(bool, ExitMenuBusy, false)                                  \
    X(bool, QuitAfterSave, false)                                 \
    X(bool, AppDeactivate, false)                                 \
    /* popups, dialogue and screens */                            \
    X(ClipRef, DialogWindow, {})                                  \
    X(bool, DialogCreated, false)                                 \
    X(std::optional<double>, PopUpTextWidth, std::nullopt)        \
    X(std::optional<double>, PopUp2TextWidth, std::nullopt)       \
    X(int, nMaskedClips, 0)                                       \
    X(std::vector<ClipRef>, MaskedClips, {})                      \
    X(std::vector<ClipRef>, MaskClips, {})                        \
    X(std::vector<std::string>, Answers, {})                      \
    X(int, nAnswers, 0)                                           \
    X(std::string, EndLabel, "")                                  \
    X(std::string, EndScene, "")                                  \
    /* advertising, sharing, test and debug flags */              \
    X(int, AdTimerSeconds, 15)                                    \
    X(bool, AdTimedOut, false)                                    \
    X(bool, ShowingAd, false)                                     \
    X(Task*, RequestAdTask, nullptr)                              \
    X(Task*, ShowAdTask, nullptr)                                 \
    X(bool, ShareEnabled, false)                                  \
    X(Task*, ShareTask, nullptr)                                  \
    X(bool, AbortFlowRequested, false)                            \
    X(bool, FastPanel, false)                                     \
    X(bool, ShowVisibility, false)                                \
    X(bool, ShowVisibility2, false)                               \
    X(bool, MapShown, false)                                      \
    /* storage, save files and separators */                      \
    X(std::string, DEFAULT_PLAYER, "Player1")                     \
    X(bool, UseSlotFile, true)                                    \
    X(bool, EncodeFiles, true)                                    \
    X(bool, FirstLogWrite, true)                                  \
    X(std::string, SavedGameVersion, "")                          \
    X(std::string, CRLF, "\r\n")                                  \
    X(std::string, LINE_SEP, "\r\n")                              \
    X(std::string, LineBreak, "\r")                               \
    X(std::string, SECTION_SEP, "_$#|_")                          \
    X(std::string, SECTION_NAME_SEP, "_$|#_")                     \
    X(std::string, FIELD_SEP, "%")                                \
    X(std::string, ARRAY_TYPE_SEP, "&")                           \
    X(std::string, ARRAY_SEP, "#")                                \
    X(std::string, RECORD_ID_SEP, "%&%")                          \
    X(std::string, RECORD_SEP, "#@&")                             \
    X(std::string, CLIP_KEY_SEP, "\u00b0")                        \
    /* scratch */                                                 \
    X(std::vector<std::string>, CharStack, {})                    \
    /* the root's sound volume as last set */                     \
    X(double, RootVolume, 1)                                      \
    /* the master volume the player chose (the mute button), as   \
       "settings.txt" keeps it; play starts with it */            \
    X(double, SettingsVolume, 1)

struct EngineState {
    // Has to be spelled out: declaring the copy constructor below, even as deleted, suppresses the
    // implicit default constructor.
    EngineState() = default;
    // A copy would be wrong even if it compiled: pointers such as curScene would still lead to the
    // objects owned by the first state's registries. Declaring the copy operations also leaves the
    // struct without implicit moves, so it can be neither copied nor moved and should be passed by
    // reference.
    EngineState(const EngineState&) = delete;
    // This also rules out resetting by assigning a new EngineState over an old one. A fresh state
    // has to be a newly constructed object, so references taken from S() before a reset must not
    // be used after it.
    EngineState& operator=(const EngineState&) = delete;

    // Turns both lists into members with their starting values. Optional fields such as
    // GameFrameRate, DeltaX and PopUpTextWidth start unset, which is different from 0, so test
    // them before use. Some defaults last only until InitEngine: GameFrameRate takes the initial
    // rate from Main, and curDelayTexto goes from 0 to curDelay + 1, which is 1. Others are
    // working settings used as they stand, such as SCENES_PER_PAGE, which SetupScenePage
    // multiplies by the page number. Changing the order, type or number of saved entries changes
    // the layout of the saved section, and sections already written keep the old one.
    WAG_DECLARE_FIELDS(EngineState, WAG_ENGINE_SAVED_FIELDS, WAG_ENGINE_OTHER_FIELDS)

    // The registries' counters under the names the rest of the engine uses.
    int nScenes() const { return Scenes.count(); }
    // Takes in items of all scenes as well as those registered while no scene was current. For a
    // single scene, go through that scene's own Items list.
    int nItems() const { return Items.count(); }
    // Friends is in the saved list, so this is the number the engine section carries for it, not
    // the friends themselves.
    int nFriends() const { return Friends.count(); }
    // Includes the null task, which InitEngine adds to the same registry, so after the engine
    // start the count is at least 1 even if no script has made a task.
    int nTasks() const { return Tasks.count(); }
    // Counts characters, not clips: several clips of one character share a single record.
    int nMovieCharacters() const { return MovieCharacters.count(); }
    // A count of 0 is what makes InitEngine register the built-in languages.
    int nLanguages() const { return Languages.count(); }
    // Stays 0 until CollectEventScenes has run, and then counts only scenes with at least one
    // event task. A scene that gains its first event task later is not added by itself.
    int nEventScenes() const { return EventScenes.count(); }
    // Counts tasks, whatever the name suggests: SoundFriends is a list of Task pointers.
    int nSoundFriends() const { return SoundFriends.count(); }
    int nDisguisedCharacters() const { return DisguisedCharacters.count(); }
    // Counts the pointers in DisguisedItems, a list kept apart from DisguisedCharacters, so the
    // two counts need not agree.
    int nDisguisedItems() const { return DisguisedItems.count(); }

    // Listeners the engine attached, so that stopping can take them off again.
    struct Attached {
        // The clip the listener was added to. It is kept here so that removal goes to the same
        // clip, with no second look-up by name that could find nothing or another child.
        ClipRef clip;
        // The number addEventListener returned. The handlers are lambdas, which can't be compared
        // with one another, so this number is what identifies the listener when it is taken off.
        ListenerId id = 0;
    };
    // Filled by InitEngine, enter frame first, and left empty when the root has no mcMain. Taking
    // both listeners off ends the calls to OnEnterFrame and OnExitFrame without changing the rest
    // of the state.
    std::vector<Attached> FrameHandlers;  // enter and exit frame of mcMain
    // AddMouseListeners puts in up to six entries: the clicks of btnShowMap, btnShowActions and
    // btnShowVis where those clips exist, then press, release and move on the root. With
    // ContinueGame set the press is left out, which makes five at most. Take the listeners off and
    // clear the list before adding them again, or the same handlers are listed twice.
    std::vector<Attached> MouseHandlers;  // the root's pointer handlers
    // The test-build buttons' clicks: kept apart from the pointer handlers that a pause drops, so
    // that the test pause can be ended by its own button.
    std::vector<Attached> TestButtonHandlers;
    // Held by value, so a new state brings a new table with the defaults, and a subsystem has to
    // install its services again after a reset. It is declared after the listed fields and is
    // therefore destroyed before them: destructors of scenes, items or tasks must not call a
    // service.
    EngineServices Services;
    // Units of loading progress shown on the bar so far.
    int LoadUnits = 0;
    // The amount LoadUnits counts towards. It is 0 until set, so a share must not be worked out by
    // dividing by it before then.
    int LoadUnitsTotal = 0;

    // Groups, comment pools, mini-games and save hooks (their counters are the n... fields).
    Registry<SceneGroup> SceneGroups;
    // Unlike nItems(), nItemGroups is a separate int in the field list and doesn't follow this
    // registry by itself. Code that adds a group has to keep the two in step; the same goes for
    // SceneGroups and nSceneGroups.
    Registry<ItemGroup> ItemGroups;
    // Owns the groups through pointers, so a group keeps its address when the vector grows and a
    // plain pointer to it stays good until its entry is removed.
    std::vector<std::unique_ptr<CommentGroup>> CommentGroups;
    RepeatTracker Repeats;
    // A message with three empty texts that lives as long as the state, so a reference to it stays
    // valid until a reset. It isn't const: writing to it would change the blank for everyone who
    // refers to it.
    Message BlankMessage{"", "", ""};
    // The hint manager, made by the first AddTip.
    std::unique_ptr<Tips> TipsManager;
    // Owns the mini-games. Their counter nMinigames is an int in the unsaved list, to be kept in
    // step by whoever adds one.
    Registry<Minigame> Minigames;
    // Paired in the same way with nSaveHooks. Hooks belong to this object, so a fresh state has
    // none until they are registered again.
    Registry<SaveHook> SaveHooks;
    // Pause, back key, sound and advert state between game steps.
    LifecycleState Life;
};

}  // namespace wag
