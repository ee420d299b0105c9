/*
 * Gathers the named sections of a saved game in one text buffer, writes it as the slot file and
 * takes it apart again for loading. Saving needs ResetSlotBuffer first, then SaveSection for each
 * section, then WriteSlot; loading needs ReadSlot before GetSlotSection or LoadSection, which
 * search the lists it fills. With UseSlotFile off, sections go to files of their own through
 * StorageFolders and the buffer is left alone. Both directions share one static state, so a save
 * and a load must not interleave.
 */
#include "persistence/SlotContainer.h"

#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "persistence/SavedGame.h"
#include "persistence/StorageFolders.h"
#include "shell/Main.h"

namespace wag {

namespace {
SlotContainerState g_slot;
}  // namespace

SlotContainerState& SlotContainer::S() { return g_slot; }
void SlotContainer::Reset() { g_slot = SlotContainerState{}; }

// Text left by a read already ends in the closing marker; a section appended to it would leave an
// unnamed piece, which IsContainer refuses. The parsed lists are not emptied here.
void SlotContainer::ResetSlotBuffer() { g_slot.SlotText.clear(); }

bool SlotContainer::SaveSection(const std::string& folder, const std::string& name, const std::string& text) {
    if (!Engine::S().UseSlotFile) return StorageFolders::SaveFile2(folder, name, text);
    g_slot.SlotText += SECTION_SEP;
    g_slot.SlotText += name;
    g_slot.SlotText += SECTION_NAME_SEP;
    g_slot.SlotText += text;
    return true;
}

bool SlotContainer::WriteSlot() {
    EngineState& e = Engine::S();
    if (e.UseSlotFile) {
        // Closed in place for the write and opened again: the buffer is the size of the game.
        const size_t open = g_slot.SlotText.size();
        g_slot.SlotText += SECTION_SEP;
        const bool written = StorageFolders::SaveFile2(StorageFolders::S().GamePath, SLOT_FILE, g_slot.SlotText);
        g_slot.SlotText.resize(open);
        if (!written) return false;
    }
    // Not reached after a failed write, so an autosave that was due stays due.
    e.NewVersionSaved = e.NewVersion;
    e.AutoSaveDue = false;
    return true;
}

// A missing file is no failure: buffer and lists end up empty and the result is true.
bool SlotContainer::ReadSlot() {
    if (!Engine::S().UseSlotFile) return true;
    const std::string& folder = StorageFolders::S().GamePath;
    FileRead r = StorageFolders::ReadFile(folder, SLOT_FILE);
    g_slot.SlotText = r.status == FileRead::Ok ? r.text : std::string();
    ParseSlotBuffer();
    if (r.status == FileRead::Damaged || (!r.text.empty() && !IsContainer(r.text))) {
        Main::Log("WARNING: el juego grabado esta danado; no hay juego grabado");
        StorageFolders::SetAside(folder, SLOT_FILE);
        g_slot.SlotText.clear();
        ParseSlotBuffer();
        return false;
    }
    return true;
}

// "_$#|_a_$|#_1_$#|_" splits into three pieces, so nSlotEntries is 3 while the lists hold two
// entries: an empty one at index 0, which GetSlotSection passes over, and "a" with "1" at index 1.
void SlotContainer::ParseSlotBuffer() {
    g_slot.SlotKeys.clear();
    g_slot.SlotEntries.clear();
    g_slot.nSlotEntries = 0;
    if (g_slot.SlotText.empty()) return;
    const auto pieces = SplitView(g_slot.SlotText, SECTION_SEP);
    g_slot.nSlotEntries = static_cast<int>(pieces.size());
    // The piece before the first marker names nothing; the one after the last is no section.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const auto parts = SplitView(pieces[i], SECTION_NAME_SEP);
        g_slot.SlotKeys.emplace_back(parts[0]);
        g_slot.SlotEntries.emplace_back(parts.size() > 1 ? parts[1] : std::string_view());
    }
}

std::optional<std::string> SlotContainer::GetSlotSection(const std::string& name) {
    for (size_t i = 0; i < g_slot.SlotKeys.size(); ++i)
        if (g_slot.SlotKeys[i] == name && i > 0) return g_slot.SlotEntries[i];
    return std::nullopt;
}

std::optional<std::string> SlotContainer::LoadSection(const std::string& folder, const std::string& name) {
    if (Engine::S().UseSlotFile) return GetSlotSection(name);
    FileRead r = StorageFolders::ReadFile(folder, name);
    if (r.status == FileRead::Damaged) return std::nullopt;
    return r.text;
}

bool SlotContainer::IsContainer(const std::string& text) {
    const std::string sep = SECTION_SEP;
    // The size test keeps a lone marker from counting as both the opening and the closing one.
    if (text.size() < sep.size() * 2 || text.compare(0, sep.size(), sep) != 0 ||
        text.compare(text.size() - sep.size(), sep.size(), sep) != 0)
        return false;
    const auto pieces = SplitView(text, sep);
    std::vector<std::string_view> names;
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t at = pieces[i].find(SECTION_NAME_SEP);
        if (at == std::string_view::npos || at == 0) return false;
        names.push_back(pieces[i].substr(0, at));
    }
    for (const SectionKind& kind : SavedGame::Sections()) {
        if (!kind.required) continue;
        bool found = false;
        for (auto& n : names) found = found || n == kind.name;
        if (!found) return false;
    }
    return true;
}

}  // namespace wag
