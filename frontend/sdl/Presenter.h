#pragma once
// Shows the stage in an SDL renderer: wag::Renderer draws the stage straight into a streaming
// texture of the stage's size, and the texture is copied into the letterbox with black bars
// around it. Cairo's premultiplied ARGB32 is SDL's ARGB8888 on a
// little-endian machine; the stage background is opaque, so premultiplication changes nothing.
#include <SDL_render.h>

#include <cstdint>
#include <string>

#include "platform/Renderer.h"
#include "platform/StageLook.h"
#include "sdl/Letterbox.h"

namespace wag {
class Stage;
}

namespace wag::sdl {

class Presenter {
public:
    // `sdl` must outlive the presenter. Fails (ok() false) when the texture cannot be made.
    Presenter(SDL_Renderer* sdl, int stageW, int stageH, uint32_t background);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ok() const { return texture_ != nullptr; }
    // Draws the stage into the texture.
    void draw(const Stage& stage);
    // Draws it only when it would show something else than at the last draw; true when drawn.
    // Each call is a look at the stage (see StageLook).
    bool drawIfChanged(const Stage& stage);
    // Whether the last look found all that the stage's pointer hit test reads as it was at the
    // look before it, with no draw in between (see Renderer::signature).
    bool pointerInputsUnchanged() const { return pointerUnchanged_; }
    // Copies the last image into `box` (output pixels), black bars around it.
    void show(const Letterbox& box);
    // The letterbox for the renderer's output size now.
    Letterbox outputBox() const;

    // Its own image is not kept up to date: the stage is drawn into the texture.
    const Renderer& renderer() const { return renderer_; }

private:
    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    Renderer renderer_;
    uint32_t background_;
    StageLook look_;  // compares with the texture's image
    bool pointerUnchanged_ = false;
    void drawNow(const Stage& stage);
};

}  // namespace wag::sdl
