// The presenter on SDL's software renderer drawing into a plain surface (no display needed): the
// stage lands in its letterbox, the bars are black, and each new frame replaces the last.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Clip.h"
#include "platform/Stage.h"
#include "sdl/Presenter.h"

namespace {

using namespace wag;

uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4) & 0xFFFFFF;
}

struct OutputCase {
    const char* what;
    int w, h;
    int insideX, insideY;  // a point inside the stage's box
    int barX, barY;        // a point on a bar (-1: there are none)
};

TEST(Presenter, ShowsEachFrameInItsLetterboxWithBlackBars) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    const OutputCase cases[] = {
        {"bars left and right", 200, 100, 100, 50, 20, 50},
        {"bars above and below", 100, 250, 50, 125, 50, 10},
        {"no bars", 100, 100, 50, 50, -1, -1},
    };
    for (const OutputCase& c : cases) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out, nullptr) << SDL_GetError();
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        {
            Stage stage(100, 100);
            ClipPtr root = Clip::create("root");
            root->graphics.beginFill(0xFF0000);
            root->graphics.drawRect(0, 0, 100, 100);
            root->graphics.endFill();
            stage.setRoot(root);
            sdl::Presenter presenter(sdl, 100, 100, 0x0000FF);
            ASSERT_TRUE(presenter.ok());
            SDL_FillRect(out, nullptr, 0xFFFFFFFF);  // what an earlier frame left
            presenter.draw(stage);
            presenter.show(presenter.outputBox());
            EXPECT_EQ(pixelAt(out, c.insideX, c.insideY), 0xFF0000u) << c.what;
            if (c.barX >= 0) EXPECT_EQ(pixelAt(out, c.barX, c.barY), 0x000000u) << c.what;

            root->graphics.clear();
            root->graphics.beginFill(0x00FF00);
            root->graphics.drawRect(0, 0, 100, 100);
            root->graphics.endFill();
            presenter.draw(stage);
            presenter.show(presenter.outputBox());
            EXPECT_EQ(pixelAt(out, c.insideX, c.insideY), 0x00FF00u) << c.what << ": the next frame";
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(out);
    }
    SDL_Quit();
}

}  // namespace
