// Time to present one 1280x720 frame the way the window does: draw the stage with the renderer,
// upload the image into an SDL streaming texture and copy it into the letterboxed output. SDL's
// software renderer on an off-screen surface stands in for the window, so no display is needed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Stage.h"
#include "sdl/Presenter.h"

namespace {

// A room-like scene: a floor, a few hundred props and some text.
void buildScene(wag::Stage& stage) {
    auto root = wag::Clip::create("root");
    auto floor = wag::Clip::create("floor");
    floor->graphics.beginFill(0x4a3b2c);
    floor->graphics.drawRect(0, 400, 1280, 320);
    floor->graphics.endFill();
    root->addChild(floor);
    std::srand(7);
    for (int i = 0; i < 300; ++i) {
        auto prop = wag::Clip::create("prop" + std::to_string(i));
        prop->graphics.lineStyle(2, 0x101010);
        prop->graphics.beginFill(static_cast<uint32_t>(std::rand()) & 0xFFFFFF, 0.9);
        if (i % 2)
            prop->graphics.drawEllipse(0, 0, 30 + i % 50, 20 + i % 40);
        else
            prop->graphics.drawRoundRect(0, 0, 40 + i % 60, 30 + i % 30, 6);
        prop->graphics.endFill();
        prop->x = std::rand() % 1240;
        prop->y = std::rand() % 680;
        prop->alpha = i % 5 ? 1.0 : 0.6;
        root->addChild(prop);
    }
    auto text = wag::Clip::createText("txtTitle");
    text->textField()->text = "Wagbert y Lanko: ¡la casa embrujada! Добро пожаловать";
    text->x = 40;
    text->y = 20;
    root->addChild(text);
    stage.setRoot(root);
}

void BM_PresentFrame(benchmark::State& state) {
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        wag::Stage stage(1280, 720);
        buildScene(stage);
        wag::sdl::Presenter presenter(sdl, 1280, 720, 0x202028);
        wag::sdl::Letterbox box = presenter.outputBox();
        for (auto _ : state) {
            presenter.draw(stage);
            presenter.show(box);
        }
        state.SetLabel("time per frame, 1280x720");
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    SDL_Quit();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond);

}  // namespace
