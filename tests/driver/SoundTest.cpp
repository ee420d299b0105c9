// The game's sounds through the program: every sound its flows, screens and engine play has a
// file with audio, and what a listener hears follows the two switches of the options menu (read
// from the headless mixer's channel log over a played stretch of the bathroom).
#include "RoomGameFixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/SoundChecker.h"
#include "core/SoundGenerator.h"
#include "core/ToolsCommand.h"
#include "core/WavFile.h"
#include "persistence/FileCodec.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

namespace fs = std::filesystem;

fs::path SoundFolder() { return fs::path(WAG_SOURCE_DIR) / "content" / "sounds"; }

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double Peak(const WavSound& w) {
    double peak = 0;
    for (double s : w.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

class SoundTest : public RoomGameTest {
protected:
    void SetUp() override { StartIn("mcWagbert", "CUARTO_BAÑO"); }
    // The options as the menu would have saved them: music and sound effects on or off.
    void SaveSwitches(bool music, bool effects) {
        const fs::path game = data.path() / "data" / "wagbert_haunted_house";
        fs::create_directories(game);
        std::ofstream out(game / "settings.txt", std::ios::binary | std::ios::trunc);
        out << FileCodec::EncodeFile(std::string("English;1;") + (music ? "true" : "false") + ";" +
                                     (effects ? "true" : "false") + ";false;1");
    }
    // Each sound played so far and the loudest a listener heard it (0: played silently).
    std::map<std::string, double> Heard() const {
        std::map<std::string, double> heard;
        for (const ChannelRecord& r : runner->services().mixer.channelLog())
            heard[r.sound] = std::max(heard[r.sound], r.loudest);
        return heard;
    }
    // The file of a library sound as the window's mixer reads it.
    fs::path FileOf(const std::string& name) const {
        const SoundInfo* info = runner->services().library.find(name);
        if (!info) return {};
        return SoundFolder() / (info->file.empty() ? name + ".wav" : info->file);
    }
};

// The names every built flow, the screens and the engine play, as the content check gathers them.
std::set<std::string> NamesThePlayPlays() {
    std::set<std::string> names;
    for (const SoundUse& use : SoundsPlayed()) names.insert(use.Name);
    return names;
}

TEST_F(SoundTest, EverySoundTheGamePlaysHasAudioOfItsLibraryLength) {
    ASSERT_EQ(NewGame(), "");
    const std::set<std::string> names = NamesThePlayPlays();
    for (const char* expected : {"cartoon_sorpresa", "laser_transforma", "puerta_metal_abre", "fondo_halloween",
                                 "fondo_suspenso", "gana2"})
        EXPECT_TRUE(names.count(expected)) << expected << " is among the names played";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SoundInfo* info = runner->services().library.find(name);
        ASSERT_NE(info, nullptr) << "in the sound library";
        const std::optional<WavSound> wav = DecodeWav8(ReadBytes(FileOf(name)));
        ASSERT_TRUE(wav) << FileOf(name) << " is a WAV file";
        EXPECT_NEAR(1000.0 * wav->samples.size() / wav->rate, info->lengthMs, 2) << "the length the headless mixer times";
        EXPECT_GT(Peak(*wav), 0.05) << "audible";
    }
}

TEST_F(SoundTest, PlaceholderSoundsAreCommittedQuietAndTheLoopsJoinWithoutAJump) {
    for (const PlaceholderSound& sound : GeneratePlaceholderSounds()) {
        SCOPED_TRACE(sound.Name);
        EXPECT_EQ(ReadBytes(SoundFolder() / sound.File), sound.Bytes) << "run wagbert tools sounds";
        const std::optional<WavSound> wav = DecodeWav8(sound.Bytes);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->rate, kPlaceholderSampleRate);
        EXPECT_LE(Peak(*wav), 0.35) << "quiet beside the recorded sounds";
        EXPECT_GT(Peak(*wav), 0.1);
        if (!sound.Loop) continue;
        // The step from the last sample to the first is no larger than the steps inside.
        const std::vector<double>& s = wav->samples;
        double largest = 0;
        for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largest);
        EXPECT_LT(std::abs(s.front() - s.back()), 0.05);
    }
}

TEST_F(SoundTest, TheSoundsToolFindsTheCommittedFilesUpToDate) {
    char tool[] = "sounds", check[] = "--check";
    char* argv[] = {tool, check};
    std::ostringstream out, err;
    EXPECT_EQ(runToolsCommand(2, argv, out, err), 0) << out.str() << err.str();
}

// Entering the bathroom plays the rooms' music; waking the diver ghost plays his surprise and
// the lose screen's sound. The menu music plays on the way in. The rooms' music comes although
// the room starts before the start-up audio check has passed.
TEST_F(SoundTest, WhatIsHeardFollowsTheMusicAndEffectsSwitches) {
    struct Case {
        bool music, effects;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.effects ? "on" : "off"));
        SaveSwitches(c.music, c.effects);
        ASSERT_EQ(Play("idle\nclick OBJETO_BANO\nidle\nexpect lose bano1\n"), "");
        const std::map<std::string, double> heard = Heard();
        const auto level = [&](const char* name) {
            auto it = heard.find(name);
            return it == heard.end() ? -1.0 : it->second;  // -1: never played
        };
        EXPECT_GT(level("detect_audio"), 0) << "the start-up check is heard whatever the switches";
        if (c.music) {
            EXPECT_GT(level("fondo_suspenso"), 0) << "the menu music";
            // The effects switch silences effects only: the rooms' music is the music switch's.
            EXPECT_GT(level("fondo_halloween"), 0) << "the rooms' music";
        } else {
            for (const char* music : {"fondo_suspenso", "fondo_halloween"})
                EXPECT_EQ(level(music), -1) << music << " is not even started";
        }
        for (const char* effect : {"cartoon_sorpresa", "Pierde"}) {
            EXPECT_GE(level(effect), 0) << effect << " plays, so that its end comes";
            if (c.effects) {
                EXPECT_GT(level(effect), 0) << effect;
            } else {
                EXPECT_EQ(level(effect), 0) << effect;
            }
        }
        if (!c.music && !c.effects) {
            for (const auto& [name, loudest] : heard) {
                if (name != "detect_audio") {
                    EXPECT_EQ(loudest, 0) << name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace wag::test
