#pragma once
// The saved game's container: named sections in one text ("slot1.txt" of the slot folder), each
// opened by "_$#|_" and named before "_$|#_", the whole closed by "_$#|_".
#include <optional>
#include <string>
#include <vector>

namespace wag {

inline constexpr const char* SECTION_SEP = "_$#|_";
inline constexpr const char* SECTION_NAME_SEP = "_$|#_";
inline constexpr const char* SLOT_FILE = "slot1.txt";

struct SlotContainerState {
    std::string SlotText;
    std::vector<std::string> SlotKeys;
    std::vector<std::string> SlotEntries;
    int nSlotEntries = 0;
};

class SlotContainer {
public:
    static SlotContainerState& S();
    static void Reset();

    static void ResetSlotBuffer();
    static bool SaveSection(const std::string& folder, const std::string& name, const std::string& text);
    // Writes the container; false when the file could not be written.
    static bool WriteSlot();
    // Reads and parses the container of the slot folder; false when the file is damaged or is no
    // container (it is then set aside).
    static bool ReadSlot();
    static void ParseSlotBuffer();
    static std::optional<std::string> GetSlotSection(const std::string& name);
    static std::optional<std::string> LoadSection(const std::string& folder, const std::string& name);

    // A well-formed container: opened and closed by the marker, every section named, holding
    // every section that a load needs. The empty text is no container.
    static bool IsContainer(const std::string& text);
};

}  // namespace wag
