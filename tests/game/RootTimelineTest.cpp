// The program's start and end as the player meets them on the game's document: the root
// timeline, the main menu and its pages, the pause and options menu with the settings file, a
// saved game continued by a new process, and the ending.
#include "TimelineFixture.h"

#include <vector>

#include "dialogue/GameEnd.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

// Splits at semicolons and keeps empty fields in the middle: "a;;b" gives three fields. A
// semicolon at the end adds none, so "a;b;" gives two, and an empty text gives an empty list.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string f; std::getline(s, f, ';');) out.push_back(f);
    return out;
}

TEST_F(TimelineTest, TheRootRunsConfigurationHookUpAndBranchThenStopsOnTheMainMenu) {
    struct Case {
        bool skipPresentation;
        std::vector<int> frames;  // the root's frames shown, one entry per change
        std::string label;
    };
    // Both runs pass frames 1, 2 and 3; the setting then decides between frame 5, the menu, and
    // frame 7, where the game begins.
    const Case cases[] = {{false, {1, 2, 3, 5}, "BeginGame2"}, {true, {1, 2, 3, 7}, "BeginGame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Launch();
        // The setting must be in place before the frames are played, because the root branches on
        // it when it leaves frame 3.
        Root()->setProp("SkipPresentation", Value(c.skipPresentation));
        std::vector<int> seen{Root()->currentFrame()};
        bool preloaderShown = Shown(RootChild("mcPreloader"));
        for (int n = 0; n < 10; ++n) {
            Frames();
            // Only a change is recorded, so a root that waits several steps on frame 1 still gives
            // a single 1, and the ten steps may outlast the run to the final frame.
            if (Root()->currentFrame() != seen.back()) seen.push_back(Root()->currentFrame());
            if (Root()->currentFrame() == 1) preloaderShown = preloaderShown || Shown(RootChild("mcPreloader"));
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(Root()->currentFrameLabel(), c.label);
        EXPECT_FALSE(Root()->isPlaying());
        EXPECT_TRUE(preloaderShown) << "without an advert the root waits on the preloader";
        EXPECT_TRUE(Main::S().GameLoaded);
        EXPECT_TRUE(Engine::S().LocalStorageEnabled) << "storage is switched on at frame 2";
        EXPECT_TRUE(std::filesystem::is_directory(GameFolder() / "Player1"));
    }
    // On the menu frame the engine has not started: the menu is all there is.
    Launch();
    // The last case above went past the menu to the game frame, so a fresh launch is needed to
    // look at the menu.
    ASSERT_TRUE(Until([] { return MenuPage() == "Intro"; }));
    EXPECT_FALSE(Engine::S().Started);
    EXPECT_EQ(Engine::S().GameState, GAME_STATE_MENU);
    EXPECT_TRUE(Shown(RootChild("mcSetupGame")));
    EXPECT_FALSE(Shown(RootChild("mcExit")));
    EXPECT_NE(Engine::S().MenuMusicChannel, nullptr) << "the menu music of the configuration plays";
    EXPECT_EQ(Main::RootSetting("SaveFolderName").toString(), "wagbert_haunted_house") << "the root's fields are data";
    EXPECT_EQ(Main::S().InitialFrameRate, 24);
}

TEST_F(TimelineTest, ANewGameFromTheTitlePageStartsInTheStartRoom) {
    ToMenu();
    EXPECT_TRUE(Shown(MenuChild("mcTextoBotonJugar")));
    EXPECT_FALSE(Shown(MenuChild("mcTextoBotonContinuarJuego")));
    EXPECT_FALSE(Shown(MenuChild("btnMainNuevoJuego"))) << "no saved game: only the play button";
    PlayFromMenu();
    EXPECT_TRUE(Engine::S().NewGame);
    EXPECT_EQ(Root()->currentFrameLabel(), "BeginGame");
    ASSERT_NE(Engine::S().curScene, nullptr);
    EXPECT_EQ(Engine::S().curScene->Name, "CUARTO_FACHADA");
    EXPECT_TRUE(Shown(Engine::S().curScene->Movie.get()));
    // The menu clip has to be gone from the root altogether, not just hidden.
    EXPECT_EQ(RootChild("mcPresentation"), nullptr) << "the menu stays behind on its frame";
    EXPECT_FALSE(Shown(RootChild("mcStageLoader")));
    EXPECT_FALSE(Logged("FATAL ERROR"));
}

TEST_F(TimelineTest, ThePauseMenuSavesAndANewProcessOffersToContinueTheSavedGame) {
    ToMenu();
    PlayFromMenu();
    // This made-up action serves as a marker: it can be found again later only if the saved game
    // carries it.
    Engine::AddAction("PRUEBA_DE_GRABAR");
    OpenOptions();
    ASSERT_TRUE(Shown(PauseChild("mcSave")));
    EXPECT_TRUE(Shown(PauseChild("mcSaveExit")));
    EXPECT_EQ(PauseChild("mcContinue")->y, 60) << "in play the continue button stands where it was placed";
    Press(PauseChild("mcSave"));
    // Saving takes some frames and the menu closes when it is done, so the slot is read only after
    // this wait.
    ASSERT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 20)) << "the menu closes once saved";
    EXPECT_EQ(Engine::S().GameState, GAME_STATE_PLAYING);
    EXPECT_NE(Stored(SlotFile()), "");
    EXPECT_NE(Stored(GameFolder() / "game_version.txt"), "");

    ToMenu();
    EXPECT_TRUE(Shown(MenuChild("mcTextoBotonContinuarJuego")));
    EXPECT_FALSE(Shown(MenuChild("mcTextoBotonJugar")));
    EXPECT_TRUE(Shown(MenuChild("btnMainNuevoJuego")));
    // The marker has to be absent before the saved game is loaded; otherwise finding it afterwards
    // would prove nothing about the file.
    EXPECT_FALSE(Engine::HaveAction("PRUEBA_DE_GRABAR"));
    PlayFromMenu();
    EXPECT_TRUE(Logged("Hay un juego grabado"));
    EXPECT_TRUE(Engine::HaveAction("PRUEBA_DE_GRABAR")) << "the saved game was loaded";
    ASSERT_NE(Engine::S().curScene, nullptr);
    EXPECT_EQ(Engine::S().curScene->Name, "CUARTO_FACHADA");
    EXPECT_FALSE(Engine::S().ContinueGame) << "the continued game plays on";

    // A new game over a saved one asks first, then empties the slot before play starts.
    ToMenu();
    Press(MenuChild("btnMainNuevoJuego"));
    ASSERT_EQ(MenuPage(), "Confirmacion");
    // Refusing goes back to the title page and leaves the saved game as it was, so the same button
    // can be pressed again to take the other answer.
    Press(MenuChild("mcConfirmacionNO"));
    ASSERT_EQ(MenuPage(), "Intro");
    EXPECT_NE(Stored(SlotFile()), "");
    Press(MenuChild("btnMainNuevoJuego"));
    Press(MenuChild("mcConfirmacionSI"));
    EXPECT_EQ(MenuPage(), "Instructions");
    // The slot is already empty on the instructions page, before the game itself has been loaded.
    EXPECT_EQ(Stored(SlotFile()), "");
    EXPECT_TRUE(std::filesystem::exists(SlotFile())) << "emptied, not deleted";
}

TEST_F(TimelineTest, ASavedGameOfAnotherVersionShowsTheIncompatiblePageAndStartsANewGame) {
    ToMenu();
    PlayFromMenu();
    OpenOptions();
    Press(PauseChild("mcSave"));
    ASSERT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 20));
    ASSERT_NE(Stored(SlotFile()), "");
    // The version is changed after the save has finished and before the next launch, since saving
    // writes this file itself. The slot keeps its valid contents, so the version alone makes the
    // game incompatible.
    Store(GameFolder() / "game_version.txt", "99");

    ToMenu();
    Press(MenuChild("btnMainJugar"));
    ASSERT_EQ(MenuPage(), "Incompatible");
    EXPECT_FALSE(Engine::S().ContinueGame);
    // The button is needed twice. On the incompatible page it empties the slot and goes on to the
    // instructions; on the instructions it starts the loading.
    Press(MenuChild("btnMainContinuar"));
    EXPECT_EQ(MenuPage(), "Instructions");
    EXPECT_TRUE(Engine::S().NewGame);
    EXPECT_EQ(Stored(SlotFile()), "") << "the other version's game is emptied";
    Press(MenuChild("btnMainContinuar"));
    ASSERT_TRUE(Until([] { return Engine::S().GameState == GAME_STATE_PLAYING; }, 400));
    EXPECT_EQ(Engine::S().curScene->Name, "CUARTO_FACHADA");
}

TEST_F(TimelineTest, ASavedGameThatDoesNotLoadReturnsToTheIncompatiblePageWhoseButtonCloses) {
    ToMenu();
    PlayFromMenu();
    OpenOptions();
    Press(PauseChild("mcSave"));
    ASSERT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 20));
    // The saved slot with its engine record cut short: still a whole container, but a game
    // that cannot load.
    std::string slot = Stored(SlotFile());
    // A record in the slot starts with its file name between two different marks, and its contents
    // run up to the next opening mark.
    const std::string engineKey = "_$#|_Engine.txt_$|#_";
    const size_t from = slot.find(engineKey);
    ASSERT_NE(from, std::string::npos) << "the pause menu saved no game";
    const size_t body = from + engineKey.size();
    // Only the contents of the engine record are replaced. With ABC between its heading and the
    // next opening mark, the count is 3 and ABC becomes "1" with a line end. If no record follows,
    // find returns npos, the count becomes larger than the rest, and replace stops at the end of
    // the string.
    slot.replace(body, slot.find("_$#|_", body) - body, "1\r\n");
    Store(SlotFile(), slot);

    ToMenu();
    // The version file still matches, so the menu offers to continue as usual, and the trouble
    // shows only once loading has begun.
    ASSERT_TRUE(Shown(MenuChild("mcTextoBotonContinuarJuego")));
    Press(MenuChild("btnMainJugar"));
    Press(MenuChild("btnMainContinuar"));
    ASSERT_TRUE(Until([] { return MenuPage() == "Incompatible"; }, 100)) << "root frame " << Root()->currentFrame();
    EXPECT_EQ(Root()->currentFrameLabel(), "BeginGame2");
    // This flag tells the two uses of the incompatible page apart. After an abandoned load its
    // button ends the run, while for a game of a different version it leads on to a new game.
    EXPECT_TRUE(Main::RootSetting("AbortedLoad").toBool());
    EXPECT_FALSE(runner->services().application.exitRequested());
    Press(MenuChild("btnMainContinuar"));
    EXPECT_TRUE(runner->services().application.exitRequested()) << "an abandoned load ends the run";
}

TEST_F(TimelineTest, TheOptionsRewriteTheSettingsFileAtOnceAndANewProcessReadsThemBack) {
    ToMenu();
    OpenOptions();
    EXPECT_EQ(PauseChild("mcContinue")->y, 91) << "outside play the continue button moves up";
    EXPECT_FALSE(Shown(PauseChild("mcSave")));
    EXPECT_FALSE(Shown(PauseChild("mcSaveExit")));
    EXPECT_TRUE(Shown(PauseChild("mcExit")));

    struct Step {
        const char* control;
        size_t field;  // language; volume; music; effects; auto-save; reading time
        const char* value;
    };
    // The order matters for the checks below: the reading time goes to 2 first and to 0 last, so
    // two of its boxes have been pressed, and the file ends with 0 in field 5.
    const Step steps[] = {{"mcLongTimeCheck", 5, "2"},    {"mcEfectoSonido", 3, "false"},
                          {"mcSonidoAmbiental", 2, "false"}, {"mcAutoSave", 4, "false"},
                          {"mcShortTimeCheck", 5, "0"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.control);
        Press(PauseChild(s.control));
        // The file is read while the menu is still open, which shows that a press writes it
        // without waiting for the menu to close.
        const auto f = Fields(Stored(GameFolder() / "settings.txt"));
        // This has to stop the test on a short file, because the next line indexes up to field 5.
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[s.field], s.value);
    }
    int checked = 0;
    // Frame 2 of a box is its ticked state and frame 1 the empty one. Each comparison adds 0 or 1,
    // so the sum is the number of ticked boxes.
    for (const char* c : {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"}) checked += PauseChild(c)->currentFrame() == 2;
    EXPECT_EQ(checked, 1) << "one reading time at a time";

    // Turning the music on asks first; "not now" leaves it off.
    Press(PauseChild("mcSonidoAmbiental"));
    Clip* ask = PauseChild("mcMovieConfirmMusic");
    ASSERT_TRUE(Shown(ask));
    Press(ask->getChildByName("mcNoActivate"));
    EXPECT_FALSE(Shown(ask));
    EXPECT_FALSE(Engine::S().MusicOn);
    EXPECT_EQ(PauseChild("mcSonidoAmbiental")->currentFrame(), 1);

    ToMenu();
    // These are the values the steps wrote, read back after a new launch: field 5 as 0, and fields
    // 2, 3 and 4 as false.
    EXPECT_EQ(Engine::S().TextSpeed, 0);
    EXPECT_FALSE(Engine::S().SoundOn);
    EXPECT_FALSE(Engine::S().MusicOn);
    EXPECT_FALSE(Engine::S().AutoSave);
    OpenOptions();
    EXPECT_EQ(PauseChild("mcShortTimeCheck")->currentFrame(), 2);
    EXPECT_EQ(PauseChild("mcEfectoSonido")->currentFrame(), 1);
    EXPECT_EQ(PauseChild("mcAutoSave")->currentFrame(), 1);
    Press(PauseChild("mcSonidoAmbiental"));
    Press(PauseChild("mcMovieConfirmMusic")->getChildByName("mcActivate"));
    EXPECT_TRUE(Engine::S().MusicOn);
    EXPECT_EQ(Fields(Stored(GameFolder() / "settings.txt"))[2], "true");
    Press(PauseChild("mcContinue"));
    EXPECT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 5));
}

TEST_F(TimelineTest, TheLanguagePageRelabelsTheMenusAndTheChoiceIsKept) {
    ToMenu();
    // The starting language must differ from the one picked below, or the label checks would pass
    // without any relabelling.
    ASSERT_EQ(Language(), "English");
    Press(MenuChild("mcIdiomas"));
    ASSERT_EQ(MenuPage(), "Language");
    for (const char* l : {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"})
        EXPECT_TRUE(Shown(MenuChild(std::string("btn") + l))) << l;
    EXPECT_FALSE(Shown(MenuChild("btnChino")));
    EXPECT_FALSE(Shown(MenuChild("btnJapones")));
    Press(MenuChild("btnRuso"));
    EXPECT_EQ(MenuPage(), "Intro");
    EXPECT_EQ(Language(), "Ruso");
    EXPECT_EQ(MenuChild("mcTextoBotonJugar")->currentFrameLabel(), "Ruso");
    // The pause menu is not open here, yet its labels must follow the choice, down to the button
    // nested in the music question.
    EXPECT_EQ(PauseChild("mcContinue")->getChildByName("mcTexto")->currentFrameLabel(), "Ruso");
    Clip* ask = PauseChild("mcMovieConfirmMusic");
    EXPECT_EQ(ask->getChildByName("mcActivate")->getChildByName("mcTexto")->currentFrameLabel(), "Ruso");
    EXPECT_EQ(Fields(Stored(GameFolder() / "settings.txt"))[0], "Ruso");

    // No language is given for this launch, so the choice can only come from the settings file.
    ToMenu();
    EXPECT_EQ(Language(), "Ruso");
    EXPECT_EQ(MenuChild("mcTextoBotonJugar")->currentFrameLabel(), "Ruso");
}

TEST_F(TimelineTest, TheCommandLineLanguageWinsOverTheSavedOneWhichWinsOverTheDevices) {
    struct Case {
        const char* locale;
        const char* saved;  // settings.txt before the run; nullptr: a first run
        const char* lang;
        const char* shown;
    };
    // The rows without a saved file test the device's language, with English for one that is not
    // offered. The row with Ruso saved on a German device shows Ruso, and with Italiano on the
    // command line as well it shows Italiano.
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, "", "Aleman"},
        {"es_AR.UTF-8", nullptr, "", "Spanish"},
        {"pt_BR.UTF-8", nullptr, "", "Portugues"},
        {"fr_CA.UTF-8", nullptr, "", "Frances"},
        {"it_IT.UTF-8", nullptr, "", "Italiano"},
        {"ru_RU.UTF-8", nullptr, "", "Ruso"},
        {"en_US.UTF-8", nullptr, "", "English"},
        {"ja_JP.UTF-8", nullptr, "", "English"},  // a language the game does not offer
        {"de_DE.UTF-8", "Ruso;1;true;true;true;1", "", "Ruso"},
        {"de_DE.UTF-8", "Ruso;1;true;true;true;1", "Italiano", "Italiano"},
        {"ja_JP.UTF-8", nullptr, "Frances", "Frances"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + (c.saved ? c.saved : "-") + " " + c.lang);
        // The locale has to be set before the program starts, as the language is chosen during the
        // start.
        EnvSetting locale("LANG", c.locale);
        // Settings left by the previous case would win over the device's language, so the folder
        // goes first and is made again only for a case that brings its own file.
        std::filesystem::remove_all(GameFolder());
        if (c.saved) {
            std::filesystem::create_directories(GameFolder());
            Store(GameFolder() / "settings.txt", c.saved);
        }
        ToMenu(c.lang);
        EXPECT_EQ(Language(), c.shown);
        EXPECT_EQ(MenuChild("mcTextoBotonJugar")->currentFrameLabel(), c.shown);
        if (c.saved) { EXPECT_EQ(Stored(GameFolder() / "settings.txt"), c.saved) << "the run's language is not saved by itself"; }
    }
}

TEST_F(TimelineTest, TheEndOfPlayEmptiesTheSaveScoresAndShowsGanasteInScene2) {
    ToMenu();
    PlayFromMenu();
    OpenOptions();
    Press(PauseChild("mcSave"));
    ASSERT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 20));
    ASSERT_NE(Stored(SlotFile()), "");
    // 300000000 / 72000 is 4166.67, which with 120000 added and rounded gives the 124167 expected
    // below; its digits 1+2+4+1+6+7 add up to 21.
    Engine::S().NewVersion2 = 72000;
    // As the finish-game task leaves them when it carries no label or scene of its own.
    Engine::S().EndLabel = END_LABEL;
    // The temporary task is built only to read the scene its constructor sets by default, so the
    // test follows that default and does not repeat its spelling.
    Engine::S().EndScene = Task("FIN", "FINISH_GAME", "", Value(), nullptr, "").EndScene;
    GameEnd::FinishGame();
    EXPECT_EQ(Root()->currentFrameLabel(), END_LABEL);
    EXPECT_EQ(Root()->currentSceneName(), END_SCENE) << "one spelling of the ending's scene";
    EXPECT_EQ(Root()->currentFrame(), 13);
    EXPECT_EQ(Engine::S().Puntaje, 124167);
    EXPECT_EQ(Engine::S().pais, 21);
    EXPECT_TRUE(Engine::S().GameOver);
    EXPECT_EQ(Stored(SlotFile()), "") << "a finished game cannot be continued";
    Frames(3);
    EXPECT_EQ(Root()->currentFrame(), 13) << "the ending stays";
    // On the ending's frame this name belongs to a button that is pressed itself, whereas during
    // the menu and play it is the options menu holding the buttons.
    Clip* exit = RootChild("mcExit");
    ASSERT_TRUE(Shown(exit));
    EXPECT_TRUE(Shown(RootChild("mcGooglePlay")));
    EXPECT_FALSE(runner->services().application.exitRequested());
    Press(exit);
    EXPECT_TRUE(runner->services().application.exitRequested());
}

TEST_F(TimelineTest, TheMenusExitClosesAtOnceUnlessPlayWithAutoSaveMustSaveFirst) {
    struct Case {
        const char* what;
        bool inPlay;
        bool autoSave;
        const char* control;
        bool saved;
        bool stopped = false;  // the engine stopped with the menu open: no step would carry out a save
    };
    // Auto-save alone is not enough for a save: the first row has it on but no game in play. The
    // save and exit button works the other way, saving even with auto-save off.
    const Case cases[] = {
        {"exit on the main menu", false, true, "mcExit", false},
        {"exit in play, auto-save on", true, true, "mcExit", true},
        {"exit in play, auto-save off", true, false, "mcExit", false},
        {"save and exit in play", true, false, "mcSaveExit", true},
        {"exit in play after the engine stopped, auto-save on", true, true, "mcExit", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A slot saved by an earlier case would look like a save made by this one.
        std::filesystem::remove_all(GameFolder());
        ToMenu();
        if (c.inPlay) PlayFromMenu();
        // Set after the launch, because starting the program reads this option from the settings.
        Engine::S().AutoSave = c.autoSave;
        OpenOptions();
        // The engine is stopped only once the menu is open, so the exit button is pressed with a
        // game in play but no engine running to save it.
        if (c.stopped) Engine::StopEngine();
        Press(PauseChild(c.control));
        ASSERT_TRUE(Until([this] { return runner->services().application.exitRequested(); }, 20));
        EXPECT_EQ(!Stored(SlotFile()).empty(), c.saved);
    }
}

TEST_F(TimelineTest, TheBackKeyOpensAndClosesTheOptionsMenuBeforeAnyGame) {
    ToMenu();
    // The key is only queued here; it takes effect in the frames played by the wait that follows.
    runner->stage().queueBack();
    ASSERT_TRUE(Until([] { return Shown(RootChild("mcExit")); }, 5));
    Frames(2);
    EXPECT_EQ(runner->stage().frameRate(), 1) << "the open menu drops the rate";
    EXPECT_FALSE(Shown(PauseChild("mcSave")));
    runner->stage().queueBack();
    EXPECT_TRUE(Until([] { return !Shown(RootChild("mcExit")); }, 5));
    EXPECT_EQ(MenuPage(), "Intro");
}

// The expected scores fit 120000 + 300000000 / frames, rounded: 30000 frames give 130000 and
// 100000 give 123000. The digit sum is taken from the score, so 130000 gives 1+3 = 4.
TEST(Score, FallsWithTheScoreFramesAndCountsAtLeastOneFrame) {
    struct Case {
        int scoreFrames, playFrames;
        int score, digitSum;
    };
    const Case cases[] = {
        {72000, 0, 124167, 21}, {30000, 0, 130000, 4}, {100000, 0, 123000, 6},
        {1, 30000, 130000, 4},      // exactly one score frame: the frames of play stand in
        {0, 0, 300120000, 6},       // the score timer never ran: one frame, no division by zero
        {-5, 0, 300120000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreFrames);
        // There is no fixture here to start from a clean engine, so the shared state is reset for
        // each case and once more after the loop, leaving nothing for later tests.
        Engine::Reset();
        Engine::S().NewVersion2 = c.scoreFrames;
        Engine::S().NewVersion = c.playFrames;
        GameEnd::ComputeScore();
        EXPECT_EQ(Engine::S().Puntaje, c.score);
        EXPECT_EQ(Engine::S().pais, c.digitSum);
    }
    Engine::Reset();
}

}  // namespace
}  // namespace wag::test
