// The entry point of the window module (see WindowModule.h).
#include "WindowModule.h"

#include "sdl/Window.h"

extern "C" int wagbert_run_window(const wag::Options* options) { return wag::runWindow(*options); }
