// Character records: the saved form of the path, stopping a walk, the locks, the walk art found
// on the clip, and moving a character's appearance between rooms.
#include "WalkFixture.h"

#include "world/Pose.h"

namespace wag::test {
namespace {

// Checks the character record both on its own and through the room and walk functions that change
// it. The first three tests use a bare MovieCharacter, while the Characters fixture builds two
// rooms, draws the ghost in both and makes the hall the current scene. Its tests take the record
// of a clip with Record, start a walk or call a scene function, then compare the record with the
// clip, room and engine state. Each room is made before its characters, since Character is not
// told which room to use.
TEST(MovieCharacterRecord, PathSurvivesItsSavedForm) {
    MovieCharacter c("mcLanko");
    c.fPath = {{10.5, 2.5}, {17.5, 7.5}, {24.5, 7.5}};
    c.SavePath();
    // The points are split into parallel lists, x in fPath1 and y in fPath2, so index 1 of both
    // gives back (17.5, 7.5).
    EXPECT_EQ(c.fPath1, (NumberList{10.5, 17.5, 24.5}));
    EXPECT_EQ(c.fPath2, (NumberList{2.5, 7.5, 7.5}));
    const WalkPath saved = c.fPath;
    c.fPath.clear();
    c.LoadPath();
    EXPECT_EQ(c.fPath, saved);
    c.fPath.clear();
    // Saving an empty path has to overwrite the lists of the earlier save, or a later load would
    // bring the old three points back.
    c.SavePath();
    EXPECT_TRUE(c.fPath1.empty() && c.fPath2.empty());
    c.fPath1 = {1, 2};
    c.fPath2 = {3};
    c.LoadPath();
    EXPECT_EQ(c.fPath, (WalkPath{{1, 3}})) << "a damaged save gives the pairs it holds";
}

TEST(MovieCharacterRecord, AllLocksComeAndGoWithEmptyExceptions) {
    MovieCharacter c("mcLanko");
    c.EnabledMenuItems = "EYE";
    c.DisabledInventoryDragItems = "LLAVE";
    c.SetAllBlocked(true);
    EXPECT_TRUE(c.WalkBlocked && c.MenuSceneBlocked && c.InventoryBlocked && c.SceneDragBlocked && c.InventoryDragBlocked);
    EXPECT_EQ(c.EnabledMenuItems, "");
    // Filled again because locking has just emptied it; otherwise the check after unlocking would
    // pass without unlocking having cleared anything.
    c.EnabledMenuItems = "EYE";
    c.SetAllBlocked(false);
    EXPECT_FALSE(c.WalkBlocked || c.InventoryDragBlocked);
    EXPECT_EQ(c.EnabledMenuItems, "");
    EXPECT_EQ(c.DisabledInventoryDragItems, "");
}

TEST(MovieCharacterRecord, SavedFieldsInTheirSectionOrder) {
    const auto names = SavedFieldNames(MovieCharacter::Fields());
    // The count and the three positions pin the saved order: a field put in before fPath1 pushes
    // it off index 11.
    ASSERT_EQ(names.size(), 29u);
    EXPECT_EQ(names.front(), "WalkAlias");
    EXPECT_EQ(names[11], "fPath1");
    EXPECT_EQ(names.back(), "ProcessProximity");
}

class Characters : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        hall = MakeRoom("CUARTO_HALL");
        hero = Character("LANKO", 10.5, 12.5);
        ghostInHall = Character("FANTASMA", 52.5, 12.5);
        kitchen = MakeRoom("CUARTO_COCINA");
        ghostInKitchen = Character("FANTASMA", 31.5, 32.5);
        // Set once both rooms exist. A call that brings a character to an empty room name ends up
        // in this scene.
        E().curScene = hall;
    }
    Scene* hall = nullptr;
    Scene* kitchen = nullptr;
    Item* hero = nullptr;
    Item* ghostInHall = nullptr;
    Item* ghostInKitchen = nullptr;
};

TEST_F(Characters, StoppingAWalkFinishesItsTaskKeepingTheStance) {
    Task* walk = WalkFlow("CLICK", "MOUSE");
    // A stance other than the walk's own view, so that the label after stopping tells which of the
    // two was used.
    walk->Position = "BACK";
    Click(45.5, 12.5);
    Start(walk);
    MovieCharacter& c = Record(hero);
    ASSERT_TRUE(c.swWalking);
    Step();
    c.StopWalking();
    EXPECT_FALSE(c.swWalking);
    EXPECT_EQ(c.curWalking, -1);
    EXPECT_EQ(c.WalkTask, nullptr);
    EXPECT_EQ(E().WalkingMovieCharacters.count(), 0);
    EXPECT_NE(walk->State, TASK_STARTED);
    EXPECT_EQ(hero->Movie->currentLabel(), "Stand_Lateral") << "the walk view, not the task's stance";
    EXPECT_EQ(c.LastWalkMode, "LATERAL");

    const int frame = hero->Movie->currentFrame();
    c.StopWalking();  // idle: nothing changes
    EXPECT_EQ(hero->Movie->currentFrame(), frame);
}

TEST_F(Characters, StoppingWithoutAnyViewStandsFront) {
    MovieCharacter& c = Record(hero);
    // Set by hand because stopping an idle character changes nothing. With both view names empty
    // there is no stance to derive, so the front one is used.
    c.swWalking = true;
    c.curWalkMode = c.LastWalkMode = "";
    c.StopWalking();
    EXPECT_EQ(hero->Movie->currentLabel(), "Stand_Front");
}

TEST_F(Characters, WalkArtIsFoundUnderTheAlias) {
    MovieCharacter& c = Record(hero);
    Clip* clip = hero->Movie.get();
    CheckFrontWalk(c, *clip);
    CheckRightWalk(c, *clip);
    EXPECT_FALSE(c.NoFrontWalk);
    EXPECT_TRUE(c.SingleLateral);
    c.WalkAlias = "Capa";  // no art under that alias: both tries stay on one frame
    CheckFrontWalk(c, *clip);
    EXPECT_TRUE(c.NoFrontWalk);
    // The last argument gives the clip separate left and right views, which is what turns
    // SingleLateral off.
    Item* twoSided = Character("ZOMBIE", 30, 30, true);
    CheckRightWalk(Record(twoSided), *twoSided->Movie.get());
    EXPECT_FALSE(Record(twoSided).SingleLateral);
}

TEST_F(Characters, BringingACharacterMovesItsFootprintAlong) {
    MovieCharacter& ghost = Record(ghostInHall);
    SetCharacterScene("mcFANTASMA", kitchen);
    ASSERT_EQ(ghost.CurrentScene, kitchen);
    // The kitchen copy takes its base into the grid first, so the move has a footprint to release
    // there as well as one to set in the hall.
    BlockItemBase(*kitchen, *ghostInKitchen, true, true);
    const int hallChars = hall->nVisibleChars;
    BringCharacterToScene("mcFANTASMA", "", true, true);
    EXPECT_EQ(ghost.CurrentScene, hall);
    EXPECT_EQ(ghost.CurItem, ghostInHall);
    EXPECT_EQ(hall->nVisibleChars, hallChars + 1);
    EXPECT_FALSE(ghostInKitchen->Movie->visible);
    EXPECT_FALSE(ghostInKitchen->BaseBlocked);
    EXPECT_TRUE(ghostInHall->BaseBlocked);
    EXPECT_TRUE(ghostInHall->Movie->visible);

    BringCharacterToScene("mcLANKO", "CUARTO_HALL", true, true);  // the controlled character
    EXPECT_FALSE(hero->BaseBlocked);

    BringCharacterToScene("mcFANTASMA", "CUARTO_NINGUNO", true, true);
    EXPECT_TRUE(LoggedPart("La escena : CUARTO_NINGUNO no está registrada"));
    EXPECT_TRUE(E().GameOver) << "a character that stands somewhere cannot go to no room";
}

TEST_F(Characters, MissingClipKeepsTheOldRoom) {
    MovieCharacter& c = Record(hero);
    // The fixture puts no LANKO clip in the kitchen, so the request is logged and the record stays
    // in the hall.
    SetCharacterScene("mcLANKO", kitchen);
    EXPECT_EQ(c.CurrentScene, hall);
    EXPECT_TRUE(LoggedPart("WARNING!!:  EL CARACTER : mcLANKO arranca en la escena : CUARTO_COCINA"));
    EXPECT_EQ(GetCharacterScene("mcLANKO"), hall);
    EXPECT_EQ(GetCharacterScene("mcNADIE"), nullptr);
}

TEST_F(Characters, MouseWalkerIsTheOneWalkingToAClick) {
    EXPECT_EQ(FindMouseWalker(), nullptr);
    Task* walk = WalkFlow("CLICK", "MOUSE");
    Click(45.5, 12.5);
    Start(walk);
    EXPECT_EQ(FindMouseWalker(), &Record(hero));
}

}  // namespace
}  // namespace wag::test
