/*
 * Runs each test on reset process-wide state and a FolderStorage on disk, so saves and loads go
 * through real files. SetUp hands the storage to the engine before it installs persistence, builds
 * the room, and lays out the folders last. Tests then write through the engine or the storage
 * member, and the listing helpers show what reached the disk.
 */
#pragma once
// The persistence subsystem over a real storage folder (a fresh temporary folder per test): the
// engine with a root clip carrying the storage configuration, one room with two props, the
// persistence operations installed and the folders laid out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/Conversation.h"
#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "persistence/Persistence.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "platform/services/Storage.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"

namespace wag::test {

class PersistTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "wag-persist-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs the writable buffer of tmpl.
        folder = ::mkdtemp(tmpl.data());
        Engine::Reset();
        Conversation::Reset();
        Main::Reset();
        DebugLog::Reset();
        Persistence::Reset();
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
        root->setProp("SaveFolderName", Value("wagbert_haunted_house"));
        // Saved-game tests expect this number as the text "10" in game_version.txt and use "9" for
        // another build.
        root->setProp("GameVersion", Value(10));
        root->setProp("ExtraLanguages", Value("Portugues;Frances;Aleman;Italiano;Ruso"));
        root->setProp("DefaultAmbientalSound", Value(true));
        root->setProp("Language", Value("English"));
        storage = std::make_unique<FolderStorage>(folder + "/data");
        // The engine gets a bare pointer while the fixture keeps ownership, so the storage must
        // outlive TearDown's engine reset.
        Engine::S().Life.Platform.storage = storage.get();
        Engine::S().LocalStorageEnabled = true;
        Persistence::Install(Engine::Services());

        sceneClip = root->addChild(Clip::create("mcCuartoPrueba"));
        // The only room, hence scene 1 in section names such as scene_1_dynvar.txt.
        scene = Engine::AddScene("CUARTO_PRUEBA", sceneClip, "");
        Engine::S().curScene = scene;
        // Tests reach the chest as Items[1], so an item added before it would break them.
        Engine::AddItem(sceneClip->addChild(Clip::create("mcCofre")), "COFRE", "W");
        Engine::AddItem(sceneClip->addChild(Clip::create("mcLlave")), "LLAVE", "W");
        StorageFolders::InitStoragePaths();
    }
    void TearDown() override {
        Engine::Reset();
        Conversation::Reset();
        Persistence::Reset();
        Main::Reset();
        DebugLog::Reset();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static constexpr const char* kGame = "wagbert_haunted_house";
    static constexpr const char* kSlot = "wagbert_haunted_house/Player1/slot1.txt";

    // Every file below the storage root, as storage names.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        const std::filesystem::path base = folder + "/data";
        for (auto& e : std::filesystem::recursive_directory_iterator(base))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), base).string());
        // Directory iteration has no specified order; sorting makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Files of the slot folder whose name begins with the damaged slot's aside name.
    std::vector<std::string> AsideSlots() const {
        std::vector<std::string> out;
        // Listed names lack their folder, so it is put back to let callers pass the results
        // straight to read or remove.
        for (auto& e : storage->list("wagbert_haunted_house/Player1"))
            if (e.name.rfind("slot1.txt.bad-", 0) == 0) out.push_back("wagbert_haunted_house/Player1/" + e.name);
        return out;
    }

    std::string folder;
    ClipPtr root;
    Clip* sceneClip = nullptr;
    Scene* scene = nullptr;
    std::unique_ptr<FolderStorage> storage;
};

}  // namespace wag::test
