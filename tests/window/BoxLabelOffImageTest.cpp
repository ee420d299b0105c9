// A box's label as the mouse leaves the stage image: the mouse on the box shows the label; moved
// off the image onto a bar (the arrow shows there), or out of a window without bars, it takes the
// label away, and back on the box brings it again. The game is played by the program's runner;
// the mouse goes through the window's input router as SDL gives it its events.
#include <SDL_events.h>

#include <cmath>

#include "driver/DriverFixture.h"
#include "sdl/InputRouter.h"
#include "world/Hover.h"
#include "world/Inventory.h"

namespace wag::test {
namespace {

class BoxLabelOffImageTest : public DriverTest {
protected:
    void MouseAt(sdl::InputRouter& router, double x, double y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.x = static_cast<Sint32>(std::lround(x));
        e.motion.y = static_cast<Sint32>(std::lround(y));
        router.handle(e);
        runner->step(3);
    }
    void MouseLeavesWindow(sdl::InputRouter& router) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_LEAVE;
        router.handle(e);
        runner->step(3);
    }
    static bool LabelShows() {
        Clip* label = Hover::PopUp(false);
        return label && label->visible;
    }
};

TEST_F(BoxLabelOffImageTest, TheLabelGoesWhenTheMouseLeavesTheImage) {
    ASSERT_EQ(Run("lang English\nnew-game\nclick AUX_HALL\nidle\n", "game").code, 0);
    ASSERT_TRUE(Inventario::BoxFields(0) && Inventario::BoxFields(0)->BoxItem) << "the first box is empty";
    const Rect box = Inventario::S().ShowBoxes[0]->getBounds(nullptr);
    struct Window {
        const char* bars;
        int w, h;
        bool leaves;        // the mouse leaves the window rather than hovering a bar
        double offX, offY;  // a point on a bar next to the box, in the window
    };
    // The stage is 640 x 360: a taller window has bars above and below, a wider one on the sides.
    const Window windows[] = {{"above and below", 640, 460, false, 20, 30},
                              {"left and right", 840, 360, false, 60, 20},
                              {"none, the mouse leaves the window", 640, 360, true, 0, 0}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.bars);
        sdl::InputRouter router(runner->stage());
        router.setWindowSize(w.w, w.h);
        const sdl::Letterbox& image = router.box();
        if (!w.leaves) {
            ASSERT_FALSE(image.toStage(w.offX, w.offY, 640, 360)) << "not on a bar";
        }
        auto off = [&] { w.leaves ? MouseLeavesWindow(router) : MouseAt(router, w.offX, w.offY); };
        const double onX = image.x + box.x + box.width / 2, onY = image.y + box.y + box.height / 2;
        MouseAt(router, onX, onY);
        ASSERT_TRUE(LabelShows()) << "no label on the box";
        off();
        EXPECT_FALSE(LabelShows()) << "the label stays with the mouse off the image";
        MouseAt(router, onX, onY);
        EXPECT_TRUE(LabelShows()) << "back on the box";
        off();
    }
}

}  // namespace
}  // namespace wag::test
