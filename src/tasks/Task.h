/*
 * Holds the parameters, links and progress of one scripted step and declares the operations that
 * run it. The constructor spreads the script's argument over the fields, the script adjusts them,
 * and the name links are resolved once the flow's tasks exist. From then on Perform starts the
 * task, Process advances it frame by frame and Finish ends it, with State recording how far it has
 * come. Tasks point at one another by address, so a task has to stay where it was created. The
 * field tables declare the members and also fix what a saved game carries and in which order.
 */
#pragma once
// A task: one step of a scripted flow. Every parameter of every kind and every run-time field
// lives in this one record, declared once in the tables below, so that a room script can set
// any of them right after creating the task and the saved game carries the saved ones.
//
// A text that most tasks are given (identity, kind, the argument's copies, the item) is a plain
// string held in the record; the many texts that few tasks set are FieldTexts, a pointer wide
// while empty.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "engine/FieldText.h"
#include "platform/Clip.h"
#include "platform/Value.h"
#include "platform/services/Mixer.h"
#include "tasks/TaskRecords.h"

namespace wag {

// The ending the finish-game task sends the root timeline to: its frame label and the timeline
// scene that holds it. One spelling for the task, the engine and the document.
inline constexpr const char* END_LABEL = "Ganaste";
// This is an array, not a pointer like END_LABEL, because the default of EndScene passes it as a
// template argument to FieldText::Fixed. The other defaults pass string literals there, and an
// array likewise carries its length in its type; a pointer to a literal would not be accepted as
// such an argument.
inline constexpr char END_SCENE[] = "Scene2";

// Friend.h includes this header, so including it back from here would make a circle. The fields
// hold plain pointers to these classes, for which a declaration is enough; code that looks inside
// them has to include their headers, as Task.cpp does.
class Friend;
class Item;
class Scene;
// Declared with struct to match its definition. C++ lets the two keywords be mixed, but the
// Microsoft ABI makes the keyword part of the mangled name, so a mismatch can end in a link error.
struct MovieCharacter;
// Declared ahead of its body because TaskList and TaskCallback below name it, and the field tables
// of the class use both.
class Task;

using TaskList = std::vector<Task*>;
using NameList = std::vector<std::string>;
using TaskOptionList = std::vector<std::unique_ptr<TaskOption>>;
using BranchList = std::vector<std::unique_ptr<Branch>>;
// Script callbacks a room script may hang on a task (walk-target veto, timer end).
using TaskCallback = std::function<Value(Task&)>;

// Life states of a task.
enum TaskState : int {
    // The default of State, so a newly built task is waiting. State is a saved int, which makes
    // these numbers part of the saved-game format: renumbering them would give the states in
    // existing saved games another meaning.
    TASK_WAITING = 0,
    TASK_STARTED = 1,
    TASK_TERRAIN_REFRESH = 2,
    TASK_FINISHED = 3,
    TASK_END_WAIT = 4,
    // The numbers jump from 4 to 10 and then to 20, so code cannot step through the states by
    // adding one or use the largest value as a count.
    TASK_PER_FRAME = 10,
    TASK_END_PENDING = 20,
};

// Saved fields, in the order of the task's saved section.
#define WAG_TASK_SAVED_FIELDS(X)                                  \
    X(std::optional<bool>, ReleaseNearBases, std::nullopt)        \
    X(std::optional<bool>, FreeTargetPointIfBlocked, std::nullopt) \
    X(bool, HasEnableAction, false)                               \
    X(bool, HasDisableAction, false)                              \
    X(ClipRef, mcTarget, {})                                      \
    X(int, State, TASK_WAITING)                                   \
    X(Value, val, {})                                             \
    X(std::optional<double>, DeltaAlpha, std::nullopt)            \
    X(int, curWaitFramesAtEnd, 0)                                 \
    X(ClipRef, mcMenuInv, {})                                     \
    X(ClipRef, mcMenuScene, {})                                   \
    X(ClipRef, CurrentMovie, {})                                  \
    X(bool, Waiting, false)                                       \
    X(int, CheckCode, 0)                                          \
    X(ClipRef, AniMovieTarget, {})                                \
    X(FieldText, FriendToLunch, {})                               \
    X(bool, PlayingSound, false)                                  \
    X(FieldText, PlayingSoundID, {})                              \
    X(double, PlayingSoundPosition, 0)                            \
    X(std::string, ItemName, {})                                  \
    X(::wag::Item*, Item, nullptr)                                \
    X(::wag::Item*, AsyncItem, nullptr)                           \
    X(FieldText, Position, {})                                    \
    X(std::string, SceneName, {})                                 \
    X(FieldText, SceneNameVar, {})                                \
    X(::wag::Scene*, Scene, nullptr)                              \
    X(int, TextoOrvaneFilesCurDelay, 0)                           \
    X(bool, pRefreshTerrain, false)                               \
    X(int, RefreshTerrainState, 1)                                \
    X(bool, WaitTerrainUntilFinish, false)                        \
    X(ClipRef, MovingClip, {})                                    \
    X(double, DistanceX, 0)                                       \
    X(double, DistanceY, 0)                                       \
    X(std::optional<double>, TargetX, std::nullopt)               \
    X(std::optional<double>, TargetY, std::nullopt)               \
    X(double, DeltaX, 0)                                          \
    X(double, DeltaY, 0)                                          \
    X(double, CurrentX, 0)                                        \
    X(double, CurrentY, 0)                                        \
    X(ClipRef, TargetMovie, {})                                   \
    X(FieldText, Expresion, {})                                   \
    X(int, CurScreenDelay, 0)                                     \
    X(int, curCharOrvaneFiles, -1)                                \
    X(int, CharOrvaneFileDelay, 0)                                \
    X(int, CharOrvaneFileCurDelay, 0)                             \
    X(FieldText, TimerState, FieldText::Fixed<"S">())             \
    X(int, TimerCounter, 0)                                       \
    X(int, TimerFrameCounter, 0)                                  \
    X(::wag::Item*, ItemCharacter, nullptr)                       \
    X(FieldText, CharacterName, {})                               \
    X(FieldText, CharacterMovieName, {})                          \
    X(FieldText, TargetCharacterMovieName, {})                    \
    X(::wag::MovieCharacter*, TargetMovieCharacter, nullptr)      \
    X(ClipRef, TargetCharMovie, {})                               \
    X(int, StartFrame, 0)                                         \
    X(double, DeltaXScale, 0)                                     \
    X(double, DeltaYScale, 0)                                     \
    X(double, TargetXScale, 0)                                    \
    X(double, TargetYScale, 0)                                    \
    X(std::optional<double>, TargetWidth, std::nullopt)           \
    X(std::optional<double>, TargetHeight, std::nullopt)          \
    X(std::optional<double>, DeltaWidth, std::nullopt)            \
    X(std::optional<double>, DeltaHeight, std::nullopt)           \
    X(int, CurWaitForActionFrames, 0)                             \
    X(std::optional<int>, CurZoomFrame, std::nullopt)             \
    X(std::optional<int>, ZoomFrames, std::nullopt)               \
    X(FieldText, PositionType, {})

// Identity, links, texts and branches (not saved: the room scripts rebuild them).
#define WAG_TASK_CORE_FIELDS(X)                                   \
    X(int, Index, 0)                                              \
    X(std::string, ID, {})                                        \
    X(std::string, Type, {})                                      \
    X(std::string, SubType, {})                                   \
    X(::wag::Friend*, TaskFriend, nullptr)                        \
    X(FieldText, LaunchMode, FieldText::Fixed<"NORMAL">())        \
    X(bool, IsStartTask, false)                                   \
    X(int, nParents, 0)                                           \
    X(NameList, ParentNames, {})                                  \
    X(TaskList, Parents, {})                                      \
    X(int, nFinishParents, 0)                                     \
    X(NameList, FinishParentNames, {})                            \
    X(TaskList, FinishParents, {})                                \
    X(FieldText, ResetTaskOnStart, {})                            \
    X(FieldText, ResetTaskOnFinish, {})                           \
    X(int, nMessages, 0)                                          \
    X(NameList, Messages, {""})                                   \
    X(FieldText, PanelText, {})                                   \
    X(FieldText, TextoOrvaneFiles, {})                            \
    X(int, nMenuOptions, 0)                                       \
    X(TaskOptionList, MenuOptions, {})                            \
    X(int, nConditions, 0)                                        \
    X(BranchList, Conditions, {})                                 \
    X(bool, swCanStop, false)                                     \
    X(int, CanStopState, 1)                                       \
    X(std::optional<bool>, swAdjustPanelPosition, std::nullopt)

// Parameters of the kinds and their other run-time fields.
#define WAG_TASK_PARAM_FIELDS(X)                                  \
    /* end, waiting and delay */                                  \
    X(int, EndDelay, 0)                                           \
    X(int, WaitFramesAtEnd, 0)                                    \
    X(FieldText, CompletionMode, FieldText::Fixed<"NO_WAIT">())   \
    X(std::optional<int>, DelayFrames, std::nullopt)              \
    X(bool, DelayRunsFree, false)                                 \
    X(int, WaitForActionFrames, 0)                                \
    /* pointer and input */                                       \
    X(bool, UnblockMouseOnStart, false)                           \
    X(bool, BlockMouseOnStart, false)                             \
    X(bool, UnblockMouseOnFinish, false)                          \
    X(bool, BlockMouseOnFinish, false)                            \
    X(Value, MouseOnStartOverride, {})                            \
    X(Value, MouseOnFinishOverride, {})                           \
    X(bool, UnblockAllOnStart, false)                             \
    X(FieldText, InputAction, {})                                 \
    X(bool, WalkBlocked, false)                                   \
    X(bool, MenuSceneBlocked, false)                              \
    X(bool, InventoryBlocked, false)                              \
    X(FieldText, EnabledMenuItems, {})                            \
    X(FieldText, DisabledMenuItems, {})                           \
    X(FieldText, DraggableItems, {})                              \
    X(FieldText, EnabledInventoryItems, {})                       \
    X(FieldText, DisabledInventoryItems, {})                      \
    X(bool, SceneDragBlocked, false)                              \
    X(FieldText, EnabledSceneDragItems, {})                       \
    X(FieldText, DisabledSceneDragItems, {})                      \
    X(bool, InventoryDragBlocked, false)                          \
    X(FieldText, EnabledInventoryDragItems, {})                   \
    X(FieldText, DisabledInventoryDragItems, {})                  \
    /* what the task acts on */                                   \
    X(FieldText, ItemName2, {})                                   \
    X(bool, AllCopies, true)                                      \
    X(FieldText, MovieName, {})                                   \
    X(FieldText, TargetMovieName, {})                             \
    X(FieldText, Label, {})                                       \
    X(FieldText, ScaleSign, {})                                   \
    X(bool, CheckVisibility, true)                                \
    X(std::optional<bool>, ProcessProximity, std::nullopt)        \
    X(bool, UseTargetPoint, true)                                 \
    X(bool, UpdateShadow, false)                                  \
    X(bool, KeepX, false)                                         \
    X(bool, KeepY, false)                                         \
    X(bool, FixedX, false)                                        \
    X(bool, FixedY, false)                                        \
    X(bool, swKeepX, false)                                       \
    X(bool, swKeepY, false)                                       \
    /* movement, fades, resizes and zoom */                       \
    X(FieldText, MoveMode, FieldText::Fixed<"DIRECT">())          \
    X(std::optional<int>, Duration, std::nullopt)                 \
    X(double, OffsetX, 0)                                         \
    X(double, OffsetY, 0)                                         \
    X(FieldText, AlphaMode, FieldText::Fixed<"DIRECT">())         \
    X(double, AlphaFrom, 0)                                       \
    X(double, AlphaTo, 100)                                       \
    X(double, TargetResizeWidth, 10)                              \
    X(double, TargetResizeHeight, 10)                             \
    X(std::optional<double>, ResizeScaleX, std::nullopt)          \
    X(std::optional<double>, ResizeScaleY, std::nullopt)          \
    /* ITEM, MOVIE and FUNCTION */                                \
    X(FieldText, ItemAction, {})                                  \
    X(FieldText, ItemFrameLabel, {})                              \
    X(FieldText, FramePlayMode, FieldText::Fixed<"STOP">())       \
    X(Value, VisibleValue, {})                                    \
    X(bool, MoveCharacterToScene, true)                           \
    X(bool, CharacterVisibleArg, true)                            \
    X(FieldText, DepthMovie1, {})                                 \
    X(FieldText, DepthMovie2, {})                                 \
    X(FieldText, FunctionName, {})                                \
    /* inventory */                                               \
    X(std::string, InventoryAction, {})                           \
    X(FieldText, ReplaceItemName, {})                             \
    X(FieldText, Owner, {})                                       \
    X(std::optional<bool>, MoveItemToFront, std::nullopt)         \
    X(bool, RefreshInventory, true)                               \
    X(Value, InvMultipleCount, {})                                \
    X(bool, ResetCount, false)                                    \
    /* walking */                                                 \
    X(FieldText, WalkSpeed, FieldText::Fixed<"NORMAL">())         \
    X(std::optional<bool>, DirectWalk, std::nullopt)              \
    X(TaskCallback, ValidateFunction, {})                         \
    X(bool, StopIfUnreachable, true)                              \
    X(bool, FaceEachOther, true)                                  \
    X(bool, TurnTarget, true)                                     \
    X(bool, TryLateral, true)                                     \
    X(bool, TryVertical, false)                                   \
    X(bool, CheckFarPoint, true)                                  \
    X(FieldText, WalkSide, {})                                    \
    /* scene change and scene sound */                            \
    X(bool, FadeTransition, false)                                \
    X(FieldText, FadeSpeed, FieldText::Fixed<"NORMAL">())         \
    X(bool, KeepCharacterAlpha, true)                             \
    X(bool, RunSceneStart, true)                                  \
    X(bool, SceneStartArg, true)                                  \
    X(bool, CarryCharacter, true)                                 \
    X(bool, ShowCharacterAfterChange, true)                       \
    X(bool, SetDefaultSceneSound, false)                          \
    X(bool, SceneSoundLoop, true)                                 \
    X(FieldText, SceneFamily, {})                                 \
    /* sound */                                                   \
    X(FieldText, SoundName, {})                                   \
    X(int, Loops, 1)                                              \
    X(std::optional<bool>, StopAllSounds, std::nullopt)           \
    X(int, SoundExtraWait, 0)                                     \
    /* inside Task this field hides the channel type: member code never names the type */ \
    X(SoundChannelPtr, SoundChannel, nullptr)                     \
    X(int, SoundStallCount, 0)                                    \
    X(double, SoundLastPos, -1)                                   \
    /* popups and comments */                                     \
    X(int, TextDuration, 0)                                       \
    X(bool, Skippable, true)                                      \
    X(bool, SkipBlocked, false)                                   \
    X(bool, SkipCancelArg, false)                                 \
    X(FieldText, PhraseGroup, {})                                 \
    X(ClipRef, SpeakerMovie, {})                                  \
    X(FieldText, PopupStyle, {})                                  \
    X(FieldText, PopupSide, FieldText::Fixed<"NONE">())           \
    X(FieldText, PopupPlacement, FieldText::Fixed<"none">())      \
    X(bool, PopupNearSpeaker, true)                               \
    X(Value, PopupFixed, {})                                      \
    X(std::optional<double>, PopupMargin, std::nullopt)           \
    X(std::optional<double>, PopupWidth, std::nullopt)            \
    X(bool, PopupOnPanel, false)                                  \
    X(bool, UsePanel, true)                                       \
    X(bool, AnchorPopup, true)                                    \
    X(FieldText, PopupAnchorMovie, {})                            \
    X(bool, AdjustPanelWidth, true)                               \
    X(FieldText, PanelAligment, {})                               \
    X(std::optional<bool>, PopupShadow, std::nullopt)             \
    X(std::optional<double>, PopupFontSize, std::nullopt)         \
    X(std::optional<bool>, PopupRounded, true)                    \
    X(std::optional<std::string>, PopupBackground, std::nullopt)  \
    /* dialogue, menus, flags, variables, flows */                \
    X(FieldText, BlockName, {})                                   \
    X(bool, PlayVoices, true)                                     \
    X(bool, DialogNotSkippable, false)                            \
    X(FieldText, MouthTask, {})                                   \
    X(FieldText, HandTask, {})                                    \
    X(FieldText, EyeTask, {})                                     \
    X(bool, TurnToItem, true)                                     \
    X(std::string, ActionNames, {})                               \
    X(FieldText, VariableName, {})                                \
    X(FieldText, VariableValue, {})                               \
    X(FieldText, SortRuleID, {})                                  \
    X(FieldText, JumpFriendName, {})                              \
    X(FieldText, JumpTaskName, {})                                \
    X(std::string, TargetFriendName, {})                          \
    X(FieldText, NewFriendText, {})                               \
    X(FieldText, EndLabel, {})                                    \
    X(FieldText, EndScene, FieldText::Fixed<END_SCENE>())         \
    /* screens */                                                 \
    X(std::optional<int>, CodeLength, std::nullopt)               \
    X(bool, PauseScene, true)                                     \
    X(bool, ShowBackground, true)                                 \
    X(bool, HideInventory, true)                                  \
    X(bool, ClosableScreen, true)                                 \
    X(bool, HideScreenOnFinish, true)                             \
    X(int, ScreenFrames, 0)                                       \
    /* events and timers */                                       \
    X(FieldText, EnableAction, {})                                \
    X(FieldText, DisableAction, {})                               \
    X(FieldText, FireAction, {})                                  \
    X(FieldText, FireActions, {})                                 \
    X(FieldText, RequiredAction, {})                              \
    X(FieldText, ForbiddenAction, {})                             \
    X(bool, OnlyWhenIdle, false)                                  \
    X(bool, OnlyInOwnScene, true)                                 \
    X(::wag::Scene*, ParentScene, nullptr)                        \
    X(bool, AutoStart, false)                                     \
    X(bool, StopOnlyMainFriend, false)                            \
    X(FieldText, XValueMovie, {})                                 \
    X(double, XValue, 0)                                          \
    X(FieldText, HitMovieName, {})                                \
    X(FieldText, HitMovie1, {})                                   \
    X(FieldText, HitMovie2, {})                                   \
    X(bool, HitByPoint, false)                                    \
    X(FieldText, OrientationMovie, {})                            \
    X(FieldText, OrientationSign, {})                             \
    X(FieldText, FrameMovie, {})                                  \
    X(int, FrameFrom, 0)                                          \
    X(int, FrameTo, 0)                                            \
    X(FieldText, FamilyName, {})                                  \
    X(int, TimerStart, 0)                                         \
    X(ClipRef, mcTimer, {})                                       \
    X(FieldText, PauseAction, {})                                 \
    X(TaskCallback, OnTimerEnd, {})                               \
    /* flows and items that keep an event from firing (text and its split on ";") */ \
    X(FieldText, BlockingFriends, {})                             \
    X(NameList, BlockingFriendList, {})                           \
    X(FieldText, BlockingItems, {})                               \
    X(NameList, BlockingItemList, {})                             \
    X(FieldText, AllowedFriends, {})                              \
    X(NameList, AllowedFriendList, {})                            \
    /* typing text */                                             \
    X(int, TextoOrvaneFilesDelay, 40)

// Joins the two unsaved tables, since WAG_DECLARE_FIELDS takes one saved list and one other list.
// A field added to either of them leaves the saved section as it is. In all the tables an optional
// that is empty means that no value was given, which differs from zero or false: DelayFrames is
// empty for a PANEL task, but holds 0 for a DELAY task whose argument is 0.
#define WAG_TASK_OTHER_FIELDS(X) WAG_TASK_CORE_FIELDS(X) WAG_TASK_PARAM_FIELDS(X)

// A task is made through Friend::AddTask and belongs to the engine. It owns its menu options and
// branches through unique_ptr; the flow, item, scene and parent tasks are plain pointers that
// release nothing, so whatever they point to has to outlive their use here. The counters nParents,
// nFinishParents, nMessages, nMenuOptions and nConditions are kept beside the lists by the Add
// methods. Code that pushes into a list directly has to raise the counter as well, or the two
// disagree.
class Task {
public:
    // Predecessor: a task name, START or START_INV (the flow's start markers), or "" for a task
    // that only starts by name.
    Task(std::string id, std::string type, std::string subType, Value val, ::wag::Friend* owner,
         const std::string& predecessor);
    // A copy could not share the unique_ptr lists of options and branches. It would also be a
    // second task under the same ID, while the Parents lists of other tasks still pointed at the
    // first.
    Task(const Task&) = delete;
    // Assignment would replace the identity and links of a task that others already point at.
    Task& operator=(const Task&) = delete;

    // Some fields carry the name of a type, such as Item, Scene and SoundChannel, and hide it
    // inside the class; member code that means the type has to write ::wag::Item. The order of the
    // saved table is the order of the saved section, so inserting or moving an entry there changes
    // the format. A field type that contains a comma needs an alias first, because the
    // preprocessor would split it into two macro arguments.
    WAG_DECLARE_FIELDS(Task, WAG_TASK_SAVED_FIELDS, WAG_TASK_OTHER_FIELDS)

    // Appends the next language's text; see the .cpp for which kinds also take it as shown text.
    void AddMessage(const std::string& text);
    // The returned option stays owned by this task. Its address holds while more options are
    // added, because the list stores pointers to separately allocated options, so a script can
    // keep it and go on filling it in. The list keeps the order of the calls, and equal texts or
    // targets are not merged.
    TaskOption* AddMenuOption(const std::string& text, const std::string& target);
    // Works as AddMenuOption does, for branches. The condition and the target are handed to the
    // Branch as text: nothing is evaluated or looked up at this point, so a target may name a task
    // that is created later.
    Branch* AddCondition(const std::string& condition, const std::string& target);
    // Stores the name and leaves the lookup to LinkParents, so a child may be created before its
    // parent. A name added after linking has no entry in Parents until LinkParents runs again:
    // with two linked parents and one new name, ParentNames holds three entries and Parents still
    // two. It also takes the task out of MANUAL mode.
    void AddParent(const std::string& name);
    // Another name for AddParent; both fill the same list, so calling both with one name stores it
    // twice.
    void AddParentTask(const std::string& name) { AddParent(name); }
    // Keeps a list of its own, apart from the ordinary parents, and likewise sets LaunchMode to
    // NORMAL. A task built without a predecessor thus stops being MANUAL even if a finish parent
    // is the one link it gets.
    void AddFinishParent(const std::string& name);
    void AddFinishParentTask(const std::string& name) { AddFinishParent(name); }

    // Resolves the parent names inside the flow; -2 after a fatal script error (the engine has
    // been stopped), else 0.
    int LinkParents();
    // Reports no failure. An empty or unknown name leaves null at its place in FinishParents, so
    // the positions still match FinishParentNames and a reader has to test for null before
    // following an entry.
    void LinkFinishParents();
    // "*NAME" in val: SceneName takes the value of the dynamic variable NAME.
    void ResolveValVariable();
    // Works out the terrain default from Type and SubType: ITEM with VISIBLE, MOVE and WALK give
    // true, DELAY gives false. The constructor calls it after setting both. Calling it again
    // overwrites a value given through SetRefreshTerrain but leaves RefreshTerrainState at 2, so a
    // script's choice would be lost while still marked as made.
    void InitRefreshTerrain();

    // Gives the bare flag. Whether a false was chosen or is just the default can be told from
    // CanStopState alone.
    bool CanStop() const { return swCanStop; }
    // CanStopState starts at 1 and becomes 2 here, whichever value is passed. An untouched task is
    // therefore (1, false) and a task explicitly set to false is (2, false). Assigning swCanStop
    // directly would lose that difference. Neither field is saved, so after a load they depend on
    // the room script having set them again.
    void SetCanStop(bool v) {
        CanStopState = 2;
        swCanStop = v;
    }
    // Until SetRefreshTerrain is called, this is the default that InitRefreshTerrain derived from
    // the kind.
    bool RefreshTerrain() const { return pRefreshTerrain; }
    // Marks the choice with 2 in the same way as SetCanStop, but here both fields are saved, so
    // the choice is carried by a saved game. WaitTerrainUntilFinish is left alone: a WALK task set
    // to false here still has that flag true, and a script that wants it off has to clear it
    // separately.
    void SetRefreshTerrain(bool v) {
        RefreshTerrainState = 2;
        pRefreshTerrain = v;
    }
    // Has three answers: empty while nothing was set, or else the true or false that was given.
    // Testing the optional itself asks whether it was set, not what it holds, so a caller has to
    // look at the value as well.
    std::optional<bool> AdjustPanelPosition() const { return swAdjustPanelPosition; }
    // Takes a plain bool, so this setter cannot bring the field back to the unset state.
    void SetAdjustPanelPosition(bool v) { swAdjustPanelPosition = v; }

    // --- life of the task (the flow engine: tasks/TaskDispatch.cpp, tasks/TaskLifecycle.cpp) ---
    // Starts the task. The flag reaches only the EVENT start step (tick-only mode of a timer).
    void Perform(bool tickOnly = false);
    // Ends the task; keepStance (a character's walk end) skips the final stance.
    void Finish(bool keepStance = false);
    void AfterFinish();
    // The kind's per-frame step.
    void Process();
    // Starts the first task of the same flow with that ID; nothing when none.
    void LaunchTask(const std::string& name);
    // The names are held twice, as the text in BlockingFriends and as its split on ";" in
    // BlockingFriendList: "A;B" goes with the two entries A and B. Assigning one of the fields
    // alone leaves the other with the old names.
    void SetBlockingFriends(const std::string& text);
    // The same pairing for items, in BlockingItems and BlockingItemList.
    void SetBlockingItems(const std::string& text);
    // The same pairing again, in AllowedFriends and AllowedFriendList. None of the three pairs is
    // saved; the room scripts supply them when they rebuild the tasks.
    void SetAllowedFriends(const std::string& text);
    // This test and the two after it are const, so asking does not change the task's own fields.
    bool IsAllowedFriend() const;
    bool IsBlockedByFriend() const;
    bool IsBlockedByItem() const;
    // SOUND (tasks/kinds/Sound.cpp).
    void OnSoundComplete();
    void WatchSoundEnd();
    // PlayingSound, PlayingSoundID and PlayingSoundPosition are saved fields, but SoundChannel is
    // not. A loaded game therefore knows which sound was playing and where it stood, while the
    // channel itself is gone, and code that uses SoundChannel has to expect null.
    void PauseSound();
    void ResumeSound();
    // Watchers and their countdown (tasks/kinds/Events.cpp).
    void EnableEventTask();
    void DisableEventTask();
    // TimerState, TimerCounter and TimerFrameCounter are saved, so a loaded game has the progress
    // of a countdown. TimerStart is a parameter and is not saved: it comes from the room script
    // again, and a changed script applies its new start value to old saved games too.
    void ResetTimer();
    void StartTimer();
    void PauseTimer();
    void ResumeTimer();
    void StopTimer();
    void TickTimer();
    std::string TimerText() const;

    // Scratch points of the kinds (hold nothing between frames).
    Point WorkPoint;
    // Both points are plain members outside the field tables, so they are not part of a saved
    // game. A value that has to last into a later frame or through a load belongs in a saved
    // field.
    Point TaskHitPoint;
};

}  // namespace wag
