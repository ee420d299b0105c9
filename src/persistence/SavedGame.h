#pragma once
// Saving the game into its slot and loading it back, section by section in the orders of the
// section table; finding, emptying and abandoning the saved game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wag {

inline constexpr int SAVE_REFUSED = 2;  // the result of a save or load that did not happen

// One section of the saved game. Rows are in the order of writing; `loadOrder` places the row
// among the reads. `save` gives nothing to refuse the save.
struct SectionKind {
    const char* name;
    int loadOrder;
    std::function<std::optional<std::string>()> save;
    std::function<void(const std::string&)> load;  // throws when the record does not fit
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
    static void GlobalSaveFinishGame();
};

}  // namespace wag
