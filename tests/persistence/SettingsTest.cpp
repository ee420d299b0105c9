#include <gtest/gtest.h>

#include <string>

#include "PersistFixture.h"
#include "persistence/Settings.h"

namespace wag {
namespace {

class SettingsFiles : public test::PersistTest {
protected:
    void Store(const std::string& text) {
        ASSERT_TRUE(StorageFolders::SaveFile2(kGame, "settings.txt", text));
    }
    std::string Language() { return root->getProp("Language").toString(); }
};

TEST_F(SettingsFiles, AFirstStartWritesTheDefaults) {
    EXPECT_EQ(test::CountLoggedLines("Main.Root.DefaultAmbientalSound=true"), 1);
    EXPECT_EQ(Language(), "English");
    ASSERT_TRUE(Settings::SaveSettings());
    EXPECT_EQ(StorageFolders::LoadFile2(kGame, "settings.txt"), "English;1;true;true;true;1");
    EXPECT_EQ(Engine::S().SavedGameVersion, "-1") << "no version file";
}

TEST_F(SettingsFiles, StoredChoicesAreReadBack) {
    struct Case {
        std::string file;
        std::string language;
        bool music, sound, autoSave;
        int speed;
        double volume;  // the mute button's choice, applied at once
    } cases[] = {
        {"Ruso;0.5;false;true;false;2", "Ruso", false, true, false, 2, 0.5},
        {"ruso;1;true;false;true;0", "Ruso", true, false, true, 0, 1},
        {"Italiano;1;true;true;true", "Italiano", true, true, true, 1, 1},
        {"Frances;1;x;;;abc", "Frances", true, true, true, 1, 1},
        {"Aleman;1;true;true;true;2.7", "Aleman", true, true, true, 2, 1},
        {"Port;1;true;true;true;1", "English", true, true, true, 1, 1},
        {"Chino;1;true;true;true;1", "English", true, true, true, 1, 1},
        {"Spanish English;1", "English", true, true, true, 1, 1},
        {"SPANISH", "Spanish", true, true, true, 1, 1},
        {"Spanish;0;true;true;true;1", "Spanish", true, true, true, 1, 0},
        {"Spanish;;true;true;true;1", "Spanish", true, true, true, 1, 1},
        {"Spanish;mudo;true;true;true;1", "Spanish", true, true, true, 1, 1},
        {"Spanish;7;true;true;true;1", "Spanish", true, true, true, 1, 1},
        {"Spanish;-2;true;true;true;1", "Spanish", true, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Store(c.file);
        DebugLog::Reset();
        Settings::LoadSettings();
        EXPECT_EQ(Language(), c.language);
        EXPECT_EQ(root->getProp("DefaultLanguage").toString(), c.language);
        EXPECT_EQ(Engine::S().MusicOn, c.music);
        EXPECT_EQ(Engine::S().SoundOn, c.sound);
        EXPECT_EQ(Engine::S().AutoSave, c.autoSave);
        EXPECT_EQ(Engine::S().TextSpeed, c.speed);
        EXPECT_DOUBLE_EQ(Engine::S().SettingsVolume, c.volume);
        EXPECT_DOUBLE_EQ(Engine::S().RootVolume, c.volume);
        EXPECT_EQ(test::CountLoggedLines("no está soportado en el juego"), c.language == "English" ? 1 : 0);
    }
}

TEST_F(SettingsFiles, TheDeviceLanguageMustBeOfferedAsItIsWritten) {
    struct Case {
        const char* device;
        const char* language;
    } cases[] = {{"Portugues", "Portugues"}, {"portugues", "English"}, {"Port", "English"}, {"Spanish", "Spanish"}};
    for (const Case& c : cases) {
        Main::S().DeviceLanguage = c.device;
        DebugLog::Reset();
        Settings::LoadSettings();
        EXPECT_EQ(Language(), c.language) << c.device;
        EXPECT_EQ(test::CountLoggedLines("El idioma del dispositivo no es soportado"), Language() == "English" ? 1 : 0);
    }
}

// The volume written is the mute button's choice: neither the paused mixer's silence nor a
// volume remembered while a loader or the effects switch had muted it.
TEST_F(SettingsFiles, APausedGameWritesTheMuteButtonsVolumeNotThePausedMixers) {
    Engine::S().GameState = GAME_STATE_PAUSED;
    Engine::S().SettingsVolume = 0.25;
    Engine::SetVolume(0);
    Engine::S().PrevVolume = 0;
    EXPECT_EQ(Settings::SettingsText().substr(0, 13), "English;0.25;");
}

TEST_F(SettingsFiles, ADamagedSettingsFileGivesTheDefaultsAndIsKept) {
    ASSERT_TRUE(storage->write("wagbert_haunted_house/settings.txt", "not zlib"));
    Engine::S().TextSpeed = 2;
    DebugLog::Reset();
    Settings::LoadSettings();
    EXPECT_EQ(Engine::S().TextSpeed, 1);
    EXPECT_EQ(test::CountLoggedLines("settings.txt esta danado"), 1);
    EXPECT_FALSE(storage->exists("wagbert_haunted_house/settings.txt"));
    bool kept = false;
    for (auto& e : storage->list(kGame)) kept = kept || e.name.rfind("settings.txt.bad-", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST_F(SettingsFiles, TheVersionFileIsTheGameVersion) {
    ASSERT_TRUE(Settings::SaveGameVersion());
    Settings::LoadGameVersion();
    EXPECT_EQ(Engine::S().SavedGameVersion, "10");
}

TEST_F(SettingsFiles, LogsAreWrittenOnlyWhileLogSavingIsOn) {
    Settings::SaveLog();
    EXPECT_EQ(test::CountLoggedLines("Entra a grabar el log"), 1);
    EXPECT_FALSE(storage->exists("wagbert_haunted_house/log.txt"));

    ASSERT_TRUE(storage->write("wagbert_haunted_house/log.txt", "la corrida anterior"));
    Main::S().SaveLog = true;
    Settings::SaveLog();
    EXPECT_EQ(storage->read("wagbert_haunted_house/log_2.txt"), "la corrida anterior");
    const std::string first = *storage->read("wagbert_haunted_house/log.txt");
    EXPECT_NE(first.find("Copiamos el anterior a otro nombre"), std::string::npos) << "plain text";
    EXPECT_EQ(first.find("Antes de SaveFile2"), std::string::npos) << "logged after the text was taken";
    Settings::SaveLog();
    EXPECT_EQ(storage->read("wagbert_haunted_house/log_2.txt"), "la corrida anterior") << "copied once a run";
    EXPECT_NE(storage->read("wagbert_haunted_house/log.txt")->find("Antes de SaveFile2"), std::string::npos);
}

}  // namespace
}  // namespace wag
