// Time to present one 1280x720 frame of play in the busy room (bench/BusyRoom.h) the way the
// window does: draw the stage into the SDL streaming texture and copy it into the letterboxed
// output. SDL's software renderer on an off-screen surface stands in for the window, so no display
// is needed. Compare with BM_RenderFrame, which draws the same frames without presenting them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BusyRoom.h"
#include "sdl/Presenter.h"

namespace {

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
        wag::bench::Room room;
        wag::sdl::Presenter presenter(sdl, 1280, 720, 0x000000);
        wag::sdl::Letterbox box = presenter.outputBox();
        presenter.draw(room.stage);
        for (auto _ : state) {
            room.step();
            presenter.draw(room.stage);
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
