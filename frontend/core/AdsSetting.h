#pragma once
// The desktop has no advertising service; its stand-in follows the run-time setting
// WAGBERT_ADS, the name of the stand-in's script ("unsupported", "in_time", "late", "fails",
// "never", "busy"). Without the setting there is no advertising.
#include <string>

#include "platform/services/ScriptedAds.h"

namespace wag {

// Sets the stand-in's script from the setting's text (null: not set). Answers "" or a warning
// for a name it does not know, in which case there is no advertising.
std::string chooseAdsScript(ScriptedAds& ads, const char* setting);
// The same with the environment's WAGBERT_ADS; a warning goes to the platform's warnings.
void chooseAdsScriptFromEnvironment(ScriptedAds& ads);

}  // namespace wag
