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

WindowServices::~WindowServices() { detach(); }

void WindowServices::attach(Stage& stage) {
    detach();
    stage_ = &stage;
    stage.addService(this);
}

void WindowServices::detach() {
    if (stage_) stage_->removeService(this);
    stage_ = nullptr;
}

Services WindowServices::services() {
    Services s;
    s.mixer = &mixer;
    s.timers = &timers;
    s.clock = &clock;
    s.random = &random;
    s.storage = storage.get();
    s.browser = &browser;
    s.hostPage = &hostPage;
    s.ads = &ads;
    s.application = &application;
    return s;
}

void WindowServices::onFrame(uint64_t frame) {
    timers.onFrame(frame);
    mixer.onFrame(frame);
    ads.onFrame(frame);
}

}  // namespace wag::sdl
