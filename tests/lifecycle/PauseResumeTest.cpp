// A pause in the middle of a walk, clip animations, sound tasks and a countdown, and the resume
// that brings each back where it stood.
#include "engine/BackKey.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "LifecycleFixture.h"
#include "platform/Symbol.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/WalkGrid.h"
#include "world/WalkServices.h"

namespace wag::test {
namespace {

// Pauses a busy game through the back key or the test button, steps through the pause, resumes and
// compares the result with the values read when the menu opened. One step takes the request and
// three more complete the pause, after which the stage runs at 1 frame per second. Clips are
// recorded at the request and again two steps later, and those that moved between are put back on
// their first frame and stopped. A second back key restores frame rate, volume, sounds and clips.
class PauseResumeTest : public LifecycleTest {
protected:
    // Builds a one-off symbol so the clip has a timeline to play. It starts out playing, so a clip
    // meant to stand still must be stopped by hand.
    Clip* Timeline(Clip& parent, const std::string& name, int frames) {
        SymbolDef def;
        def.name = name + "Symbol";
        def.totalFrames = frames;
        return parent.addChild(Clip::fromSymbol(lib.add(std::move(def)), name));
    }
    // By default a task starts with its flow; giving another task's id chains it behind that one.
    Task* Add(Friend* flow, const std::string& id, const std::string& type, const std::string& sub,
              const std::string& after = "START") {
        return flow->AddTask(id, type, sub, Value(""), after);
    }
    Task* Sound(Friend* flow, const std::string& id, const std::string& sub, const std::string& name, int loops,
                const std::string& after = "START") {
        Task* t = Add(flow, id, "SOUND", sub, after);
        t->SoundName = name;
        t->Loops = loops;
        return t;
    }

    SymbolLibrary lib;
};

TEST_F(PauseResumeTest, EverythingStandsStillWhilePausedAndGoesOnFromWhereItStood) {
    // The audio check plays a sound of its own, so it is finished first and cannot be mixed up
    // with the sounds counted later.
    PassAudioCheck();

    // A walking character whose walk advances one point per game step.
    Clip* walker = Timeline(*sceneClip, "mcWagbert", 12);
    auto* hero = E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcWagbert"));
    hero->CurMovie = walker->ref();
    hero->swWalking = true;
    hero->fPath = {{10, 20}, {30, 40}};
    Engine::AddWalkingCharacter(hero);
    // Stands in for the walking code with a movement that is easy to count: x grows by 1 in every
    // game step, so x shows exactly how many steps ran.
    Engine::Services().ProcessWalking = [walker] { walker->x += 1; };

    // The main flow waits on a prop animation; a free flow on a door sound and a looping one.
    Clip* chest = Timeline(*sceneClip, "mcCofreAbierto", 20);
    ClipFieldsOf(*chest).Animating = true;
    Friend* open = Flow("ABRIR");
    // A main flow that waits on a running animation, so the pause falls in the middle of a task.
    Add(open, "ANIMA", "PRUEBA", "GOTOANDPLAY")->AniMovieTarget = chest->ref();
    Friend* sounds = Flow("SONIDOS");
    // PLAY_ASYNC does not hold up its flow, so the door chained behind it plays at the same time.
    Task* crickets = Sound(sounds, "GRILLOS", "PLAY_ASYNC", "grillos", 3);
    Task* door = Sound(sounds, "PUERTA", "PLAY_WAIT", "puerta", 1, "GRILLOS");
    // A candle that animates on its own, one that stood still, one that loops over two frames.
    Clip* candle = Timeline(*sceneClip, "mcVela", 8);
    Clip* painting = Timeline(*sceneClip, "mcCuadro", 6);
    painting->gotoAndStop(3);
    // Two frames make one loop and the two snapshots are two steps apart, so this clip is seen on
    // the same frame twice.
    Clip* blink = Timeline(*sceneClip, "mcParpadeo", 2);
    // A countdown.
    Friend* clock = Flow("RELOJ");
    Task* countdown = Add(clock, "CUENTA", "EVENT", "TIMER", "");
    countdown->TimerStart = 10;
    countdown->Waiting = true;
    countdown->StartTimer();
    // The countdown is listed by hand in the scene and the scene in EventScenes; nEventTasks has
    // to match the list.
    scene->EventTasks.Add(countdown);
    scene->nEventTasks = 1;
    E().EventScenes.Add(scene);

    Start(open);
    // Free flows run beside the main one, so the three are under way together when the pause
    // comes.
    Start(sounds, true);
    Start(clock, true);
    // 30 frames at 25 per second are about 1200 ms: past one round of the 1000 ms crickets, which
    // loop three times, and short of the 2000 ms door.
    Step(30);
    ASSERT_EQ(door->State, 1) << "the door sound still plays";
    ASSERT_TRUE(crickets->PlayingSound);

    struct Stood {
        double walkerX;
        int chest, candle, blink;
        double door, crickets;
        int count, countFrames, steps;
    } at{};
    // Reads the values at the moment the menu opens, in the middle of a step; read before or after
    // that step they could be off by one. Replacing the hook also means showing the menu here.
    E().Life.Hooks.ShowExitMenu = [&](Clip& menu) {
        menu.visible = true;
        at = {walker->x,
              chest->currentFrame(),
              candle->currentFrame(),
              blink->currentFrame(),
              door->SoundChannel->position(),
              crickets->SoundChannel->position(),
              countdown->TimerCounter,
              countdown->TimerFrameCounter,
              E().NewVersion};
    };
    ASSERT_TRUE(stage->back());
    // The back key only asks for the pause; this step carries it out.
    Step();
    ASSERT_EQ(E().GameState, GAME_STATE_PAUSED);
    Step(3 + 5);  // the three pause steps, then five seconds at 1 frame per second

    EXPECT_EQ(stage->frameRate(), 1);
    EXPECT_EQ(services->mixer.playingCount(), 0) << "every sound stops";
    EXPECT_EQ(services->mixer.masterVolume(), 0);
    EXPECT_FALSE(walker->isPlaying());
    EXPECT_EQ(walker->x, at.walkerX);
    // The points are split into a list of x and a list of y: (10, 20) and (30, 40) give 10, 30 and
    // 20, 40.
    EXPECT_EQ(hero->fPath1, (NumberList{10, 30})) << "the walk is kept in its saved form";
    EXPECT_EQ(hero->fPath2, (NumberList{20, 40}));
    EXPECT_FALSE(chest->isPlaying());
    EXPECT_EQ(chest->currentFrame(), at.chest);
    EXPECT_FALSE(candle->isPlaying());
    EXPECT_EQ(candle->currentFrame(), at.candle) << "frozen on the frame it showed at the request";
    EXPECT_TRUE(blink->isPlaying()) << "same frame at both snapshots: left playing";
    EXPECT_EQ(countdown->TimerCounter, at.count);
    EXPECT_EQ(countdown->TimerFrameCounter, at.countFrames);
    // The step counter stands still although eight more frames have passed.
    EXPECT_EQ(E().NewVersion, at.steps);
    EXPECT_DOUBLE_EQ(door->PlayingSoundPosition, at.door);

    ASSERT_TRUE(stage->back());
    Step();
    ASSERT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_EQ(stage->frameRate(), kRate);
    EXPECT_EQ(E().GameFrameRate, kRate);
    EXPECT_EQ(services->mixer.masterVolume(), 1);
    EXPECT_TRUE(walker->isPlaying());
    EXPECT_TRUE(chest->isPlaying());
    EXPECT_EQ(chest->currentFrame(), at.chest);
    EXPECT_TRUE(candle->isPlaying());
    EXPECT_EQ(candle->currentFrame(), at.candle);
    EXPECT_FALSE(painting->isPlaying()) << "a clip stopped at the pause is not touched";
    EXPECT_EQ(painting->currentFrame(), 3);
    ASSERT_TRUE(door->SoundChannel);
    EXPECT_DOUBLE_EQ(door->SoundChannel->position(), at.door) << "played once: goes on from its position";
    ASSERT_TRUE(crickets->SoundChannel);
    // Its place within the loops is not kept, so it begins at 0, unlike the door.
    EXPECT_DOUBLE_EQ(crickets->SoundChannel->position(), 0) << "a looping sound starts again";
    EXPECT_EQ(countdown->TimerCounter, at.count);
    EXPECT_EQ(countdown->TimerFrameCounter, at.countFrames);

    Step();
    EXPECT_EQ(walker->x, at.walkerX + 1) << "the walk goes on";
    // The frame counter may start over when the countdown ticks in this very step, so a tick is
    // weighed as 26 frames: going from 25 to 0 with one tick gives 26, still more than 25.
    EXPECT_GT(countdown->TimerFrameCounter + 26 * (at.count - countdown->TimerCounter), at.countFrames);
    // The door ends after what was left of it, not from the start again.
    const int left = static_cast<int>((2000 - at.door) / (1000 / kRate));
    // With the door at 1200 ms, 800 ms are left, or 20 frames of 40 ms. Two spare steps let the
    // task notice the end; a door begun again would need 50 frames and still be playing.
    Step(left + 2);
    EXPECT_EQ(door->State, 3);
}

// Clips that appear in or leave a room while the pause waits for its second snapshot (a clip's
// own script, a timer) must not shift which recorded frame each clip goes back to.
TEST_F(PauseResumeTest, ClipsAreMatchedByIdentityWhenTheTreeChangesDuringThePause) {
    Clip* ash = Timeline(*sceneClip, "mcCeniza", 30);
    Clip* flame = Timeline(*sceneClip, "mcLlama", 30);
    Clip* ember = Timeline(*sceneClip, "mcBrasa", 30);
    Step(5);
    // Far from the flame's frame, so swapping the two records would show at once.
    ember->gotoAndPlay(20);
    int flameAtPause = 0, emberAtPause = 0;
    E().Life.Hooks.ShowExitMenu = [&](Clip& menu) {
        menu.visible = true;
        flameAtPause = flame->currentFrame();
        emberAtPause = ember->currentFrame();
    };
    ASSERT_TRUE(stage->back());
    Step();
    // The request is taken and the first snapshot made, but the second is still to come.
    ASSERT_EQ(E().PauseStep, 0);
    // Meanwhile smoke appears on top (visited first) and the ash goes.
    Clip* smoke = Timeline(*sceneClip, "mcHumo", 30);
    // One clip added and one removed leave the number of clips as it was, so a comparison of
    // counts would not notice the change.
    smoke->gotoAndPlay(12);
    sceneClip->removeChild(ash);
    Step(2);  // up to the second snapshot
    EXPECT_EQ(flame->currentFrame(), flameAtPause) << "matched by identity, not by visiting order";
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_EQ(ember->currentFrame(), emberAtPause);
    EXPECT_FALSE(ember->isPlaying());
    EXPECT_TRUE(smoke->isPlaying()) << "a clip that was not there at the request has no frame to go back to";

    Step(2);
    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_EQ(flame->currentFrame(), flameAtPause);
    EXPECT_EQ(ember->currentFrame(), emberAtPause);
}

// The walking code itself: a hero halfway along a path stands still through the pause and walks
// on from the same point to the same goal.
TEST_F(PauseResumeTest, AWalkStopsHalfwayAndGoesOnToItsGoal) {
    // Puts the real walking services in place, unlike the stub of the first test.
    InstallWalking(Engine::Services());
    // Draws a filled rectangle so the clip has a size; an empty clip would have no area to
    // measure.
    auto box = [](Clip& parent, const std::string& name, double x, double y, double w, double h) {
        Clip* c = parent.addChild(Clip::create(name));
        c->graphics.beginFill(0x808080);
        c->graphics.drawRect(x, y, w, h);
        c->graphics.endFill();
        return c;
    };
    box(*sceneClip, "mcWalkRange", 0, 0, 70, 50);
    // Cells of 7 by 5 over the range of 70 by 50 make ten columns and ten rows.
    scene->CellWidth = 7;
    scene->CellHeight = 5;
    InitMap(*scene);
    // Every cell is opened in both maps, so nothing but the pause can hold the hero up.
    for (int r = 0; r < scene->nRows; ++r)
        for (int c = 0; c < scene->nCols; ++c) {
            scene->TerrainMap.Set(r, c, true);
            scene->WalkMap.Set(r, c, true);
        }
    Item* floor = Engine::AddItem(sceneClip->getChildByName("mcWalkRange"), "TERRENO", "T");
    SymbolDef art;
    art.name = "Heroe";
    // Each label takes the number after the frames counted so far and raises the count by one, so
    // no two poses share a frame.
    for (const char* label : {"Stand_Front", "Stand_Back", "Stand_Lateral", "Walk_Front", "Walk_Back", "Walk_Lateral"})
        art.labels.push_back({label, art.totalFrames++ + 1});
    Clip* clip = sceneClip->addChild(Clip::fromSymbol(lib.add(art), "mcWagbert"));
    // The centre of the first cell; the goal at 66.5, 47.5 is the centre of the last, 9 * 7 + 3.5
    // and 9 * 5 + 2.5.
    clip->x = 3.5;
    clip->y = 2.5;
    box(*clip, "mcBlock", -5, -10, 10, 10);
    box(*clip, "mcGraph", -5, -10, 10, 10);
    box(*clip, "mcBase", -3, -2, 6, 4);
    Item* heroItem = Engine::AddItem(clip, "WAGBERT", "W");
    heroItem->IsSpaceMovie = true;
    MovieCharacter* hero = LinkMovieCharacter(*heroItem);
    SetCharacterScene(clip->name, scene);
    scene->ChangeCharacter("WAGBERT", true, false);
    Clip* goal = prop->Movie.get();
    goal->x = 66.5;
    goal->y = 47.5;
    box(*goal, "mcTarget", 0, 0, 1, 1);
    Friend* flow = floor->AddFriend("AL_COFRE");
    Task* walk = flow->AddTask("CAMINA", "WALK", "ITEM", Value(), "START");
    walk->ItemName = "COFRE";
    // The walk names its goal by ItemName, so the index is built once the items exist and before
    // the flow starts.
    Engine::BuildItemIndex();
    Start(flow);
    ASSERT_TRUE(hero->swWalking);
    // Enough steps to leave the first point of the path while the goal is still far off.
    Step(4);
    const Point halfway{clip->x, clip->y};
    const int point = hero->curWalking;
    // A copy, so a change made to the hero's own path during the pause would show in the
    // comparison.
    const WalkPath path = hero->fPath;
    ASSERT_GT(point, 0) << "still under way";

    ASSERT_TRUE(stage->back());
    Step(4 + 5);
    EXPECT_EQ(clip->x, halfway.x);
    EXPECT_EQ(clip->y, halfway.y);
    EXPECT_EQ(hero->curWalking, point);
    EXPECT_TRUE(hero->swWalking);
    EXPECT_FALSE(clip->isPlaying()) << "the walk cycle stands still";

    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_EQ(hero->fPath, path) << "the path is untouched by the pause";
    // The bound makes a walk that never arrives fail the next check instead of hanging the test.
    for (int i = 0; i < 100 && hero->swWalking; ++i) Step();
    EXPECT_FALSE(hero->swWalking);
    Step(2);
    EXPECT_EQ(walk->State, 3);
    // Arriving within one cell of the goal is enough, hence 7 across and 5 down.
    EXPECT_NEAR(clip->x, 66.5, 7);
    EXPECT_NEAR(clip->y, 47.5, 5);
}

TEST_F(PauseResumeTest, PausingWithTheVerbMenuOpenFinishesTheMenuTask) {
    Friend* look = Flow("MIRAR");
    Task* menu = Add(look, "MENU", "PRUEBA", "MENU");
    Start(look);
    ASSERT_EQ(menu->State, 1);
    // The pause finds the waiting task through this field and the open menu through the visible
    // clip, so both are set by hand.
    E().MenuSceneTask = menu;
    Pause::RootChild("mcMenuScene")->visible = true;
    ASSERT_TRUE(stage->back());
    Step();
    // Finished, not left waiting, so the flow does not hang on a menu that the pause has closed.
    EXPECT_EQ(menu->State, 3);
}

TEST_F(PauseResumeTest, ThePopupsFadeAndTheTimerDisplaysAreKeptForTheSave) {
    Clip* popup = Pause::RootChild("mcPopUp");
    Clip* hidden = Pause::RootChild("mcPopUp2");
    hidden->visible = false;
    Clip* timer = Child(*root, "mcTimer");
    timer->addChild(Clip::createText("txtTimer"))->textField()->text = "01:30";
    Child(*root, "mcTimer2")->visible = false;
    // Only this button is put on the root, so the flag for the other one stays false.
    Child(*root, "btnTimerPausar");
    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_DOUBLE_EQ(popup->alpha, 0) << "a popup that shows fades out under the menu";
    EXPECT_DOUBLE_EQ(hidden->alpha, 1);
    EXPECT_TRUE(E().mcTimerVisible);
    EXPECT_FALSE(E().mcTimerVisible2);
    EXPECT_EQ(E().mcTimerText, "01:30");
    EXPECT_TRUE(E().btnPausarVisible);
    EXPECT_FALSE(E().btnContinuarVisible);
    // Completes the pause before the second back key, so that it resumes the game.
    Step(4);
    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_DOUBLE_EQ(popup->alpha, 1);
    // Was never faded, so it has nothing to get back and stays at 1.
    EXPECT_DOUBLE_EQ(hidden->alpha, 1);
}

TEST_F(PauseResumeTest, TheTestContinueButtonKeepsTheTestFrameRate) {
    // Both borders show, 10 and 50, to settle which one gives the rate on resuming.
    Child(*root, "mcFastTestingBorder10")->visible = true;
    Child(*root, "mcFastTestingBorder50")->visible = true;
    Child(*root, "btnPauseGame");
    Clip* resume = Child(*root, "btnContinueGame");
    Pause::OnPauseGameClick();
    EXPECT_FALSE(exitMenu->visible) << "the test pause shows no menu";
    EXPECT_TRUE(resume->visible);
    Step(4);
    EXPECT_EQ(E().PauseStep, 3);
    // The same handler pauses and resumes, and the resume takes effect at once, without a step.
    Pause::OnPauseGameClick();
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
    EXPECT_EQ(stage->frameRate(), 50) << "the last visible border wins";
    EXPECT_FALSE(resume->visible);
}

TEST_F(PauseResumeTest, TheHardStopBlocksInputAndEndsTheGameSteps) {
    // Given values first, so finding them empty afterwards proves that the stop cleared them.
    E().EnabledMenuItems = "COFRE";
    E().DraggableItems = "LLAVE";
    Engine::StopEngine();
    EXPECT_TRUE(E().GameOver);
    EXPECT_TRUE(E().WalkBlocked && E().MenuSceneBlocked && E().InventoryBlocked && E().SceneDragBlocked &&
                E().InventoryDragBlocked);
    EXPECT_TRUE(E().EnabledMenuItems.empty());
    EXPECT_TRUE(E().DraggableItems.empty());
    // NewVersion grows with the game steps, so an unchanged value after three stage frames means
    // none ran.
    const int steps = E().NewVersion;
    Step(3);
    EXPECT_EQ(E().NewVersion, steps);
}

}  // namespace
}  // namespace wag::test
