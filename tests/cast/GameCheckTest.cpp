// The checks that run over a started game: the conversations and the sounds. A table of broken
// conversations over the test house and the game, and the check command over copies of the game
// with a text short of a language or a sound without its file: each finding names its block,
// text or sound, and the command answers 1.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "BuildPaths.h"
#include "core/ConversationChecker.h"
#include "core/GameCheck.h"
#include "core/HeadlessRunner.h"
#include "core/Script.h"
#include "core/SoundChecker.h"
#include "core/ToolsCommand.h"
#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "render/TempFolder.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::test {
namespace {

// Plants faults in game data and compares what the content checks report with the expected lines.
// The conversation tests change blocks held by the DialogManager singleton, in a game started by
// TestHouse or inside CheckNewGameOf, and then call CheckConversations. The sound test needs no
// game and hands CheckSounds a small library and folder of its own. The command tests edit a copy
// on disk and run the whole command on it, so the content folder of the source tree is only read.
std::filesystem::path Content(const char* name) { return std::filesystem::path(WAG_SOURCE_DIR) / "content" / name; }

// Registers a block and returns it so that a test can set the remaining fields. Ownership moves to
// the manager, so callers must not delete the pointer. The name doubles as the text, and the tests
// pass type "O" for blocks that hold options.
DialogBlock* Add(const std::string& name, const std::string& next, const std::string& type = "B") {
    auto b = std::make_unique<DialogBlock>(name, "CHARACTER", next, type);
    b->Text = name;
    return DialogManager::Get().AddBlock(std::move(b));
}

// The test house as the program plays it, its flows and conversations built.
struct TestHouse {
    // A constructor cannot use ASSERT macros, so the outcome is kept in started for the test to
    // assert: empty means that both the start and the short script succeeded.
    TestHouse() {
        Options o;
        o.headless = true;
        o.data = (data.path() / "data").string();
        o.content = {Content("test").string()};
        runner = std::make_unique<HeadlessRunner>(o);
        started = runner->start();
        // Played only after a clean start, so the error of a failed start is not overwritten.
        if (started.empty()) started = runner->play(parseScript("idle\n", "t").actions, "t");
    }
    // Declared before the runner and so destroyed after it: the data path given to the runner lies
    // inside this folder.
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
    std::string started;
};

TEST(ConversationChecker, EachBrokenBlockIsNamedWithWhatIsWrong) {
    TestHouse game;
    ASSERT_EQ(game.started, "");
    // The baseline: with no finding here, whatever is reported further down comes from the blocks
    // and the task added below.
    EXPECT_EQ(CheckConversations(), std::vector<std::string>{}) << "the ghost's conversation is whole";

    // Also serves as an existing target for later blocks, so that those are reported for their own
    // fault alone.
    Add("SIGUE_A_NADA", "NO_HAY_1");
    Add("FINAL_A_NADA", "NO_HAY_2")->Final = true;  // ends there: its next block is never played
    // The part after the @ is the block to jump to. The empty next block is no fault in itself, as
    // the single finding for this block shows.
    Add("SALTA_A_NADA", "")->SkipCondition = "BANDERA@NO_HAY_3";
    // The ordinary next block exists, so only the target of the condition is reported.
    DialogBlock* jump = Add("SI_A_NADA", "SIGUE_A_NADA");
    jump->NextCondition = "HAVE@X";
    jump->NextIfTrue = "NO_HAY_4";
    Add("SIN_OPCIONES", "", "O");
    DialogBlock* never = Add("NUNCA_OPCIONES", "", "O");
    // Having X and not having X cannot both hold, so this option exists but can never be offered.
    // The finding is the same as for a block with no options at all.
    never->AddOption("Uno", "SIGUE_A_NADA")->ShowCondition = "HAVE@X;DONTHAVE@X";
    // Four options, two findings, counted from 1: option 1 names a missing block and option 2
    // leads nowhere. Option 3 also has no next block but is saved by the answer added right after
    // it, and option 4 by being final.
    DialogBlock* options = Add("OPCIONES", "", "O");
    options->AddOption("A ninguna parte", "NO_HAY_5");
    options->AddOption("Sin respuesta", "");
    options->AddOption("Con respuesta", "");
    options->AddAnswer("Eso.");
    options->AddOption("Adiós", "")->Final = true;
    // Each of the two blocks jumps to the other. The loop is reported under BUCLE_A, and its path
    // ends with the block it began with.
    Add("BUCLE_A", "")->SkipCondition = "B@BUCLE_B";
    Add("BUCLE_B", "")->SkipCondition = "A@BUCLE_A";
    Add("HACIA_BUCLE", "")->SkipCondition = "A@BUCLE_B";  // enters the same loop: named once
    DialogBlock* self = Add("A_SI_MISMA", "");
    self->SkipCondition = "HAVE@X";
    // Here the target stands in SkipTo and not after an @, and a loop of one block must be found
    // as well.
    self->SkipTo = "A_SI_MISMA";
    Friend* flow = Engine::FindItem(Value("COFRE"), true)->AddFriend("PRUEBA");
    flow->AddTask("HABLA", "TALK", "", Value("NO_HAY_6"), "START");

    // The vectors are compared whole and in order: the task's finding comes first although it was
    // added last, then the blocks in the order they were added. FINAL_A_NADA and HACIA_BUCLE must
    // be absent.
    EXPECT_EQ(CheckConversations(), (std::vector<std::string>{
        "room CUARTO_PRUEBA, flow COFRE.PRUEBA, task HABLA: the conversation's first block NO_HAY_6 does not exist",
        "conversation block SIGUE_A_NADA: the next block NO_HAY_1 does not exist",
        "conversation block SALTA_A_NADA: the skip jump's block NO_HAY_3 does not exist",
        "conversation block SI_A_NADA: the next condition's block NO_HAY_4 does not exist",
        "conversation block SIN_OPCIONES: no option can be offered",
        "conversation block NUNCA_OPCIONES: no option can be offered",
        "conversation block OPCIONES, option 1: the next block NO_HAY_5 does not exist",
        "conversation block OPCIONES, option 2: leads to no block and has no answer",
        "conversation block BUCLE_A: its skip jumps loop: BUCLE_A -> BUCLE_B -> BUCLE_A",
        "conversation block A_SI_MISMA: its skip jumps loop: A_SI_MISMA -> A_SI_MISMA",
    }));
}

// The game's own conversations, whole and then with one fault each, in a new game as the check
// command starts it.
TEST(ConversationChecker, TheGamesConversationsAreWholeAndAFaultInOneIsNamed) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::vector<std::string> findings;
    } cases[] = {
        {"none", [] {}, {}},
        {"a missing next block", [] { DialogManager::Get().FindBlock("PUERTA_2")->NextBlock = "PUERTA_PERDIDA"; },
         {"conversation block PUERTA_2: the next block PUERTA_PERDIDA does not exist"}},
        {"a skip loop",
         [] {
             DialogManager::Get().FindBlock("PUERTA_2")->SkipCondition = "VUELTA@PUERTA_3";
             DialogManager::Get().FindBlock("PUERTA_3")->SkipCondition = "VUELTA@PUERTA_2";
         },
         {"conversation block PUERTA_2: its skip jumps loop: PUERTA_2 -> PUERTA_3 -> PUERTA_2"}},
        {"a choice without options", [] { Add("ELIGE_NADA", "", "O"); },
         {"conversation block ELIGE_NADA: no option can be offered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The fault is planted inside the callback because FindBlock needs the game's blocks to be
        // there. Each case calls CheckNewGameOf again, and since the findings must match exactly,
        // a fault left over from the case before would fail the next one.
        const std::vector<std::string> found = CheckNewGameOf(Content("game"), error, [&](const Options&) {
            c.fault();
            return CheckConversations();
        });
        EXPECT_EQ(error, "");
        EXPECT_EQ(found, c.findings);
    }
}

TEST(SoundChecker, ANameWithoutItsSoundOrItsFileIsNamedOnceWithItsFirstPlayer) {
    TempFolder folder;
    folder.write("con_archivo.wav", "RIFF");
    folder.write("propio.ogg", "OggS");
    SoundLibrary library;
    // With no file name given, the sound's own name plus .wav is looked up, so con_archivo.wav
    // satisfies this entry, while sin_archivo has no such file.
    library.add({"con_archivo", "", 100});
    library.add({"con_nombre", "propio.ogg", 100});
    library.add({"sin_archivo", "", 100});
    library.add({"archivo_perdido", "perdido.ogg", 100});
    // Six uses give three findings, in the order of use. The sound sin_archivo is played by C and
    // again by F, and only C is named.
    const std::vector<SoundUse> uses = {{"con_archivo", "A"},     {"con_nombre", "B"}, {"sin_archivo", "C"},
                                        {"archivo_perdido", "D"}, {"no_definido", "E"}, {"sin_archivo", "F"}};
    EXPECT_EQ(CheckSounds(uses, library, folder.path()),
              (std::vector<std::string>{"sound sin_archivo: no audio file (played by C)",
                                        "sound archivo_perdido: no audio file (played by D)",
                                        "sound no_definido: not in the sound library (played by E)"}));
}

// The check command over a copy of the game and its sounds, changed in one place (unchanged, the
// game has none of these findings: the content_check test holds it to its list).
class CheckCommandTest : public ::testing::Test {
public:
    // A fresh copy of the game and its sounds.
    void Copy() const {
        // Removing the old copy undoes the change of the case before, and the plain recursive copy
        // below would fail on files that already exist.
        std::filesystem::remove_all(folder.path() / "game");
        std::filesystem::remove_all(folder.path() / "sounds");
        std::filesystem::copy(Content("game"), folder.path() / "game", std::filesystem::copy_options::recursive);
        std::filesystem::copy(Content("sounds"), folder.path() / "sounds", std::filesystem::copy_options::recursive);
    }
    std::filesystem::path File(const std::string& name) const { return folder.path() / name; }
    // Changes the first occurrence only. The assertion keeps a case from running on unchanged data
    // when the content no longer holds the text, and the input is closed before the same file is
    // reopened and truncated.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::ifstream in(File(file));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(File(file), std::ios::binary | std::ios::trunc) << text;
    }
    // Runs the command in this process and returns its answer, with both output streams joined in
    // out. The argv pointers point into the strings of args, so args must stay alive and unchanged
    // until the call returns.
    int Check(std::string& out) const {
        std::vector<std::string> args = {"check", File("game").string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::ostringstream o, e;
        const int answer = runToolsCommand(static_cast<int>(argv.size()), argv.data(), o, e);
        out = o.str() + e.str();
        return answer;
    }
    TempFolder folder;
};

TEST_F(CheckCommandTest, ATextShortOfALanguageOrASoundWithoutItsFileAnswersOneWithItsLine) {
    // The changes receive the fixture as a const reference, which is why its helpers are public
    // and const.
    struct Case {
        const char* what;
        std::function<void(const CheckCommandTest&)> change;
        const char* line;
    } cases[] = {
        {"a text of six languages",
         [](const CheckCommandTest& t) {
             // The comma before the seventh text goes with it, so the JSON stays valid and only
             // the count drops to six.
             t.Replace("game/texts.json", ",\n        \"Плохие новости: дверь не открывается.\"", "");
         },
         "text CUARTO_HALL.PUERTA_1: 6 languages, not 7\n"},
        {"a sound without its file",
         [](const CheckCommandTest& t) { std::filesystem::remove(t.File("sounds/Pierde.wav")); },
         "sound Pierde: no audio file (played by the lose screen)\n"},
        {"a sound the library lacks",
         [](const CheckCommandTest& t) {
             // Only the library entry goes, with its trailing comma; the sounds folder keeps its
             // files.
             t.Replace("sounds/sounds.json", "{ \"name\": \"gana2\", \"length_ms\": 2500 },", "");
         },
         "sound gana2: not in the sound library (played by the root's WinSound)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copy();
        c.change(*this);
        std::string out;
        EXPECT_EQ(Check(out), 1) << out;
        // A substring search, since the output may hold other lines too. The newline in the
        // expected text pins the end of the line.
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace wag::test
