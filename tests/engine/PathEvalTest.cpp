// Clip paths: pieces, start points, the second try from the current scene's clip; links and the
// debug view switch.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "EngineFixture.h"
#include "shell/DebugFlags.h"
#include "shell/PathEval.h"
#include "shell/WebLink.h"

namespace wag {
namespace {

TEST(SplitPath, SlashesWinOverDots) {
    EXPECT_EQ(PathEval::SplitPath("mcA/mc.B"), (std::vector<std::string>{"mcA", "mc.B"}));
    EXPECT_EQ(PathEval::SplitPath("mcGraph.mcPuerta.mcManija"),
              (std::vector<std::string>{"mcGraph", "mcPuerta", "mcManija"}));
    EXPECT_EQ(PathEval::SplitPath("mcSolo"), std::vector<std::string>{"mcSolo"});
}

// root
//   mcCuartoHall (the current scene's clip)
//     mcPuerta / mcManija
//     mcLanko
//   mcPanel (with the field Texto)
//   mc.Punto
class Paths : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* hall = MakeScene("CUARTO_HALL");
        sceneClip = hall->Movie.get();
        door = Child(*sceneClip, "mcPuerta");
        handle = Child(*door, "mcManija");
        lanko = Child(*sceneClip, "mcLanko");
        panel = Child(*root, "mcPanel");
        panel->setProp("Texto", Value("hola"));
        dotted = Child(*root, "mc.Punto");
        item = Clip::create("mcItem");  // an item's clip, off the tree
        Child(*item, "mcGraph");
    }
    // What eval gives, by instance name ("" for nothing, "=value" for a field).
    std::string Eval(Clip* base, const std::string& path) {
        const Thing t = Main::eval(base, Value(path));
        if (t.clip) return t.clip->name;
        if (t.value) return "=" + t.value->toString();
        return "";
    }
    Clip *sceneClip = nullptr, *door = nullptr, *handle = nullptr, *lanko = nullptr, *panel = nullptr,
         *dotted = nullptr;
    ClipPtr item;
};

struct PathRow {
    const char* base;  // "root", "scene", "item", "door" or "none"
    const char* path;
    const char* gives;
};

class PathCases : public Paths, public ::testing::WithParamInterface<PathRow> {};

TEST_P(PathCases, FindTheClipOrFieldThePathNames) {
    const std::map<std::string, Clip*> bases{
        {"root", root.get()}, {"scene", sceneClip}, {"item", item.get()}, {"door", door}, {"none", nullptr}};
    EXPECT_EQ(Eval(bases.at(GetParam().base), GetParam().path), GetParam().gives)
        << GetParam().base << " " << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathCases,
    ::testing::Values(
        // From the base when it has the first name.
        PathRow{"door", "mcManija", "mcManija"}, PathRow{"scene", "mcPuerta.mcManija", "mcManija"},
        PathRow{"item", "mcGraph", "mcGraph"},
        // From the root when the base lacks it.
        PathRow{"item", "mcPanel", "mcPanel"}, PathRow{"item", "mcPanel.Texto", "=hola"},
        PathRow{"item", "mcPanel/Texto", "=hola"},
        // "_root" and "Main" "Root" start at the root whatever the base.
        PathRow{"door", "_root.mcPanel", "mcPanel"}, PathRow{"door", "Main.Root.mcPanel", "mcPanel"},
        PathRow{"door", "Main/Root/mcPanel", "mcPanel"}, PathRow{"none", "_root/mcPanel", "mcPanel"},
        PathRow{"door", "_root", "root"},
        // A slash path keeps dots inside names.
        PathRow{"root", "mc.Punto", ""}, PathRow{"root", "_root/mc.Punto", "mc.Punto"},
        // Broken in the middle: once more from the current scene's clip.
        PathRow{"root", "mcPuerta.mcManija", "mcManija"}, PathRow{"item", "mcLanko.mcNada", ""},
        PathRow{"root", "mcNada.mcManija", ""},
        // Broken in the middle with the scene's clip as base: nothing, and no loop.
        PathRow{"scene", "mcNada.mcManija", ""},
        // A missing last name gives nothing without a second try.
        PathRow{"root", "mcLanko", ""}, PathRow{"root", "mcPanel.mcNada", ""},
        // No base and no start word: nothing.
        PathRow{"none", "mcPanel", ""}));

TEST_F(Paths, AClipGivenAsThePathComesBackAndNoSceneMeansNoSecondTry) {
    const Thing passed = PathEval::eval(root.get(), Value(3));
    ASSERT_TRUE(passed.value);
    EXPECT_EQ(passed.value->toNumber(), 3);
    E().curScene = nullptr;
    EXPECT_EQ(Eval(root.get(), "mcPuerta.mcManija"), "");
}

TEST_F(Paths, TheDebugViewHidesAndShowsTheCurtains) {
    Clip* black = Child(*root, "mcFondoNegro");
    Clip* curtain = Child(*root, "mcCortina");
    black->visible = false;
    DebugFlags::SetDebugMode(true);
    EXPECT_TRUE(DebugFlags::DebugMode());
    EXPECT_FALSE(black->visible);
    EXPECT_FALSE(curtain->visible);
    DebugFlags::SetDebugMode(false);
    EXPECT_TRUE(black->visible);
    EXPECT_TRUE(curtain->visible);
    root->removeChild(black);
    DebugFlags::SetDebugMode(true);  // a missing clip is skipped
    EXPECT_FALSE(curtain->visible);
}

TEST_F(Paths, LinksIgnoreEveryFailure) {
    std::vector<std::string> opened;
    Main::getURL("http://localhost/sin-abridor");  // no opener: nothing happens
    Main::S().OpenUrl = [&](const std::string& url, const std::string& window) { opened.push_back(url + " " + window); };
    Main::getURL("http://localhost/juego");
    Main::getURL("http://localhost/padre", "_parent");
    WebLink::getURL("http://localhost/por-defecto");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://localhost/juego _blank", "http://localhost/padre _parent",
                                                "http://localhost/por-defecto "}));
    Main::S().OpenUrl = [](const std::string&, const std::string&) { throw std::runtime_error("sin navegador"); };
    EXPECT_NO_THROW(Main::getURL("http://localhost/falla"));
    EXPECT_TRUE(Logged().empty());
}

}  // namespace
}  // namespace wag
