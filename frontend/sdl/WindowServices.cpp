/*
 * Assembles the window's services and hands each frame on to those that need it. The mixer takes
 * library and clock by reference, so both stay declared before it.
 */
#include "sdl/WindowServices.h"

namespace wag::sdl {

WindowServices::WindowServices(SoundLibrary lib, std::string soundFolder,
                               const std::string& storageFolder)
    : library(std::move(lib)), mixer(library, std::move(soundFolder), clock) {
    if (storageFolder.empty())
        storage = std::make_unique<MemoryStorage>();
    else
        storage = std::make_unique<FolderStorage>(storageFolder);
}

void WindowServices::onFrame(uint64_t frame) {
    timers.onFrame(frame);
    mixer.onFrame(frame);
    ads.onFrame(frame);
}

}  // namespace wag::sdl
