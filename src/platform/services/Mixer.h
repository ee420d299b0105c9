#pragma once
// The sound mixer: plays sounds of the sound library by name on channels.
//
// Rules every implementation keeps:
// - play() gives a channel, or null for a sound the library does not know (or when no channel is
//   free). The sound plays `loops` times (values below 1 count as 1); every pass runs from
//   startMs to the end of the sound (startMs below 0 counts as 0). A start at or past the end
//   plays nothing and completes at the next frame.
// - A channel's position is the playback point in ms inside the sound (startMs .. length) of the
//   current pass; once the channel has ended or was stopped it keeps its last position.
// - stop() (and stopAll()) end channels silently: no completion callback.
// - A channel that plays to its end fires its completion callback at the start of the next frame
//   (the mixer is a FrameService), never from inside the call that happens to notice the end, so
//   game code is never re-entered from a play, a stop or the audio thread.
// - The audible level of a channel is its own volume times the master volume; the master volume
//   also applies to channels that are already playing.
//
// Ownership: the mixer keeps a reference to every playing channel and drops it when the channel
// ends; callers may keep their shared pointer as long as they like (an ended channel stays a
// valid object that reports playing() false).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Stage.h"
#include "platform/services/SoundLibrary.h"

namespace wag {

class SoundChannel {
public:
    using CompleteHandler = std::function<void(SoundChannel&)>;

    virtual ~SoundChannel() = default;

    virtual const std::string& soundName() const = 0;
    // Playback point in ms inside the sound; see the rules above.
    virtual double position() const = 0;
    // True until the channel is stopped or its last pass has ended.
    virtual bool playing() const = 0;
    // Ends the channel without a completion callback; also cancels a completion that is due but
    // not delivered yet. Stopping a channel that has already completed does nothing.
    virtual void stop() = 0;

    // Channel volume, clamped to [0, 1]; pan from -1 (left) to 1 (right), clamped.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual double pan() const = 0;
    virtual void setPan(double pan) = 0;

    // Called once, at the start of the frame after the last pass ended. Replaces any previous
    // handler; an empty function removes it.
    virtual void onComplete(CompleteHandler handler) = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class Mixer : public FrameService {
public:
    ~Mixer() override = default;

    virtual const SoundLibrary& library() const = 0;

    // Starts a sound; null for an unknown sound or when no channel is free. volume is the
    // channel's initial volume (0 plays silently but still runs to its end and completes).
    virtual SoundChannelPtr play(const std::string& name, double startMs = 0, int loops = 1,
                                 double volume = 1.0) = 0;
    // Length in ms of a library sound; nothing for an unknown one.
    virtual std::optional<double> soundLength(const std::string& name) const = 0;

    // Stops every channel at once, without completion callbacks.
    virtual void stopAll() = 0;
    // Number of channels playing now.
    virtual int playingCount() const = 0;

    // Master volume, clamped to [0, 1].
    virtual double masterVolume() const = 0;
    virtual void setMasterVolume(double volume) = 0;

    // FrameService: delivers the completion callbacks due (headless: advances playback first).
    void onFrame(uint64_t frame) override = 0;
};

}  // namespace wag
