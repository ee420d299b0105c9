#include "platform/services/HeadlessServices.h"

namespace wag {

HeadlessServices::HeadlessServices(SoundLibrary lib, uint64_t seed, std::optional<std::string> storageFolder)
    : library(std::move(lib)), random(seed) {
    if (storageFolder) storage = std::make_unique<FolderStorage>(*storageFolder);
    else storage = std::make_unique<MemoryStorage>();
}

void HeadlessServices::onFrame(uint64_t frame) {
    // Time is counted as frames since the last change of rate, so that N frames at R per second
    // come to exactly N * 1000 / R ms and a sound of one second ends after R frames, not R + 1.
    double perSecond = 0, fixed = 0;
    if (step_) fixed = *step_;
    else if (stage_) perSecond = stage_->frameRate();
    if (fixed != anchorStep_ || perSecond != anchorRate_ || clock.nowMs() != lastSet_) {  // or a test moved it
        anchorMs_ = clock.nowMs();
        anchorFrames_ = 0;
        anchorStep_ = fixed;
        anchorRate_ = perSecond;
    }
    ++anchorFrames_;
    double elapsed = step_ ? anchorFrames_ * fixed : (perSecond > 0 ? anchorFrames_ * 1000.0 / perSecond : 0);
    clock.set(anchorMs_ + elapsed);
    lastSet_ = clock.nowMs();
    timers.onFrame(frame);
    mixer.onFrame(frame);
    ads.onFrame(frame);
}

}  // namespace wag
