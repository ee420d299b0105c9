// The wagbert executable: the golden image of the test document and the exit status of bad runs.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <cairo.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "render/TempFolder.h"
#include "fixtures/GoldenImage.h"

namespace wag {
namespace {

using test::TempFolder;

std::string executable() {
#ifdef WAG_EXE
    return WAG_EXE;
#else
    // build/<dir>/tests/render/test_render or build/<dir>/tests/test_render: the executable is
    // build/<dir>/frontend/wagbert.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (std::filesystem::path dir = self.parent_path(); dir != dir.root_path(); dir = dir.parent_path())
        if (std::filesystem::exists(dir / "frontend" / "wagbert")) return (dir / "frontend" / "wagbert").string();
    return "wagbert";
#endif
}

struct RunResult {
    int status;
    std::string out, err;
};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult run(const std::string& args, const TempFolder& dir) {
    std::string out = (dir.path() / "stdout").string(), err = (dir.path() / "stderr").string();
    std::string cmd = quote(executable()) + " " + args + " >" + quote(out) + " 2>" + quote(err);
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurpFile(out), slurpFile(err)};
}

std::string TestDocument() { return std::string(WAG_SOURCE_DIR) + "/content/test"; }

TEST(ExecutableTest, TestDocumentMatchesTheGoldenImage) {
    TempFolder dir;
    std::string png = (dir.path() / "out.png").string();
    // Past the loader (a dozen frames), with the hall shown.
    RunResult r = run("--headless --content " + quote(TestDocument()) + " --frames 30 --png " + quote(png), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string golden = std::string(WAG_TEST_DIR) + "/golden/test_document.png";
    cairo_surface_t* got = cairo_image_surface_create_from_png(png.c_str());
    cairo_surface_t* want = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(got), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << golden;
    // Font rasterisation differs a little between machines; shapes must not.
    double share = wag::test::DifferingShare(got, want, 48);
    cairo_surface_destroy(got);
    cairo_surface_destroy(want);
    EXPECT_LT(share, 0.01) << "the image differs from " << golden << " in " << share * 100 << "% of its pixels; see "
                           << png;
    if (share >= 0.01) std::filesystem::copy_file(png, golden + ".actual.png", std::filesystem::copy_options::overwrite_existing);
}

// Pixels of one colour (within a small tolerance) in a rectangle of an image.
int CountColour(cairo_surface_t* s, int x0, int y0, int x1, int y1, uint32_t rgb) {
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = d + y * stride + x * 4;  // B, G, R, A
            if (std::abs(p[2] - int(rgb >> 16 & 0xFF)) <= 8 && std::abs(p[1] - int(rgb >> 8 & 0xFF)) <= 8 &&
                std::abs(p[0] - int(rgb & 0xFF)) <= 8)
                ++n;
        }
    return n;
}

TEST(ExecutableTest, AScriptedClickOnTheChestShowsItOpenAndTheKeyInTheInventoryBar) {
    TempFolder dir;
    const std::string png = (dir.path() / "out.png").string();
    const std::string script = dir.write("chest.txt", "wait 30\nclick 330 270\nwait 60\n").string();
    RunResult r = run("--headless --content " + quote(TestDocument()) + " --data " + quote(dir.path().string()) +
                          " --script " + quote(script) +
                          " --png " + quote(png),
                      dir);
    ASSERT_EQ(r.status, 0) << r.err;
    cairo_surface_t* got = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(got), CAIRO_STATUS_SUCCESS) << png;
    constexpr uint32_t kKey = 0xe0c040, kChestInside = 0x201008, kBar = 0x302418, kHero = 0xc89050;
    EXPECT_GT(CountColour(got, 10, 5, 60, 55, kKey), 40) << "the key in the first box; see " << png;
    EXPECT_GT(CountColour(got, 580, 10, 630, 50, kBar), 1000) << "the inventory bar shows";
    EXPECT_GT(CountColour(got, 296, 252, 364, 264, kChestInside), 200) << "the chest stands open";
    EXPECT_GT(CountColour(got, 225, 290, 300, 330, kHero), 100) << "the hero stands at the chest";
    EXPECT_EQ(CountColour(got, 110, 290, 190, 340, kHero), 0) << "and left his start";
    cairo_surface_destroy(got);
}

TEST(ExecutableTest, BadRunsExitWithTheirStatusAndOneLine) {
    TempFolder dir;
    std::string d = dir.path().string();
    dir.write("bad.txt", "wait 1\nwiggle\n");
    dir.write("doc/a.json", R"({"root": "R", "symbols": [{"name": "R", "children": [{"name": "mc@", "symbol": "R"}]}]})");
    struct Case {
        std::string args;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {"--bogus", 2, "wagbert: unknown option '--bogus'\nusage: wagbert"},
        {"--headless --frames -3", 2, "wagbert: bad value '-3' for --frames"},
        {"--headless --script " + quote(d + "/bad.txt"), 1, d + "/bad.txt:2: unknown action 'wiggle'\n"},
        {"--headless --data " + quote(d + "/data") + " --content " + quote(d + "/doc"), 1,
         d + "/doc/a.json: symbol \"R\": children[0].name"},
        {"--headless --data " + quote(d + "/data") + " --content " + quote(d + "/none"), 1,
         d + "/none: no such file or folder\n"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << c.args << " gave: " << r.err;
    }
    // A document that cannot start leaves its reason in log.txt too.
    const std::string log = slurpFile(dir.path() / "data" / "wagbert_haunted_house" / "log.txt");
    EXPECT_NE(log.find("ERROR: " + d + "/doc/a.json: symbol \"R\": children[0].name"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: " + d + "/none: no such file or folder\r\n"), std::string::npos) << log;
    RunResult v = run("--version", dir);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "wagbert " WAG_VERSION "\n");
    RunResult h = run("--help", dir);
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--script FILE"), std::string::npos);
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// The program's own exit status for a script by name: 0 when every line held, else 1 with the
// failing line on the error output.
TEST(ExecutableTest, AScriptByNameExitsZeroWhenEveryLineHoldsAndOneAtTheFirstThatFails) {
    struct Case {
        const char* script;
        int status;
        const char* err;  // part of the error output ("" for none at all)
    } cases[] = {
        {"click COFRE\nidle\nexpect flag COFRE_ABIERTO\nexpect inventory LLAVE\n", 0, ""},
        {"click COFRE\nidle\n# the key is taken, not the door opened\nexpect flag PUERTA_ABIERTA\nexpect won\n", 1,
         "play.txt:4: expect flag PUERTA_ABIERTA\n  failed: the flag PUERTA_ABIERTA is not set\n"
         "  found: scene CUARTO_PRUEBA, character mcWagbert, flags: COFRE_ABIERTO\n"},
        {"click 1 2\nfly away\n", 1, "play.txt:2: unknown action 'fly'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempFolder dir;
        const std::string script = dir.write("play.txt", c.script).string();
        RunResult r = run("--headless --content " + quote(TestDocument()) + " --data " + quote(dir.path().string()) +
                              " --script " + quote(script),
                          dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (*c.err)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err.find("play.txt"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// The game's document with one room's clip misnamed in its tables: the shipped program, logging
// off, tells the player on its error output and in log.txt beside the settings; a sound document
// writes neither.
TEST(ExecutableTest, ABrokenContentFileIsReportedOnTheErrorOutputAndInTheLogFile) {
    namespace fs = std::filesystem;
    const std::string kError = "ERROR!!!: no se encontro el movie :mcCuartoHall para  LA ESCENA :CUARTO_HALL";
    for (bool broken : {true, false}) {
        SCOPED_TRACE(broken ? "broken" : "sound");
        TempFolder dir;
        fs::copy(fs::path(WAG_SOURCE_DIR) / "content" / "game", dir.path() / "game", fs::copy_options::recursive);
        const fs::path tables = dir.path() / "game" / "tables" / "tables.json";
        std::string text = slurpFile(tables);
        const std::string clip = "\"clip\": \"mcCuartoHall\"";
        ASSERT_NE(text.find(clip), std::string::npos);
        if (broken) text.replace(text.find(clip), clip.size(), "\"clip\": \"mcCuartoHallRoto\"");
        dir.write("game/tables/tables.json", text);
        const std::string script = dir.write("play.txt", "new-game\n").string();
        RunResult r = run("--headless --content " + quote((dir.path() / "game").string()) + " --data " +
                              quote((dir.path() / "data").string()) + " --script " + quote(script),
                          dir);
        const std::string log = slurpFile(dir.path() / "data" / "wagbert_haunted_house" / "log.txt");
        EXPECT_EQ(r.err.find("wagbert: " + kError + "\n") != std::string::npos, broken) << r.err;
        EXPECT_EQ(log.find(kError + "\r\n") != std::string::npos, broken) << log;
        // Only problems are written: no ordinary line of the debug log.
        EXPECT_EQ(log.find("SaveGamePath="), std::string::npos);
        EXPECT_EQ(r.err.find("SaveGamePath="), std::string::npos);
    }
}

// The problems of one run stay in log.txt when the next run on the same folder writes its own:
// the file goes on from where it stood, the earlier lines first.
TEST(ExecutableTest, TheLogFileKeepsAnEarlierRunsProblemsWhenTheNextRunWritesItsOwn) {
    namespace fs = std::filesystem;
    const std::string kError = "ERROR!!!: no se encontro el movie :mcCuartoHall para  LA ESCENA :CUARTO_HALL";
    const std::string kWarning = "WARNING: settings.txt esta danado";
    TempFolder dir;
    fs::copy(fs::path(WAG_SOURCE_DIR) / "content" / "game", dir.path() / "game", fs::copy_options::recursive);
    std::string tables = slurpFile(dir.path() / "game" / "tables" / "tables.json");
    const std::string clip = "\"clip\": \"mcCuartoHall\"";
    ASSERT_NE(tables.find(clip), std::string::npos);
    tables.replace(tables.find(clip), clip.size(), "\"clip\": \"mcCuartoHallRoto\"");
    const std::string script = dir.write("play.txt", "new-game\n").string();
    const std::string data = quote((dir.path() / "data").string());
    // The first run: its room clip misnamed.
    fs::copy(dir.path() / "game", dir.path() / "first", fs::copy_options::recursive);
    dir.write("first/tables/tables.json", tables);
    run("--headless --content " + quote((dir.path() / "first").string()) + " --data " + data + " --script " +
            quote(script),
        dir);
    const fs::path log = dir.path() / "data" / "wagbert_haunted_house" / "log.txt";
    ASSERT_NE(slurpFile(log).find(kError), std::string::npos);
    // The second: the sound game over a damaged settings file.
    dir.write("data/wagbert_haunted_house/settings.txt", "not a settings file");
    RunResult second = run("--headless --content " + quote((dir.path() / "game").string()) + " --data " + data +
                               " --script " + quote(script),
                           dir);
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string text = slurpFile(log);
    const size_t earlier = text.find(kError + "\r\n"), later = text.find(kWarning);
    EXPECT_NE(earlier, std::string::npos) << text;
    EXPECT_NE(later, std::string::npos) << text;
    EXPECT_LT(earlier, later) << text;
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// The pause menu's exit ends the game: the run stops there, says so, exits 0 and plays no later
// line (an expectation that would fail included); a run that does not quit says nothing of it.
TEST(ExecutableTest, TheRunStopsWhereTheGameQuits) {
    const std::string kToExit = "lang English\nwait 200\nclick 614 26\nwait 10\n";
    struct Case {
        std::string script;
        int status;
        std::string said;  // "" for no word of quitting
    } cases[] = {
        {kToExit + "click 170 230\nwait 30\nexpect won\n", 0, "/play.txt from line 6 on was not played\n"},
        {kToExit + "click 170 230\n", 0, "wagbert: the game quit at frame 213\n"},
        {kToExit + "wait 30\nexpect won\n", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempFolder dir;
        const std::string script = dir.write("play.txt", c.script).string();
        RunResult r = run("--headless --content " + quote(std::string(WAG_SOURCE_DIR) + "/content/game") + " --data " +
                              quote((dir.path() / "data").string()) + " --script " + quote(script),
                          dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.said.empty())
            EXPECT_EQ(r.err.find("quit"), std::string::npos) << r.err;
        else {
            EXPECT_NE(r.err.find("wagbert: the game quit at frame 213"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace wag
