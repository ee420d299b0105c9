#include "shell/SlotTable.h"

#include "dialogue/Conversation.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "shell/StandIn.h"
#include "tasks/MovieCharacter.h"
#include "tasks/kinds/ItemKind.h"
#include "tasks/kinds/KindServices.h"
#include "world/Hover.h"
#include "world/Inventory.h"
#include "world/SceneChangeLinks.h"

namespace wag {

namespace {

// A slot of a struct whose constructor gives it a behaviour: installed once it holds another.
template <class R, class... A>
SlotState::Holding Compare(const std::function<R(A...)>& now, const std::function<R(A...)>& built) {
    if (HoldsStandIn(now)) return SlotState::StandIn;
    // Compares the type of the stored callable, not its value, since std::function has no equality
    // of its own. Each lambda expression has its own type, so a slot still holding its
    // constructor's lambda matches and counts as Empty, while another lambda put in its place
    // counts as Installed. For a slot built empty the reference type is void, so any callable
    // differs from it.
    if (!now || now.target_type() == built.target_type()) return SlotState::Empty;
    return SlotState::Installed;
}

// A slot that starts empty.
template <class R, class... A>
SlotState::Holding Held(const std::function<R(A...)>& now) {
    if (HoldsStandIn(now)) return SlotState::StandIn;
    return now ? SlotState::Installed : SlotState::Empty;
}

template <class T>
SlotState::Holding Held(T* pointer) {
    return pointer ? SlotState::Installed : SlotState::Empty;
}

}  // namespace

// Rows come in the order of the listing below and show the slots at the moment of the call, so a
// call made before the hooks are assigned reports them as they were built.
std::vector<SlotState> ReadSlots() {
    std::vector<SlotState> rows;
    const EngineServices& svc = Engine::Services();
    // The reference copies are default-constructed once, on the first call, and stay apart from
    // the live structs. Installing a hook in the engine therefore never alters what it is compared
    // with.
    static const EngineServices builtSvc;
    const KindServices& kinds = KindServices::S();
    static const KindServices builtKinds;
    const LifecycleHooks& life = Engine::S().Life.Hooks;
    static const LifecycleHooks builtLife;

    // "serves": the behaviour the slot is built with is the real one.
#define WAG_SVC(field, serves) rows.push_back({"EngineServices." #field, Compare(svc.field, builtSvc.field), serves})
// The field name is used both as text and as a member, so the label cannot drift from the slot it
// reads. WAG_KIND(ShowPointer, false) adds "KindServices.ShowPointer", the comparison of
// kinds.ShowPointer with builtKinds.ShowPointer, and false. The macros rely on the local names
// above and are undefined before the function ends.
#define WAG_KIND(field, serves) rows.push_back({"KindServices." #field, Compare(kinds.field, builtKinds.field), serves})
#define WAG_LIFE(field, serves) rows.push_back({"LifecycleHooks." #field, Compare(life.field, builtLife.field), serves})
// Takes no built copy: these hooks are reached through their owner's name and start empty, so
// being set is enough to count as installed.
#define WAG_HOOK(owner, field, serves) rows.push_back({#owner "." #field, Held(owner::field), serves})

    // The 75 rows from here to StopEngine answer to the static_assert after them. It compares only
    // the size of the struct, so a new field stops the build until the figure is raised, but the
    // row itself and its flag have to be written by hand.
    WAG_SVC(DefineScenes, false);
    WAG_SVC(DefineCharacters, false);
    WAG_SVC(DefineTerrains, false);
    WAG_SVC(DefineBlocks, false);
    WAG_SVC(BeforePerform, true);  // empty in this game
    WAG_SVC(AfterPerform, true);   // empty in this game
    WAG_SVC(StartAudioCheck, false);
    WAG_SVC(KeyInit, false);
    WAG_SVC(OnRootMouseDown, false);
    WAG_SVC(OnRootMouseUp, false);
    WAG_SVC(OnRootMouseMove, false);
    WAG_SVC(OnPauseGameClick, false);
    WAG_SVC(OnFastPanelClick, false);
    WAG_SVC(OnNormalPanelClick, false);
    WAG_SVC(OnFastTestingClick, false);
    WAG_SVC(OnNormalTestingClick, false);
    WAG_SVC(OnFPS1Click, false);
    WAG_SVC(OnAbortFlowClick, false);
    WAG_SVC(OnShowMapClick, false);
    WAG_SVC(OnShowActionsClick, false);
    WAG_SVC(OnShowVisClick, false);
    // Here true means that an Empty result is fine, as the constructor's behaviour does the job.
    // With false, as on the next row, Empty means that the job is not done.
    WAG_SVC(ExitMenuShow, true);  // shows the root's mcExit
    WAG_SVC(ExitMenuRemoveListeners, false);
    WAG_SVC(HideLabels, false);
    WAG_SVC(PlaceStartCharacters, false);
    WAG_SVC(InitMovieCharacters, false);
    WAG_SVC(StartDisguises, false);
    WAG_SVC(InitInventoryBoxes, false);
    WAG_SVC(InitPopUp, true);  // hides the popup clip
    WAG_SVC(InitDialogWindow, false);
    WAG_SVC(SetupMenuInvOption, false);
    WAG_SVC(SetupMenuSceneButton, false);
    WAG_SVC(LoadingFinished, true);  // Engine::LoadingFinishedLeast
    WAG_SVC(StartGame, false);
    WAG_SVC(RestartGame, false);
    WAG_SVC(CollectSortCharacters, false);
    WAG_SVC(EnableMarkedClips, false);
    WAG_SVC(CollectGraphItems, false);
    WAG_SVC(HideBlockWalks, false);
    WAG_SVC(InitMap, false);
    WAG_SVC(ApplyTerrainRuns, false);
    WAG_SVC(AddMouseEvents, false);
    WAG_SVC(RemoveMouseEvents, false);
    WAG_SVC(ScanFrontBlocks, false);
    WAG_SVC(UnzipBaseCache, true);  // the walk bases' own decoder
    WAG_SVC(RefreshGraphItems, false);
    WAG_SVC(ShowMap, false);
    WAG_SVC(RefreshDisguises, false);
    WAG_SVC(RefreshSceneDisguises, false);
    WAG_SVC(IncrementCounter, false);
    WAG_SVC(LoadGame, false);
    WAG_SVC(AbortLoadAndExit, true);  // stops the engine
    WAG_SVC(SaveLog, false);
    WAG_SVC(ReportProblem, true);  // standard error
    WAG_SVC(SaveGame, false);
    WAG_SVC(SaveSettings, false);
    WAG_SVC(CheckAppDeactivate, false);
    WAG_SVC(ControlBackPressedMobile, false);
    WAG_SVC(HandleBackPressed, false);
    WAG_SVC(CreateDialogManager, false);
    WAG_SVC(DialogCancel, true);           // Conversation::Cancel
    WAG_SVC(DialogTimerTick, false);
    WAG_SVC(ProcessDialogManager, true);   // Conversation::Process
    WAG_SVC(ProcessMinigames, false);
    WAG_SVC(ProcessWalking, false);
    WAG_SVC(ProcessCursor, false);
    WAG_SVC(ProcessFlows, false);
    WAG_SVC(ProcessPopUpTimeout, true);    // Balloons::ProcessPopUpTimeout
    WAG_SVC(ProcessTips, false);
    WAG_SVC(RefreshHeads, false);
    WAG_SVC(CheckVisibility, false);
    WAG_SVC(KeyIsDown, false);
    WAG_SVC(Perform, false);
    WAG_SVC(DisableEventTask, false);
    WAG_SVC(StopEngine, false);
    // Every field of EngineServices is a slot listed above.
    static_assert(sizeof(EngineServices) == 75 * sizeof(std::function<void()>),
                  "a slot was added to EngineServices: list it here");

    // The size check above does not cover these hooks. A renamed or removed one fails to compile
    // here, but a new one goes unreported until a row is added.
    WAG_HOOK(FlowHooks, isInInventory, false);
    WAG_HOOK(FlowHooks, hideInventoryLabels, false);
    WAG_HOOK(FlowHooks, showBoxLabel, false);
    WAG_HOOK(FlowHooks, forgetRolledItem, false);
    WAG_HOOK(FlowHooks, hideInventory, false);
    WAG_HOOK(FlowHooks, cancelDrag, false);
    WAG_HOOK(FlowHooks, hidePopUp, false);
    WAG_HOOK(FlowHooks, processRollOver, false);
    WAG_HOOK(FlowHooks, cancelDialog, false);
    WAG_HOOK(FlowHooks, isAnyCharacterWalking, false);
    WAG_HOOK(FlowHooks, stopAllCharactersWalking, false);
    WAG_HOOK(FlowHooks, refreshTerrainUnder, false);
    WAG_HOOK(FlowHooks, stepSceneFade, false);
    WAG_HOOK(FlowHooks, settleSceneChange, false);
    WAG_HOOK(FlowHooks, processVoices, false);
    WAG_HOOK(FlowHooks, refreshDisguises, false);
    WAG_HOOK(FlowHooks, standCharacter, false);
    WAG_HOOK(FlowHooks, command, false);
    WAG_HOOK(FlowHooks, mixer, false);
    WAG_HOOK(FlowHooks, playSound, false);
    WAG_HOOK(FlowHooks, playMusic, false);
    WAG_HOOK(FlowHooks, stopAllSounds, false);
    WAG_HOOK(FlowHooks, stopSceneAmbientSound, false);
    // Flagged true although the slot starts empty: its absence is handled where it is used, so
    // Empty is a valid final state.
    WAG_HOOK(FlowHooks, isSoundDefined, true);  // empty: the mixer's sound library answers
    WAG_HOOK(FlowHooks, random, false);
    WAG_HOOK(FlowHooks, stackCount, false);
    WAG_HOOK(FlowHooks, lastDraggedItemId, false);
    WAG_HOOK(FlowHooks, resetRepeats, false);
    WAG_HOOK(FlowHooks, setCharacterProximity, false);
    WAG_HOOK(FlowHooks, pointIsWalkable, false);
    WAG_HOOK(FlowHooks, itemGroupComplete, false);
    WAG_HOOK(FlowHooks, isFrozen, false);
    WAG_HOOK(FlowHooks, startXScale, false);
    WAG_HOOK(FlowHooks, isOwnedBy, false);
    WAG_HOOK(FlowHooks, isLocalRun, true);  // empty: not a developer's local run
    WAG_HOOK(FlowHooks, saveLog, false);
    WAG_HOOK(FlowHooks, removeRootPointerHandlers, false);

    // Some names occur under several owners, and the owner's prefix keeps the rows apart. An empty
    // ItemKindHooks.blockItemBase is a gap, while an empty SceneLinks.blockItemBase has a
    // fallback, so the flags differ.
    WAG_HOOK(ItemKindHooks, blockItemBase, false);
    WAG_HOOK(ItemKindHooks, bringCharacterToScene, false);
    WAG_HOOK(ItemKindHooks, processRule, false);
    WAG_HOOK(ItemKindHooks, refreshDisguises, false);
    WAG_HOOK(ItemKindHooks, applyExpression, false);

    // The scene links' empty entries fall back on the operations of the walk grid, the items,
    // the characters and the room view, which are the real ones.
    WAG_HOOK(SceneLinks, blockItemBase, true);
    WAG_HOOK(SceneLinks, processProximity, true);
    WAG_HOOK(SceneLinks, updateGraphRect, true);
    WAG_HOOK(SceneLinks, computeFrontLine, true);
    WAG_HOOK(SceneLinks, isInFront, true);
    WAG_HOOK(SceneLinks, hitFrontBlocks, true);
    WAG_HOOK(SceneLinks, setCharacterScene, true);
    WAG_HOOK(SceneLinks, getCharacterScene, true);
    WAG_HOOK(SceneLinks, standCharacter, true);
    WAG_HOOK(SceneLinks, sortCharacters, true);
    WAG_HOOK(SceneLinks, saveView, true);
    WAG_HOOK(SceneLinks, restoreView, true);
    WAG_HOOK(SceneLinks, start, true);
    WAG_HOOK(SceneLinks, playAmbientSoundEx, true);
    WAG_HOOK(SceneLinks, hidePopUp, true);
    WAG_HOOK(SceneLinks, getGroupScene, true);
    WAG_HOOK(SceneLinks, recordGroupScene, true);

    // The kind services are built with the world's operations; these three the assembly fills.
    WAG_KIND(ShowPointer, false);
    WAG_KIND(GlobalSaveFinishGame, false);
    WAG_KIND(ComputeScore, false);

    // These compare the hooks inside the engine's current state with a fresh LifecycleHooks, so
    // the defaults given by its constructor count as Empty, as they do for the services.
    WAG_LIFE(ShowExitMenu, true);  // makes the menu visible
    WAG_LIFE(AddExitListeners, false);
    WAG_LIFE(RemoveExitListeners, false);
    WAG_LIFE(ShowMenuButtons, false);
    WAG_LIFE(PauseVoices, false);
    WAG_LIFE(RefreshTestPanel, false);
    WAG_LIFE(SetPopupStyle, false);
    WAG_LIFE(PermissionGranted, true);  // the desktop grants storage
    WAG_LIFE(AskPermission, true);
    WAG_LIFE(InitStoragePaths, true);
    WAG_LIFE(OnAdTimeout, false);

    // Written out because the label or the expression does not fit the macros.
    rows.push_back({"Inventario.releaseBase", Held(Inventario::releaseBase), false});
    rows.push_back({"Hover.showPopUp", Held(Hover::showPopUp), true});  // popup 1 or 2 shows the text
    rows.push_back({"MovieCharacter.DisguiseIsMet", Held(MovieCharacter::DisguiseIsMet), false});
    // HasBlock alone is read here, so this row says nothing about the player's other members.
    rows.push_back({"Conversation.player", Held(Conversation::Player().HasBlock), false});
    rows.push_back({"Main.OpenUrl", Held(Main::S().OpenUrl), false});
    // Passes the raw pointer, so the row tells whether a manager object exists, not what it can
    // do.
    rows.push_back({"Main.AdsManager", Held(Main::S().AdsManager.get()), false});

#undef WAG_SVC
#undef WAG_KIND
#undef WAG_LIFE
#undef WAG_HOOK
    return rows;
}

}  // namespace wag
