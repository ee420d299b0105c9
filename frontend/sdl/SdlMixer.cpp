#include "sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Diagnostics.h"

namespace wag::sdl {

namespace {

// The device plays 44.1 kHz stereo, mixed 2048 sample frames at a time: the audio thread wakes
// every 46 ms, about one frame of the game at 24 frames a second, which is as late as a sound may
// start after the step that played it. Half that buffer would wake the thread twice as often
// for a latency no one hears in a point-and-click game.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceBufferFrames = 2048;

double clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0
}  // namespace

class SdlChannel : public SoundChannel {
public:
    SdlChannel(SdlMixer* mixer, std::string name, double lengthMs, double startMs, int loops,
               double now)
        : mixer_(mixer), name_(std::move(name)), length_(lengthMs), start_(startMs),
          loops_(loops), startedAt_(now), position_(std::min(startMs, lengthMs)) {}
    ~SdlChannel() override { releaseAudio(); }

    const std::string& soundName() const override { return name_; }
    double position() const override {
        if (playing_ && mixer_) return positionAt(mixer_->clock_.nowMs());
        return position_;
    }
    bool playing() const override { return playing_; }
    void stop() override {
        completionDue_ = false;
        if (!playing_) return;
        position_ = position();
        playing_ = false;
        releaseAudio();
        if (mixer_) mixer_->forget(this);  // may drop the mixer's reference to this object
    }
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = clamp01(v);
        if (mixer_) mixer_->applyLevel(*this);
    }
    double pan() const override { return pan_; }
    void setPan(double p) override {
        pan_ = std::isnan(p) ? 0 : std::clamp(p, -1.0, 1.0);
        if (mixChannel_ >= 0) {
            auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - pan_)));
            auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + pan_)));
            Mix_SetPanning(mixChannel_, left, right);
        }
    }
    void onComplete(CompleteHandler handler) override { handler_ = std::move(handler); }

    double passMs() const { return length_ - start_; }
    double positionAt(double now) const {
        double pass = passMs();
        if (pass <= 0) return position_;
        double elapsed = std::max(0.0, now - startedAt_);
        if (elapsed >= pass * loops_) return length_;
        return start_ + std::fmod(elapsed, pass);
    }
    // Whether the last pass is over at `now`. With audio, the later of the clock and the mixer:
    // the mixer hands a sound's last samples to the device up to a buffer before they are heard,
    // and a device that starts late falls behind the clock.
    bool ended(double now) const {
        if (passMs() <= 0) return true;
        bool timeUp = now - startedAt_ >= passMs() * loops_;
        if (mixChannel_ >= 0) return timeUp && !Mix_Playing(mixChannel_);
        return timeUp;
    }
    void releaseAudio() {
        if (mixChannel_ >= 0) {
            Mix_HaltChannel(mixChannel_);
            Mix_SetPanning(mixChannel_, 255, 255);  // removes the panning effect
            mixChannel_ = -1;
        }
        if (view_) {
            Mix_FreeChunk(view_);  // a view made by Mix_QuickLoad_RAW: frees only itself
            view_ = nullptr;
        }
    }

    SdlMixer* mixer_;
    std::string name_;
    double length_, start_;
    int loops_;
    double startedAt_;
    double position_;
    bool playing_ = true;
    bool completionDue_ = false;
    double volume_ = 1, pan_ = 0;
    int mixChannel_ = -1;
    Mix_Chunk* view_ = nullptr;  // the sound from startMs on, over the bank's decoded audio
    CompleteHandler handler_;
};

SdlMixer::SdlMixer(const SoundLibrary& library, std::string soundFolder, const Clock& clock)
    : library_(library), clock_(clock) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platformWarning(std::string("no audio: ") + SDL_GetError());
    } else {
        // Without a device the subsystem stays up until the mixer goes: closing it waits for
        // SDL's device watcher, which looks only every tenth of a second, and the window's
        // first frame would wait with it.
        audioSubsystem_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceBufferFrames) != 0) {
            platformWarning(std::string("no audio device: ") + Mix_GetError());
        } else {
            audioOpen_ = true;
            Mix_AllocateChannels(kMixChannels);
        }
    }
    bank_ = std::make_unique<SoundBank>(library_, std::move(soundFolder), audioOpen_);
}

SdlMixer::~SdlMixer() {
    // Channels held by callers outlive the mixer; they must not reach back into it.
    for (auto& ch : playing_) {
        ch->position_ = ch->position();
        ch->releaseAudio();
        ch->playing_ = false;
        ch->mixer_ = nullptr;
    }
    playing_.clear();
    bank_.reset();
    if (audioOpen_) Mix_CloseAudio();
    if (audioSubsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlMixer::freeMixChannel() const {
    std::vector<bool> used(kMixChannels, false);
    for (auto& ch : playing_)
        if (ch->mixChannel_ >= 0) used[ch->mixChannel_] = true;
    for (int i = 0; i < kMixChannels; ++i)
        if (!used[i]) return i;
    return -1;
}

SoundChannelPtr SdlMixer::play(const std::string& name, double startMs, int loops,
                               double volume) {
    if (!library_.contains(name)) return nullptr;
    if (!(startMs > 0)) startMs = 0;
    if (loops < 1) loops = 1;
    Mix_Chunk* chunk = bank_->chunk(name);
    double length = bank_->lengthMs(name);
    int mixChannel = -1;
    Mix_Chunk* view = nullptr;
    if (chunk && startMs < length) {
        mixChannel = freeMixChannel();
        if (mixChannel < 0) return nullptr;
        unsigned offset = std::min(msToAudioBytes(startMs), chunk->alen);
        view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    }
    auto ch = std::make_shared<SdlChannel>(this, name, length, startMs, loops, clock_.nowMs());
    ch->volume_ = clamp01(volume);
    if (view) {
        ch->view_ = view;
        ch->mixChannel_ = mixChannel;
        applyLevel(*ch);
        ch->setPan(0);
        if (Mix_PlayChannel(mixChannel, view, loops - 1) < 0) {
            // Falls back to silence of the same length, so the completion still comes.
            platformWarning("sound \"" + name + "\": " + Mix_GetError());
            ch->releaseAudio();
        }
    }
    playing_.push_back(ch);
    return ch;
}

std::optional<double> SdlMixer::soundLength(const std::string& name) const {
    if (!library_.contains(name)) return std::nullopt;
    return bank_->lengthMs(name);
}

void SdlMixer::stopAll() {
    auto all = std::move(playing_);
    playing_.clear();
    for (auto& ch : all) {
        ch->position_ = ch->position();
        ch->releaseAudio();
        ch->playing_ = false;
        ch->completionDue_ = false;
    }
}

void SdlMixer::setMasterVolume(double volume) {
    master_ = clamp01(volume);
    for (auto& ch : playing_) applyLevel(*ch);
}

void SdlMixer::applyLevel(const SdlChannel& channel) const {
    if (channel.mixChannel_ < 0) return;
    Mix_Volume(channel.mixChannel_,
               static_cast<int>(std::lround(channel.volume_ * master_ * MIX_MAX_VOLUME)));
}

void SdlMixer::forget(SdlChannel* channel) {
    auto it = std::find_if(playing_.begin(), playing_.end(),
                           [&](auto& p) { return p.get() == channel; });
    if (it != playing_.end()) playing_.erase(it);
}

void SdlMixer::onFrame(uint64_t) {
    double now = clock_.nowMs();
    std::vector<std::shared_ptr<SdlChannel>> ended;
    for (auto it = playing_.begin(); it != playing_.end();) {
        if ((*it)->ended(now)) {
            auto& ch = **it;
            ch.position_ = ch.passMs() <= 0 ? ch.position_ : ch.length_;
            ch.releaseAudio();
            ch.playing_ = false;
            ch.completionDue_ = true;
            ended.push_back(std::move(*it));
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    // A handler may stop a channel that ended in the same frame: its completion is then dropped.
    for (auto& ch : ended) {
        if (!ch->completionDue_) continue;
        ch->completionDue_ = false;
        if (ch->handler_) {
            auto handler = ch->handler_;  // the handler may replace itself
            handler(*ch);
        }
    }
}

}  // namespace wag::sdl
