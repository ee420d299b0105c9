// Change of scene: carrying, placing, turning and dressing the hero, the rooms' switch and
// cross-fade, the previous room and the room groups, and the faults a room script can make.
#include <cmath>

#include "RoomsFixture.h"
#include "platform/services/Clock.h"
#include "platform/services/HeadlessMixer.h"
#include "platform/services/SoundLibrary.h"
#include "world/Groups.h"

namespace wag::test {
namespace {

// Drives scene tasks through the flow scheduler and checks which room is current and visible,
// where the hero ends up and what is logged. Most tests build a hall and a corridor, each with its
// own item and clip for the same hero, hang a change task on the hall's door and call Start.
// Carrying the hero therefore means passing state from one clip to another, not moving a clip
// between rooms. Start runs the first step, which switches the rooms or sets up the fade; later
// passes step the fade and finish the task. Room data and replaced links must be in place before
// Start.
class SceneChangeTest : public RoomsTest {
protected:
    // Hall with a door and the hero; corridor with the hero and an entry guide.
    void BuildHallAndCorridor() {
        // The corridor comes first because registering a room makes it current and Prop adds to
        // the current room: with the hall last, the door lands in the hall.
        corridor = RoomWithHero("CUARTO_PASILLO", "PASILLO", 10, 10);
        Box(*corridor->Movie.get(), "mcEntrada", 200, 100, 41, 21);
        hall = RoomWithHero("CUARTO_HALL", "HALL", 50, 60);
        door = Prop("PUERTA", 300, 0, 40, 80);
        // The hall is the first room added to the group, which makes it the group's current scene.
        // Both calls name the same group, so one pointer is enough.
        family = Groups::AddSceneGroup("WAGBERT", "CUARTO_HALL", "mcWagbert");
        Groups::AddSceneGroup("WAGBERT", "CUARTO_PASILLO", "mcWagbert");
    }
    // Both rooms name the hero's clip alike, so the room decides which copy is returned.
    Clip* HeroIn(Scene* s) { return s->Movie->getChildByName("mcWagbert"); }

    Scene* hall = nullptr;
    Scene* corridor = nullptr;
    Item* door = nullptr;
    SceneGroup* family = nullptr;
};

// The whole change without a fade. The guide, stance, mirroring and expression come from the
// task's fields, while the alpha is taken over from the clip in the hall.
TEST_F(SceneChangeTest, AChangeThroughADoorCarriesPlacesTurnsAndDressesTheHero) {
    BuildHallAndCorridor();
    // Set on the hall's copy only, so finding 0.6 on the corridor's copy later shows that it was
    // carried.
    HeroIn(hall)->alpha = 0.6;
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->MovieName = "mcEntrada";
    change->Position = "LEFT";
    change->ScaleSign = "NEGATIVE";
    change->Expresion = "Feliz";
    // Waits for the change, so it can finish only if the flow survives the switch of rooms.
    Task* after = flow->AddTask("T2", "VARIABLE", "SET", Value(""), "T1");
    after->VariableName = "QUIEN";
    after->VariableValue = "x";
    Start(hall);

    // Switched in the start step: the corridor is current and shows, the hall keeps its view.
    EXPECT_EQ(E().curScene, corridor);
    EXPECT_EQ(E().NewScene, corridor);
    EXPECT_EQ(E().PrevScene, hall);
    EXPECT_EQ(E().SceneChangeTask, change);
    EXPECT_TRUE(corridor->Movie->visible);
    EXPECT_EQ(corridor->Movie->alpha, 1);
    EXPECT_FALSE(hall->Movie->visible);
    EXPECT_EQ(hall->Movie->alpha, 0);
    EXPECT_FALSE(hall->Movie->mouseEnabled);

    Clip* c = HeroIn(corridor);
    Item* heroHere = corridor->FindItem("WAGBERT_PASILLO");
    EXPECT_EQ(Engine::FindItem(Value("CURRENT_CHARACTER")), heroHere);
    EXPECT_EQ(corridor->Personaje.get(), c);
    EXPECT_EQ(SceneLinks::GetCharacterScene("mcWagbert"), corridor);
    EXPECT_EQ(E().LastActiveMovieChar, hero);
    // The centre of the guide's bounds, half sizes rounded: 200 + 21, 100 + 11.
    EXPECT_EQ(c->x, 221);
    EXPECT_EQ(c->y, 111);
    EXPECT_TRUE(heroHere->ReScanBase);
    EXPECT_EQ(ClipFieldsOf(*c).Facing, "LEFT");
    EXPECT_LT(c->scaleX, 0);
    EXPECT_EQ(ClipFieldsOf(*c).Expresion, "Feliz");
    EXPECT_DOUBLE_EQ(c->alpha, 0.6);
    EXPECT_EQ(family->CurrentScene, "CUARTO_PASILLO");
    EXPECT_EQ(family->PreviousScene, "CUARTO_HALL");
    EXPECT_TRUE(E().CheckVisibilityEnterFrame);

    // The next pass finishes the change; the flow goes on in the new room.
    FlowScheduler::ProcessFlows();
    EXPECT_EQ(change->State, TASK_FINISHED);
    EXPECT_EQ(E().SceneChangeTask, nullptr);
    PassesUntilEnd();
    EXPECT_EQ(after->State, TASK_FINISHED);
    EXPECT_EQ(E().curFlowFriend, nullptr);
}

// The old room's alphas as they should read after each fading pass. The new room's are not listed,
// as they must be 1 minus these.
struct FadeCase {
    const char* speed;
    std::vector<double> oldAlphas;  // after each fading pass
    int finishPass;                 // the pass that finishes the task
};

class CrossFade : public SceneChangeTest, public ::testing::WithParamInterface<FadeCase> {};

// The start step leaves both rooms as they were before the fade: the hall opaque, the corridor
// visible only as alpha rises from 0. The pass that brings the hall to 0 does not finish the task;
// one more pass does, so finishPass is one above the number of alphas.
TEST_P(CrossFade, StepsBothRoomsBySpeedAndEndsThePassAfterTheOldRoomIsGone) {
    const FadeCase& f = GetParam();
    BuildHallAndCorridor();
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->FadeTransition = true;
    // FadeSpeed stays untouched when the case names no speed, which puts the task's default step
    // under test.
    if (*f.speed) change->FadeSpeed = f.speed;
    Start(hall);
    EXPECT_TRUE(hall->Movie->visible);
    EXPECT_EQ(hall->Movie->alpha, 1);
    EXPECT_EQ(corridor->Movie->alpha, 0);

    int pass = 0;
    for (double want : f.oldAlphas) {
        FlowScheduler::ProcessFlows();
        ++pass;
        EXPECT_NEAR(hall->Movie->alpha, want, 1e-9) << "pass " << pass;
        EXPECT_NEAR(corridor->Movie->alpha, 1 - want, 1e-9) << "pass " << pass;
        EXPECT_EQ(change->State, TASK_STARTED) << "pass " << pass;
    }
    FlowScheduler::ProcessFlows();
    // The increment counts the finishing pass just run.
    EXPECT_EQ(++pass, f.finishPass);
    EXPECT_EQ(change->State, TASK_FINISHED);
    EXPECT_FALSE(hall->Movie->visible);
    EXPECT_TRUE(corridor->Movie->visible);
    EXPECT_EQ(corridor->Movie->alpha, 1);
}

// SUPER_FAST takes 0.25 a pass: four passes to 0 and a fifth to finish. FAST takes 0.15, which
// does not divide 1: after six passes 0.1 is left, and the seventh must stop at 0 instead of going
// to -0.05.
INSTANTIATE_TEST_SUITE_P(Speeds, CrossFade,
                         ::testing::Values(FadeCase{"SUPER_FAST", {0.75, 0.5, 0.25, 0}, 5},
                                           FadeCase{"", {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0}, 11},
                                           FadeCase{"FAST", {0.85, 0.7, 0.55, 0.4, 0.25, 0.1, 0}, 8}),
                         [](const auto& info) { return std::string(*info.param.speed ? info.param.speed : "DEFAULT"); });

// The engine's FadeScenes switch overrides the task's own FadeTransition. The task still needs a
// pass to finish, just as a change that never asked for a fade.
TEST_F(SceneChangeTest, WithFadesSwitchedOffTheRoomsSwitchAtOnceAndTheTaskEndsOnTheNextPass) {
    BuildHallAndCorridor();
    E().FadeScenes = false;
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->FadeTransition = true;
    Start(hall);
    EXPECT_FALSE(hall->Movie->visible);
    EXPECT_EQ(corridor->Movie->alpha, 1);
    EXPECT_EQ(change->State, TASK_STARTED);
    FlowScheduler::ProcessFlows();
    EXPECT_EQ(change->State, TASK_FINISHED);
}

// The task finishes inside Start, with no pass run. The hero goes to the centre of the 10 x 10
// guide, 100 + 5, and takes the stance, but nothing that belongs to entering a room happens.
TEST_F(SceneChangeTest, AChangeToTheCurrentRoomFinishesAtOnceButStillPlacesAndTurns) {
    BuildHallAndCorridor();
    // Given a value beforehand so that an overwritten previous room would show.
    E().PrevScene = corridor;
    bool started = false;
    // Stands in for the room start link and only notes whether it was called.
    SceneLinks::start = [&](Scene&, bool) { started = true; };
    Box(*hall->Movie.get(), "mcJunto", 100, 100, 10, 10);
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_HALL"));
    change->MovieName = "mcJunto";
    change->Position = "BACK";
    Start(hall);

    EXPECT_EQ(change->State, TASK_FINISHED);
    EXPECT_EQ(E().PrevScene, corridor);
    EXPECT_FALSE(started);
    EXPECT_EQ(HeroIn(hall)->x, 105);
    EXPECT_EQ(ClipFieldsOf(*HeroIn(hall)).Facing, "BACK");
    EXPECT_EQ(E().SceneChangeTask, nullptr);
}

// Each change makes the room it leaves the previous one. The current room goes hall, corridor,
// hall, corridor, so the last change leaves the hall as previous.
TEST_F(SceneChangeTest, ChangingToThePreviousRoomTwiceGoesBackAndForth) {
    BuildHallAndCorridor();
    Task* there = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    Task* back = flow->AddTask("T2", "SCENE", "CHANGE_PREVIOUS", Value(""), "T1");
    Task* again = flow->AddTask("T3", "SCENE", "CHANGE_PREVIOUS", Value(""), "T2");
    Start(hall);
    PassesUntilEnd();
    EXPECT_EQ(there->State, TASK_FINISHED);
    EXPECT_EQ(back->State, TASK_FINISHED);
    EXPECT_EQ(again->State, TASK_FINISHED);
    EXPECT_EQ(E().curScene, corridor);
    EXPECT_EQ(E().PrevScene, hall);
    EXPECT_TRUE(corridor->Movie->visible);
    EXPECT_FALSE(hall->Movie->visible);
    EXPECT_EQ(Engine::FindItem(Value("CURRENT_CHARACTER"))->ID, "WAGBERT_PASILLO");
}

// A room left keeps the place and scale its clip had; a room entered comes back to the view it
// kept, wherever its clip was parked meanwhile.
TEST_F(SceneChangeTest, EachRoomComesBackToTheViewItHadWhenItWasLeft) {
    BuildHallAndCorridor();
    Clip* hallClip = hall->Movie.get();
    Clip* corridorClip = corridor->Movie.get();
    // Unusual values on purpose. The hall's view is not saved by the test, so these can come back
    // only if leaving the room stores them.
    hallClip->x = 30;
    hallClip->y = 40;
    hallClip->scaleX = 1.25;
    hallClip->scaleY = 1.5;
    corridorClip->x = 7;
    corridorClip->y = 9;
    SceneLinks::SaveView(*corridor);  // the corridor's own view, then parked by the loader
    corridorClip->y = E().HiddenSceneY;
    // The second task waits for the first, so after Start the flow stands in the corridor and both
    // rooms can be inspected before the way back.
    FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    flow->AddTask("T2", "SCENE", "CHANGE_PREVIOUS", Value(""), "T1");
    Start(hall);

    ASSERT_EQ(E().curScene, corridor);
    EXPECT_EQ(corridorClip->x, 7);
    EXPECT_EQ(corridorClip->y, 9) << "the parked room comes back to its view";
    EXPECT_TRUE(corridorClip->mouseEnabled);
    EXPECT_FALSE(hallClip->mouseEnabled) << "the room left takes no pointer input";
    // Somebody moves the hall's clip while it is away.
    hallClip->x = 0;
    hallClip->y = E().HiddenSceneY;
    hallClip->scaleX = hallClip->scaleY = 1;

    PassesUntilEnd();
    ASSERT_EQ(E().curScene, hall);
    EXPECT_EQ(hallClip->x, 30);
    EXPECT_EQ(hallClip->y, 40);
    EXPECT_EQ(hallClip->scaleX, 1.25);
    EXPECT_EQ(hallClip->scaleY, 1.5);
    EXPECT_TRUE(hallClip->mouseEnabled);
    EXPECT_EQ(corridor->CurrentY, 9) << "the corridor's view is kept for its next visit";
}

// The destination comes from the group's current scene instead of the task's value. Such a change
// moves neither LANKO's own record nor that of WAGBERT, which goes on naming the hall although the
// corridor is now current.
TEST_F(SceneChangeTest, AFamilyChangeEntersTheFamilysCurrentRoomAndLeavesItAsItWas) {
    BuildHallAndCorridor();
    // The order of these two calls matters: the corridor is added first and so is LANKO's current
    // scene, while the hall is that of WAGBERT.
    SceneGroup* lanko = Groups::AddSceneGroup("LANKO", "CUARTO_PASILLO", "mcWagbert");
    Groups::AddSceneGroup("LANKO", "CUARTO_HALL", "mcWagbert");
    Engine::SetDynamicVar(Value("FAMILIA_ESCENA"), Value("LANKO"));
    Task* change = FlowTask(door, "SCENE", "CHANGE_FAMILY", Value(""));
    // The angle brackets name a dynamic variable, which the task must resolve to LANKO before it
    // looks up the group.
    change->SceneFamily = "<FAMILIA_ESCENA>";
    Start(hall);
    EXPECT_EQ(E().curScene, corridor);
    EXPECT_EQ(lanko->CurrentScene, "CUARTO_PASILLO");
    EXPECT_EQ(lanko->PreviousScene, "");
    EXPECT_EQ(family->CurrentScene, "CUARTO_HALL");
}

// The hero's drawing is 10 wide in both rooms, since the block and the graph span -5 to 5 and the
// head lies within them. The hall's copy is stretched to 30, so the corridor's copy ends at 30
// when the size is carried and at its own 10 when the hall is filtered.
TEST_F(SceneChangeTest, ACarriedHeroTakesItsOldSizeUnlessTheOldRoomIsFiltered) {
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        // Rebuilds engine and rooms for each round, since the first round has already left the
        // hall.
        SetUp();
        BuildHallAndCorridor();
        Clip* old = HeroIn(hall);
        old->setWidth(30);
        Item* heroThere = corridor->FindItem("WAGBERT_PASILLO");
        heroThere->SincroSize = true;
        // The filter sits on the item of the room entered but lists the rooms left, separated by
        // semicolons.
        heroThere->SincroSizeFilter = filtered ? "CUARTO_BANO;CUARTO_HALL" : "CUARTO_BANO";
        FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
        Start(hall);
        EXPECT_NEAR(HeroIn(corridor)->width(), filtered ? 10 : 30, 1e-9);
        TearDown();
    }
}

// The character's recorded scene stays the hall, so the corridor must not show a second hero.
TEST_F(SceneChangeTest, AHeroNotCarriedLeavesTheNewRoomsCopyHiddenWhenHeStandsElsewhere) {
    BuildHallAndCorridor();
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->CarryCharacter = false;
    // Made visible first, so that a hidden copy afterwards is the work of the change.
    HeroIn(corridor)->visible = true;
    Start(hall);
    EXPECT_EQ(E().curScene, corridor);
    EXPECT_FALSE(HeroIn(corridor)->visible);
    EXPECT_EQ(SceneLinks::GetCharacterScene("mcWagbert"), hall);
}

// Faults of room scripts: the change goes on, or stops what it must, with its log line.
TEST_F(SceneChangeTest, ARoomWithoutTheHerosClipKeepsItsOwnCharacter) {
    BuildHallAndCorridor();
    // MakeRoom makes the cellar current, so Lanko is added there. The room has no clip named
    // mcWagbert, which is a warning and not a stop: the change completes under the cellar's own
    // character.
    Scene* cellar = MakeRoom("CUARTO_SOTANO");
    Item* lanko = Character("Lanko", 0, 0);
    cellar->ChangeCharacter(lanko->ID, true, false);
    FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_SOTANO"));
    Start(hall);
    EXPECT_EQ(E().curScene, cellar);
    EXPECT_EQ(cellar->CurCharacterItem, lanko);
    EXPECT_TRUE(LoggedPart("WARNING ... No existe el character actual de la escena anterior (mcWagbert) en la nueva escena!!!"));
}

// A missing guide only costs the placing. The hero stays at (10, 10), where the corridor was built
// with him, and the log names the guide.
TEST_F(SceneChangeTest, AnEntryGuideTheRoomLacksLeavesTheHeroWhereHisClipStands) {
    BuildHallAndCorridor();
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->MovieName = "mcNoHay";
    Start(hall);
    EXPECT_EQ(E().curScene, corridor);
    EXPECT_EQ(HeroIn(corridor)->x, 10);
    EXPECT_EQ(HeroIn(corridor)->y, 10);
    EXPECT_TRUE(LoggedPart("WARNING"));
    EXPECT_TRUE(LoggedPart("mcNoHay"));
}

// The guide's centre, (221, 111), lies outside the 100 x 100 walk range. The hero is put there all
// the same; the range check only adds a log line.
TEST_F(SceneChangeTest, AGuideOutsideTheWalkRangeIsOnlyWarnedAbout) {
    BuildHallAndCorridor();
    Box(*corridor->Movie.get(), "mcWalkRange", 0, 0, 100, 100);
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->MovieName = "mcEntrada";
    Start(hall);
    EXPECT_EQ(HeroIn(corridor)->x, 221);
    EXPECT_TRUE(LoggedPart("cae fuera del Terreno caminable: (WalkRange), Revisar"));
}

// An unknown destination ends the flow but not the game: the hall stays current, no flow is left
// running and GameOver is not set. The two kinds fail with different log lines.
TEST_F(SceneChangeTest, AnUnknownRoomStopsTheFlowsAndAnUnknownActivatedRoomToo) {
    for (const char* sub : {"CHANGE", "CHANGE_ACTIVATED"}) {
        SCOPED_TRACE(sub);
        SetUp();
        BuildHallAndCorridor();
        FlowTask(door, "SCENE", sub, Value("CUARTO_NINGUNO"));
        Start(hall);
        EXPECT_EQ(E().curScene, hall);
        EXPECT_EQ(E().curFlowFriend, nullptr);
        EXPECT_FALSE(E().GameOver);
        EXPECT_TRUE(LoggedPart(std::string(sub) == "CHANGE" ? "FATAL ERROR: La escena: CUARTO_NINGUNO no está registrada"
                                                           : "SE QUISO CAMBIAR A LA ESCENA ACTIVADA"));
        TearDown();
    }
}

// Unlike a room that has no such clip, this one has the clip but no item behind it, so there is
// nothing to make the controlled character and the engine stops.
TEST_F(SceneChangeTest, ACarriedClipThatNoItemOwnsStopsTheEngine) {
    BuildHallAndCorridor();
    Scene* attic = MakeRoom("CUARTO_ATICO");
    // Box only draws a clip; it registers no item, which is the fault wanted here.
    Box(*attic->Movie.get(), "mcWagbert", 0, 0, 5, 5);
    FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_ATICO"));
    Start(hall);
    EXPECT_TRUE(E().GameOver);
    EXPECT_TRUE(LoggedPart("FATAL ERROR: al parecer no se ha registrado al character: mcWagbert en la escena: mcCuartoAtico"));
}

// Three tasks in a chain: resuming the current room's sound, setting the sound of a room that is
// not current, and setting that of the current one.
TEST_F(SceneChangeTest, SceneSoundKinds) {
    BuildHallAndCorridor();
    std::vector<std::string> played;
    // Records room, sound and the force flag instead of playing. The recorder changes no engine
    // state, so the fields checked at the end were not set by it.
    SceneLinks::playAmbientSoundEx = [&](Scene& s, const std::string& name, bool, bool force) {
        played.push_back(s.Name + ":" + name + (force ? ":force" : ""));
    };
    Task* resume = FlowTask(door, "SCENE", "RESUME_SOUND", Value(""));
    Task* other = flow->AddTask("T2", "CHANGE_SCENE_SOUND", "", Value("CUARTO_PASILLO"), "T1");
    other->SoundName = "lluvia";
    Task* here = flow->AddTask("T3", "CHANGE_SCENE_SOUND", "", Value("CUARTO_HALL"), "T2");
    here->SoundName = "viento";
    here->SetDefaultSceneSound = true;
    Start(hall);
    PassesUntilEnd();
    EXPECT_EQ(resume->State, TASK_FINISHED);
    // The corridor is not on screen, so its new sound is only stored; no entry for it appears in
    // the list of played sounds.
    EXPECT_EQ(corridor->AmbientalSound, "lluvia");
    EXPECT_FALSE(other->RunSceneStart);
    // The double colon in the first entry is an empty sound name: resuming names no sound and
    // leaves the choice to the link.
    EXPECT_EQ(played, (std::vector<std::string>{"CUARTO_HALL::force", "CUARTO_HALL:viento:force"}));
    EXPECT_EQ(E().PrevAmbSound, "viento");
}

// Stopping the flow in mid-fade must complete the change: the old room hidden, the new one fully
// opaque.
TEST_F(SceneChangeTest, AChangeStoppedWithItsFlowLeavesNoRoomHalfFaded) {
    BuildHallAndCorridor();
    Task* change = FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    change->FadeTransition = true;
    Start(hall);
    // Two passes leave both rooms partly faded, so the end state below must come from the stop
    // itself.
    FlowScheduler::ProcessFlows();
    FlowScheduler::ProcessFlows();
    FlowScheduler::StopAllTasks();
    EXPECT_EQ(change->State, TASK_FINISHED);
    EXPECT_FALSE(hall->Movie->visible);
    EXPECT_EQ(corridor->Movie->alpha, 1);
    EXPECT_TRUE(corridor->Movie->visible);
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

// The new room starts its ambient sound on the scene music channel; the same sound in the next
// room plays on, a room without sound leaves the last one.
TEST_F(SceneChangeTest, TheNewRoomStartsItsAmbientSoundOnce) {
    // Declaration order matters: the mixer is built on the library and the clock, and locals are
    // destroyed in reverse, so it goes before them.
    SoundLibrary library;
    for (const char* n : {"musica_hall", "musica_pasillo", "efecto"}) library.add({n, "", 60000});
    HeadlessClock clock;
    HeadlessMixer mixer(library, clock);
    FlowHooks::mixer = &mixer;
    BuildHallAndCorridor();
    corridor->AmbientalSound = "musica_pasillo";
    // A sound already running before the change, so that the playing count shows whether the first
    // ambient sound silences it.
    mixer.play("efecto", 0, 1, 1);
    FlowTask(door, "SCENE", "CHANGE", Value("CUARTO_PASILLO"));
    Start(hall);

    ASSERT_NE(E().SceneMusicChannel, nullptr);
    EXPECT_EQ(E().SceneMusicChannel->soundName(), "musica_pasillo");
    EXPECT_TRUE(E().PlayingSceneMusic);
    EXPECT_EQ(E().PrevAmbSound, "musica_pasillo");
    // The first ambient sound of the run stops every other sound.
    EXPECT_EQ(mixer.playingCount(), 1);
    // Ends the first flow before FlowTask points `flow` at the second one.
    PassesUntilEnd();

    // Kept to compare channels: the same pointer after the next change means the sound was not
    // started again.
    SoundChannelPtr playing = E().SceneMusicChannel;
    hall->AmbientalSound = "musica_pasillo";
    // The corridor is current now, so this item is added there and its flow leads back to the
    // hall.
    Item* back = Prop("VUELTA", 0, 0, 1, 1);
    FlowTask(back, "SCENE", "CHANGE", Value("CUARTO_HALL"));
    // Start is not used, as it would set the current room, the visibility and the hero's scene
    // anew; this change has to begin from the state the first one left. The index is rebuilt
    // because an item was added.
    Engine::BuildItemIndex();
    flow->PrepareTasks();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(E().curScene, hall);
    EXPECT_EQ(E().SceneMusicChannel, playing);
    EXPECT_TRUE(playing->playing());
    // The channels go before their mixer.
    playing.reset();
    E().SceneMusicChannel = nullptr;
    // The hook points at a local mixer, and TearDown runs only after the locals are gone.
    FlowHooks::mixer = nullptr;
}

}  // namespace
}  // namespace wag::test
