#pragma once
// A mixer without audio output: every sound is silence of its library length, and playback
// advances with a Clock, sampled once per frame in onFrame(). Tests step the clock (or the stage
// through HeadlessServices) and watch positions and completions.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/Mixer.h"

namespace wag {

class HeadlessChannel;

class HeadlessMixer : public Mixer {
public:
    // Both must outlive the mixer.
    HeadlessMixer(const SoundLibrary& library, const Clock& clock);
    ~HeadlessMixer() override;

    const SoundLibrary& library() const override { return library_; }
    SoundChannelPtr play(const std::string& name, double startMs = 0, int loops = 1,
                         double volume = 1.0) override;
    std::optional<double> soundLength(const std::string& name) const override;
    void stopAll() override;
    int playingCount() const override;
    double masterVolume() const override { return master_; }
    void setMasterVolume(double volume) override;

    // Samples the clock: updates positions, ends channels whose last pass is over, then calls
    // their completion handlers in the order they ended.
    void onFrame(uint64_t frame) override;

    // The level a channel would be heard at (its volume times the master volume); 0 for a channel
    // that does not play.
    double audibleVolume(const SoundChannel& channel) const;

private:
    friend class HeadlessChannel;
    void forget(HeadlessChannel* channel);

    const SoundLibrary& library_;
    const Clock& clock_;
    double master_ = 1.0;
    uint64_t nextSerial_ = 1;
    std::vector<std::shared_ptr<HeadlessChannel>> playing_;  // in start order
};

}  // namespace wag
