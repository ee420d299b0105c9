/* Loaded into the game (LD_PRELOAD) by bench/window_startup_to_menu.sh: after each frame the
 * window presents, reads the presented pixels back and, once they equal the reference picture
 * (PROBE_REFERENCE, a PNG of the same size), appends the milliseconds since PROBE_T0
 * (nanoseconds of CLOCK_REALTIME, taken just before the game was started) to PROBE_OUT and ends
 * the process. The game itself is not changed. */
#define _GNU_SOURCE
#include <SDL.h>
#include <cairo.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static cairo_surface_t* reference;

static int matchesReference(const Uint8* pixels, int w, int h) {
    if (!reference) {
        const char* file = getenv("PROBE_REFERENCE");
        if (!file) return 0;
        reference = cairo_image_surface_create_from_png(file);
    }
    if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS) return 0;
    if (cairo_image_surface_get_width(reference) != w || cairo_image_surface_get_height(reference) != h) return 0;
    const Uint8* ref = cairo_image_surface_get_data(reference);
    int stride = cairo_image_surface_get_stride(reference);
    for (int y = 0; y < h; ++y)
        if (memcmp(ref + (size_t)y * stride, pixels + (size_t)y * w * 4, (size_t)w * 4) != 0) return 0;
    return 1;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*present)(SDL_Renderer*);
    if (!present) present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    present(renderer);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Uint8* pixels = malloc((size_t)w * h * 4);
    if (!pixels) return;
    int same = SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4) == 0 &&
               matchesReference(pixels, w, h);
    free(pixels);
    if (!same) return;
    const char* t0 = getenv("PROBE_T0");
    const char* out = getenv("PROBE_OUT");
    FILE* f = out ? fopen(out, "a") : NULL;
    if (f && t0) {
        fprintf(f, "%.1f\n", ((double)now.tv_sec * 1e9 + now.tv_nsec - atof(t0)) / 1e6);
        fclose(f);
    }
    _exit(0);
}
