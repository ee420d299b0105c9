#pragma once
// The small files beside the slot folders: the player's settings ("settings.txt"), the version
// of the game that saved ("game_version.txt") and the debug logs ("log.txt", "log_2.txt").
#include <chrono>
#include <string>
#include <vector>

namespace wag {

struct SettingsState {
    std::chrono::system_clock::time_point DurationStart{};
};

class Settings {
public:
    static SettingsState& S();
    static void Reset();

    // False when the file could not be written (storage off included).
    static bool SaveSettings();
    static void LoadSettings();
    static bool SaveGameVersion();
    static void LoadGameVersion();
    static void SaveLog();

    static void StartStopwatch();
    static void LogElapsed(const std::string& what);
    static double MillisecondsSince(std::chrono::system_clock::time_point date);
    static void ShowSetupButton();

    // The languages the game offers: "Spanish", "English", then the root's ExtraLanguages.
    static std::vector<std::string> OfferedLanguages();
    // The offered language of that name, letter case ignored; "" when none is.
    static std::string OfferedLanguage(const std::string& name);
    // The six fields of "settings.txt" from the current values.
    static std::string SettingsText();
};

}  // namespace wag
