/*
 * Simulates sound playback against a clock, without producing audio. play() creates a channel that
 * the caller and the mixer share, and onFrame() moves its position, ends it when its passes are
 * over and then runs its completion handler. A channel that is stopped leaves the playing list
 * without a completion. Channels call back into the mixer through a plain pointer, which the
 * mixer's destructor clears. Each channel also shares a record with the log, where its loudest
 * level is kept.
 */
#include "platform/services/HeadlessMixer.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {
double clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0
}  // namespace

// Position changes only in sample(), so it stands still between frames however far the clock has
// moved. Volume and pan are stored within their ranges.
class HeadlessChannel : public SoundChannel {
public:
    HeadlessChannel(HeadlessMixer* mixer, const SoundInfo& info, double startMs, int loops, double now,
                    uint64_t serial)
        : mixer_(mixer), name_(info.name), length_(info.lengthMs), start_(startMs), loops_(loops),
          startedAt_(now), serial_(serial), position_(std::min(startMs, info.lengthMs)) {}

    const std::string& soundName() const override { return name_; }
    double position() const override { return position_; }
    bool playing() const override { return playing_; }
    void stop() override {
        // Cleared before the early return: a channel that ended in this frame already has playing_
        // false while its handler may still be waiting in onFrame().
        completionDue_ = false;
        if (!playing_) return;
        playing_ = false;
        if (mixer_) mixer_->forget(this);  // may drop the mixer's reference to this object
    }
    double volume() const override { return volume_; }
    void setVolume(double v) override { volume_ = clamp01(v); }
    double pan() const override { return pan_; }
    // NaN is tested first because std::clamp would hand it back unchanged.
    void setPan(double p) override { pan_ = std::isnan(p) ? 0 : std::clamp(p, -1.0, 1.0); }
    void onComplete(CompleteHandler handler) override { handler_ = std::move(handler); }

    // Brings the position up to `now`; returns true when the last pass is over, setting endAt_.
    bool sample(double now) {
        double pass = length_ - start_;
        double elapsed = std::max(0.0, now - startedAt_);
        // A start at or past the end leaves nothing to play, so the channel ends at the first
        // sample, dated to its start.
        if (pass <= 0) {
            endAt_ = startedAt_;
            return true;
        }
        // With length 1000, start 200 and 3 loops, a pass is 800 ms and the total 2400. After 1000
        // ms the position is 200 + 200 = 400, as each pass begins at start_ and not at 0. The end
        // is dated to exactly 2400 ms after the start, even if the frame comes later.
        double total = pass * loops_;
        if (elapsed >= total) {
            position_ = length_;
            endAt_ = startedAt_ + total;
            return true;
        }
        position_ = start_ + std::fmod(elapsed, pass);
        return false;
    }

    HeadlessMixer* mixer_;
    std::string name_;
    double length_, start_;
    int loops_;
    double startedAt_;
    uint64_t serial_;
    double position_;
    double endAt_ = 0;
    bool playing_ = true;
    bool completionDue_ = false;
    double volume_ = 1, pan_ = 0;
    CompleteHandler handler_;
    std::shared_ptr<ChannelRecord> record_;
};

HeadlessMixer::HeadlessMixer(const SoundLibrary& library, const Clock& clock) : library_(library), clock_(clock) {}

HeadlessMixer::~HeadlessMixer() {
    // Channels held by callers outlive the mixer; they must not reach back into it.
    for (auto& ch : playing_) ch->mixer_ = nullptr;
}

SoundChannelPtr HeadlessMixer::play(const std::string& name, double startMs, int loops, double volume) {
    const SoundInfo* info = library_.find(name);
    if (!info) return nullptr;
    // Written as a negated test so that NaN also becomes 0.
    if (!(startMs > 0)) startMs = 0;
    if (loops < 1) loops = 1;
    auto ch = std::make_shared<HeadlessChannel>(this, *info, startMs, loops, clock_.nowMs(), nextSerial_++);
    ch->setVolume(volume);
    // Made after setVolume(), because the record's first loudest level is the audible volume at
    // the start.
    ch->record_ = std::make_shared<ChannelRecord>(ChannelRecord{name, clock_.nowMs(), audibleVolume(*ch)});
    log_.push_back(ch->record_);
    // The channel holds its own reference to the record, so onFrame() can go on updating one that
    // has left the log.
    if (log_.size() > kChannelLogSize) log_.pop_front();
    playing_.push_back(ch);
    return ch;
}

std::optional<double> HeadlessMixer::soundLength(const std::string& name) const {
    const SoundInfo* info = library_.find(name);
    if (!info) return std::nullopt;
    return info->lengthMs;
}

void HeadlessMixer::stopAll() {
    // The list is emptied first and the flags are set directly; calling stop() would search the
    // list again for each channel through forget().
    auto all = std::move(playing_);
    playing_.clear();
    for (auto& ch : all) {
        ch->playing_ = false;
        ch->completionDue_ = false;
    }
}

int HeadlessMixer::playingCount() const { return static_cast<int>(playing_.size()); }

void HeadlessMixer::setMasterVolume(double volume) { master_ = clamp01(volume); }

double HeadlessMixer::audibleVolume(const SoundChannel& channel) const {
    return channel.playing() ? channel.volume() * master_ : 0.0;
}

std::vector<ChannelRecord> HeadlessMixer::channelLog() const {
    std::vector<ChannelRecord> out;
    for (const auto& r : log_) out.push_back(*r);
    return out;
}

std::vector<std::string> HeadlessMixer::playingSounds() const {
    std::vector<std::string> out;
    for (const auto& c : playing_) out.push_back(c->soundName());
    return out;
}

void HeadlessMixer::forget(HeadlessChannel* channel) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](auto& p) { return p.get() == channel; });
    if (it != playing_.end()) playing_.erase(it);
}

// Works in two steps: all channels are sampled before any handler runs, because a handler may call
// play() or stop() and change playing_ during the loop. A sound started by a handler is first
// sampled in the next frame.
void HeadlessMixer::onFrame(uint64_t) {
    double now = clock_.nowMs();
    std::vector<std::shared_ptr<HeadlessChannel>> ended;
    for (auto it = playing_.begin(); it != playing_.end();) {
        // Heard at its level since the last frame, up to its end.
        (*it)->record_->loudest = std::max((*it)->record_->loudest, audibleVolume(**it));
        if ((*it)->sample(now)) {
            (*it)->playing_ = false;
            (*it)->completionDue_ = true;
            // The moved reference keeps the channel alive until its handler has run, even if no
            // caller holds it.
            ended.push_back(std::move(*it));
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    // Two channels that end at the same time complete in start order, by serial number.
    std::stable_sort(ended.begin(), ended.end(), [](auto& a, auto& b) {
        return a->endAt_ != b->endAt_ ? a->endAt_ < b->endAt_ : a->serial_ < b->serial_;
    });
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

}  // namespace wag
