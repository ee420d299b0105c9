// The version file beside a saved game, played through the program: without it, or with a
// damaged one, the version is unknown and the saved game continues (the load checks it whole);
// a saved game of another version sends the menu to its other-version page, whose button keeps
// the saved game aside, byte for byte, and begins a new game.
#include "DriverFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "persistence/FileCodec.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "platform/Value.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

namespace fs = std::filesystem;

// Each case empties the data folder, plays a short script up to a save, then removes or rewrites
// game_version.txt before the load, so the cases differ in that file alone. The slot's bytes are
// read before the load and compared afterwards, either in place or in the file kept aside. Cases
// that continue leave the loop body early; the remaining one goes on through the menu's button.
class VersionPageTest : public DriverTest {
protected:
    fs::path Game() const { return data.path() / "data" / DEFAULT_SAVE_FOLDER; }
    fs::path Slot() const { return Game() / "Player1" / "slot1.txt"; }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next command runs.
    static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // The files of a folder kept aside under a name that begins with `name`.
    static std::vector<fs::path> Aside(const fs::path& folder, const std::string& name) {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(name + ".bad-", 0) == 0) out.push_back(e.path());
        return out;
    }
};

TEST_F(VersionPageTest, AnUnknownVersionContinuesAndAnotherVersionIsKeptAside) {
    enum Version { None, Damaged, This, Other };
    struct Case {
        const char* what;
        Version version;
        bool continues;
    };
    const Case cases[] = {
        {"no version file", None, true},
        {"a damaged version file", Damaged, true},
        {"this version", This, true},
        {"another version", Other, false},
    };
    const std::string damaged = "\x01\x02 not a stream";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the .bad- file of the damaged case would survive into later cases, and a
        // count could include files the case did not make.
        fs::remove_all(data.path() / "data");
        ScriptRun r = Run("lang English\nnew-game\nclick AUX_HALL\nidle\nsave\n", "game");
        ASSERT_EQ(r.code, 0) << r.err;
        const double current = Main::RootSetting("GameVersion").toNumber();
        const std::string saved = Bytes(Slot());
        // None has no branch below: this removal is its whole set-up.
        fs::remove(Game() / "game_version.txt");
        if (c.version == Damaged) Write(Game() / "game_version.txt", damaged);
        if (c.version == This) Write(Game() / "game_version.txt", FileCodec::EncodeFile(Value::numberToString(current)));
        // If the running program reports 3, this writes 4, so the case holds whatever the game's
        // current version is.
        if (c.version == Other) Write(Game() / "game_version.txt", FileCodec::EncodeFile(Value::numberToString(current + 1)));

        const std::string continued = More("load\n");
        if (c.continues) {
            EXPECT_EQ(continued, "");
            EXPECT_EQ(More("expect character mcWagbert\n"), "") << "the saved game, not a new one";
            EXPECT_EQ(Bytes(Slot()), saved);
            if (c.version == Damaged) {
                const auto kept = Aside(Game(), "game_version.txt");
                // Asserted rather than expected, because kept[0] must not be read from an empty
                // vector.
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(Bytes(kept[0]), damaged) << "the damaged version file is kept aside";
            }
            continue;
        }
        EXPECT_NE(continued.find("Incompatible"), std::string::npos) << continued;
        Clip* menu = Main::Root()->getChildByName("mcPresentation");
        ASSERT_TRUE(menu) << "the saved game of another version was played";
        ASSERT_EQ(menu->currentLabel(), "Incompatible");
        const Rect b = menu->getChildByName("btnMainContinuar")->getBounds(nullptr);
        // The centre is rounded to whole numbers: x 100 and width 51 give 125.5, sent as 126.
        ASSERT_EQ(More("click " + std::to_string(std::lround(b.x + b.width / 2)) + " " +
                       std::to_string(std::lround(b.y + b.height / 2)) + "\nwait 3\n"),
                  "");
        EXPECT_FALSE(fs::exists(Slot()));
        const auto kept = Aside(Slot().parent_path(), "slot1.txt");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Bytes(kept[0]), saved) << "the other version's saved game is kept, byte for byte";
        EXPECT_EQ(menu->currentLabel(), "Instructions") << "a new game begins";
    }
}

}  // namespace
}  // namespace wag::test
