// The desktop's advertising stand-in chosen by its run-time setting.
#include <gtest/gtest.h>

#include "core/AdsSetting.h"

namespace wag::test {
namespace {

// Matching is exact and case-sensitive: "IN_TIME" is refused although "in_time" is known. An
// unset, empty or "unsupported" setting gives Unsupported quietly, while an unknown word gives the
// same script with a warning.
TEST(AdsSetting, TheSettingNamesTheStandInsScriptAndAnythingElseMeansNoAdvertising) {
    struct Case {
        const char* setting;
        AdsScript script;
        bool warned;
    } cases[] = {
        {nullptr, AdsScript::Unsupported, false}, {"", AdsScript::Unsupported, false},
        {"unsupported", AdsScript::Unsupported, false}, {"in_time", AdsScript::InTime, false},
        {"late", AdsScript::Late, false}, {"fails", AdsScript::Fails, false},
        {"never", AdsScript::Never, false}, {"busy", AdsScript::Busy, false},
        {"IN_TIME", AdsScript::Unsupported, true}, {"sometimes", AdsScript::Unsupported, true},
    };
    for (const Case& c : cases) {
        HeadlessClock clock;
        // Starting from Never shows that the call itself sets the script, since the rows expecting
        // Unsupported would fail if it left the old one in place.
        ScriptedAds ads(clock, AdsScript::Never);
        const std::string warning = chooseAdsScript(ads, c.setting);
        // Building a std::string from a null pointer is undefined, so the unset case gets a
        // printable name.
        const std::string name = c.setting ? c.setting : "(unset)";
        EXPECT_EQ(ads.script(), c.script) << name;
        EXPECT_EQ(!warning.empty(), c.warned) << name;
        EXPECT_EQ(ads.available(), c.script != AdsScript::Unsupported) << name;
    }
}

}  // namespace
}  // namespace wag::test
