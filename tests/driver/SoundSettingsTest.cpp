// The sound settings played through the program: the effects switch and the music switch of the
// pause menu and the mute button, in every order, with new games and continued games between
// them. After each step the settings file, the switches the menu shows and the mixer's master
// volume agree: the file's volume is the mute button's, whatever the effects switch says. And
// the ambient music of a continued game.
#include "DriverFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SoundServices.h"
#include "persistence/FileCodec.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

namespace fs = std::filesystem;

struct Sound {
    bool effects = true, music = true, muted = false;
};

class SoundSettingsTest : public DriverTest {
protected:
    static Clip* Menu() { return Main::Root()->getChildByName("mcExit"); }
    std::string Click(Clip* button) { return ClickMiddle(*button); }
    // A switch of the pause menu pressed in play: the menu opens, the switch (and, to turn the
    // music on, the dialog's yes) is pressed, and continue closes the menu.
    std::string Press(const char* name, bool confirm) {
        if (std::string e = More("back\nwait 10\n"); !e.empty()) return e;
        if (!Menu()->visible) return "the pause menu did not open";
        if (std::string e = Click(Menu()->getChildByName(name)); !e.empty()) return e;
        if (confirm)
            if (std::string e = Click(Menu()->getChildByName("mcMovieConfirmMusic")->getChildByName("mcActivate"));
                !e.empty())
                return e;
        // The pause keeps the mixer silent whatever a switch says.
        if (const double v = runner->services().mixer.masterVolume(); v != 0)
            return "the paused mixer plays at " + std::to_string(v);
        if (std::string e = Click(Menu()->getChildByName("mcContinue")); !e.empty()) return e;
        return More("idle\n");
    }
    // One step of a sequence: E the effects switch, M the music switch, U the mute button, N a
    // new game in a fresh program, C a save continued in a fresh program.
    std::string Step(char step, Sound& s) {
        switch (step) {
            case 'E': s.effects = !s.effects; return Press("mcEfectoSonido", false);
            case 'M': s.music = !s.music; return Press("mcSonidoAmbiental", s.music);
            case 'U':
                // What the mute button does: anything but full volume counts as muted.
                s.muted = !s.muted;
                SoundServices::SetMasterVolume(SoundServices::GlobalVolume() == 1 ? 0 : 1);
                return More("wait 3\n");
            case 'N': return More("new-game\n");
            case 'C': return More("save\nload\n");
        }
        return "no step " + std::string(1, step);
    }
    static const char* Flag(bool on) { return on ? "true" : "false"; }
    void ExpectAgree(const Sound& s) {
        const std::vector<std::string> f = SettingsFields();
        ASSERT_GE(f.size(), 4u);
        EXPECT_EQ(f[1], s.muted ? "0" : "1") << "the file's volume";
        EXPECT_EQ(f[2], Flag(s.music)) << "the file's music";
        EXPECT_EQ(f[3], Flag(s.effects)) << "the file's effects";
        EXPECT_EQ(Menu()->getChildByName("mcEfectoSonido")->currentFrame(), s.effects ? 2 : 1) << "effects shown";
        EXPECT_EQ(Menu()->getChildByName("mcSonidoAmbiental")->currentFrame(), s.music ? 2 : 1) << "music shown";
        EXPECT_EQ(Engine::S().SoundOn, s.effects);
        EXPECT_EQ(Engine::S().MusicOn, s.music);
        EXPECT_EQ(runner->services().mixer.masterVolume(), s.muted ? 0 : 1) << "the mixer in play";
    }
};

TEST_F(SoundSettingsTest, TheFileTheSwitchesAndTheMixerAgreeAfterEveryStepInEveryOrder) {
    std::string order = "EMU";
    std::sort(order.begin(), order.end());
    // The sanitizer build plays every other order (each control first once); Release plays all.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kEvery = 2;
#else
    constexpr int kEvery = 1;
#endif
    int played = 0;
    do {
        if (played++ % kEvery != 0) continue;
        // Each control pressed twice, so the sequence ends where it began, with runs between.
        const std::string steps = std::string(1, order[0]) + "C" + order[1] + "N" + order[2] + "C" + order[0] + "C" +
                                  order[1] + order[2] + "N";
        SCOPED_TRACE(steps);
        fs::remove_all(data.path() / "data");
        ScriptRun r = Run("lang English\nnew-game\n", "game");
        ASSERT_EQ(r.code, 0) << r.err;
        Sound s;
        s.music = Engine::S().MusicOn;
        ASSERT_TRUE(Engine::S().SoundOn);
        ASSERT_EQ(runner->services().mixer.masterVolume(), 1);
        for (size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("after step " + std::to_string(k + 1) + " (" + steps[k] + ")");
            ASSERT_EQ(Step(steps[k], s), "");
            ExpectAgree(s);
            if (HasFailure()) return;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The room's ambient music plays on in a continued game, as loud as before the save.
TEST_F(SoundSettingsTest, TheAmbientMusicComesBackAfterAContinue) {
    ScriptRun r = Run("lang English\nnew-game\n", "game");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(Engine::S().MusicOn);
    auto music = [] {
        const SoundChannelPtr& c = Engine::S().SceneMusicChannel;
        return c && c->playing() ? c->soundName() : std::string("(none)");
    };
    // The room's music as the game keeps it (its channel starts once the audio check passed).
    ASSERT_TRUE(Engine::S().PlayingSceneMusic);
    const std::string before = Engine::S().PrevAmbSound;
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(More("save\nload\nwait 20\n"), "");
    EXPECT_EQ(music(), before);
    ASSERT_TRUE(Engine::S().SceneMusicChannel);
    EXPECT_EQ(runner->services().mixer.audibleVolume(*Engine::S().SceneMusicChannel), 1);
}

}  // namespace
}  // namespace wag::test
