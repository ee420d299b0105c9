#pragma once
// Saving the game into its slot and loading it back, section by section in the orders of the
// section table; finding, emptying and abandoning the saved game.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wag {

inline constexpr int SAVE_REFUSED = 2;  // the result of a save or load that did not happen

// Where a kind of section writes its sections and reads them back.
struct SectionOut {
    std::function<void(const std::string& name, const std::string& text)> put;
};
struct SectionIn {
    // The text of a section; throws MissingSection when the saved game lacks it. The text stays
    // the same for the whole load: the check and the apply read the same section.
    std::function<const std::string&(const std::string& name)> get;
};

// A section the saved game lacks: it is damaged or of another build.
struct MissingSection : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One kind of section of the saved game (one section, or one per scene or save hook). Rows are
// in the order of writing; `loadOrder` places the row among the reads. `save` gives false to
// refuse the save; `load` throws when a record does not fit, and with apply false only checks.
struct SectionKind {
    const char* name;  // the section, or its family ("scene_N.txt")
    int loadOrder;
    bool required;     // a container without this section is no saved game
    std::function<bool(const SectionOut&)> save;
    std::function<void(const SectionIn&, bool apply)> load;
};

struct SavedGameState {
    int nPlayers = 0;
    std::vector<std::string> PlayerNames;  // multi-file mode, 1-based
};

class SavedGame {
public:
    static SavedGameState& S();
    static void Reset();

    static const std::vector<SectionKind>& Sections();

    // 0 when saved; SAVE_REFUSED when a section refused or any file could not be written (the
    // previous saved game is then still the one in the slot).
    static int SaveGame(const std::string& slot);
    // 0 when loaded or when the slot has no folder; SAVE_REFUSED when the saved game is damaged
    // or does not fit this run.
    static int LoadGame(const std::string& slot);
    static void AbortLoadAndExit();
    static void ScanSavedGames();
    static void DeleteSavedGame();
    // Moves the slot aside whole, so that it is no longer offered and its bytes are kept (a
    // saved game of another version, which this build does not continue).
    static void SetAsideSavedGame();
    static void GlobalSaveFinishGame();
};

}  // namespace wag
