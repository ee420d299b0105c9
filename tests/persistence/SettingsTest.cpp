/*
 * Puts settings, version and log files into the fixture's storage, runs a load or a save, and
 * checks the engine's state, the root clip's properties, the log and the files left behind. Store
 * goes through SaveFile2, which encodes the text, while storage->write puts down raw bytes and
 * serves where the bytes themselves matter. The loops run all their rounds on one engine, so a
 * value left by one round is still there when the next one loads.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PersistFixture.h"
#include "persistence/FileCodec.h"
#include "persistence/Settings.h"

namespace wag {
namespace {

class SettingsFiles : public test::PersistTest {
protected:
    // ASSERT_TRUE returns from this helper only, not from the test that called it: after a failed
    // write the test counts as failed but runs on with whatever file was there.
    void Store(const std::string& text) {
        ASSERT_TRUE(StorageFolders::SaveFile2(kGame, "settings.txt", text));
    }
    std::string Language() { return root->getProp("Language").toString(); }
};

TEST_F(SettingsFiles, AFirstStartWritesTheDefaults) {
    EXPECT_EQ(test::CountLoggedLines("Main.Root.DefaultAmbientalSound=true"), 1);
    EXPECT_EQ(Language(), "English");
    ASSERT_TRUE(Settings::SaveSettings());
    // The fields in file order are language, volume, music, sound, automatic saving and reading
    // speed. The Case struct of the next test keeps the volume last, so its columns do not line up
    // with the file's.
    EXPECT_EQ(StorageFolders::LoadFile2(kGame, "settings.txt"), "English;1;true;true;true;1");
    EXPECT_EQ(Engine::S().SavedGameVersion, "-1") << "no version file";
}

// A language must match whole but in any case: ruso gives Ruso, while Port and Spanish English
// give English. A switch holding x or nothing comes out on. A speed of 2.7 is cut to 2, and abc, 7
// or -1 give 1. A volume is held between 0 and 1, so 7 becomes 1 and -2 becomes 0, but an empty or
// unreadable one becomes 1.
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
        // A reading time is one of the three the menu offers, else the normal one.
        {"Spanish;1;true;true;true;7", "Spanish", true, true, true, 1, 1},
        {"Spanish;1;true;true;true;-1", "Spanish", true, true, true, 1, 1},
        {"Spanish;1;true;true;true;1e300", "Spanish", true, true, true, 1, 1},
        {"Spanish;1;true;true;true;-inf", "Spanish", true, true, true, 1, 1},
    };
    // The order of the rows matters: the ruso row leaves speed 0, and the Italiano row, which has
    // no speed field, must still end at 1, so the load has to assign the default.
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
        // English stands for a refused name here, because the rows that expect it store Port,
        // Chino or Spanish English. A row that stores English itself would not fit this shortcut.
        EXPECT_EQ(test::CountLoggedLines("no está soportado en el juego"), c.language == "English" ? 1 : 0);
    }
}

// Unlike a stored name, the device's is compared with its case: ruso in a file is taken as Ruso,
// but portugues from the device falls to English.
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
    // Thirteen characters cover the language, the volume and both semicolons (7 + 1 + 4 + 1). The
    // mixer and the remembered volume are both 0, so 0.25 can only come from SettingsVolume.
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

// A settings file that cannot be read, or a pipe in its place, gives the defaults at once; the
// unreadable file is kept aside with its bytes, and the next write of the settings succeeds.
TEST_F(SettingsFiles, AnUnreadableSettingsFileOrAPipeGivesTheDefaultsWithoutWaiting) {
    const std::string name = "wagbert_haunted_house/settings.txt";
    // Every choice here differs from its default, so speed 2 or a muted sound after the load would
    // show that these bytes had been read after all.
    const std::string stored = FileCodec::EncodeFile("Ruso;0;false;false;false;2");
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "unreadable");
        for (auto& e : storage->list(kGame))
            if (e.name.rfind("settings.txt.bad-", 0) == 0) storage->remove(StorageFolders::Join(kGame, e.name));
        // The round before ends with a saved settings file under this name, and mkfifo fails on a
        // name that exists.
        ASSERT_TRUE(storage->remove(name));
        if (pipe) {
            // Opening a pipe to read normally blocks until someone opens it to write. Nobody does
            // here, so a load that waited would hang the test rather than fail it.
            ASSERT_EQ(::mkfifo((folder + "/data/" + name).c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(storage->write(name, stored));
            storage->setReadFaultHook([name](const std::string& n) { return n == name; });
        }
        Engine::S().TextSpeed = 2;
        Settings::LoadSettings();
        storage->setReadFaultHook(nullptr);
        EXPECT_EQ(Engine::S().TextSpeed, 1);
        EXPECT_TRUE(Engine::S().SoundOn);
        std::vector<std::string> kept;
        for (auto& e : storage->list(kGame))
            if (e.name.rfind("settings.txt.bad-", 0) == 0) kept.push_back(StorageFolders::Join(kGame, e.name));
        if (pipe) {
            EXPECT_TRUE(kept.empty());
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(storage->read(kept[0]), stored) << "kept byte for byte";
        }
        EXPECT_TRUE(Settings::SaveSettings());
        EXPECT_EQ(StorageFolders::LoadFile2(kGame, "settings.txt"), Settings::SettingsText());
    }
}

// Temporary files of writes cut short in an ended process go at start; a live one's stay.
TEST_F(SettingsFiles, TheStartRemovesTheTemporaryFilesOfCutShortWrites) {
    namespace fs = std::filesystem;
    const fs::path slotFolder = fs::path(folder) / "data" / kGame / "Player1";
    // The number after tmp- is the process id: 999999999 is above any that Linux gives out, while
    // the live file carries this process's own. The stale files lie in two folders, so both must
    // be swept.
    const fs::path stale = slotFolder / ".slot1.txt.tmp-999999999-3";
    const fs::path live = slotFolder / (".slot1.txt.tmp-" + std::to_string(::getpid()) + "-1");
    const fs::path staleSettings = fs::path(folder) / "data" / kGame / ".settings.txt.tmp-999999999-0";
    for (const fs::path& p : {stale, live, staleSettings}) std::ofstream(p) << "half a write";
    Persistence::Reset();
    DebugLog::Reset();
    StorageFolders::InitStoragePaths();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleSettings));
    EXPECT_TRUE(fs::exists(live)) << "a write in progress is left alone";
    EXPECT_EQ(test::CountLoggedLines("Archivos temporales de escrituras interrumpidas borrados"), 2);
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
    // The order inside the first save shows in the files: the old log is copied to log_2.txt, then
    // the text is taken, then the line about SaveFile2 is logged, which therefore appears only in
    // the next save.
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
