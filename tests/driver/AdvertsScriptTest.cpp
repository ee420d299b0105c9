// The advertising stand-in as the program meets it, in every mode that WAGBERT_ADS can name: the
// pre-roll of the first frame and the advert after a beaten boss (the monk), and play going on
// after each.
#include "RoomGameFixture.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "platform/services/ScriptedAds.h"

namespace wag::test {
namespace {

const char* const kAdsVariables[] = {"WAGBERT_ADS", "WAGBERT_ADS_APP_ID", "WAGBERT_ADS_INTERSTITIAL_UNIT_ID"};

class AdvertsScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_MONJE");
        afterNewGame = "idle\n";
        ::setenv("WAGBERT_ADS_APP_ID", "pub-test~0000000001", 1);
        ::setenv("WAGBERT_ADS_INTERSTITIAL_UNIT_ID", "pub-test/0000000002", 1);
    }
    void TearDown() override {
        RoomGameTest::TearDown();
        for (const char* v : kAdsVariables) ::unsetenv(v);
    }
    const ScriptedAds& Ads() { return runner->services().ads; }
};

// Winner, hologram, floor door and anvil: the monk is beaten and the room's last flow asks for
// an advert.
const char* const kBeatTheMonk =
    "drop GANADOR_INV on AUX_GANADOR\nidle\n"
    "drop HOLOGRAMA_INV on AUX_HOLOGRAMA\nuntil-flag ACTIVO_TIEMPO_1 400\nidle\n"
    "click AUX_PUERTA_PISO\nuntil-flag ACTIVO_TIEMPO_2 400\nidle\n"
    "drop YUNQUE on PUERTA_MONJE\nuntil-flag DERROTO_MONJE 400\nidle\n";

TEST_F(AdvertsScriptTest, EachStandInModeIsAskedAtStartAndAfterTheBossAndPlayGoesOn) {
    struct Case {
        const char* mode;
        int initsAtStart, loadsAtStart, showsAtStart;
        int loadsAfterBoss, showsAfterBoss;  // more than at start
    } cases[] = {
        {"unsupported", 0, 0, 0, 0, 0},
        {"in_time", 1, 1, 1, 1, 1},
        {"late", 1, 1, 0, 1, 0},
        {"fails", 1, 1, 0, 1, 0},
        {"never", 1, 1, 0, 1, 0},
        {"busy", 1, 0, 0, 0, 0},  // loads are refused at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ::setenv("WAGBERT_ADS", c.mode, 1);
        // The menu's new game plays only once the pre-roll is over.
        ASSERT_EQ(NewGame(), "");
        ASSERT_EQ(runner->services().ads.script(), *ScriptedAds::ParseScript(c.mode));
        EXPECT_EQ(Ads().inits, c.initsAtStart);
        EXPECT_EQ(Ads().loads, c.loadsAtStart);
        EXPECT_EQ(Ads().shows, c.showsAtStart);
        const int loads = Ads().loads, shows = Ads().shows;
        ASSERT_EQ(More(kBeatTheMonk), "");
        EXPECT_EQ(Ads().loads - loads, c.loadsAfterBoss);
        EXPECT_EQ(Ads().shows - shows, c.showsAfterBoss);
        EXPECT_FALSE(Engine::S().ShowingAd);
        // Play goes on: the beaten room's anvil is taken back and the way out leads on.
        EXPECT_EQ(More("click YUNQUE_PUERTA_MONJE\nidle\nexpect inventory YUNQUE\n"
                       "click FLECHA_IZQUIERDA_CUARTO_MONJE\nidle\nexpect scene CUARTO_DUMMY\n"),
                  "");
    }
}

}  // namespace
}  // namespace wag::test
