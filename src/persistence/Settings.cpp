/*
 * Keeps the player's preferences, the game version and the log as text files in the save folder.
 * The preferences are one line of six fields separated by semicolons; SettingsText writes it and
 * LoadSettings splits it by position, so both must change together. The values themselves live in
 * the engine state and in properties of the root clip, and a language is accepted only if
 * OfferedLanguages lists it. A small stopwatch for timing log entries uses the settings state.
 */
#include "persistence/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "persistence/StorageFolders.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"

namespace wag {

namespace {
SettingsState g_settings;

const char* Flag(bool b) { return b ? "true" : "false"; }

// Changes only A to Z, whatever the locale; an accented capital stays as it is and does not match
// its small form.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A file that does not decode is kept aside and read as no file.
std::string ReadOrSetAside(const std::string& name) {
    const std::string& folder = StorageFolders::S().SaveGamePath;
    FileRead r = StorageFolders::ReadFile(folder, name);
    if (r.status == FileRead::Damaged) {
        Main::Log("WARNING: " + name + " esta danado; se usan los valores por defecto");
        StorageFolders::SetAside(folder, name);
    }
    return r.text;
}
}  // namespace

SettingsState& Settings::S() { return g_settings; }
void Settings::Reset() { g_settings = SettingsState{}; }

std::vector<std::string> Settings::OfferedLanguages() {
    std::vector<std::string> out{"Spanish", "English"};
    const Value extra = Main::RootSetting("ExtraLanguages");
    // A list such as "French;;German" adds two names, since empty pieces are skipped. A setting
    // that is not a string adds none.
    if (extra.isString())
        for (auto& name : SplitText(extra.toString(), ';'))
            if (!name.empty()) out.push_back(name);
    return out;
}

// Gives the name as the offered list spells it, not as the caller did: "ENGLISH" returns
// "English". An empty result means the language is not offered.
std::string Settings::OfferedLanguage(const std::string& name) {
    for (auto& offered : OfferedLanguages())
        if (Lower(offered) == Lower(name)) return offered;
    return "";
}

std::string Settings::SettingsText() {
    EngineState& e = Engine::S();
    // The mute button's choice, never the mixer's passing volume (muted by a pause or a loader).
    const double volume = e.SettingsVolume;
    std::string language = Main::RootSetting("Language").isUndefined() ? "" : Main::RootSetting("Language").toString();
    // The command line's language is for one run: the player's own stays saved.
    if (!Main::S().RunLanguage.empty() && language == Main::S().RunLanguage)
        language = Main::RootSetting("DefaultLanguage").toString();
    // For example "Spanish;1;true;false;true;2": full volume, music on, sound off, autosave on,
    // text speed 2.
    return language + ";" + Value::numberToString(volume) + ";" + Flag(e.MusicOn) + ";" + Flag(e.SoundOn) + ";" +
           Flag(e.AutoSave) + ";" + std::to_string(e.TextSpeed);
}

bool Settings::SaveSettings() {
    const std::string text = SettingsText();
    Main::Log(std::string("AutoSave=") + Flag(Engine::S().AutoSave));
    return StorageFolders::SaveFile2(StorageFolders::S().SaveGamePath, "settings.txt", text);
}

void Settings::LoadSettings() {
    EngineState& e = Engine::S();
    MainState& m = Main::S();
    Clip* root = Main::Root();
    LoadGameVersion();
    const std::string text = ReadOrSetAside("settings.txt");
    std::string language;
    if (!text.empty()) {
        auto f = SplitText(text, ';');
        // Missing fields read as empty, so a shorter line still loads: "English;1" leaves music
        // and sound on, autosave as SaveSupported says and text speed 1.
        auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
        language = field(0);
        // The master volume is the mute button's choice: a number from 0 to 1, else full.
        const double volume = Value::stringToNumber(field(1));
        // Numbers outside the range are clamped, so "1.7" becomes 1 and "-1" becomes 0; only an
        // empty or non-numeric field means full. NaN has to be caught before the clamp, which
        // would let it through.
        e.SettingsVolume = field(1).empty() || std::isnan(volume) ? 1 : std::clamp(volume, 0.0, 1.0);
        e.MusicOn = field(2) != "false";
        e.SoundOn = field(3) != "false";
        // A saved "true" cannot turn autosave on where saving is not supported; a saved "false"
        // always turns it off.
        e.AutoSave = field(4) == "false" ? false : e.SaveSupported;
        Main::Log(std::string("AutoSave=") + Flag(e.AutoSave));
        // One of the menu's three reading times (short, normal, long), else the normal one.
        const double speed = std::trunc(Value::stringToNumber(field(5)));
        // "1.9" is cut to 1, and "3" falls back to 1. Text that is no number gives NaN, which
        // fails both comparisons and also ends as 1. The range test precedes the cast because
        // converting NaN or a huge double to int is undefined.
        e.TextSpeed = !field(5).empty() && speed >= 0 && speed <= 2 ? static_cast<int>(speed) : 1;
    } else {
        const Value ambient = Main::RootSetting("DefaultAmbientalSound");
        Main::Log("Main.Root.DefaultAmbientalSound=" + ambient.toString());
        // With no ambient setting on the root, music starts off, although sound effects start on.
        e.MusicOn = ambient.isUndefined() ? false : ambient.toBool();
        // The device's language must be one of the offered names as it stands.
        bool offered = false;
        // Compared exactly, unlike the saved language: a device reporting "spanish" is switched to
        // English here, before the lookup below that ignores case.
        for (auto& name : OfferedLanguages()) offered = offered || name == m.DeviceLanguage;
        if (!offered) {
            Main::Log("El idioma del dispositivo no es soportado por el juego ... se elegirá Inglés");
            m.DeviceLanguage = "English";
        }
        language = m.DeviceLanguage;
        e.SoundOn = true;
        e.SettingsVolume = 1;
        e.AutoSave = e.SaveSupported;
        e.TextSpeed = 1;
    }
    Engine::SetVolume(e.SettingsVolume);
    // Whole names only, letter case ignored ("Port" is no language).
    std::string chosen = OfferedLanguage(language);
    if (chosen.empty()) {
        Main::Log("Lenguaje : " + language + " no está soportado en el juego ... se eligirá English");
        chosen = "English";
    }
    if (root) {
        // SettingsText later reads Language, or DefaultLanguage when the run's language came from
        // the command line, so both take the accepted spelling.
        root->setProp("DefaultLanguage", Value(chosen));
        root->setProp("PageLanguage", Value(chosen));
        root->setProp("Language", Value(chosen));
        root->setProp("FromPage", Value(false));
    }
}

bool Settings::SaveGameVersion() {
    const std::string version = Main::RootSetting("GameVersion").toString();
    const std::string& folder = StorageFolders::S().SaveGamePath;
    // The version changes only with a new build: a file that already holds it is left as it is,
    // which spares every save a durable write of its own.
    const FileRead stored = StorageFolders::ReadFile(folder, "game_version.txt");
    // Only a file that was read correctly can skip the write; a missing or damaged one is written
    // anew, even if its text happened to match.
    if (stored.status == FileRead::Ok && stored.text == version) return true;
    return StorageFolders::SaveFile2(folder, "game_version.txt", version);
}

void Settings::LoadGameVersion() {
    const std::string text = ReadOrSetAside("game_version.txt");
    // "-1" stands for no stored version. Other text passes through a number and back, so
    // SavedGameVersion holds the number's own spelling rather than the file's.
    Engine::S().SavedGameVersion = text.empty() ? "-1" : Value::numberToString(Value::stringToNumber(text));
}

void Settings::SaveLog() {
    EngineState& e = Engine::S();
    const StorageFoldersState& folders = StorageFolders::S();
    Main::Log("Entra a grabar el log");
    if (!Main::S().SaveLog) return;
    // Only the first write of a run moves the old log to "log_2.txt". Repeating it would replace
    // the previous run's log with this run's own.
    if (e.FirstLogWrite) {
        e.FirstLogWrite = false;
        Main::Log("Copiamos el anterior a otro nombre");
        const FileRead previous = StorageFolders::ReadFile(folders.SaveGamePath, "log.txt");
        if (previous.status == FileRead::Ok)
            StorageFolders::SaveFile2(folders.SaveGamePath, "log_2.txt", previous.text);
    }
    if (!folders.PathsLaidOut) return;
    const DebugLogState& log = DebugLog::S();
    const std::string text = log.StartupLog + "\r\n" + log.GameLog;
    Main::Log("Antes de SaveFile2");
    // The file is replaced with the whole log each time, startup part first, not appended to.
    StorageFolders::SaveFile2(folders.SaveGamePath, "log.txt", text);
}

void Settings::StartStopwatch() { g_settings.DurationStart = std::chrono::system_clock::now(); }

void Settings::LogElapsed(const std::string& what) {
    Main::Log("DURACION de " + what + " = " + Value::numberToString(MillisecondsSince(g_settings.DurationStart) / 1000));
    // Restarting here makes each entry cover the time since the last one: calls 2 and 5 seconds
    // after the start log 2 and then 3.
    StartStopwatch();
}

double Settings::MillisecondsSince(std::chrono::system_clock::time_point date) {
    // Keeps fractions of a millisecond. It follows the system clock, so a date ahead of it gives a
    // negative result, and adjusting the clock shifts the measurement.
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now() - date).count();
}

void Settings::ShowSetupButton() {
    Clip* root = Main::Root();
    if (!root) return;
    // The two clips are handled separately, so a root that has only one of them still gets that
    // one set.
    if (Clip* share = root->getChildByName("mcFacebookShare")) share->visible = false;
    if (Clip* setup = root->getChildByName("mcSetupGame")) setup->visible = true;
}

}  // namespace wag
