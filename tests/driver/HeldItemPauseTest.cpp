// An item taken from the inventory bar and the pause menu, played through the program: the
// presses on the pause button and on the menu's continue are not taken for the item's target; the
// game comes back with the item still taken, its box marked, and the next tap lets it go.
#include "DriverFixture.h"

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"

namespace wag::test {
namespace {

class HeldItemPauseTest : public DriverTest {
protected:
    static Clip* RootChild(const char* name) { return Main::Root()->getChildByName(name); }
    void Tap(double x, double y) {
        runner->stage().queueMouseDown(x, y);
        runner->stage().queueMouseUp(x, y);
        runner->step(1);
    }
    void Tap(Clip* c) {
        ASSERT_NE(c, nullptr);
        const Rect b = c->getBounds(nullptr);
        Tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    static bool Taken(const std::string& id) {
        const InventarioState& s = Inventario::S();
        return s.Dragging && s.ItemDragged && s.ItemDragged->ID == id;
    }
    static bool BoxMarked() {
        Clip* box = Inventario::Box(Inventario::S().BoxDragged);
        Clip* border = box ? box->getChildByName("mcBorde") : nullptr;
        return border && border->visible;
    }
};

TEST_F(HeldItemPauseTest, TheItemTakenStaysTakenThroughThePauseMenuAndTheNextTapLetsItGo) {
    ScriptRun r = Run("lang English\nnew-game\nclick AUX_HALL\nidle\nclick FLECHA_ABAJO_CUARTO_HALL\nidle\n"
                      "click COMBO_SEMILLA\nidle\nbar SEMILLA\n",
                      "game");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(Taken("SEMILLA"));
    ASSERT_TRUE(BoxMarked());

    Tap(RootChild("mcSetupGame"));
    runner->step(10);
    ASSERT_EQ(Engine::S().GameState, GAME_STATE_PAUSED);
    EXPECT_TRUE(Taken("SEMILLA")) << "the press on the pause button let the item go";
    Tap(RootChild("mcExit")->getChildByName("mcContinue"));
    runner->step(10);
    ASSERT_EQ(Engine::S().GameState, GAME_STATE_PLAYING);
    EXPECT_TRUE(Taken("SEMILLA")) << "the press on continue let the item go";
    EXPECT_TRUE(BoxMarked());

    // A tap on the floor names no target: the item goes back to its box, still carried.
    Tap(250, 330);
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().BoxDragged, -1);
    EXPECT_EQ(More("idle\nexpect inventory SEMILLA\nexpect scene CUARTO_DUMMY\n"), "");
}

}  // namespace
}  // namespace wag::test
