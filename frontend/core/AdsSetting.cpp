/*
 * Turns a setting's text into the ads script, keeping the parsing apart from the environment
 * lookup and the reporting of warnings.
 */
#include "core/AdsSetting.h"

#include <cstdlib>

#include "platform/Diagnostics.h"

namespace wag {

std::string chooseAdsScript(ScriptedAds& ads, const char* setting) {
    // Set first, so that an unset, empty or unknown name replaces any script chosen earlier.
    ads.setScript(AdsScript::Unsupported);
    if (!setting || !*setting) return "";
    if (std::optional<AdsScript> script = ScriptedAds::ParseScript(setting)) {
        ads.setScript(*script);
        return "";
    }
    return std::string("WAGBERT_ADS=") + setting +
           " is not one of unsupported, in_time, late, fails, never, busy: no advertising";
}

void chooseAdsScriptFromEnvironment(ScriptedAds& ads) {
    const std::string warning = chooseAdsScript(ads, std::getenv("WAGBERT_ADS"));
    if (!warning.empty()) platformWarning(warning);
}

}  // namespace wag
