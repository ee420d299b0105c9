// The presenter on SDL's software renderer drawing into a plain surface (no display needed): the
// stage lands in its letterbox, the bars are black, and each new frame replaces the last.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/DisplayChange.h"

#include "platform/Clip.h"
#include "platform/Stage.h"
#include "sdl/Presenter.h"

namespace {

using namespace wag;

// Reads one pixel as 0xRRGGBB. The surface must have four bytes a pixel in ARGB8888 order, and x,
// y must lie inside it. Rows are pitch bytes apart, which may be more than the width times 4. The
// mask drops the alpha byte, so opaque red, 0xFFFF0000, compares equal to 0xFF0000.
uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4) & 0xFFFFFF;
}

// One size of output for the 100 by 100 stage, with the points to look at. In a 200 by 100 output
// the centred box covers x 50 to 149, so x 100 is stage and x 20 is bar. In a 100 by 250 output it
// covers y 75 to 174, so y 125 is stage and y 10 is bar.
struct OutputCase {
    const char* what;
    int w, h;
    int insideX, insideY;  // a point inside the stage's box
    int barX, barY;        // a point on a bar (-1: there are none)
};

TEST(Presenter, ShowsEachFrameInItsLetterboxWithBlackBars) {
    // No subsystem is asked for: a software renderer on a plain surface needs neither video nor a
    // window.
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    const OutputCase cases[] = {
        {"bars left and right", 200, 100, 100, 50, 20, 50},
        {"bars above and below", 100, 250, 50, 125, 50, 10},
        {"no bars", 100, 100, 50, 50, -1, -1},
    };
    for (const OutputCase& c : cases) {
        // The pixel format has to stay the one pixelAt decodes.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out, nullptr) << SDL_GetError();
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        {
            // The inner block ends the presenter's life before the renderer it draws with is
            // destroyed below.
            Stage stage(100, 100);
            ClipPtr root = Clip::create("root");
            root->graphics.beginFill(0xFF0000);
            root->graphics.drawRect(0, 0, 100, 100);
            root->graphics.endFill();
            stage.setRoot(root);
            // The blue given here is none of the colours expected below, so a tested point that
            // showed it would fail its check.
            sdl::Presenter presenter(sdl, 100, 100, 0x0000FF);
            ASSERT_TRUE(presenter.ok());
            // White is not an expected colour either: the bar check passes only if the presenter
            // paints the bars black itself, rather than leaving what was there.
            SDL_FillRect(out, nullptr, 0xFFFFFFFF);  // what an earlier frame left
            presenter.draw(stage);
            presenter.show(presenter.outputBox());
            EXPECT_EQ(pixelAt(out, c.insideX, c.insideY), 0xFF0000u) << c.what;
            // The case without bars has -1 here, which pixelAt must not be given, as it would read
            // outside the surface.
            if (c.barX >= 0) { EXPECT_EQ(pixelAt(out, c.barX, c.barY), 0x000000u) << c.what; }

            // The root is edited in place and not set again, so the second draw has to pick up the
            // new drawing from the same clip.
            root->graphics.clear();
            root->graphics.beginFill(0x00FF00);
            root->graphics.drawRect(0, 0, 100, 100);
            root->graphics.endFill();
            presenter.draw(stage);
            presenter.show(presenter.outputBox());
            EXPECT_EQ(pixelAt(out, c.insideX, c.insideY), 0x00FF00u) << c.what << ": the next frame";
        }
        // The renderer draws into the surface, so it goes first and the surface after it.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(out);
    }
    SDL_Quit();
}

// A stage at rest is not drawn again; every kind of change that shows is. Changes apply one
// after another to the same stage, each followed by a frame with no change.
TEST(Presenter, DrawsAgainOnlyWhenWhatTheStageShowsChanged) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(out, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        SymbolLibrary lib;
        SymbolDef two;
        two.name = "Two";
        two.totalFrames = 2;
        // Each frame has its own drawing: frame 1 is 10 by 10 and frame 2 is 10 by 20 in another
        // colour, so a move between them changes what shows.
        for (int f = 1; f <= 2; ++f) {
            ShapeSpan span{f, f, {}};
            span.graphics.beginFill(f == 1 ? 0x112233 : 0x445566);
            span.graphics.drawRect(0, 0, 10, 10 * f);
            two.shapes.push_back(span);
        }
        lib.add(two);
        // Played by the frame clock alone: no script, no children.
        SymbolDef loop = two;
        loop.name = "Loop";
        lib.add(loop);

        Stage stage(100, 100);
        stage.setRoot(Clip::create("root"));
        Clip* root = stage.root();
        Clip* box = root->addChild(Clip::create("box"));
        box->graphics.beginFill(0xFF0000);
        box->graphics.drawRect(0, 0, 20, 20);
        Clip* anim = root->addChild(Clip::fromSymbol(*lib.find("Two"), "anim"));
        // Stopped, so that the stage steps further down move only the looping clip, and this one
        // changes frame just where a step of the list says so.
        anim->stop();
        Clip* label = root->addChild(Clip::createText("label"));
        label->textField()->text = "Hi";
        // The mask is never added to the root, so its changes can reach the picture only through
        // the label that uses it. The step that destroys the mask empties this pointer and
        // maskPart, and no later step may use either.
        ClipPtr offStageMask = Clip::create("mask");
        offStageMask->graphics.beginFill(0);
        offStageMask->graphics.drawRect(0, 0, 50, 50);
        ClipPtr extra = Clip::create("extra");
        ClipPtr maskPart = Clip::create("maskPart");
        // Hidden before it joins the mask. Its drawing starts at y 60, where the mask's own ends
        // even after it is redrawn at 60 by 60, so it adds area of its own.
        maskPart->visible = false;
        maskPart->graphics.beginFill(0);
        maskPart->graphics.drawRect(0, 60, 40, 40);
        // Null until the step that adds the animation fills it in; the last same-value case relies
        // on that step having run.
        Clip* looping = nullptr;
        Graphics other;
        other.beginFill(0x00FF00);
        other.drawRect(0, 0, 5, 5);

        // A labelled edit. The functions capture the locals above by reference, so they must run
        // while this block is alive.
        struct Change {
            const char* what;
            std::function<void()> apply;
        };
        // The order matters, as each edit starts from what the earlier ones left. Scale back to
        // one is a change only because scaleX was 3 by then, and glow strength needs the glow
        // pushed just before it. An edit that wrote the value already held would fail the loop
        // below. The pointer flags and button mode count as changes too.
        const Change changes[] = {
            {"x", [&] { box->x = 5; }},
            {"y", [&] { box->y = 5; }},
            {"scale", [&] { box->scaleX = 2; }},
            {"rotation", [&] { box->rotation = 30; }},
            {"alpha", [&] { box->alpha = 0.5; }},
            // From one value off the default to another, and back to it.
            {"scale again", [&] { box->scaleX = 3; }},
            {"vertical scale", [&] { box->scaleY = 2; }},
            {"vertical scale again", [&] { box->scaleY = 3; }},
            {"rotation again", [&] { box->rotation = 45; }},
            {"alpha again", [&] { box->alpha = 0.25; }},
            {"scale back to one", [&] { box->scaleX = 1; }},
            {"rotation back to none", [&] { box->rotation = 0; }},
            {"visibility", [&] { box->visible = false; }},
            {"frame", [&] { anim->gotoAndStop(2); }},
            {"text", [&] { label->textField()->text = "Ho"; }},
            {"text format", [&] { label->textField()->format.rgb = 0x00FF00; }},
            {"drawing edited", [&] { anim->graphics.lineTo(3, 3); }},
            {"glow", [&] { anim->filters.push_back(GlowFilter{}); }},
            {"glow strength", [&] { anim->filters[0].strength = 4; }},
            {"drawing cleared", [&] { anim->graphics.clear(); }},
            {"child added", [&] { root->addChild(extra); }},
            {"children reordered", [&] { root->swapChildren(anim, label); }},
            {"child removed", [&] { root->removeChild(extra.get()); }},
            {"mask set", [&] { label->mask = offStageMask; }},
            {"mask moved off the stage", [&] { offStageMask->x = 10; }},
            {"mask redrawn", [&] { offStageMask->graphics.drawRect(0, 0, 60, 60); }},
            // A mask takes the shape of its whole subtree, hidden parts too.
            {"mask given a hidden part", [&] { offStageMask->addChild(maskPart); }},
            {"hidden part of the mask moved", [&] { maskPart->x = 30; }},
            {"mask cleared", [&] { label->mask = ClipRef(); }},
            {"mask set again", [&] { label->mask = offStageMask; }},
            {"mask destroyed", [&] { offStageMask.reset(), maskPart.reset(); }},
            {"text font", [&] { label->textField()->format.font = "DejaVu Serif"; }},
            {"text size", [&] { label->textField()->format.size = 20; }},
            {"text bold", [&] { label->textField()->format.bold = true; }},
            {"text alignment", [&] { label->textField()->format.align = TextFormat::Right; }},
            {"text box width", [&] { label->textField()->width = 60; }},
            {"text box height", [&] { label->textField()->height = 30; }},
            {"text wrapping", [&] { label->textField()->wordWrap = true; }},
            {"text lines", [&] { label->textField()->multiline = true; }},
            {"text sizing", [&] { label->textField()->autoSize = TextField::AutoCenter; }},
            {"text appended", [&] { label->textField()->text += "!"; }},
            {"text cleared", [&] { label->textField()->text.clear(); }},
            {"pointer flag", [&] { label->mouseEnabled = false; }},
            {"children's pointer flag", [&] { label->mouseChildren = false; }},
            {"button mode", [&] { label->buttonMode = true; }},
            {"drawing replaced by another", [&] { anim->graphics = other; }},
            {"glows replaced", [&] { anim->filters = {GlowFilter{0xFF0000}}; }},
            {"glows cleared", [&] { anim->filters.clear(); }},
            {"an animation added and started", [&] {
                 looping = root->addChild(Clip::fromSymbol(*lib.find("Loop"), "loop"));
                 // The other clips are stopped or have no frames of their own, so from here on a
                 // stage step is a change only through this clip.
                 stage.step();
             }},
            {"the frame clock moves it", [&] { stage.step(); }},
            {"and again, back to its first frame", [&] { stage.step(); }},
        };
        sdl::Presenter presenter(sdl, 100, 100, 0x0000FF);
        ASSERT_TRUE(presenter.ok());
        // With no earlier frame to compare with, the first call has to draw.
        EXPECT_TRUE(presenter.drawIfChanged(stage)) << "the first frame";
        EXPECT_FALSE(presenter.drawIfChanged(stage)) << "the first frame again";
        for (const Change& c : changes) {
            c.apply();
            // The two calls work as a pair: the first shows that the edit was noticed, the second
            // that drawing it was remembered. Without the second, a presenter that drew every time
            // would pass.
            EXPECT_TRUE(presenter.drawIfChanged(stage)) << c.what;
            EXPECT_FALSE(presenter.drawIfChanged(stage)) << c.what << ", unchanged since";
        }
        // A full draw leaves the next comparison nothing to go by: it draws.
        presenter.draw(stage);
        EXPECT_TRUE(presenter.drawIfChanged(stage)) << "after a full draw";

        // Writes of the values already held change nothing, and are not taken for a change.
        TextField& tf = *label->textField();
        // These must repeat the values the list above ended with, such as alpha 0.25, text size 20
        // and box width 60. If a step there changes a final value, the matching write here has to
        // change with it.
        const Change sameValues[] = {
            {"placement", [&] { box->x = box->x, box->y = 5.0, box->scaleX = 1, box->rotation = 0, box->alpha = 0.25; }},
            {"flags", [&] { box->visible = false, label->mouseEnabled = false, label->buttonMode = true; }},
            {"text", [&] { tf.text = tf.text.get(), tf.text += "", tf.format.size = 20, tf.format.font = "DejaVu Serif"; }},
            {"text box", [&] { tf.width = 60, tf.wordWrap = true, tf.autoSize = TextField::AutoCenter; }},
            {"a format copied onto itself", [&] { tf.format = TextFormat(tf.format); }},
            {"no glows cleared", [&] { anim->filters.clear(); }},
            {"a stopped animation stepped", [&] { looping->stop(), stage.step(); }},
        };
        // The result is ignored: the call only makes the present state the one the loop compares
        // against.
        presenter.drawIfChanged(stage);
        for (const Change& c : sameValues) {
            // The count is checked apart from the presenter, so a write that wrongly registers as
            // a change is caught at its source, whatever drawIfChanged then answers.
            const uint64_t before = displayChangeCount();
            c.apply();
            EXPECT_EQ(displayChangeCount(), before) << c.what;
            EXPECT_FALSE(presenter.drawIfChanged(stage)) << c.what;
        }
    }
    // The presenter and stage ended with the block above, so nothing still uses the renderer.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
    SDL_Quit();
}

}  // namespace
