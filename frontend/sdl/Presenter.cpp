/*
 * Keeps the last stage image in a streaming texture and copies it to the window on request.
 * drawIfChanged() lets look_ decide whether to draw and draw() always draws; both end in
 * drawNow(). show() never draws the stage, so it can repeat the last image.
 */
#include "sdl/Presenter.h"

#include "platform/Stage.h"

namespace wag::sdl {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 matches Cairo's ARGB32 only on little-endian");

Presenter::Presenter(SDL_Renderer* sdl, int stageW, int stageH, uint32_t background)
    : sdl_(sdl), renderer_(stageW, stageH), background_(background) {
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 stageW, stageH);
}

Presenter::~Presenter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool Presenter::drawIfChanged(const Stage& stage) {
    const StageLook::Answer a = look_.look(renderer_, stage);
    if (!a.same) drawNow(stage);
    pointerUnchanged_ = a.pointerSame;
    return !a.same;
}

void Presenter::draw(const Stage& stage) {
    look_.forget();
    // A forced draw comes between two looks, so the answer stays false until drawIfChanged() looks
    // again.
    pointerUnchanged_ = false;
    drawNow(stage);
}

void Presenter::drawNow(const Stage& stage) {
    // With no texture the image goes only into the renderer's own memory, and show() presents
    // plain black.
    if (!texture_) {
        renderer_.render(stage, background_);
        return;
    }
    // Straight into the texture's memory: no image of our own to copy from.
    void* pixels = nullptr;
    int pitch = 0;
    // The pitch is SDL's choice and may be more than four bytes per stage pixel, so it is passed
    // on to the renderer.
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        bool drawn = renderer_.renderInto(stage, background_, static_cast<uint8_t*>(pixels), pitch);
        // The texture must be unlocked whether or not the drawing succeeded, before the fallback
        // below can update it.
        SDL_UnlockTexture(texture_);
        if (drawn) return;
    }
    renderer_.render(stage, background_);
    SDL_UpdateTexture(texture_, nullptr, renderer_.pixels(), renderer_.stride());
}

void Presenter::show(const Letterbox& box) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // Bars only where the image leaves some of the output uncovered.
    if (box.x > 0 || box.y > 0 || box.x + box.w < w || box.y + box.h < h || !texture_) {
        // The back buffer's contents are undefined after a present, so uncovered parts must be
        // painted again each time.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    if (texture_ && !box.empty()) {
        SDL_Rect dst{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(sdl_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(sdl_);
}

Letterbox Presenter::outputBox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // If the size query fails, w and h stay 0 and the box comes out empty, for which show() copies
    // no image.
    return Letterbox::fit(renderer_.width(), renderer_.height(), w, h);
}

}  // namespace wag::sdl
