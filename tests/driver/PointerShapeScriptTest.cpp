// The pointer's shape through the program, at the points where the window test reads it back
// from the X server: the hand over what the player can click (the menu's buttons, the
// skip-intro button, an item's target, a filled inventory box, every control of the pause menu and
// of its how-to-play panel), the arrow elsewhere, and so again once the menu has closed.
#include "DriverFixture.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class PointerShapeTest : public DriverTest {
protected:
    Cursor At(double x, double y) {
        runner->stage().mouseMove(x, y);
        return runner->stage().shownCursor();
    }
    static Clip* Root(const char* name) { return Main::Root()->getChildByName(name); }
};

TEST_F(PointerShapeTest, TheHandOverWhatCanBeClickedAndTheArrowElsewhere) {
    ASSERT_EQ(Run("lang English\nwait 200\n", "game").code, 0);
    EXPECT_EQ(At(320, 133), Cursor::Hand) << "the play button";
    EXPECT_EQ(At(614, 26), Cursor::Hand) << "the pause and options button";
    EXPECT_EQ(At(40, 330), Cursor::Arrow) << "the menu's background";
    ASSERT_EQ(More("click 320 133\nwait 60\n"), "");
    EXPECT_EQ(At(320, 263), Cursor::Hand) << "the instructions' continue button";
    ASSERT_EQ(More("click 320 263\n"), "");
    Clip* skip = Root("mcSkipIntroText");
    for (int i = 0; i < 3000 && !skip->visible; ++i) runner->step();
    ASSERT_TRUE(skip->visible);
    EXPECT_EQ(At(570, 335), Cursor::Hand) << "the skip-intro button";
    ASSERT_EQ(More("click 570 335\nidle\nexpect scene CUARTO_HALL\n"), "");
    EXPECT_EQ(At(115, 182), Cursor::Hand) << "the front door's target";
    EXPECT_EQ(At(28, 24), Cursor::Arrow) << "an empty inventory box";
    ASSERT_EQ(More("click AUX_HALL\nidle\nexpect inventory LANKO_INV\n"), "");
    EXPECT_EQ(At(28, 24), Cursor::Hand) << "the companion's box";
    EXPECT_EQ(At(540, 330), Cursor::Arrow) << "the floor";
    // Every control the pause menu shows in play, the how-to-play button among them (its label
    // lies over it and takes no pointer); its background has the arrow.
    ASSERT_EQ(More("click 614 26\nwait 10\n"), "");
    Clip* menu = Root("mcExit");
    ASSERT_TRUE(menu && menu->visible);
    const auto centre = [](Clip* c) {
        const Rect r = c->getBounds(nullptr);
        return Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    for (const char* name : {"mcContinue", "mcSave", "mcSaveExit", "mcExit", "btnMainComoJugar", "mcEfectoSonido",
                             "mcSonidoAmbiental", "mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck",
                             "mcAutoSave"}) {
        Clip* control = menu->getChildByName(name);
        ASSERT_TRUE(control && control->visible) << name;
        const Point p = centre(control);
        EXPECT_EQ(At(p.x, p.y), Cursor::Hand) << name;
    }
    EXPECT_EQ(At(40, 330), Cursor::Arrow) << "the pause menu's background";
    // The how-to-play panel's close button, then the room again once the menu has closed.
    const auto click = [](Point p) {
        return "click " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)) + "\n";
    };
    const Point howTo = centre(menu->getChildByName("btnMainComoJugar"));
    ASSERT_EQ(More(click(howTo) + "wait 2\n"), "");
    Clip* panel = menu->getChildByName("mcInstrucciones2");
    ASSERT_TRUE(panel && panel->visible);
    const Point close = centre(panel->getChildByName("mcBotonCerrar"));
    EXPECT_EQ(At(close.x, close.y), Cursor::Hand) << "the how-to-play panel's close button";
    ASSERT_EQ(More(click(close) + "wait 2\n"), "");
    ASSERT_FALSE(panel->visible);
    const Point resume = centre(menu->getChildByName("mcContinue"));
    ASSERT_EQ(More(click(resume) + "wait 5\n"), "");
    ASSERT_FALSE(menu->visible);
    EXPECT_EQ(At(115, 182), Cursor::Hand) << "the front door's target after the menu closed";
    EXPECT_EQ(At(540, 330), Cursor::Arrow) << "the floor after the menu closed";
}

}  // namespace
}  // namespace wag::test
