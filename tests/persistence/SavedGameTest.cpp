#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "PersistFixture.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/ClipFields.h"
#include "engine/Minigames.h"
#include "persistence/FileCodec.h"
#include "persistence/SavedGame.h"
#include "persistence/SlotContainer.h"
#include "platform/Symbol.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag {
namespace {

using Step = FolderStorage::WriteStep;

// A mini-game clip that keeps a text of its own with the saved game.
class KeptMinigame : public SavingMinigameScript {
public:
    std::string Save() override { return text; }
    void Load(const std::string& t) override { loaded = t; }
    void Reset() override { ++resets; }
    std::string text;
    std::string loaded = "(sin cargar)";
    int resets = 0;
};

// A mini-game on the root (outside the rooms' display trees); keepsText gives its clip the script
// above.
Minigame* AddTestMinigame(Clip& root, const std::string& name, bool keepsText) {
    static SymbolLibrary lib;
    if (!keepsText) return Minigames::AddMinigame(name, root.addChild(Clip::create("mc" + name)));
    ScriptRegistry::add("MinijuegoGuardado", [] { return std::unique_ptr<ClipScript>(new KeptMinigame); });
    SymbolDef def;
    def.name = "Minijuego" + name;
    def.className = "MinijuegoGuardado";
    return Minigames::AddMinigame(name, root.addChild(Clip::fromSymbol(lib.add(def), "mc" + name)));
}
KeptMinigame& Kept(const Minigame& game) { return *dynamic_cast<KeptMinigame*>(game.Movie.get()->script()); }

class SavedGames : public test::PersistTest {
protected:
    // A game state with texts that hold every separator.
    void Play(const std::string& label, int frame) {
        EngineState& e = Engine::S();
        e.curScene = scene;
        e.Actions = {"GANA_SEMILLA", label};
        e.nActions = 2;
        e.DynamicVars.Clear();
        e.DynamicVars.Add("CLAVE");
        e.DynamicVarsValue.Clear();
        e.DynamicVarsValue.Add(label);
        e.mcPopUp_texto = Value(label + "\r\n50% & #1 | @ $ ° _$#|_ #@& %&%");
        e.NewVersion = frame;
        e.Puntaje = frame / 10;
    }
    void Forget() {
        EngineState& e = Engine::S();
        e.curScene = nullptr;
        e.Actions.clear();
        e.DynamicVarsValue.Clear();
        e.mcPopUp_texto = Value();
        e.Puntaje = -5;
    }
    void ExpectPlayed(const std::string& label, int frame) {
        EngineState& e = Engine::S();
        EXPECT_EQ(e.curScene, scene);
        EXPECT_EQ(e.Actions, (std::vector<std::string>{"GANA_SEMILLA", label}));
        EXPECT_EQ(e.DynamicVarsValue[1], label);
        EXPECT_EQ(e.mcPopUp_texto.toString(), label + "\r\n50% & #1 | @ $ ° _$#|_ #@& %&%");
        EXPECT_EQ(e.Puntaje, frame / 10);
    }
    std::string SlotText() { return *FileCodec::DecodeFile(*storage->read(kSlot)); }
    // The container with one section's text replaced.
    static std::string WithSection(const std::string& container, const std::string& name, const std::string& text) {
        const std::string open = "_$#|_" + name + "_$|#_";
        const size_t at = container.find(open);
        EXPECT_NE(at, std::string::npos) << name;
        if (at == std::string::npos) return container;
        const size_t begin = at + open.size();
        const size_t end = container.find("_$#|_", begin);
        return container.substr(0, begin) + text + container.substr(end);
    }
    static std::string SectionOf(const std::string& container, const std::string& name) {
        const std::string open = "_$#|_" + name + "_$|#_";
        const size_t begin = container.find(open) + open.size();
        return container.substr(begin, container.find("_$#|_", begin) - begin);
    }
    void Rescan() {
        DebugLog::Reset();
        StorageFolders::InitStoragePaths();
    }
};

TEST_F(SavedGames, AGameComesBackFromItsSlot) {
    Play("LLAVE|USADA", 1500);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    EXPECT_EQ(Engine::S().NewVersionSaved, 1500);
    const std::string text = SlotText();
    EXPECT_EQ(text.rfind("_$#|_scene_1.txt_$|#_", 0), 0u) << "opened by the first section";
    EXPECT_EQ(text.substr(text.size() - 5), "_$#|_");
    EXPECT_EQ(StorageFolders::LoadFile2(kGame, "game_version.txt"), "10");
    EXPECT_EQ(test::CountLoggedLines("Termina SaveGame"), 1);

    Forget();
    Rescan();
    EXPECT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_EQ(test::CountLoggedLines("Hay un juego grabado"), 1);
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    ExpectPlayed("LLAVE|USADA", 1500);
    EXPECT_FALSE(Engine::S().LoadingGame);
}

// The continue reads the slot as it is when the player presses it, whatever the menu saw of it
// before: a slot replaced meanwhile by another game, or damaged, is read as it now is.
TEST_F(SavedGames, TheContinueReadsTheSlotAsItIsThenNotAsTheMenuSawIt) {
    Play("PRIMERO", 300);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string first = *storage->read(kSlot);
    Play("SEGUNDO", 600);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string second = *storage->read(kSlot);
    ASSERT_NE(first, second);
    std::string damaged = first;
    damaged[damaged.size() / 2] ^= 0x21;

    struct Case {
        const char* what;
        const std::string& now;
        const char* label;  // what comes back; null: the load is refused
        int frame;
    };
    const Case cases[] = {{"the same bytes", first, "PRIMERO", 300},
                          {"another game's bytes", second, "SEGUNDO", 600},
                          {"damaged bytes", damaged, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(storage->write(kSlot, first));
        Forget();
        Rescan();  // the menu's look
        ASSERT_EQ(SavedGame::S().nPlayers, 1);
        ASSERT_TRUE(storage->write(kSlot, c.now));
        if (c.label) {
            ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
            ExpectPlayed(c.label, c.frame);
        } else {
            EXPECT_NE(SavedGame::LoadGame("Player1"), 0);
        }
    }
}

// A running or paused mini-game keeps its state, and one whose clip keeps a text gets it back in
// its own section, written before every other; an idle one writes no section.
TEST_F(SavedGames, MinigamesComeBackWithTheirStatesAndTheirClipsOwnTexts) {
    Minigame* maze = AddTestMinigame(*root, "LABERINTO", true);
    Minigame* idle = AddTestMinigame(*root, "TIRO", true);
    Minigame* plain = AddTestMinigame(*root, "PESCA", false);
    Kept(*idle).text = "NADA";
    for (const std::string kept : {"NIVEL=3;VIDAS=2", ""}) {
        SCOPED_TRACE(kept);
        maze->State = STATE_RUNNING;
        plain->State = STATE_PAUSED;
        Kept(*maze).text = kept;
        Play("A", 10);
        ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
        const std::string text = SlotText();
        EXPECT_EQ(text.rfind("_$#|_LABERINTO_mg.txt_$|#_" + kept + "_$#|_scene_1.txt_$|#_", 0), 0u);
        EXPECT_EQ(text.find("TIRO_mg.txt"), std::string::npos);
        EXPECT_EQ(text.find("PESCA_mg.txt"), std::string::npos);
        EXPECT_EQ(SectionOf(text, "Minigames.txt"), "N%102\r\n#@&N%101\r\n#@&N%103\r\n#@&");

        maze->State = plain->State = STATE_PAUSED;
        idle->State = STATE_RUNNING;
        Kept(*maze).loaded = Kept(*idle).loaded = "(sin cargar)";
        const int resets = Kept(*maze).resets;
        Forget();
        Rescan();
        ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
        EXPECT_EQ(maze->State, STATE_RUNNING);
        EXPECT_EQ(idle->State, STATE_IDLE);
        EXPECT_EQ(plain->State, STATE_PAUSED);
        EXPECT_EQ(Kept(*maze).loaded, kept.empty() ? "(sin cargar)" : kept) << "an empty text is not handed on";
        EXPECT_EQ(Kept(*idle).loaded, "(sin cargar)");
        EXPECT_EQ(Kept(*maze).resets, resets + 1) << "every mini-game is reset before the saved game is read";
    }
}

TEST_F(SavedGames, ASlotWithoutItsFolderChangesNothing) {
    Play("A", 10);
    EXPECT_EQ(SavedGame::LoadGame("Player2"), 0);
    EXPECT_FALSE(Engine::S().LoadingGame);
    ExpectPlayed("A", 10);
}

TEST_F(SavedGames, EmptyingTheSlotKeepsTheVersionFile) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    SavedGame::DeleteSavedGame();
    EXPECT_EQ(SavedGame::S().nPlayers, 0);
    Rescan();
    EXPECT_EQ(SavedGame::S().nPlayers, 0);
    EXPECT_EQ(test::CountLoggedLines("No hay juegos grabados"), 1);
    EXPECT_EQ(Engine::S().SavedGameVersion, "10");
    EXPECT_TRUE(AsideSlots().empty()) << "an emptied slot is no damaged one";
}

// A save that fails at any step of any of its files is reported, leaves the auto-save due, and
// leaves the previous saved game whole and loadable.
TEST_F(SavedGames, AnInterruptedSaveKeepsThePreviousOne) {
    const Step steps[] = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename};
    for (int file = 0; file < 2; ++file) {  // the version file, then the container
        for (Step step : steps) {
            SCOPED_TRACE("file " + std::to_string(file) + " step " + std::to_string(static_cast<int>(step)));
            storage->setFaultHook(nullptr);
            Play("ANTES", 100);
            ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
            const std::string before = *storage->read(kSlot);

            // A version file of another build, so that this save writes both files.
            ASSERT_TRUE(StorageFolders::SaveFile2(kGame, "game_version.txt", "9"));
            int writes = -1;
            storage->setFaultHook([&](Step s) {
                if (s == Step::Open) ++writes;
                return writes == file && s == step;
            });
            Play("DESPUES", 900);
            Engine::S().AutoSaveDue = true;
            EXPECT_EQ(SavedGame::SaveGame("Player1"), SAVE_REFUSED);
            EXPECT_TRUE(Engine::S().AutoSaveDue);
            EXPECT_EQ(Engine::S().NewVersionSaved, 100) << "not counted as saved";
            EXPECT_EQ(storage->read(kSlot), before);

            storage->setFaultHook(nullptr);
            Forget();
            Rescan();
            EXPECT_EQ(SavedGame::S().nPlayers, 1);
            ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
            ExpectPlayed("ANTES", 100);
        }
    }
}

// Saved as one file per section, a section file that cannot be written refuses the save, whether
// it is the first file or a later one: the save is not counted as done.
TEST_F(SavedGames, ASectionFileThatCannotBeWrittenRefusesTheSave) {
    Engine::S().UseSlotFile = false;
    for (const int failing : {0, 5}) {
        SCOPED_TRACE("section file " + std::to_string(failing));
        int writes = -1;
        storage->setFaultHook([&](Step s) {
            if (s == Step::Open) ++writes;
            return writes == failing && s == Step::Write;
        });
        Play("DESPUES", 900);
        Engine::S().NewVersionSaved = 100;
        Engine::S().AutoSaveDue = true;
        EXPECT_EQ(SavedGame::SaveGame("Player1"), SAVE_REFUSED);
        EXPECT_GE(writes, failing) << "the failing file was reached";
        EXPECT_EQ(Engine::S().NewVersionSaved, 100) << "not counted as saved";
        EXPECT_TRUE(Engine::S().AutoSaveDue);
        EXPECT_EQ(test::CountLoggedLines("Termina SaveGame"), 0);
    }
    storage->setFaultHook(nullptr);
    Engine::S().UseSlotFile = true;
}

// The version file is written when it holds another version (or none, or a damaged one) and
// left alone when it already holds this build's: the container is then the save's only write.
TEST_F(SavedGames, TheVersionFileIsWrittenOnlyWhenItChanges) {
    const std::string versionFile = StorageFolders::Join(kGame, "game_version.txt");
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // raw bytes; none: no file
        int writes;
    };
    const Case cases[] = {
        {"no version file", std::nullopt, 2},
        {"this build's version", FileCodec::EncodeFile("10"), 1},
        {"another build's version", FileCodec::EncodeFile("9"), 2},
        {"a damaged version file", std::string("\x01\x02no stream"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage->setFaultHook(nullptr);
        storage->remove(versionFile);
        if (c.stored) { ASSERT_TRUE(storage->write(versionFile, *c.stored)); }
        int writes = 0;
        storage->setFaultHook([&](Step s) {
            if (s == Step::Open) ++writes;
            return false;
        });
        Play("OTRA", 200);
        ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(StorageFolders::LoadFile2(kGame, "game_version.txt"), "10");
    }
    storage->setFaultHook(nullptr);
}

// Damaged slot files read as no saved game: logged, kept aside byte for byte, and a new game
// can be saved over the empty slot.
TEST_F(SavedGames, ADamagedSlotIsSetAsideAndANewGameStarts) {
    Play("BUENO", 300);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string good = *storage->read(kSlot);
    // The shift of another key: the right stream of the wrong text.
    auto otherKey = [&] {
        std::u16string units = FileCodec::ToUnits(SlotText());
        for (auto& u : units) u = static_cast<char16_t>(u + 3);
        return FileCodec::Compress(FileCodec::UnitsToBytes(units));
    };
    auto flipped = [&](size_t at) {
        std::string d = good;
        d[at % d.size()] ^= 0x21;
        return d;
    };
    std::string noEngine = FileCodec::EncodeFile("_$#|_Items.txt_$|#_U%\r\n_$#|_");
    // The slot holds the case's bytes; an unreadable one holds them but its reads fail, and a
    // pipe stands in its place instead (no bytes: nothing to keep, and nothing may wait on it).
    enum Kind { Bytes, Unreadable, Pipe };
    struct Case {
        const char* what;
        std::string data;
        Kind kind = Bytes;
    } cases[] = {
        {"no bytes", ""},
        {"cut to 1 byte", good.substr(0, 1)},
        {"cut to 7 bytes", good.substr(0, 7)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut by one byte", good.substr(0, good.size() - 1)},
        {"flipped byte at 0", flipped(0)},
        {"flipped byte at 5", flipped(5)},
        {"flipped byte in the middle", flipped(good.size() / 2)},
        {"flipped last byte", flipped(good.size() - 1)},
        {"another key", otherKey()},
        {"zlib of garbage", FileCodec::Compress("garbage, not a saved game")},
        {"zlib of a text of the key", FileCodec::EncodeFile("no es un contenedor")},
        {"a container without the engine", noEngine},
        {"enormous", FileCodec::Compress(std::string(FileCodec::MAX_DECODED_BYTES + 100, '_'))},
        {"a good save that cannot be read", good, Unreadable},
        {"a pipe in its place", "", Pipe},
    };
    const std::string slotPath = folder + "/data/" + kSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& aside : AsideSlots()) storage->remove(aside);
        storage->setReadFaultHook(nullptr);
        if (c.kind == Pipe) {
            ASSERT_TRUE(storage->remove(kSlot));
            ASSERT_EQ(::mkfifo(slotPath.c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(storage->write(kSlot, c.data));
        }
        if (c.kind == Unreadable) storage->setReadFaultHook([](const std::string& name) { return name == kSlot; });
        Rescan();  // returns: a pipe is refused, not waited on
        storage->setReadFaultHook(nullptr);
        EXPECT_EQ(SavedGame::S().nPlayers, 0);
        EXPECT_EQ(test::CountLoggedLines("No hay juegos grabados"), 1);
        const auto aside = AsideSlots();
        if (c.kind == Pipe) {
            EXPECT_TRUE(aside.empty()) << "no bytes to keep";
        } else {
            EXPECT_EQ(test::CountLoggedLines("juego grabado esta danado"), 1);
            EXPECT_FALSE(storage->exists(kSlot));
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(storage->read(aside[0]), c.data) << "kept as it was";
        }
        EXPECT_EQ(SavedGame::LoadGame("Player1"), SAVE_REFUSED) << "nothing left to continue";

        Play("NUEVO", 50);
        ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
        Forget();
        Rescan();
        EXPECT_EQ(SavedGame::S().nPlayers, 1);
        ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
        ExpectPlayed("NUEVO", 50);
    }
}

// A container that decodes but whose engine record is short is a broken save: the load gives
// up, and the abandoned load keeps the slot aside instead of emptying it.
TEST_F(SavedGames, AShortRecordFailsTheLoadAndTheSlotIsKeptAside) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    ASSERT_TRUE(StorageFolders::SaveFile2("wagbert_haunted_house/Player1", "slot1.txt",
                                          WithSection(SlotText(), "Engine.txt", "N%1\r\nN%2\r\n")));
    Rescan();
    ASSERT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_EQ(SavedGame::LoadGame("Player1"), SAVE_REFUSED);
    EXPECT_TRUE(Engine::S().LoadingGame) << "a failed load leaves the flag for the loader";
    EXPECT_EQ(test::CountLoggedLines("FATAL ERROR: el juego grabado no se pudo leer"), 1);
    const std::string kept = *storage->read(kSlot);
    SavedGame::AbortLoadAndExit();
    EXPECT_EQ(test::CountLoggedLines("Entra a : AbortLoadAndExit!!!!!!"), 1);
    EXPECT_FALSE(storage->exists(kSlot));
    ASSERT_EQ(AsideSlots().size(), 1u);
    EXPECT_EQ(storage->read(AsideSlots()[0]), kept);
    EXPECT_EQ(root->getProp("AbortedLoad"), Value(true));
}

TEST_F(SavedGames, SlotNamesFromDataStayInsideTheGameFolder) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("../../Otro"), 0);
    EXPECT_TRUE(storage->exists("wagbert_haunted_house/Otro/slot1.txt"));
    for (const auto& f : Files()) EXPECT_EQ(f.rfind("wagbert_haunted_house/", 0), 0u) << f;
}

// The balloons are redrawn from the snapshot the save kept: the one that showed shows again with
// its text, place and size, the hidden one stays hidden; the text panel comes back too.
TEST_F(SavedGames, TheBalloonsAndTheTextPanelComeBackAsTheyWereShown) {
    Clip* popup = root->addChild(Clip::create("mcPopUp"));
    TextField* text = popup->addChild(Clip::createText("txtPopUp"))->textField();
    Clip* popup2 = root->addChild(Clip::create("mcPopUp2"));
    popup2->addChild(Clip::createText("txtPopUp"));
    Clip* panel = root->addChild(Clip::create("mcOrvaneFiles"));
    TextField* typed = panel->addChild(Clip::createText("txtTexto1"))->textField();
    EngineState& e = Engine::S();
    Play("A", 10);
    e.mcPopUp_visible = true;
    e.mcPopUp_texto = Value("Está cerrada con llave");
    e.mcPopUp_fondo = Value("A");
    e.mcPopUp_x = Value(120);
    e.mcPopUp_y = Value(40);
    e.mcPopUp_width = Value(180);
    e.mcPopUp_height = Value(30);
    e.mcPopUp_font_size = Value(18);
    e.mcPopUp2_visible = false;
    e.mcPopUp2_texto = Value("otra");
    typed->text = "Querido diario";
    panel->visible = true;
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);

    e.mcPopUp_visible = false;
    e.mcPopUp_texto = Value();
    popup->visible = false;
    text->text.clear();
    popup2->visible = true;
    panel->visible = false;
    typed->text.clear();
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    EXPECT_TRUE(popup->visible);
    EXPECT_EQ(text->text, "Está cerrada con llave");
    EXPECT_EQ(text->format.size, 18);
    EXPECT_EQ(text->width, 180);
    EXPECT_EQ(popup->x, 120);
    EXPECT_EQ(popup->y, 40);
    EXPECT_FALSE(popup2->visible);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(typed->text, "Querido diario");
}

// Variables that scripts hang on the room's clips at run time come back on the same clips, with
// their kinds; the scene clip's own under "SCENE".
TEST_F(SavedGames, ClipVariablesComeBackOnTheirClips) {
    Clip* chest = sceneClip->getChildByName("mcCofre");
    Clip* lid = chest->addChild(Clip::create("mcTapa"));
    Play("A", 10);
    lid->setProp("Vueltas", Value(3));
    lid->setProp("Nota", Value("50% | @ dos\r\nlineas"));
    chest->setProp("Abierto", Value(true));
    sceneClip->setProp("Visitas", Value(2.5));
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string vars = SectionOf(SlotText(), "scene_1_dynvar.txt");
    EXPECT_NE(vars.find("mcCofre.mcTapa@"), std::string::npos) << vars;
    EXPECT_NE(vars.find("SCENE@Visitas%N%2.5|"), std::string::npos) << vars;

    lid->deleteProp("Vueltas");
    lid->setProp("Nota", Value());
    chest->setProp("Abierto", Value(false));
    sceneClip->setProp("Visitas", Value(0));
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    EXPECT_EQ(lid->getProp("Vueltas"), Value(3));
    EXPECT_EQ(lid->getProp("Nota"), Value("50% | @ dos\r\nlineas"));
    EXPECT_EQ(chest->getProp("Abierto"), Value(true));
    EXPECT_EQ(sceneClip->getProp("Visitas"), Value(2.5));
}

// The engine's own fields on a clip come back with the clip's variables: the task waiting for
// the clip's cue (so that a save in the middle of an animation still ends it), and the flags of a
// clip a task plays or moves. The idle task that an item's clips hold is not written; the game
// that loads holds it from its build.
TEST_F(SavedGames, TheTaskWaitingOnAClipAndItsFlagsComeBack) {
    Friend* flow = Engine::S().Items[1]->AddFriend("LLAVE");
    ASSERT_NE(flow, nullptr);
    Task* open = flow->AddTask("ABRIR", "ITEM", "GOTOANDPLAY", Value(""), "START");
    Clip* chest = sceneClip->getChildByName("mcCofre");
    Clip* key = sceneClip->getChildByName("mcLlave");
    Clip* lid = chest->addChild(Clip::create("mcTapa"));
    ASSERT_EQ(ClipFieldsOf(*chest).WaitingTask, Engine::S().NullTask);
    ClipFieldsOf(*lid).WaitingTask = open;
    ClipFieldsOf(*lid).Animating = true;
    ClipFieldsOf(*key).Moving = true;
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string vars = "\n" + SectionOf(SlotText(), "scene_1_dynvar.txt");
    auto line = [&vars](const std::string& path) {
        const size_t at = vars.find("\n" + path + "@");
        return at == std::string::npos ? std::string() : vars.substr(at + 1, vars.find('\r', at) - at - 1);
    };
    EXPECT_EQ(line("mcCofre.mcTapa"), "mcCofre.mcTapa@Task%T%" + std::to_string(open->Index) + "|Animating%B%t|") << vars;
    EXPECT_EQ(line("mcLlave"), "mcLlave@Tipo%S%W|BaseScaleX%N%1|BaseScaleY%N%1|Moving%B%t|") << vars;
    EXPECT_EQ(line("mcCofre"), "mcCofre@Tipo%S%W|BaseScaleX%N%1|BaseScaleY%N%1|") << vars;

    ClipFieldsOf(*lid) = EngineClipFields{};
    ClipFieldsOf(*key).Moving = false;
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    EXPECT_EQ(ClipFieldsOf(*lid).WaitingTask, open);
    EXPECT_TRUE(ClipFieldsOf(*lid).Animating);
    EXPECT_FALSE(ClipFieldsOf(*lid).Moving);
    EXPECT_TRUE(ClipFieldsOf(*key).Moving);
    EXPECT_FALSE(ClipFieldsOf(*key).Animating);
    EXPECT_EQ(ClipFieldsOf(*chest).WaitingTask, Engine::S().NullTask);
    EXPECT_FALSE(lid->hasProp("Task")) << "the fields are not clip variables";
}

// A room clip whose name the display tree cannot hold refuses the save (and stops the engine):
// the saved game of the last save stays the one in the slot.
TEST_F(SavedGames, AMisnamedRoomClipRefusesTheSaveAndKeepsThePreviousOne) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string before = *storage->read(kSlot);
    sceneClip->addChild(Clip::create("Cerradura"));
    Play("B", 20);
    EXPECT_EQ(SavedGame::SaveGame("Player1"), SAVE_REFUSED);
    EXPECT_EQ(test::CountLoggedLines("HAY UN MOVIE QUE TIENE NOMBRE PERO NO COMIENZA CON MC mcCuartoPrueba.Cerradura"), 1);
    EXPECT_TRUE(Engine::S().GameOver) << "the engine stops";
    EXPECT_EQ(*storage->read(kSlot), before);
}

// An item's cached footprint cells travel packed in its record and are unpacked on loading.
TEST_F(SavedGames, AnItemsCachedBaseCellsComeBack) {
    Item* cofre = nullptr;
    for (Item* item : Engine::S().Items)
        if (item->ID == "COFRE") cofre = item;
    ASSERT_NE(cofre, nullptr);
    cofre->PerformBaseCache = cofre->BaseCached = true;
    cofre->BaseCacheRows = {4, 4, 5};
    cofre->BaseCacheCols = {7, 8, 7};
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    EXPECT_FALSE(cofre->ZipBaseCacheBuffer.empty());
    cofre->BaseCacheRows.clear();
    cofre->BaseCacheCols.clear();
    cofre->ZipBaseCacheBuffer.clear();
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    EXPECT_EQ(cofre->BaseCacheRows, (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(cofre->BaseCacheCols, (std::vector<int>{7, 8, 7}));
}

// The saved text of a small game, byte for byte: every kind of value the codec writes (numbers
// whole, fractional and tiny, escaped and plain texts, flags, object positions, clip paths,
// lists, no value), in every section. A change of a single byte is a change of the format that
// older saved games are read with. WAG_UPDATE_GOLDEN=1 rewrites the pinned file.
TEST_F(SavedGames, ASmallGameIsSavedToThePinnedBytes) {
    Item* cofre = Engine::S().Items[1];
    Friend* flow = cofre->AddFriend("LLAVE");
    ASSERT_NE(flow, nullptr);
    flow->AddTask("ABRIR", "ACTION", "", Value(""), "START");
    flow->AddTask("MIRAR", "ACTION", "", Value(7.25), "START");
    Engine::S().curFlowFriend = flow;
    Voice* voice = Voices::Add(std::make_unique<Voice>());
    voice->AddDialog("HOLA", {0, 500, 1250});
    DialogManager& dialog = DialogManager::Get();
    dialog.AddBlock(std::make_unique<DialogBlock>("SALUDO", "FANTASMA", "ADIOS"));
    dialog.curBlock = dialog.AddBlock(std::make_unique<DialogBlock>("ADIOS", "FANTASMA", ""));
    Clip* chest = sceneClip->getChildByName("mcCofre");
    chest->x = 12.5, chest->y = -3.75, chest->alpha = 0.3, chest->rotation = 1e-7;
    Clip* lid = chest->addChild(Clip::create("mcTapa"));
    lid->setProp("Nota", Value("Где ключ ~ 50%"));
    Engine::S().MaskedClips = {chest->ref()};
    Engine::S().MaskClips = {lid->ref()};
    Engine::S().Life.ClipsToReplay = {lid->ref()};
    Engine::S().Life.FramesToReplay = {1};
    sceneClip->setProp("Visitas", Value(1e21));
    Play("LLAVE|USADA", 1500);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);

    const std::string text = SlotText();
    const std::string pinned = std::string(WAG_TEST_DIR) + "/golden/saved_game_small.txt";
    if (std::getenv("WAG_UPDATE_GOLDEN")) std::ofstream(pinned, std::ios::binary) << text;
    std::ifstream in(pinned, std::ios::binary);
    ASSERT_TRUE(in) << pinned;
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(text, want.str()) << "the saved text differs from " << pinned;
}

// A clip masked during play is masked again in the continued game, and the engine still lists
// the pair so that the mask can be taken off.
TEST_F(SavedGames, AMaskComesBackOnItsClip) {
    EngineState& e = Engine::S();
    Clip* chest = sceneClip->getChildByName("mcCofre");
    Clip* lid = chest->addChild(Clip::create("mcTapa"));
    chest->mask = lid->ref();
    e.MaskedClips = {chest->ref()};
    e.MaskClips = {lid->ref()};
    e.nMaskedClips = 1;
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);

    chest->mask = ClipRef();
    e.MaskedClips.clear(), e.MaskClips.clear(), e.nMaskedClips = 0;
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    EXPECT_EQ(chest->mask.get(), lid);
    EXPECT_EQ(e.nMaskedClips, 1);
    ASSERT_EQ(e.MaskedClips.size(), 1u);
    ASSERT_EQ(e.MaskClips.size(), 1u);
    EXPECT_EQ(e.MaskedClips[0].get(), chest);
    EXPECT_EQ(e.MaskClips[0].get(), lid);
}

// Line `line` (1-based) of a record replaced.
std::string WithLine(const std::string& record, size_t line, const std::string& text) {
    size_t begin = 0;
    for (size_t k = 1; k < line; ++k) begin = record.find("\r\n", begin) + 2;
    return record.substr(0, begin) + text + record.substr(record.find("\r\n", begin));
}
size_t EngineLine(std::string_view field) {
    size_t k = 0;
    for (const FieldInfo& f : EngineState::Fields())
        if (f.saved && (++k, f.name == field)) return k;
    ADD_FAILURE() << field;
    return 0;
}

struct Refusal {
    const char* what;
    const char* section;
    std::function<std::string(const std::string&)> change;
    const char* logged;  // the log line names the section and the record or field
};

class RefusedLoads : public SavedGames, public ::testing::WithParamInterface<Refusal> {};

// A saved game that does not fit this run is refused whole: nothing of it is applied, the slot
// is kept aside by the abandoned load, and the game is still the one the room scripts built.
TEST_P(RefusedLoads, LeaveTheGameAsBuiltAndKeepTheSlotAside) {
    Item* cofre = nullptr;
    for (Item* item : Engine::S().Items)
        if (item->ID == "COFRE") cofre = item;
    ASSERT_NE(cofre, nullptr);
    Friend* flow = cofre->AddFriend("LLAVE");
    ASSERT_NE(flow, nullptr);
    flow->AddTask("ABRIR", "ACTION", "", Value(""), "START");
    Engine::S().curFlowFriend = flow;
    // A talking head with one line, and a conversation of two blocks on its second.
    Voice* voice = Voices::Add(std::make_unique<Voice>());
    voice->AddDialog("HOLA", {0, 500});
    DialogManager& dialog = DialogManager::Get();
    dialog.AddBlock(std::make_unique<DialogBlock>("SALUDO", "FANTASMA", "ADIOS"));
    DialogBlock* farewell = dialog.AddBlock(std::make_unique<DialogBlock>("ADIOS", "FANTASMA", ""));
    dialog.curBlock = farewell;
    dialog.Block(1)->Used = true;
    // A running mini-game that keeps its own text, and an idle one.
    Minigame* maze = AddTestMinigame(*root, "LABERINTO", true);
    AddTestMinigame(*root, "TIRO", true);
    maze->State = STATE_RUNNING;
    Kept(*maze).text = "NIVEL=3";
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string saved = SlotText();
    dialog.curBlock = nullptr;
    dialog.Block(1)->Used = false;
    maze->State = STATE_PAUSED;
    const std::string changed = GetParam().change(SectionOf(saved, GetParam().section));
    ASSERT_TRUE(StorageFolders::SaveFile2("wagbert_haunted_house/Player1", "slot1.txt",
                                          WithSection(saved, GetParam().section, changed)));
    Forget();
    Engine::S().curFlowFriend = nullptr;
    Rescan();
    ASSERT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_EQ(SavedGame::LoadGame("Player1"), SAVE_REFUSED);
    EXPECT_EQ(test::CountLoggedLines(GetParam().logged), 1) << test::LoggedLines().back();
    EXPECT_EQ(Engine::S().Puntaje, -5);
    EXPECT_EQ(Engine::S().curScene, nullptr);
    EXPECT_EQ(Engine::S().curFlowFriend, nullptr);
    EXPECT_TRUE(Engine::S().Actions.empty());
    EXPECT_EQ(dialog.curBlock, nullptr);
    EXPECT_FALSE(dialog.Block(1)->Used);
    EXPECT_EQ(maze->State, STATE_PAUSED);
    EXPECT_EQ(Kept(*maze).loaded, "(sin cargar)");
    SavedGame::AbortLoadAndExit();
    EXPECT_FALSE(storage->exists(kSlot));
    EXPECT_EQ(AsideSlots().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, RefusedLoads,
    ::testing::Values(
        Refusal{"ShortItemRecord", "Items.txt", [](const std::string& s) { return "U%\r\nB%f\r\nN%0\r\n#@&" + s.substr(s.find("#@&") + 3); },
                "Items.txt registro 1: tiene 3 lineas de 75"},
        Refusal{"ItemRecordBeyondTheRegistry", "Items.txt", [](const std::string& s) { return s + s.substr(0, s.find("#@&") + 3); },
                ": no hay objeto en esa posicion"},
        Refusal{"FlowAtAPositionThatDoesNotExist", "Friends.txt",
                [](const std::string& s) { return "999" + s.substr(s.find("%&%")); }, "Friends.txt registro 1: la posicion 999 no existe"},
        Refusal{"TaskRecordWithoutItsPosition", "Tasks.txt",
                [](const std::string& s) { return s.substr(s.find("%&%") + 3); }, "Tasks.txt registro 1: no tiene su posicion"},
        Refusal{"WrongTag", "Engine.txt", [](const std::string& s) { return WithLine(s, EngineLine("curScene"), "I%1"); },
                "Engine.txt campo curScene: no puede tener un valor de tipo objeto I"},
        Refusal{"SceneBeyondTheRegistry", "Engine.txt", [](const std::string& s) { return WithLine(s, EngineLine("curScene"), "E%7"); },
                "Engine.txt campo curScene nombra la posicion 7 de 1"},
        Refusal{"UnknownTag", "Scenes.txt", [](const std::string& s) { return WithLine(s, 1, "Q%1"); },
                "Scenes.txt registro 1 campo Mapped: etiqueta desconocida"},
        Refusal{"TextWhereANumberGoes", "Engine.txt", [](const std::string& s) { return WithLine(s, EngineLine("Puntaje"), "S%diez"); },
                "Engine.txt campo Puntaje: no puede tener un valor de tipo texto"},
        Refusal{"ClipPathWithoutItsParent", "Inventario.txt", [](const std::string& s) { return WithLine(s, 6, "M%mcNada.mcBox"); },
                "Inventario.txt campo LastBoxPressed: La ruta mcNada.mcBox no existe"},
        Refusal{"ClipToReplayThatIsNotThere", "playing.txt", [](const std::string&) { return "mcCuartoPrueba|mcNada|%3\r\n"; },
                "playing.txt linea 1: no hay clip en mcCuartoPrueba|mcNada|"},
        Refusal{"AnotherBuildsTaskCount", "Engine.txt", [](const std::string& s) { return WithLine(s, EngineLine("Tasks"), "N%99"); },
                "otra version del juego: el juego grabado tiene 99 en Engine.txt campo Tasks"},
        Refusal{"AnotherBuildsSortRuleCount", "Engine.txt",
                [](const std::string& s) { return WithLine(s, EngineLine("nSortRules"), "N%3"); }, "tiene 3 en nSortRules, este juego 0"},
        Refusal{"AnotherBuildsRoom", "scene_1.txt", [](const std::string& s) { return "005" + s.substr(3); },
                "La cantidad grabada de Movies de la escena :CUARTO_PRUEBA no coincide"},
        Refusal{"FewerItemRecordsThanItems", "Items.txt", [](const std::string& s) { return s.substr(s.find("#@&") + 3); },
                "Items.txt tiene"},
        Refusal{"VariableOfAClipThatIsNotThere", "scene_1_dynvar.txt",
                [](const std::string& s) { return "mcNada@Vueltas%N%3|\r\n" + s; }, "scene_1_dynvar.txt linea 1: no hay clip en mcNada"},
        Refusal{"WalkGridsOfAnotherBuild", "terrain.txt", [](const std::string& s) { return s + "\r\n-1"; },
                "terrain.txt tiene 2 escenas, este juego 1"},
        Refusal{"ShortVoiceRecord", "Voices.txt", [](const std::string&) { return "B%t\r\nB%t\r\n#@&"; },
                "Voices.txt registro 1: tiene 2 lineas de 32"},
        Refusal{"VoiceRecordBeyondTheRegistry", "Voices.txt", [](const std::string& s) { return s + s; },
                "Voices.txt registro 2: no hay objeto en esa posicion (hay 1)"},
        Refusal{"GestureBeyondTheRegistry", "Voices.txt", [](const std::string& s) { return WithLine(s, 26, "G%9"); },
                "Voices.txt registro 1 campo GestoOjo nombra la posicion 9 de 4"},
        Refusal{"BlockWhereAVoicedLineGoes", "Voices.txt", [](const std::string& s) { return WithLine(s, 19, "K%1"); },
                "Voices.txt registro 1 campo CurDialog: no puede tener un valor de tipo objeto K"},
        Refusal{"AnotherBuildsVoiceCount", "Engine.txt", [](const std::string& s) { return WithLine(s, EngineLine("nVoices"), "N%2"); },
                "tiene 2 en nVoices, este juego 1"},
        Refusal{"AnotherBuildsVoicedLineCount", "Engine.txt",
                [](const std::string& s) { return WithLine(s, EngineLine("nDialogs"), "N%0"); }, "tiene 0 en nDialogs, este juego 1"},
        Refusal{"AnotherBuildsGestureCount", "Engine.txt",
                [](const std::string& s) { return WithLine(s, EngineLine("nGestures"), "N%8"); }, "tiene 8 en nGestures, este juego 4"},
        Refusal{"ShortManagerRecord", "BlockAdmin.txt", [](const std::string& s) { return s.substr(0, s.find("\r\n") + 2); },
                "BlockAdmin.txt: tiene 1 lineas de 13"},
        Refusal{"CurrentBlockBeyondTheList", "BlockAdmin.txt", [](const std::string& s) { return WithLine(s, 13, "K%3"); },
                "BlockAdmin.txt campo curBlock nombra la posicion 3 de 2"},
        Refusal{"ShortBlockRecord", "Blocks.txt", [](const std::string& s) { return "N%0\r\n#@&" + s.substr(s.find("#@&") + 3); },
                "Blocks.txt registro 1: tiene 1 lineas de 11"},
        Refusal{"VoiceBeyondTheRegistryInABlock", "Blocks.txt", [](const std::string& s) { return WithLine(s, 11, "V%2"); },
                "Blocks.txt registro 1 campo Voice nombra la posicion 2 de 1"},
        Refusal{"FewerBlockRecordsThanBlocks", "Blocks.txt", [](const std::string& s) { return s.substr(s.find("#@&") + 3); },
                "Blocks.txt tiene 1 registros, este juego 2"},
        Refusal{"MinigameRecordBeyondTheRegistry", "Minigames.txt", [](const std::string& s) { return s + "N%102\r\n#@&"; },
                "Minigames.txt registro 3: no hay objeto en esa posicion (hay 2)"},
        Refusal{"FewerMinigameRecordsThanMinigames", "Minigames.txt",
                [](const std::string& s) { return s.substr(0, s.find("#@&") + 3); }, "Minigames.txt tiene 1 registros, este juego 2"},
        Refusal{"TextWhereAMinigameStateGoes", "Minigames.txt", [](const std::string& s) { return WithLine(s, 1, "S%diez"); },
                "Minigames.txt registro 1 campo State"},
        Refusal{"MinigameSavedRunningWithoutItsOwnSection", "Minigames.txt",
                [](const std::string&) { return "N%102\r\n#@&N%102\r\n#@&"; }, "falta la seccion TIRO_mg.txt"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.what; });

}  // namespace
}  // namespace wag
