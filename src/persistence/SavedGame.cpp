#include "persistence/SavedGame.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Minigames.h"
#include "engine/Pause.h"
#include "engine/TestControls.h"
#include "persistence/EngineSection.h"
#include "persistence/Settings.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "platform/TextField.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"

namespace wag {

namespace {
SavedGameState g_saved;

// The text of the root's code keypad field, or nothing when the root has none.
TextField* KeypadText() {
    Clip* root = Main::Root();
    Clip* keypad = root ? root->getChildByName("mcIngresoCodigo") : nullptr;
    Clip* field = keypad ? keypad->getChildByName("txtCodigo") : nullptr;
    return field ? field->textField() : nullptr;
}

bool FolderExists(const std::string& folder) {
    Storage* storage = StorageFolders::Service();
    if (!storage) return false;
    const auto slash = folder.rfind('/');
    const std::string parent = slash == std::string::npos ? "" : folder.substr(0, slash);
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    for (const auto& entry : storage->list(parent))
        if (entry.folder && entry.name == name) return true;
    return false;
}

void SetSceneInput(bool on) {
    if (Scene* scene = Engine::S().curScene)
        if (Clip* clip = scene->Movie.get()) clip->mouseChildren = on;
}

std::string SlotFolder(const std::string& slot) {
    return StorageFolders::Join(StorageFolders::S().SaveGamePath, StorageFolders::SafeName(slot));
}
}  // namespace

SavedGameState& SavedGame::S() { return g_saved; }
void SavedGame::Reset() { g_saved = SavedGameState{}; }

const std::vector<SectionKind>& SavedGame::Sections() {
    static const std::vector<SectionKind> table{
        {"Engine.txt", 1,
         [] {
             if (TextField* code = KeypadText()) Engine::S().TextoIngresoCodigo = code->text;
             return std::optional<std::string>(EngineSection::SaveEngineState());
         },
         EngineSection::LoadEngineState},
    };
    return table;
}

int SavedGame::SaveGame(const std::string& slot) {
    StorageFolders::EnsureFolders();
    StorageFoldersState& folders = StorageFolders::S();
    folders.GamePath = SlotFolder(slot);
    // The previous save stays whole until the new container replaces it in one rename.
    Storage* storage = StorageFolders::Service();
    if (!Engine::S().LocalStorageEnabled || !storage || !storage->createFolder(folders.GamePath)) {
        Main::Log("WARNING: no se pudo grabar: no hay carpeta de grabacion");
        return SAVE_REFUSED;
    }
    SlotContainer::ResetSlotBuffer();
    for (const SectionKind& kind : Sections()) {
        std::optional<std::string> text = kind.save();
        if (!text) return SAVE_REFUSED;
        if (!SlotContainer::SaveSection(folders.GamePath, kind.name, *text)) {
            Main::Log(std::string("WARNING: no se pudo grabar la seccion ") + kind.name);
            return SAVE_REFUSED;
        }
    }
    if (!Settings::SaveGameVersion() || !SlotContainer::WriteSlot()) {
        Main::Log("WARNING: SaveGame fallo: el juego grabado anterior queda como estaba");
        return SAVE_REFUSED;
    }
    Main::Log("Termina SaveGame", true);
    return 0;
}

int SavedGame::LoadGame(const std::string& slot) {
    EngineState& e = Engine::S();
    StorageFolders::EnsureFolders();
    StorageFoldersState& folders = StorageFolders::S();
    folders.GamePath = SlotFolder(slot);
    if (!FolderExists(folders.GamePath)) return 0;
    Main::Log("LoadingGame=true!!!!!");
    e.LoadingGame = true;
    Main::Log("Entra a LoadGame!!!!!!!!!");
    SetSceneInput(true);
    Minigames::ResetMinigames();
    try {
        if (!SlotContainer::ReadSlot()) return SAVE_REFUSED;
        std::vector<const SectionKind*> order;
        for (const SectionKind& kind : Sections()) order.push_back(&kind);
        std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->loadOrder < b->loadOrder; });
        for (const SectionKind* kind : order) {
            std::optional<std::string> text = SlotContainer::LoadSection(folders.GamePath, kind->name);
            if (!text) {
                Main::Log(std::string("FATAL ERROR: falta la seccion ") + kind->name + " del juego grabado");
                return SAVE_REFUSED;
            }
            kind->load(*text);
        }
    } catch (const std::exception& ex) {
        Main::Log(std::string("FATAL ERROR: el juego grabado no se pudo leer: ") + ex.what());
        return SAVE_REFUSED;
    }
    Pause::ResumeWalks();
    TestControls::RestoreMouseEvents();
    if (TextField* code = KeypadText()) code->text = e.TextoIngresoCodigo;
    SetSceneInput(false);
    e.LoadingGame = false;
    return 0;
}

void SavedGame::AbortLoadAndExit() {
    EngineState& e = Engine::S();
    Main::Log("Entra a : AbortLoadAndExit!!!!!!");
    if (!e.UseSlotFile) return;
    // The saved game that failed is kept aside, never emptied, so it is not offered again and
    // is still there to look at.
    StorageFolders::SetAside(StorageFolders::S().GamePath, SLOT_FILE);
    g_saved.nPlayers = 0;
    Engine::Services().StopEngine();
    if (Clip* root = Main::Root()) {
        root->setProp("AbortedLoad", Value(true));
        root->gotoAndStop("BeginGame2");
        if (Clip* menu = root->getChildByName("mcPresentation")) menu->gotoAndStop("Incompatible");
    }
}

void SavedGame::ScanSavedGames() {
    EngineState& e = Engine::S();
    StorageFolders::EnsureFolders();
    if (e.UseSlotFile) {
        const bool sound = SlotContainer::ReadSlot();
        if (sound && !SlotContainer::S().SlotText.empty()) {
            Main::Log("Hay un juego grabado");
            g_saved.nPlayers = 1;
        } else {
            Main::Log("No hay juegos grabados");
            g_saved.nPlayers = 0;
        }
        return;
    }
    g_saved.nPlayers = 0;
    g_saved.PlayerNames.assign(1, "");
    if (Storage* storage = StorageFolders::Service())
        for (const auto& entry : storage->list(StorageFolders::S().SaveGamePath))
            if (entry.folder) {
                ++g_saved.nPlayers;
                g_saved.PlayerNames.push_back(entry.name);
            }
}

void SavedGame::DeleteSavedGame() {
    if (!Engine::S().UseSlotFile) return;
    StorageFolders::SaveFile2(StorageFolders::S().GamePath, SLOT_FILE, "");
    g_saved.nPlayers = 0;
}

void SavedGame::GlobalSaveFinishGame() {
    EngineState& e = Engine::S();
    if (e.UseSlotFile && e.LocalStorageEnabled) StorageFolders::SaveFile2(StorageFolders::S().GamePath, SLOT_FILE, "");
}

}  // namespace wag
