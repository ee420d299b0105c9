#pragma once
// The mixer of the window front end: sounds through SDL2_mixer, one mixer channel per playing
// sound that has audio. Sounds without audio (no file, or no audio device at all) play as
// silence timed by the clock, so their completions come just the same.
//
// Ending is noticed at the start of a frame (onFrame): a channel has ended when its passes' time
// is up and, when it has audio, the mixer no longer plays it. The mixer's own end-of-channel
// callback is not used: it runs on the audio thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/Mixer.h"
#include "sdl/SoundBank.h"

namespace wag::sdl {

class SdlChannel;

class SdlMixer : public Mixer {
public:
    static constexpr int kMixChannels = 32;

    // Opens the audio device (SDL audio, then the mixer); when that fails every sound is silent.
    // library and clock must outlive the mixer.
    SdlMixer(const SoundLibrary& library, std::string soundFolder, const Clock& clock);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool audioOpen() const { return audioOpen_; }

    const SoundLibrary& library() const override { return library_; }
    SoundChannelPtr play(const std::string& name, double startMs = 0, int loops = 1,
                         double volume = 1.0) override;
    std::optional<double> soundLength(const std::string& name) const override;
    void stopAll() override;
    int playingCount() const override { return static_cast<int>(playing_.size()); }
    double masterVolume() const override { return master_; }
    void setMasterVolume(double volume) override;
    void onFrame(uint64_t frame) override;

private:
    friend class SdlChannel;
    void forget(SdlChannel* channel);
    void applyLevel(const SdlChannel& channel) const;
    int freeMixChannel() const;

    const SoundLibrary& library_;
    const Clock& clock_;
    bool audioOpen_ = false;
    bool audioSubsystem_ = false;  // SDL's audio subsystem is up (with or without a device)
    std::unique_ptr<SoundBank> bank_;  // mutable through const soundLength: decoding is a cache
    double master_ = 1.0;
    std::vector<std::shared_ptr<SdlChannel>> playing_;  // in start order
};

}  // namespace wag::sdl
