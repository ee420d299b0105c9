/*
 * Saves and loads the game through one table of section kinds, where each row pairs a writer with
 * a reader. SaveGame runs the writers in table order and replaces the slot's container only once
 * all of them have succeeded. LoadGame sorts the same rows by loadOrder and runs the readers
 * twice, first to check and then to apply, after which the restore helpers rebuild what is on
 * screen from the loaded state. Both set GamePath in the StorageFolders state, and the functions
 * that empty or set aside the slot work on whatever path it holds at that moment.
 */
#include "persistence/SavedGame.h"

#include <algorithm>
#include <exception>
#include <map>

#include "dialogue/Conversation.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "engine/Minigames.h"
#include "engine/Pause.h"
#include "engine/TestControls.h"
#include "engine/Lifecycle.h"
#include "persistence/ClipSections.h"
#include "persistence/EngineSection.h"
#include "persistence/ObjectSections.h"
#include "persistence/RecordCodec.h"
#include "world/Inventory.h"
#include "world/Scene.h"
#include "persistence/Settings.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "platform/TextField.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"
#include "shell/Screens.h"

namespace wag {

namespace {
// One instance for the process: ScanSavedGames fills it, and Reset brings it back to no players
// and no names.
SavedGameState g_saved;

// The text of the root's code keypad field, or nothing when the root has none.
TextField* KeypadText() {
    Clip* root = Main::Root();
    Clip* keypad = root ? root->getChildByName("mcIngresoCodigo") : nullptr;
    Clip* field = keypad ? keypad->getChildByName("txtCodigo") : nullptr;
    return field ? field->textField() : nullptr;
}

// Looks for the folder in the listing of its parent: "a/b/c" lists "a/b" and searches for "c",
// while a path without a slash lists the storage's top level. A plain file of the same name does
// not count. With no storage service the answer is false, which LoadGame treats like a slot that
// has no folder.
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

// Switches the mouse input of the clips inside the current scene's movie; with no current scene or
// no movie it does nothing. LoadGame turns it on before applying the sections and off once
// everything is restored.
void SetSceneInput(bool on) {
    if (Scene* scene = Engine::S().curScene)
        if (Clip* clip = scene->Movie.get()) clip->mouseChildren = on;
}

// Saving and loading both build the path here, so a slot name passes through SafeName the same way
// each time and leads to the same folder.
std::string SlotFolder(const std::string& slot) {
    return StorageFolders::Join(StorageFolders::S().SaveGamePath, StorageFolders::SafeName(slot));
}
}  // namespace

SavedGameState& SavedGame::S() { return g_saved; }
void SavedGame::Reset() { g_saved = SavedGameState{}; }

namespace {
// A kind of section that is one section, written by save and read by load.
SectionKind One(const char* name, int loadOrder, std::string (*save)(), void (*load)(const std::string&, bool)) {
    // Rows built here are required, and their writer gives true whatever happens: put returns
    // nothing, so the comma expression yields true. A failed write reaches SaveGame through its
    // own flag instead. The lambdas keep the bare name pointer, so the name must outlive the
    // table, as string literals do.
    return {name, loadOrder, true, [name, save](const SectionOut& out) { return out.put(name, save()), true; },
            [name, load](const SectionIn& in, bool apply) { load(in.get(name), apply); }};
}
// A scene with Index 3 gives "scene_3.txt". Writer and reader both take the name from here, so a
// change to it makes existing saves fail with a missing section.
std::string SceneSection(const Scene& scene) { return "scene_" + std::to_string(scene.Index) + ".txt"; }

// The balloons, the skip-intro text and the timers, from the engine statics the save kept.
void RestorePopUps() {
    EngineState& e = Engine::S();
    Clip* root = Main::Root();
    if (!root) return;
    auto restore = [&](const char* name, bool visible, const Value& text, const Value& fondo, const Value& shadow,
                       const Value& rounded, bool second, const Value& w, const Value& h, const Value& x, const Value& y,
                       const Value& size) {
        Clip* popup = root->getChildByName(name);
        if (!popup) return;
        // A balloon saved as hidden is only hidden; its saved text, colours and size are not
        // loaded into the clip.
        if (!visible) {
            popup->visible = false;
            return;
        }
        Lifecycle::PopupState s;
        s.text = text.toString();
        s.background = fondo.toString();
        s.shadow = shadow.toBool();
        s.rounded = rounded.toBool();
        s.second = second;
        s.width = w.toNumber(), s.height = h.toNumber(), s.x = x.toNumber(), s.y = y.toNumber();
        // The font size may never have been set, so anything that is not a number becomes 15.
        s.fontSize = size.isNumber() ? size.toNumber() : 15;
        Lifecycle::LoadPopup(*popup, s);
        popup->visible = true;
    };
    restore("mcPopUp", e.mcPopUp_visible, e.mcPopUp_texto, e.mcPopUp_fondo, e.mcPopUp_shadow, e.mcPopUp_rounded, false,
            e.mcPopUp_width, e.mcPopUp_height, e.mcPopUp_x, e.mcPopUp_y, e.mcPopUp_font_size);
    restore("mcPopUp2", e.mcPopUp2_visible, e.mcPopUp2_texto, e.mcPopUp2_fondo, e.mcPopUp2_shadow, e.mcPopUp2_rounded,
            true, e.mcPopUp2_width, e.mcPopUp2_height, e.mcPopUp2_x, e.mcPopUp2_y, e.mcPopUp2_font_size);
    // This text is only ever switched on here: when the save had it hidden, the clip keeps the
    // visibility it already has. The timers below are set both ways.
    if (e.SkipIntroVisible)
        if (Clip* skip = root->getChildByName("mcSkipIntroText")) skip->visible = true;
    const struct {
        const char* name;
        bool visible;
        const std::string& text;
    } timers[] = {{"mcTimer", e.mcTimerVisible, e.mcTimerText}, {"mcTimer2", e.mcTimerVisible2, e.mcTimerText2}};
    for (const auto& timer : timers)
        if (Clip* clip = root->getChildByName(timer.name)) {
            clip->visible = timer.visible;
            // The timer's visibility is restored even when it has no text field to fill.
            if (Clip* field = clip->getChildByName("txtTimer"))
                if (field->textField()) field->textField()->text = timer.text;
        }
}

// The option slots as the saved conversation showed them; the conversation goes on from its block.
void RestoreDialogWindow() {
    DialogManager& m = DialogManager::Get();
    if (m.DialogWindowVisible) {
        if (DialogBlock* block = m.curBlock) {
            // Hiding first clears what the slots showed before the load, so that ShowOptions
            // starts from nothing.
            block->HideOptions();
            block->ShowOptions();
        }
    } else {
        for (const ClipRef& option : m.Options)
            if (Clip* clip = option.get()) clip->visible = false;
    }
    // The conversation gets its block name only if a dialogue task was saved as running; otherwise
    // it gets an empty name. This is done whether or not the window is visible.
    Conversation::Resume(m.MainMovie.get(), Engine::S().DialogTask ? m.BlockName : std::string());
}

void RestoreInventory() {
    InventarioState& inv = Inventario::S();
    // Read before the boxes are refilled and set again afterwards, so the loaded visibility holds
    // whatever FillBoxes does to it.
    const bool visible = inv.Visible;
    Inventario::FillBoxes(0, 0);
    Inventario::SetVisible(visible);
    // The index comes from the loaded state and is checked against the boxes there are now: with 8
    // boxes, 0 to 7 light the border of the dragged box, while -1 or 8 light none.
    if (inv.BoxDragged != -1 && inv.BoxDragged >= 0 && inv.BoxDragged < static_cast<int>(inv.Boxes.size()))
        if (Clip* box = inv.Boxes[static_cast<size_t>(inv.BoxDragged)].get())
            if (Clip* border = box->getChildByName("mcBorde")) border->visible = true;
}
}  // namespace

const std::vector<SectionKind>& SavedGame::Sections() {
    using namespace ObjectSections;
    // Built once, on first use. The numbers in the rows carry dependencies between readers:
    // "Minigames.txt" (18) must be applied before the "_mg.txt" row (19), which takes its states
    // from the live minigames. A new row needs a place in the writing order and a loadOrder after
    // every section whose result it uses.
    static const std::vector<SectionKind> table{
        {"_mg.txt", 19, false,
         [](const SectionOut& out) {
             for (const auto& [name, text] : ClipSections::SaveMinigameClips()) out.put(name, text);
             return true;
         },
         [](const SectionIn& in, bool apply) {
             // While checking, the states are the saved ones; when applying, "Minigames.txt" has
             // restored them.
             std::vector<int> states;
             if (apply)
                 for (Minigame* game : Engine::S().Minigames) states.push_back(game->State);
             else
                 states = SavedMinigameStates(in.get("Minigames.txt"));
             ClipSections::LoadMinigameClips(in.get, states, apply);
         }},
        {"_cd.txt", 25, false,
         [](const SectionOut& out) {
             // A hook without a Save function still writes an empty section, because the reader
             // asks for one section per hook and a missing one throws.
             for (SaveHook* hook : Engine::S().SaveHooks) out.put(hook->Name + "_cd.txt", hook->Save ? hook->Save() : "");
             return true;
         },
         [](const SectionIn& in, bool apply) {
             for (SaveHook* hook : Engine::S().SaveHooks) {
                 // Fetched in the check pass too, so a hook whose section is missing refuses the
                 // load before anything changes. The hook's own Load runs only when applying,
                 // which means its text is not validated beforehand.
                 const std::string& text = in.get(hook->Name + "_cd.txt");
                 if (apply && hook->Load) hook->Load(text);
             }
         }},
        {"scene_N.txt", 2, false,
         [](const SectionOut& out) {
             for (Scene* scene : Engine::S().Scenes) {
                 std::optional<std::string> text = ClipSections::SaveSceneTree(*scene);
                 // One scene whose tree cannot be saved refuses the whole save; SaveGame then
                 // returns before the container is written.
                 if (!text) return false;
                 out.put(SceneSection(*scene), *text);
             }
             return true;
         },
         [](const SectionIn& in, bool apply) {
             // The saved tree must fit the scene's clips as they are in this run. A mismatch
             // throws IncompatibleSave, which the check pass reports as a save from another
             // version rather than as an unreadable one.
             for (Scene* scene : Engine::S().Scenes)
                 if (!ClipSections::LoadSceneTree(*scene, in.get(SceneSection(*scene)), apply))
                     throw IncompatibleSave(SceneSection(*scene) + ": los clips de la escena " + scene->Name +
                                            " no coinciden con los del juego grabado");
         }},
        One("playing.txt", 3, ClipSections::SavePlayingClips, ClipSections::LoadPlayingClips),
        One("mask.txt", 4, ClipSections::SaveMasks, ClipSections::LoadMasks),
        {"scene_N_dynvar.txt", 5, false,
         [](const SectionOut& out) {
             for (Scene* scene : Engine::S().Scenes)
                 out.put("scene_" + std::to_string(scene->Index) + "_dynvar.txt", ClipSections::SaveSceneDynamicVars(*scene));
             return true;
         },
         [](const SectionIn& in, bool apply) {
             for (Scene* scene : Engine::S().Scenes)
                 ClipSections::LoadSceneDynamicVars(*scene, in.get("scene_" + std::to_string(scene->Index) + "_dynvar.txt"), apply);
         }},
        One("terrain.txt", 7, ClipSections::SaveTerrain, ClipSections::LoadTerrain),
        {"Engine.txt", 6, true,
         [](const SectionOut& out) {
             // Digits typed on the keypad live in its text field, so they are copied into the
             // engine state just before that state is written. Without a keypad field the last
             // known digits are saved. LoadGame puts them back into the field.
             if (TextField* code = KeypadText()) Engine::S().TextoIngresoCodigo = code->text;
             out.put("Engine.txt", EngineSection::SaveEngineState());
             return true;
         },
         [](const SectionIn& in, bool apply) { EngineSection::LoadEngineState(in.get("Engine.txt"), apply); }},
        One("Inventario.txt", 6, SaveInventory, LoadInventory),
        One("SceneGroups.txt", 1, SaveSceneGroups, LoadSceneGroups),
        {"Items.txt", 8, false,
         [](const SectionOut& out) {
             if (Engine::S().nItems() > 0) out.put("Items.txt", SaveItems());
             return true;
         },
         [](const SectionIn& in, bool apply) { LoadItems(in.get("Items.txt"), apply); }},
        One("MovieCharacters.txt", 9, SaveMovieCharacters, LoadMovieCharacters),
        One("WalkingMovieCharacters.txt", 10, SaveWalkingMovieCharacters, LoadWalkingMovieCharacters),
        One("Scenes.txt", 11, SaveScenes, LoadScenes),
        One("Friends.txt", 12, SaveFriends, LoadFriends),
        One("Voices.txt", 13, SaveVoices, LoadVoices),
        One("SortRules.txt", 14, SaveSortRules, LoadSortRules),
        One("Tasks.txt", 15, SaveTasks, LoadTasks),
        One("BlockAdmin.txt", 16, SaveBlockAdmin, LoadBlockAdmin),
        One("orvaneFiles.txt", 24, ClipSections::SaveOrvaneFiles, ClipSections::LoadOrvaneFiles),
        One("Blocks.txt", 17, SaveBlocks, LoadBlocks),
        One("Minigames.txt", 18, SaveMinigames, LoadMinigames),
    };
    return table;
}

int SavedGame::SaveGame(const std::string& slot) {
    StorageFolders::EnsureFolders();
    StorageFoldersState& folders = StorageFolders::S();
    folders.GamePath = SlotFolder(slot);
    // The previous save stays whole until the new container replaces it in one rename.
    Storage* storage = StorageFolders::Service();
    // The order matters: the folder is created only when local storage is enabled and a service
    // exists.
    if (!Engine::S().LocalStorageEnabled || !storage || !storage->createFolder(folders.GamePath)) {
        Main::Log("WARNING: no se pudo grabar: no hay carpeta de grabacion");
        return SAVE_REFUSED;
    }
    // A save refused midway returns without writing what it had gathered, so each save starts with
    // a fresh buffer.
    SlotContainer::ResetSlotBuffer();
    bool written = true;
    const SectionOut out{[&](const std::string& name, const std::string& text) {
        // After the first failure later sections are skipped, so a row that writes many sections
        // logs one warning, not one for each.
        if (written && !SlotContainer::SaveSection(folders.GamePath, name, text)) {
            Main::Log("WARNING: no se pudo grabar la seccion " + name);
            written = false;
        }
    }};
    for (const SectionKind& kind : Sections()) {
        if (!kind.save(out)) return SAVE_REFUSED;
        if (!written) return SAVE_REFUSED;
    }
    // The version file goes first: if it cannot be stored, the slot is not written and the earlier
    // save stays.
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
    // A slot without a folder is not an error: the function leaves with 0 before LoadingGame is
    // raised or any section is read.
    if (!FolderExists(folders.GamePath)) return 0;
    Main::Log("LoadingGame=true!!!!!");
    e.LoadingGame = true;
    Main::Log("Entra a LoadGame!!!!!!!!!");
    if (!SlotContainer::ReadSlot()) return SAVE_REFUSED;
    std::vector<const SectionKind*> order;
    for (const SectionKind& kind : Sections()) order.push_back(&kind);
    // The sort has to be stable because numbers may repeat: "Engine.txt" and "Inventario.txt" both
    // have 6, and the table order puts the engine first.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->loadOrder < b->loadOrder; });
    // Each section is read once, for the check and then for the apply.
    std::map<std::string, std::string, std::less<>> sections;
    // Gives references into the map, and readers may hold one while asking for another section.
    // That works because std::map does not move its elements on insertion; a container that
    // relocates them would leave those references dangling.
    const SectionIn in{[&](const std::string& name) -> const std::string& {
        auto at = sections.find(name);
        if (at != sections.end()) return at->second;
        std::optional<std::string> text = SlotContainer::LoadSection(folders.GamePath, name);
        if (!text) throw MissingSection("falta la seccion " + name);
        return sections.emplace(name, std::move(*text)).first->second;
    }};
    // The whole saved game is checked before any of it is applied, so a refused load leaves
    // the game as the room scripts built it, playable from a new game. The records' values
    // decoded by the check are applied from the staging.
    RecordCodec::Staging staging(SlotContainer::S().SlotText);
    try {
        for (const SectionKind* kind : order) kind->load(in, false);
    } catch (const IncompatibleSave& ex) {
        // Only saves that do not fit this game get this message. A missing section is a
        // std::runtime_error and ends in the general handler below, along with records that cannot
        // be read.
        Main::Log(std::string("FATAL ERROR: el juego grabado es de otra version del juego: ") + ex.what());
        return SAVE_REFUSED;
    } catch (const std::exception& ex) {
        Main::Log(std::string("FATAL ERROR: el juego grabado no se pudo leer: ") + ex.what());
        return SAVE_REFUSED;
    }
    // Scene input and minigames are touched only once the check has passed, so a load refused by
    // the check changes neither.
    SetSceneInput(true);
    Minigames::ResetMinigames();
    try {
        // Same rows, same order and same texts as in the check. An exception here is different in
        // effect: the rows before it have already been applied.
        for (const SectionKind* kind : order) kind->load(in, true);
    } catch (const std::exception& ex) {
        Main::Log(std::string("FATAL ERROR: el juego grabado no se pudo leer: ") + ex.what());
        return SAVE_REFUSED;
    }
    // The steps from here on read the engine, inventory and dialogue state that the sections have
    // just filled, so they must follow the whole apply pass.
    Pause::ResumeWalks();
    RestoreInventory();
    RestorePopUps();
    TestControls::RestoreMouseEvents();
    RestoreDialogWindow();
    // Showing the keypad again empties its display: the digits the save kept go back after it.
    const std::string typed = e.TextoIngresoCodigo;
    if (e.ScreenTask) Screens::ShowScreen(*e.ScreenTask);
    if (TextField* code = KeypadText()) code->text = typed;
    // Set again as well as the field: when the root has no keypad field, the next save writes this
    // value as it stands.
    e.TextoIngresoCodigo = typed;
    // Comes after the dialogue and the screen are restored, so the visibility flag has the last
    // word on the window.
    if (Clip* window = DialogManager::Get().DialogWindow.get()) window->visible = DialogManager::Get().DialogWindowVisible;
    SetSceneInput(false);
    e.LoadingGame = false;
    return 0;
}

void SavedGame::AbortLoadAndExit() {
    EngineState& e = Engine::S();
    Main::Log("Entra a : AbortLoadAndExit!!!!!!");
    // With one folder per player there is no single slot file to set aside, and the call does
    // nothing beyond the log line.
    if (!e.UseSlotFile) return;
    // The saved game that failed is kept aside, never emptied, so it is not offered again and
    // is still there to look at.
    SetAsideSavedGame();
    Engine::Services().StopEngine();
    if (Clip* root = Main::Root()) {
        // Set before the jump, so the property is already there when the root reaches the new
        // frame.
        root->setProp("AbortedLoad", Value(true));
        root->gotoAndStop("BeginGame2");
        // Looked up after the jump, so that it is the menu clip belonging to the frame just
        // reached.
        if (Clip* menu = root->getChildByName("mcPresentation")) menu->gotoAndStop("Incompatible");
    }
}

void SavedGame::ScanSavedGames() {
    EngineState& e = Engine::S();
    StorageFolders::EnsureFolders();
    if (e.UseSlotFile) {
        const bool sound = SlotContainer::ReadSlot();
        // An emptied slot file counts as no saved game, which is how DeleteSavedGame and
        // GlobalSaveFinishGame make a save disappear. In this mode the count is 0 or 1 and
        // PlayerNames is left alone.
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
    // Index 0 is a filler so that players count from 1: folders "a" and "b" give nPlayers 2 and
    // the names "", "a", "b".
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
    // The file is overwritten with empty text rather than removed, and the count is set directly,
    // without a new scan.
    StorageFolders::SaveFile2(StorageFolders::S().GamePath, SLOT_FILE, "");
    g_saved.nPlayers = 0;
}

void SavedGame::SetAsideSavedGame() {
    if (!Engine::S().UseSlotFile) return;
    StorageFolders::SetAside(StorageFolders::S().GamePath, SLOT_FILE);
    g_saved.nPlayers = 0;
}

void SavedGame::GlobalSaveFinishGame() {
    EngineState& e = Engine::S();
    // Empties the slot only when local storage is enabled. Unlike DeleteSavedGame it leaves
    // nPlayers as it was until the next scan.
    if (e.UseSlotFile && e.LocalStorageEnabled) StorageFolders::SaveFile2(StorageFolders::S().GamePath, SLOT_FILE, "");
}

}  // namespace wag
