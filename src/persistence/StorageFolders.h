#pragma once
// The storage folders and whole-file reads and writes through the file codec.
//
// The storage service's root is the base folder; under it the game's folder (the root clip's
// SaveFolderName) holds the settings, the version file and the logs, and one folder per slot
// ("Player1") holds the saved game. Folders are storage names ("wagbert_haunted_house/Player1"),
// never native paths, so nothing is written outside the storage root.
#include <optional>
#include <string>
#include <vector>

namespace wag {

class Storage;

inline constexpr const char* DEFAULT_SAVE_FOLDER = "wagbert_haunted_house";

struct StorageFoldersState {
    std::string FileSeparator = "/";
    std::string QuorvoPath;    // the base folder ("" is the storage root)
    std::string SaveGamePath;  // the game's folder
    std::string GamePath;      // the current slot's folder
    bool PathsLaidOut = false;
};

// What a read found: no file, its text, or a file that does not decode.
struct FileRead {
    enum Status { Missing, Ok, Damaged } status = Missing;
    std::string text;
};

class StorageFolders {
public:
    static StorageFoldersState& S();
    static void Reset();

    // The storage service of the platform (null: no storage, every write fails).
    static Storage* Service();

    static void InitStorage();
    // Lays out the folders, then finds the saved game and reads the settings.
    static void InitStoragePaths();
    // The folders alone; false when storage is missing or a folder could not be made.
    static bool LayOutFolders();
    // Lays them out when nothing has yet (a save or load before the start-up layout).
    static bool EnsureFolders();

    // Replaces the whole file; false when storage is off or any step failed (the old file is
    // then as it was).
    static bool SaveFile2(const std::string& folder, const std::string& name, const std::string& text);
    // The whole content; the empty text when storage is off, the file is missing or damaged.
    static std::string LoadFile2(const std::string& folder, const std::string& name);
    // The same read, telling a damaged file from a missing one.
    static FileRead ReadFile(const std::string& folder, const std::string& name);
    // Keeps a damaged file under a time-stamped name beside it ("slot1.txt.bad-20261231-115959")
    // and logs it; the file is never deleted. False when it could not be moved.
    static bool SetAside(const std::string& folder, const std::string& name);

    static bool Encoded(const std::string& name);  // every file but the two logs
    static std::string GetFolderName(const std::string& path);
    static std::string GetOrCreateSubfolder(const std::string& folder, const std::string& name);
    // A name from data as a file or folder name: letters, digits and "_" only.
    static std::string SafeName(const std::string& name);
    static std::string Join(const std::string& folder, const std::string& name);
};

}  // namespace wag
