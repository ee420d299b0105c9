// Saves of the game itself at four moments a player reaches: a new game, the middle of the
// route, a conversation under way and a countdown running. Each is a real save that a fresh
// program continues. With WAG_SEED_FOLDER set (scripts/fuzz-seeds), each slot's bytes are also
// written there as a seed of the saved-game fuzz target, whose readers of flows, tasks, sort
// rules, scene groups, characters and minigames only the game's own saves reach (each as stored
// and as its decoded container text).
#include "RoomGameFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/FileCodec.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"

namespace wag::test {
namespace {

struct Moment {
    const char* name;      // the seed's file name
    const char* hero;      // the start character's clip ("": the game's own start)
    const char* room;      // and its room
    const char* script;    // played after the new game, before the save
    const char* talkLine;  // a line the save waits for, saved mid-talk ("": saved at rest)
    const char* scene;     // where the continued game stands
    bool countdown;        // a countdown shows on the timer when it is saved
};

const Moment kMoments[] = {
    {"game_new_game", "", "", "", "", "CUARTO_HALL", false},
    {"game_route_middle", "", "",
     "click AUX_HALL\nidle\nclick FLECHA_ABAJO_CUARTO_HALL\nidle\nclick COMBO_SEMILLA\nidle\n"
     "click CINTURON_JINETE_INV\nidle\ncombine PIEDRA on CERBATANA\nidle\nexpect flag CARGO_CERBATANA\n",
     "", "CUARTO_DUMMY", false},
    {"game_conversation", "mcLanko", "CUARTO_NEGOCIOS", "idle\nverb NEGOCIOS mouth\n", "Hello, sir!", "CUARTO_NEGOCIOS", false},
    {"game_countdown", "mcLanko", "CUARTO_CALABAZA", "idle\n", "", "CUARTO_CALABAZA", true},
};

class GameSeedsTest : public RoomGameTest {
protected:
    std::string SlotBytes() const {
        std::ifstream in(data.path() / "data" / DEFAULT_SAVE_FOLDER / Engine::S().DEFAULT_PLAYER / SLOT_FILE,
                         std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(GameSeedsTest, TheGameSavedAtFourMomentsContinuesInAFreshProgram) {
    const char* seeds = std::getenv("WAG_SEED_FOLDER");
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        editTables = nullptr;
        if (*m.hero) StartIn(m.hero, m.room);
        ASSERT_EQ(Play(m.script), "");
        Clip* timer = Main::Root()->getChildByName("mcTimer");
        ASSERT_EQ(timer && timer->visible, m.countdown);
        if (*m.talkLine) {
            ASSERT_EQ(UntilPopUp(m.talkLine), "");
            ASSERT_TRUE(Engine::S().DialogTask) << "the talk is under way when it is saved";
            ASSERT_EQ(Engine::Services().SaveGame(Engine::S().DEFAULT_PLAYER), 0);
        } else {
            ASSERT_EQ(More("save\n"), "");
        }
        const std::string slot = SlotBytes();
        ASSERT_FALSE(slot.empty());
        EXPECT_EQ(More(std::string("load\nexpect scene ") + m.scene + "\n"), "");
        // The slot as stored, and its decoded container text, which the target also takes.
        if (seeds) {
            std::ofstream(std::string(seeds) + "/" + m.name, std::ios::binary) << slot;
            std::ofstream(std::string(seeds) + "/" + m.name + "_text", std::ios::binary)
                << FileCodec::DecodeFile(slot).value_or("");
        }
    }
}

}  // namespace
}  // namespace wag::test
