#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/services/Clock.h"
#include "sdl/SdlMixer.h"

using namespace wag;
using namespace wag::sdl;
namespace fs = std::filesystem;

namespace {

// A 16-bit WAV of `channels` interleaved channels.
void writeWav(const fs::path& path, int rate, int channels, const std::vector<int16_t>& samples) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(channels), u32(rate), u32(rate * 2 * channels), u16(2 * channels), u16(16);
    out << "data";
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// A mono 16-bit WAV of a tone, `ms` long.
void writeTone(const fs::path& path, int ms, int rate = 22050) {
    std::vector<int16_t> samples(rate * ms / 1000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20 % 2) ? 8000 : -8000;
    writeWav(path, rate, 1, samples);
}

// The device's own format (44.1 kHz stereo), so the mixer copies the samples unchanged: sample
// frame i is (i + 1, -(i + 1)), which tells from the mixed output which frame was played.
constexpr int kRampRate = 44100;
constexpr int kRampFrames = kRampRate / 5;  // 200 ms
void writeRamp(const fs::path& path) {
    std::vector<int16_t> samples;
    for (int i = 0; i < kRampFrames; ++i) samples.insert(samples.end(), {int16_t(i + 1), int16_t(-(i + 1))});
    writeWav(path, kRampRate, 2, samples);
}

// What the mixer hands the device, taken on the audio thread after each mix.
struct DeviceOutput {
    std::mutex lock;
    std::vector<int16_t> samples;  // interleaved left, right
    std::vector<int> blockBytes;

    static void take(void* self, Uint8* stream, int len) {
        auto& out = *static_cast<DeviceOutput*>(self);
        std::lock_guard<std::mutex> hold(out.lock);
        auto* s = reinterpret_cast<const int16_t*>(stream);
        out.samples.insert(out.samples.end(), s, s + len / 2);
        out.blockBytes.push_back(len);
    }
    // The samples handed over so far, the silence around them left out.
    std::vector<int16_t> sound() {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<int16_t> heard;
        for (int16_t v : samples)
            if (v != 0) heard.push_back(v);
        return heard;
    }
    void clear() {
        std::lock_guard<std::mutex> hold(lock);
        samples.clear();
    }
};

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("wag_mixer_" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeTone(dir / "beep.wav", 100);
        writeTone(dir / "other_name.wav", 100);
        writeRamp(dir / "ramp.wav");
        library.add({"beep", "", 999});  // found by name; its real length wins
        library.add({"named", "other_name.wav", 999});
        library.add({"ramp", "", 999});
        library.add({"silent", "", 80});
        library.add({"lost", "nowhere.wav", 60});  // named file missing: silence of 60 ms
        oldHandler = setPlatformWarningHandler([this](const std::string& m) { warnings.push_back(m); });
        mixer = std::make_unique<SdlMixer>(library, dir.string(), clock);
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        mixer.reset();
        setPlatformWarningHandler(oldHandler);
        fs::remove_all(dir);
    }

    // Runs frames every 5 ms until the channel completes; the wall time it took, or -1.
    double msToCompletion(const SoundChannelPtr& ch, double limitMs = 2000) {
        bool done = false;
        ch->onComplete([&](SoundChannel&) { done = true; });
        double start = clock.nowMs();
        for (uint64_t frame = 1; !done && clock.nowMs() - start < limitMs; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            mixer->onFrame(frame);
        }
        return done ? clock.nowMs() - start : -1;
    }

    fs::path dir;
    SoundLibrary library;
    SystemClock clock;
    std::vector<std::string> warnings;
    PlatformWarningHandler oldHandler;
    std::unique_ptr<SdlMixer> mixer;
};

TEST_F(SdlMixerTest, GeneratedSoundPlaysThroughTheDeviceToItsCompletion) {
    ASSERT_TRUE(mixer->audioOpen()) << "the dummy audio driver should open";
    EXPECT_NEAR(*mixer->soundLength("beep"), 100, 1);
    auto ch = mixer->play("beep");
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(mixer->playingCount(), 1);
    double took = msToCompletion(ch);
    ASSERT_GE(took, 0) << "no completion";
    EXPECT_GE(took, 80);  // played, not dropped at once
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->position(), 100, 1);
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(SdlMixerTest, CompletionTimeFollowsStartAndLoops) {
    const struct { const char* name; double start; int loops; double lo, hi; } cases[] = {
        // Never before its time, though the device takes a sound's last samples ahead of time.
        {"beep", 0, 1, 99, 400},
        {"beep", 60, 1, 39, 300},    // only the last 40 ms
        {"beep", 0, 3, 299, 700},    // three passes
        {"named", 0, 1, 99, 400},    // the library's file name
        {"silent", 0, 1, 79, 300},   // no file: its library length
        {"silent", 40, 2, 79, 300},  // two passes of the last 40 ms
        {"lost", 0, 1, 59, 300},
        {"beep", 150, 1, 0, 60},     // starting past the end: completes at the next frame
    };
    for (const auto& c : cases) {
        auto ch = mixer->play(c.name, c.start, c.loops);
        ASSERT_TRUE(ch) << c.name;
        double took = msToCompletion(ch);
        EXPECT_GE(took, c.lo) << c.name << " from " << c.start << " x" << c.loops;
        EXPECT_LE(took, c.hi) << c.name << " from " << c.start << " x" << c.loops;
    }
    ASSERT_EQ(warnings.size(), 1u);  // the missing named file, reported once
    EXPECT_NE(warnings[0].find("nowhere.wav"), std::string::npos);
}

TEST_F(SdlMixerTest, TheDeviceGetsEveryPassFromTheStartOffsetWithNothingDroppedOrRepeated) {
    ASSERT_TRUE(mixer->audioOpen());
    DeviceOutput out;
    Mix_SetPostMix(&DeviceOutput::take, &out);
    const struct { double start; int loops; } cases[] = {
        {0, 1}, {60, 1}, {150.5, 2}, {199.99, 3},  // the last: one sample frame, three times
    };
    for (const auto& c : cases) {
        out.clear();
        auto ch = mixer->play("ramp", c.start, c.loops);
        ASSERT_TRUE(ch);
        ASSERT_GE(msToCompletion(ch), 0) << "from " << c.start << " x" << c.loops;
        std::vector<int16_t> expected;
        const int first = static_cast<int>(std::floor(c.start * kRampRate / 1000));
        for (int pass = 0; pass < c.loops; ++pass)
            for (int i = first; i < kRampFrames; ++i) expected.insert(expected.end(), {int16_t(i + 1), int16_t(-(i + 1))});
        std::vector<int16_t> heard = out.sound();
        size_t at = std::mismatch(heard.begin(), heard.end(), expected.begin(), expected.end()).first - heard.begin();
        EXPECT_TRUE(heard == expected)
            << "from " << c.start << " x" << c.loops << ": " << heard.size() << " samples for "
            << expected.size() << ", first difference at sample " << at << " ("
            << (at < heard.size() ? heard[at] : 0) << " for " << (at < expected.size() ? expected[at] : 0) << ")";
    }
    // The device is handed about one frame of the game (24 a second) at a time, at most: a sound
    // is heard no later than that after the step that plays it.
    std::lock_guard<std::mutex> hold(out.lock);
    ASSERT_FALSE(out.blockBytes.empty());
    for (int bytes : out.blockBytes) EXPECT_LE(1000.0 * bytes / 4 / kRampRate, 50) << bytes << " bytes";
}

TEST_F(SdlMixerTest, StoppedChannelsNeverComplete) {
    auto a = mixer->play("beep");
    auto b = mixer->play("silent");
    auto c = mixer->play("beep");
    int completions = 0;
    for (auto& ch : {a, b, c}) ch->onComplete([&](SoundChannel&) { ++completions; });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    a->stop();
    double stoppedAt = a->position();
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 100);
    mixer->stopAll();
    EXPECT_EQ(mixer->playingCount(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (uint64_t f = 1; f < 4; ++f) mixer->onFrame(f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(b->playing());
    EXPECT_DOUBLE_EQ(a->position(), stoppedAt);  // keeps its last position
}

TEST_F(SdlMixerTest, UnknownSoundsAndFullChannelsGiveNoChannel) {
    EXPECT_EQ(mixer->play("nothing"), nullptr);
    EXPECT_FALSE(mixer->soundLength("nothing"));
    std::vector<SoundChannelPtr> held;
    for (int i = 0; i < SdlMixer::kMixChannels; ++i) held.push_back(mixer->play("beep", 0, 50));
    for (auto& ch : held) ASSERT_TRUE(ch);
    EXPECT_EQ(mixer->play("beep"), nullptr);  // every device channel busy
    EXPECT_TRUE(mixer->play("silent"));       // silence needs none
    held[5]->stop();
    EXPECT_TRUE(mixer->play("beep"));  // a stopped channel is free again at once
}

TEST_F(SdlMixerTest, MasterVolumeScalesPlayingChannels) {
    auto ch = mixer->play("beep", 0, 20, 0.5);
    ASSERT_TRUE(ch);
    auto level = [] {
        // The one device channel in use reports the level it plays at.
        for (int i = 0; i < SdlMixer::kMixChannels; ++i)
            if (Mix_Playing(i)) return Mix_Volume(i, -1);
        return -1;
    };
    EXPECT_EQ(level(), 64);
    mixer->setMasterVolume(0.5);
    EXPECT_EQ(level(), 32);
    ch->setVolume(1);
    EXPECT_EQ(level(), 64);
    mixer->setMasterVolume(7);  // clamped
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 1);
    EXPECT_EQ(level(), 128);
}

// SDL's disk driver writing into a folder that does not exist: the audio subsystem starts, the
// device does not open. The mixer plays silence of each sound's length, and the subsystem stays
// up until the mixer goes (closing it at once would hold the caller up while SDL's device
// watcher finishes its sleep), then goes with it.
TEST_F(SdlMixerTest, WithoutADeviceSoundsCompleteSilentlyAndTheAudioSubsystemEndsWithTheMixer) {
    mixer.reset();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "missing" / "out.raw").c_str(), 1);
    mixer = std::make_unique<SdlMixer>(library, dir.string(), clock);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    if (mixer->audioOpen()) GTEST_SKIP() << "the disk audio driver opened a device";
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no disk audio driver: " << SDL_GetError();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no audio device") != std::string::npos; }));

    auto ch = mixer->play("silent");
    ASSERT_TRUE(ch);
    double took = msToCompletion(ch);
    EXPECT_GE(took, 60);
    EXPECT_LT(took, 1000);

    mixer.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem outlived the mixer";
}

}  // namespace
