// The window's cursor as its loop works it out: a look at the stage (Presenter::drawIfChanged),
// then the cursor (ShownCursor::refresh). At rest the hit test is skipped; whatever moves the
// cursor between two looks is still shown at the second, on SDL's software renderer drawing into
// a plain surface (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/Clip.h"
#include "platform/Stage.h"
#include "render/RoomStage.h"
#include "sdl/Presenter.h"
#include "sdl/ShownCursor.h"

namespace {

using namespace wag;

using test::fill;

class ShownCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        out_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(out_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        presenter_ = std::make_unique<sdl::Presenter>(sdl_, 100, 100, 0xFFFFFF);
        stage_.setRoot(Clip::create("root"));
        button_ = stage_.root()->addChild(Clip::create("button"));
        fill(button_->graphics, 0x00FF00, 0, 0, 30, 30);
        button_->buttonMode = true;
        hotspot_ = stage_.root()->addChild(Clip::create("hotspot"));  // takes the pointer, unseen
        fill(hotspot_->graphics, 0x0000FF, 0, 0, 30, 30);
        hotspot_->alpha = 0;
        hotspot_->x = 60;
        stage_.queueMouseMove(10, 10);
    }
    void TearDown() override {
        presenter_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (out_) SDL_FreeSurface(out_);
        SDL_Quit();
    }
    // One wake of the window: a step, a look, the cursor.
    Cursor frame(bool look = true) {
        stage_.step();
        if (look) presenter_->drawIfChanged(stage_);
        return cursor_.refresh(stage_, look, look && presenter_->pointerInputsUnchanged());
    }

    SDL_Surface* out_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<sdl::Presenter> presenter_;
    Stage stage_{100, 100};
    Clip* button_ = nullptr;
    Clip* hotspot_ = nullptr;
    sdl::ShownCursor cursor_;
};

TEST_F(ShownCursorTest, AtRestTheLookSaysNothingTheHitTestReadsChanged) {
    frame();
    frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame(), Cursor::Hand);
        EXPECT_TRUE(presenter_->pointerInputsUnchanged()) << "frame " << i;
    }
}

TEST_F(ShownCursorTest, WhatMovesTheCursorShowsAtTheNextLook) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        Cursor shown;
    };
    const Change changes[] = {
        {"the button leaves button mode", [&] { button_->buttonMode = false; }, Cursor::Arrow},
        {"it enters it again", [&] { button_->buttonMode = true; }, Cursor::Hand},
        {"the button moves off the pointer", [&] { button_->x = 40; }, Cursor::Arrow},
        {"the pointer follows it", [&] { stage_.queueMouseMove(50, 10); }, Cursor::Hand},
        {"the game hides the cursor", [&] { stage_.cursor = Cursor::Hidden; }, Cursor::Hidden},
        {"and leaves it to the pointer again", [&] { stage_.cursor = Cursor::Arrow; }, Cursor::Hand},
        {"a hotspot at alpha 0 comes over the pointer", [&] { hotspot_->x = 40; }, Cursor::Arrow},
        {"the hotspot enters button mode", [&] { hotspot_->buttonMode = true; }, Cursor::Hand},
    };
    frame();
    frame();
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(frame(), c.shown) << c.what;
        EXPECT_EQ(frame(), c.shown) << c.what << ", the frame after";
        EXPECT_EQ(frame(), c.shown) << c.what << ", kept";
    }
}

TEST_F(ShownCursorTest, ACursorWorkedOutWithoutALookIsNotKept) {
    EXPECT_EQ(frame(), Cursor::Hand);
    // A step the window did not look at (the menus step faster than the display): its cursor is
    // not the one of the look before, though the next look finds the stage as that look did.
    button_->buttonMode = false;
    EXPECT_EQ(frame(false), Cursor::Arrow);
    button_->buttonMode = true;
    EXPECT_EQ(frame(), Cursor::Hand);
    // The same about a draw of the whole stage (an exposed window), which the loop makes in
    // place of a look.
    button_->buttonMode = false;
    stage_.step();
    presenter_->draw(stage_);
    EXPECT_EQ(cursor_.refresh(stage_, false, false), Cursor::Arrow);
    button_->buttonMode = true;
    EXPECT_EQ(frame(), Cursor::Hand);
}

}  // namespace
