// The field tables of the records: the saved sections list their fields in the order that the
// saved game reads them back by position, and a fresh engine starts from the defaults.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "tasks/Friend.h"
#include "world/Groups.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"
#include "tasks/MovieCharacter.h"
#include "engine/LifecycleRecords.h"

namespace wag {
namespace {

using Names = std::vector<std::string_view>;

// One case of the table check: a label, a record's field table and the names expected from it. The
// table is held by reference, so copies of a row all look at the one table that Fields() returned,
// and it has to outlive them. Returning a temporary from a Fields() would leave the rows dangling.
struct SectionRow {
    const char* record;
    const std::vector<FieldInfo>& fields;
    // Expected names in saved order. The views point at string literals, which live as long as the
    // program, so copying a row is cheap and valid.
    Names saved;
};

// Carries no state of its own. Each row runs as a separate test, so a mismatch in one record does
// not hide the results of the others.
class SavedSections : public ::testing::TestWithParam<SectionRow> {};

// Compares whole vectors, so spelling, count and order all matter. If SceneGroup listed
// PreviousScene before CurrentScene, it would hold the same two names and still fail.
TEST_P(SavedSections, ListTheirFieldsInTheOrderOfTheSection) {
    // The label is printed because a vector mismatch alone does not tell which record's table
    // differs.
    EXPECT_EQ(SavedFieldNames(GetParam().fields), GetParam().saved) << GetParam().record;
}

// The lists are written out by hand rather than derived from the tables, so a change to a table
// has to be repeated here on purpose. An entry put between CurrentScene and PreviousScene would
// move the latter from index 1 to 2, and with it everything read by position. Do not tidy the
// order: mcPopUp has fondo before rounded, while mcPopUp2 has rounded before fondo. No name
// generator is given, so gtest numbers the cases from 0 in the order of the rows; Engine is case
// 3.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedSections,
    ::testing::Values(
        SectionRow{"Task", Task::Fields(),
                   {"ReleaseNearBases", "FreeTargetPointIfBlocked", "HasEnableAction", "HasDisableAction", "mcTarget",
                    "State", "val", "DeltaAlpha", "curWaitFramesAtEnd", "mcMenuInv", "mcMenuScene", "CurrentMovie",
                    "Waiting", "CheckCode", "AniMovieTarget", "FriendToLunch", "PlayingSound", "PlayingSoundID",
                    "PlayingSoundPosition", "ItemName", "Item", "AsyncItem", "Position", "SceneName", "SceneNameVar",
                    "Scene", "TextoOrvaneFilesCurDelay", "pRefreshTerrain", "RefreshTerrainState",
                    "WaitTerrainUntilFinish", "MovingClip", "DistanceX", "DistanceY", "TargetX", "TargetY", "DeltaX",
                    "DeltaY", "CurrentX", "CurrentY", "TargetMovie", "Expresion", "CurScreenDelay", "curCharOrvaneFiles",
                    "CharOrvaneFileDelay", "CharOrvaneFileCurDelay", "TimerState", "TimerCounter", "TimerFrameCounter",
                    "ItemCharacter", "CharacterName", "CharacterMovieName", "TargetCharacterMovieName",
                    "TargetMovieCharacter", "TargetCharMovie", "StartFrame", "DeltaXScale", "DeltaYScale",
                    "TargetXScale", "TargetYScale", "TargetWidth", "TargetHeight", "DeltaWidth", "DeltaHeight",
                    "CurWaitForActionFrames", "CurZoomFrame", "ZoomFrames", "PositionType"}},
        SectionRow{"Friend", Friend::Fields(),
                   {"TargetItem", "EventTask", "Tasks", "DragMovie", "DragItem", "nMessages", "Messages", "Messages2",
                    "FinishedTasks", "PassedFrames", "LastWalkTask", "FreeFlow", "State", "conFinalizado"}},
        SectionRow{"Scene", Scene::Fields(),
                   {"Mapped", "nVisibleChars", "MaxDepth", "AmbientalSound", "mcBlockWalk", "nEventTasks", "EventTasks",
                    "CurrentY", "CurrentX", "CurrentXScale", "CurrentYScale", "InZoom", "CurCharacterItem", "Personaje",
                    "nCols", "nRows", "CurCharacter", "PrevCharacter", "NewVersionSube", "TunedSorted"}},
        SectionRow{"Engine", EngineState::Fields(),
                   {"WalkingMovieCharacters", "GameFrameRate", "SecondsAutoSave", "AutoSaveToleranciaSeconds",
                    "LastSceneGroupUsed", "MouseStateCharacterMode", "JustProcessMiniGames", "DisabledMenuItems",
                    "NotDraggableItems", "SceneDragBlocked", "EnabledSceneDragItems", "DisabledSceneDragItems",
                    "InventoryDragBlocked", "EnabledInventoryDragItems", "DisabledInventoryDragItems",
                    "PlayingSceneMusic", "CanProcessExitFrame", "CanProcessExitFrame3", "ProcessingExitFrame",
                    "Puntaje", "NewVersion", "NewVersionSaved", "NewVersion2", "pais", "AnyItemAdded",
                    "curSceneIndex", "PrevAmbSound", "swDrag", "DialogsLocked", "VWalkCounter", "HWalkCounter",
                    "SobreItem", "DeltaX", "DeltaY", "i", "j", "swWalking", "curWalking", "StartRow", "StartCol",
                    "EndRow", "EndCol", "curWalkMode", "MouseX", "MouseY", "nDynamicVars", "TimerRunning",
                    "ReleaseXMouse", "ReleaseYMouse", "VisibilityDisabled", "curFramesDelay", "TotalFramesDelay",
                    "nFreeFlows", "LastCheckEventDelayFrame", "curDelay", "curDelayTexto", "curDelayFreeFlow",
                    "curDelayTextoFreeFlow", "ProcessScoreTimer", "LastPopUpSource", "LastPopUpSourceFreeFlow",
                    "MouseBlocked", "MouseDisabled", "WalkBlocked", "MenuSceneBlocked", "EnabledMenuItems",
                    "InventoryBlocked", "DraggableItems", "nActions", "Friends", "Tasks", "MovieCharacters",
                    "CheckProximity", "MultiCharacterMode", "CharacterAlwaysForward", "CharacterAlwaysBackward",
                    "CheckVisibilityEnterFrame", "GameOver", "curScene", "NewScene", "PrevScene", "SoundTask",
                    "DelayTask", "curFlowFriend", "FriendToLunch", "WalkTask", "DialogTask", "ScreenTask",
                    "MenuSceneTask", "MenuInvTask", "SceneChangeTask", "PanelTask", "PanelTaskFreeFlow",
                    "NoFriendHandle", "ActivatedScene", "TimerTask", "curMovieScreen", "LastMovieScreen",
                    "CurWalkingMovie", "DynamicVars", "DynamicVarsValue", "FreeFlows", "Actions", "nVoices",
                    "nSortRules", "nDialogs", "nGestures", "SkipIntroVisible", "mcPopUp_visible", "mcPopUp_x",
                    "mcPopUp_y", "mcPopUp_height", "mcPopUp_width", "mcPopUp_fondo", "mcPopUp_rounded",
                    "mcPopUp_texto", "mcPopUp_font_size", "mcPopUp_shadow", "mcPopUp2_visible", "mcPopUp2_x",
                    "mcPopUp2_y", "mcPopUp2_height", "mcPopUp2_width", "mcPopUp2_rounded", "mcPopUp2_fondo",
                    "mcPopUp2_texto", "mcPopUp2_font_size", "mcPopUp2_shadow", "mcTimerVisible", "mcTimerVisible2",
                    "mcTimerText", "mcTimerText2", "btnAlcanzarVisible", "btnPausarVisible", "btnContinuarVisible",
                    "TextoIngresoCodigo", "CodigoIngresado", "LastActiveMovieChar", "nWalkingMovieCharacters"}},
        SectionRow{"Inventario", InventarioState::Fields(),
                   {"nBoxesVisible", "ConMsgInvBorde", "LabelFromDragHit", "AnulaBoxOnPress", "AnularDragBoxOnPress",
                    "LastBoxPressed", "AuxRelease", "swAuxDrag", "Dragging", "BoxDragged", "ItemDragged",
                    "LastItemDragged", "LastItemTargeted", "FirstIndex", "nItems", "nBoxes", "DisplayOwner",
                    "CurTargetItem", "CurFriend", "ItemRolled", "Visible", "Items"}},
        SectionRow{"Item", Item::Fields(),
                   {"WalkItemBases", "CheckingWalkItemBases", "InvMultipleCount", "Messages", "nMessages", "Voice",
                    "AlwaysWalkable", "ActiveCharacter", "MouseBlocked", "BlockedDrag", "Frozen",
                    "HitFrontVisibility", "HasMouseEvents", "RefreshPanel", "curGraphFrame", "BoxIndex", "Scene",
                    "InInventory", "Used", "Tipo", "HaveRule", "RuleName", "SortRule", "StartX", "StartY",
                    "StartWidth", "StartHeight", "StartXScale", "StartYScale", "StartAlpha", "ExportMovieName",
                    "nFrontBlocks", "FrontBlocks", "ItemTable", "ItemTableObject", "NormalExpresion",
                    "LockedExpresion", "SortValidated", "SortType", "SincroSize", "SincroSizeFilter",
                    "AlwaysBackward", "AlwaysForward", "PerformBaseCache", "BaseCached", "ZipBaseCacheBuffer",
                    "BlockWalkOnBase", "ReScanBase", "Owner", "ForceOwner", "MovieCharacter", "BaseBlocked",
                    "AlwaysFirstInInventory", "AlwaysSecondInInventory", "AlwaysThirdInInventory",
                    "AdjustPanelPosition", "AdjustPanelWidth", "HasFrontCompuesto", "HitGraph", "Front_xMin",
                    "Front_xMax", "Front_yxMax", "Front_yxMin", "Front_yMax", "Front_yMin", "ComplexFront_Type",
                    "Front_m", "Front_b", "UseComplexFrontLine", "HitCharacterSortRule",
                    "HitCharacterSortRuleDirect", "HitCharacterSortRuleIndirect", "SortAsCharacter", "InitialFrame",
                    "FaceToFaceAction"}},
        SectionRow{"SceneGroup", SceneGroup::Fields(),
                   {"CurrentScene", "PreviousScene"}},
        SectionRow{"MovieCharacter", MovieCharacter::Fields(),
                   {"WalkAlias", "CurrentScene", "swWalking", "WalkTask", "curWalking", "LastWalkMode",
                    "curWalkMode", "VWalkCounter", "HWalkCounter", "MouseX", "MouseY", "fPath1", "fPath2", "CurItem",
                    "CurMovie", "WalkBlocked", "MenuSceneBlocked", "InventoryBlocked", "EnabledMenuItems",
                    "EnabledInventoryItems", "DisabledMenuItems", "DisabledInventoryItems", "SceneDragBlocked",
                    "EnabledSceneDragItems", "DisabledSceneDragItems", "InventoryDragBlocked",
                    "EnabledInventoryDragItems", "DisabledInventoryDragItems", "ProcessProximity"}},
        SectionRow{"SortRule", SortRule::Fields(),
                   {"Activated", "Enabled", "HasFrontCompuesto", "Strict", "ProcessAllItems"}},
        SectionRow{"Minigame", Minigame::Fields(),
                   {"State"}}));

// Walks the whole Engine table, saved fields or not, whereas the section lists above cover the
// saved names only. Uniqueness is asked within this table alone: DeltaX, for one, is in both the
// Task and the Engine lists.
TEST(EngineFields, EveryFieldIsDeclaredOnce) {
    const auto& fields = EngineState::Fields();
    // The inner index starts one past the outer, so each pair is compared once and no field with
    // itself: three fields give 0-1, 0-2 and 1-2. An empty table simply runs no comparison.
    for (size_t a = 0; a < fields.size(); ++a)
        for (size_t b = a + 1; b < fields.size(); ++b) EXPECT_NE(fields[a].name, fields[b].name);
}

// Adds nothing to the engine fixture; it only gives these tests a suite name of their own.
class FreshEngine : public test::EngineTest {};

// Dirties the engine first and then resets it, because checking defaults on an untouched engine
// would not show that Reset clears anything.
TEST_F(FreshEngine, StartsEmptyWithItsDefaultsAndNoLeftoversOfTheTestBefore) {
    // Any value other than the default would do; the check for 0 further down shows that 99 did
    // not survive.
    E().NewVersion = 99;
    Engine::AddAction("QUEDO");
    MakeScene("CUARTO_HALL");
    // From here each check calls E() again instead of keeping a reference from before the reset,
    // so the test does not depend on whether Reset clears the state in place or replaces it.
    Engine::Reset();
    EXPECT_EQ(E().nScenes(), 0);
    EXPECT_EQ(E().nItems(), 0);
    EXPECT_EQ(E().nTasks(), 0);
    EXPECT_TRUE(E().Actions.empty());
    EXPECT_EQ(E().NewVersion, 0);
    EXPECT_EQ(E().GameState, GAME_STATE_MENU);
    // The default is -1, not 0, so zeroing the state is not enough to reset this field.
    EXPECT_EQ(E().curWalking, -1);
    EXPECT_EQ(E().HiddenSceneY, -3000);
    EXPECT_EQ(E().FRAMES_PER_SECOND, 15);
    EXPECT_EQ(E().SecondsAutoSave, 300);
    EXPECT_EQ(E().AutoSaveToleranciaSeconds, 60);
    EXPECT_EQ(E().LOAD_STEPS, 13);
    // Starts at 1, unlike a counter that has merely been zeroed.
    EXPECT_EQ(E().LoadStep, 1);
    EXPECT_EQ(E().DEFAULT_PLAYER, "Player1");
    // The order of the middle characters matters. The SplitText test cuts at this same string and
    // leaves the similar "_$|#_" inside a piece, as in "A_$|#_1".
    EXPECT_EQ(E().SECTION_SEP, "_$#|_");
    // This sign takes two bytes in UTF-8, so it has to be handled as a string; a single char
    // cannot hold it.
    EXPECT_EQ(E().CLIP_KEY_SEP, "°");
    // On by default, so a reset that only cleared the flags would fail here.
    EXPECT_TRUE(E().CheckProximity);
    EXPECT_FALSE(E().ItemIndex);
    EXPECT_FALSE(Main::S().LogEnabled);  // the shell starts afresh too
}

// The key has a fixed place in the Engine list, between AnyItemAdded and PrevAmbSound. Dropping it
// or marking it unsaved would move PrevAmbSound and every name after it one place forward.
TEST_F(FreshEngine, TheSavedKeysIncludeTheUnusedSceneIndex) {
    // Starting from false makes a field missing from the table fail just like one that is present
    // but not saved.
    bool found = false;
    // The loop does not stop at a match, so with duplicate names the last one would decide;
    // EveryFieldIsDeclaredOnce rules that out.
    for (const FieldInfo& f : EngineState::Fields())
        if (f.name == "curSceneIndex") found = f.saved;
    EXPECT_TRUE(found);
    // No Reset is called in this test, so the 0 is what the fixture's own setup leaves.
    EXPECT_EQ(E().curSceneIndex, 0);
}

}  // namespace
}  // namespace wag
