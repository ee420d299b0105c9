#pragma once
// A mixer without audio output: every sound is silence of its library length, and playback
// advances with a Clock, sampled once per frame in onFrame(). Tests step the clock (or the stage
// through HeadlessServices) and watch positions and completions.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/Mixer.h"

namespace wag {

class HeadlessChannel;

// One channel the headless mixer played, as a listener would have heard it.
struct ChannelRecord {
    std::string sound;
    double startedAtMs = 0;
    double loudest = 0;  // the highest audible level it had at its start or at a frame
};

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

    // The channels played, oldest first: the last kChannelLogSize of them.
    static constexpr size_t kChannelLogSize = 512;
    std::vector<ChannelRecord> channelLog() const;
    // The sounds of the channels playing now, in start order.
    std::vector<std::string> playingSounds() const;

private:
    friend class HeadlessChannel;
    void forget(HeadlessChannel* channel);

    const SoundLibrary& library_;
    const Clock& clock_;
    double master_ = 1.0;
    uint64_t nextSerial_ = 1;
    std::vector<std::shared_ptr<HeadlessChannel>> playing_;  // in start order
    std::deque<std::shared_ptr<ChannelRecord>> log_;         // shared with the channels it records
};

}  // namespace wag
