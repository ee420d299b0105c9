// MOVIE_CHARACTER, FREEZE and EXPRESSION: who the player controls, permanent depth flags, walk
// aliases, frozen stances and faces.
#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "tasks/kinds/ItemKind.h"
#include "tasks/kinds/Kinds.h"

namespace wag {
namespace {

using test::KindsTest;

// The copies of a hero have different item names in each room but share one clip name, and that
// clip name ties them together. Tests look at the copies in other rooms to see how far a task
// reaches: one item, one room or the whole family.
class CharacterKinds : public KindsTest {
protected:
    // The hero's family: the hall and the dummy room hold both heroes, the monk room only
    // Wagbert; the bottle room belongs to Lanko alone.
    void SetUp() override {
        KindsTest::SetUp();
        hall = Room("CUARTO_HALL");
        dummy = Room("CUARTO_DUMMY");
        monk = Room("CUARTO_MONJE");
        bottle = Room("CUARTO_BOTELLA");
        wagHall = Character(*hall, "mcWagbert", "WAGBERT");
        lankoHall = Character(*hall, "mcLanko", "LANKO");
        wagDummy = Character(*dummy, "mcWagbert", "WAGBERT_DUMMY");
        lankoDummy = Character(*dummy, "mcLanko", "LANKO_DUMMY");
        wagMonk = Character(*monk, "mcWagbert", "WAGBERT_MONJE");
        lankoBottle = Character(*bottle, "mcLanko", "LANKO_BOTELLA");
        flows = Holder(*hall, "DELAY_CUARTO_HALL");
        flow = flows->AddFriend("DELAY_TEST");
        E().curScene = hall;
        // In these rooms Wagbert becomes the current character through the scene itself and not
        // through Control, which is kept for the calls below.
        for (Item* w : {wagDummy, wagMonk}) w->Scene->ChangeCharacter(w->ID, true);
        // The order counts. Lanko takes the bottle room first and the hall next, so the bottle
        // room keeps him as its hero while his record moves on, and the last call leaves Wagbert
        // in control.
        Control(*lankoBottle);
        Control(*lankoHall);  // Lanko's record stands in the hall ...
        Control(*wagHall);    // ... where Wagbert is the one in control
        KindServices::S().FillBoxes = [this](int box, int index) { fills.push_back({box, index}); };
    }

    // The first task starts with the flow and each later one waits for the task added before it,
    // so tasks run in the order they are added.
    Task* Add(const std::string& id, const std::string& type, const std::string& sub, Value v) {
        return flow->AddTask(id, type, sub, std::move(v), flow->nTasks == 0 ? "START" : flow->Tasks.back()->ID);
    }
    void Run() {
        Prepare();
        FlowScheduler::InitTasks(flow);
        RunUntilIdle(*flow);
    }

    Scene *hall, *dummy, *monk, *bottle;
    Item *wagHall, *lankoHall, *wagDummy, *lankoDummy, *wagMonk, *lankoBottle, *flows;
    Friend* flow;
    std::vector<std::pair<int, int>> fills;
};

// Each room looks for its own copy of the new hero: the hall and the dummy room find one and
// switch. The bottle room already had Lanko and stays as it was. The inventory is refilled once,
// from the start, and not once per room.
TEST_F(CharacterKinds, ActivateSwitchesTheHeroInEveryRoomOfItsFamilyAndRefillsTheInventory) {
    Add("ACT", "MOVIE_CHARACTER", "ACTIVATE", "mcLanko");
    Run();
    EXPECT_EQ(hall->CurCharacterItem, lankoHall);
    EXPECT_EQ(dummy->CurCharacterItem, lankoDummy);
    EXPECT_EQ(bottle->CurCharacterItem, lankoBottle);
    // The old hero is dropped where the new one does not stand.
    EXPECT_EQ(monk->CurCharacterItem, nullptr);
    EXPECT_EQ(monk->CurCharacter, "");
    EXPECT_EQ(E().ActivatedScene, hall);
    EXPECT_EQ(fills, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(E().GameOver);
}

// A value in angle brackets stands for the variable's content, so this must end like the plain
// "mcLanko". The variable has to be set before the flow runs.
TEST_F(CharacterKinds, ActivateTakesTheClipNameFromADynamicVariable) {
    Engine::SetDynamicVar("SELECTED_CHARACTER", "mcLanko");
    Add("ACT", "MOVIE_CHARACTER", "ACTIVATE", "<SELECTED_CHARACTER>");
    Run();
    EXPECT_EQ(hall->CurCharacterItem, lankoHall);
    EXPECT_EQ(dummy->CurCharacterItem, lankoDummy);
}

// The first name has a character record but no clip in the room, the second has no record either.
// Both take the same way out: a log line, the old hero still in control, no refill. The line
// announces a stop, yet GameOver stays false.
TEST_F(CharacterKinds, ActivateOfACharacterOutsideTheCurrentRoomChangesNothingAndPlayGoesOn) {
    E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcFantasma"));
    struct Case {
        const char* name;
        const char* log;
    } cases[] = {
        {"mcFantasma", "FATAL ERROR!!!!!!! ...... No se puede activar al caracter :mcFantasma porque no está en la "
                       "escena, el juego se detendrá"},
        {"mcNadie", "FATAL ERROR!!!!!!! ...... No se puede activar al caracter :mcNadie porque no está en la "
                    "escena, el juego se detendrá"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task* t = flow->AddTask(std::string("ACT_") + c.name, "MOVIE_CHARACTER", "ACTIVATE", c.name, "");
        Prepare();
        t->Perform();
        EXPECT_TRUE(LoggedLine(c.log));
        EXPECT_EQ(hall->CurCharacterItem, wagHall);
        EXPECT_TRUE(fills.empty());
        EXPECT_FALSE(E().GameOver);
    }
}

// The character has a record but no item in any room. With AllCopies off the task needs one actual
// copy to work on, so finding none ends play, unlike a failed ACTIVATE.
TEST_F(CharacterKinds, ASingleCopyOfACharacterThatStandsNowhereStopsTheEngine) {
    E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcFantasma"));
    Task* t = flow->AddTask("REL", "MOVIE_CHARACTER", "RELOCATE", "CUARTO_DUMMY", "");
    t->CharacterMovieName = "mcFantasma";
    t->AllCopies = false;
    Prepare();
    t->Perform();
    EXPECT_TRUE(LoggedLine("FATAL ERROR!!!!....No se encontró el caracter: mcFantasma en las escenas del juego"));
    EXPECT_TRUE(E().GameOver);
}

// Each row starts with the opposite flag set, so a START that forgot to clear it would show. "END"
// and "STOP" both switch off, and they leave neither flag set. The change reaches Wagbert's copies
// in all three rooms and the engine's own pair of flags, but not Lanko.
TEST_F(CharacterKinds, DepthFlagsFollowTheValueAndClearTheOtherFlag) {
    struct Case {
        const char* sub;
        const char* val;
        bool forwardBefore, backwardBefore;
        bool forward, backward, engineForward, engineBackward;
    } cases[] = {
        {"ALWAYS_FORWARD", "START", false, true, true, false, true, false},
        {"ALWAYS_FORWARD", "END", false, true, false, false, false, false},
        {"ALWAYS_BACKWARD", "START", true, false, false, true, false, true},
        {"ALWAYS_BACKWARD", "STOP", true, false, false, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.val);
        // The engine's flags last from row to row, so they are cleared here; otherwise an earlier
        // START could decide a later result.
        E().CharacterAlwaysForward = E().CharacterAlwaysBackward = false;
        for (Item* w : {wagHall, wagDummy, wagMonk}) {
            w->AlwaysForward = c.forwardBefore;
            w->AlwaysBackward = c.backwardBefore;
        }
        Task* t = flow->AddTask("DEPTH" + std::to_string(n++), "MOVIE_CHARACTER", c.sub, c.val, "");
        t->CharacterMovieName = "mcWagbert";
        Prepare();
        t->Perform();
        for (Item* w : {wagHall, wagDummy, wagMonk}) {
            EXPECT_EQ(w->AlwaysForward, c.forward);
            EXPECT_EQ(w->AlwaysBackward, c.backward);
        }
        EXPECT_EQ(lankoHall->AlwaysForward, false);
        EXPECT_EQ(E().CharacterAlwaysForward, c.engineForward);
        EXPECT_EQ(E().CharacterAlwaysBackward, c.engineBackward);
    }
}

// Naming a character reaches all its copies, but leaving the name out reaches only the item in
// control: the dummy room's Wagbert keeps his flag off.
TEST_F(CharacterKinds, WithoutANamedCharacterTheDepthFlagsGoToTheControlledOne) {
    Task* t = flow->AddTask("FWD", "MOVIE_CHARACTER", "ALWAYS_FORWARD", "START", "");
    Prepare();
    t->Perform();
    EXPECT_TRUE(wagHall->AlwaysForward);
    EXPECT_FALSE(wagDummy->AlwaysForward);
}

// The alias is added to a walk label after "@", so the side walk is looked up as
// "Walk_Lateral@Mecha".
TEST_F(CharacterKinds, AWalkAliasFindsTheWalkArtAgainWithTheAlias) {
    ClipPtr art = Labelled("mcWagbert", {"Walk_Front", "Walk_Lateral", "Walk_Lateral@Mecha", "Walk_Lateral_D@Mecha"});
    MovieCharacter* r = Main::FindMovieCharacter("mcWagbert");
    r->CurMovie = art->ref();
    // Both flags start at the opposite of what is expected, so the test passes only if they are
    // worked out again. SingleLateral turns false because the aliased art has a second side walk,
    // "Walk_Lateral_D@Mecha".
    r->NoFrontWalk = false;
    r->SingleLateral = true;
    Task* t = flow->AddTask("ALIAS", "MOVIE_CHARACTER", "WALK_ALIAS", "Mecha", "");
    t->CharacterMovieName = "mcWagbert";
    Prepare();
    t->Perform();
    EXPECT_EQ(r->WalkAlias, "Mecha");
    // "Walk_Front@Mecha" is missing: the clip stays on the side walk, so there is no front walk.
    EXPECT_TRUE(r->NoFrontWalk);
    EXPECT_FALSE(r->SingleLateral);
    // Looking for labels moves the clip, so it has to be back on its first frame afterwards.
    EXPECT_EQ(art->currentFrame(), 1);
}

// The copy in the new room has no current expression, so its NormalExpresion, "Triste", must be
// used and shown on the head. The character's record moves to that room, and the copy left in the
// hall is hidden.
TEST_F(CharacterKinds, RelocateBringsTheCharacterWithItsFace) {
    Head(*lankoDummy);
    ClipFieldsOf(*lankoDummy->Movie.get()).Expresion = "";
    lankoDummy->NormalExpresion = "Triste";
    Task* t = flow->AddTask("REL", "MOVIE_CHARACTER", "RELOCATE", "CUARTO_DUMMY", "");
    t->CharacterMovieName = "mcLanko";
    Prepare();
    t->Perform();
    MovieCharacter* r = Main::FindMovieCharacter("mcLanko");
    EXPECT_EQ(r->CurrentScene, dummy);
    EXPECT_EQ(r->CurItem, lankoDummy);
    EXPECT_FALSE(lankoHall->Movie->visible);
    EXPECT_EQ(ClipFieldsOf(*lankoDummy->Movie.get()).Expresion, "Triste");
    EXPECT_EQ(lankoDummy->Movie->getChildByName("mcCabeza")->currentLabel(), "Triste");
    EXPECT_TRUE(E().CheckVisibilityEnterFrame);
}

// CharacterName holds the item name, "LANKO", and not the clip name that other tasks take. The END
// row depends on the START row before it, which froze the same hero.
TEST_F(CharacterKinds, FreezeNamesItsCharacterOrTakesTheControlledOne) {
    struct Case {
        const char* sub;
        const char* name;
        Item* expected;
        bool frozen;
    } cases[] = {
        {"START", "", wagHall, true},
        {"END", "", wagHall, false},
        {"START", "LANKO", lankoHall, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.name);
        Task* t = flow->AddTask("FREEZE" + std::to_string(n++), "FREEZE", c.sub, "", "");
        t->CharacterName = c.name;
        Prepare();
        t->Perform();
        EXPECT_EQ(c.expected->Frozen, c.frozen);
        EXPECT_EQ(t->State, TASK_FINISHED);
    }
}

// While a face is locked, a plain "Triste" leaves "Asustado" on the head. Releasing shows "Normal"
// and not the face asked for in the meantime; after that plain faces work again.
TEST_F(CharacterKinds, ALockedFaceOutlivesPlainExpressionsUntilReleased) {
    Clip* headHall = Head(*wagHall);
    Clip* headMonk = Head(*wagMonk);
    struct Step {
        const char* sub;
        const char* val;
        const char* shown;
    } steps[] = {
        {"", "Alegre", "Alegre"},
        {"LOCK", "Asustado", "Asustado"},
        {"", "Triste", "Asustado"},
        {"RELEASE", "", "Normal"},
        {"", "Triste", "Triste"},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.sub) + " " + s.val);
        Task* t = flow->AddTask("EXPR" + std::to_string(n++), "EXPRESSION", s.sub, s.val, "");
        Prepare();
        t->Perform();
        EXPECT_EQ(headHall->currentLabel(), s.shown);
        // The task named nobody, so performing it must fill in the clip name of the controlled
        // character.
        EXPECT_EQ(t->CharacterMovieName, "mcWagbert");
    }
    // Locking and releasing reach every copy of the character, in every room.
    EXPECT_EQ(wagMonk->LockedExpresion, "");
    EXPECT_EQ(wagMonk->NormalExpresion, "Normal");
    // The last row gave the hall's copy "Triste", but this copy still has the "Normal" from the
    // release: a plain face stays with the copy in the current room.
    EXPECT_EQ(ClipFieldsOf(*wagMonk->Movie.get()).Expresion, "Normal");
    (void)headMonk;
}

// A face aimed at a clip by name shows on that character of this room, not on the controlled one.
TEST_F(CharacterKinds, AFaceNamedByItsClipShowsOnThatCharacterNotOnTheControlledOne) {
    Clip* lanko = Head(*lankoHall);
    Clip* wagbert = Head(*wagHall);
    const std::string before = wagbert->currentLabel();
    int n = 0;
    for (const char* sub : {"", "LOCK"}) {
        SCOPED_TRACE(std::string("sub-kind ") + sub);
        // The two passes use different faces, so the LOCK pass cannot succeed on a face left by
        // the first one.
        const std::string face = *sub ? "Triste" : "Asustado";
        Task* t = flow->AddTask("EXPR_CLIP" + std::to_string(n++), "EXPRESSION", sub, face, "");
        t->CharacterMovieName = "mcLanko";
        Prepare();
        t->Perform();
        EXPECT_EQ(lanko->currentLabel(), face);
        EXPECT_EQ(wagbert->currentLabel(), before);
    }
}

// An animation may pull any face on a character's head; when it ends, a character that is not
// the controlled one shows its own expression again.
TEST_F(CharacterKinds, AnAnimationOfACharacterNotInControlEndsWithItsOwnFaceBack) {
    // The test follows a waiting animation by hand: start it, change the head as a frame of the
    // jump would, then give the cue that ends it. Only the character that was animated may get its
    // stored face back.
    Clip* lanko = Head(*lankoHall);
    Clip* wagbert = Head(*wagHall);
    lankoHall->IsSpaceMovie = true;
    wagHall->IsSpaceMovie = true;
    Clip* clip = lankoHall->Movie.get();
    // The picture is replaced by one that has the "Salta" label; the old one must go first, or two
    // children would share the name.
    clip->removeChild(clip->getChildByName("mcGraph"));
    Clip* graph = clip->addChild(Labelled("mcGraph", {"Normal_Front", "Salta"}));
    // The expression is stored in the clip's fields and the head is not touched, so "Triste" can
    // only appear on it later if the ending puts it there.
    ClipFieldsOf(*clip).Expresion = "Triste";
    wagbert->gotoAndStop("Alegre");
    kinds::InstallExpressionHook();  // as the game installs it

    Task* jump = Add("SALTA", "ITEM", "GOTOANDPLAY", "");
    jump->ItemName = "LANKO";
    jump->Label = "Salta";
    // WAIT keeps the task in its started state until something finishes it, which leaves time to
    // change the head in between.
    jump->CompletionMode = "WAIT";
    Prepare();
    FlowScheduler::InitTasks(flow);
    Step();
    ASSERT_EQ(jump->State, TASK_STARTED);
    lanko->gotoAndStop("Asustado");  // a frame of the jump
    // The waiting task is found through the fields of the clip it plays on, so a cue from that
    // clip can reach it.
    Task* waiting = ClipFieldsOf(*jump->mcTarget.get()).WaitingTask;
    ASSERT_EQ(waiting, jump);
    waiting->Finish();  // the jump's cue

    EXPECT_NE(jump->State, TASK_STARTED);
    EXPECT_EQ(lanko->currentLabel(), "Triste");
    // Wagbert's "Alegre" was set on the head alone, so restoring the controlled hero by mistake
    // would probably change it.
    EXPECT_EQ(wagbert->currentLabel(), "Alegre");
    (void)graph;
    // The hook is shared by all tests in the program, so it is taken out again at the end.
    ItemKindHooks::Reset();
}

}  // namespace
}  // namespace wag
