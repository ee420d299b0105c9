#include "persistence/StorageFolders.h"

#include <ctime>
#include <map>

#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "persistence/FileCodec.h"
#include "persistence/ProblemLog.h"
#include "persistence/SavedGame.h"
#include "persistence/Settings.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"

namespace wag {

namespace {
StorageFoldersState g_folders;

// The last bytes this game decoded of each encoded file, and their text: the main menu's look
// for a saved game and the continue that follows it read the same bytes, and a decode is a
// function of the bytes alone, so equal bytes decode to this text without a second inflate.
struct Decoded {
    std::string data, text;
};
std::map<std::string, Decoded> g_decoded;

std::string TimeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

StorageFoldersState& StorageFolders::S() { return g_folders; }
void StorageFolders::Reset() {
    g_folders = StorageFoldersState{};
    g_decoded.clear();
}

Storage* StorageFolders::Service() { return Engine::S().Life.Platform.storage; }

std::string StorageFolders::Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    return folder + "/" + name;
}

std::string StorageFolders::SafeName(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += char(c);
    return out;
}

bool StorageFolders::Encoded(const std::string& name) {
    return Engine::S().EncodeFiles && name != "log.txt" && name != "log_2.txt";
}

void StorageFolders::InitStorage() {
    EngineState& e = Engine::S();
    if (Main::S().TestVersion) {
        Lifecycle::RequestFilePermission();
        return;
    }
    e.LocalStorageEnabled = true;
    InitStoragePaths();
}

bool StorageFolders::LayOutFolders() {
    StorageFoldersState& s = g_folders;
    Storage* storage = Service();
    if (!storage) {
        // No storage service: nothing can be kept, and saying so is all there is to do.
        Main::Log("WARNING: no hay almacenamiento; el juego no se puede grabar");
        Engine::S().LocalStorageEnabled = false;
        return false;
    }
    s.FileSeparator = '/';
    s.QuorvoPath = "";
    // The folder name comes from the root's configuration: only a plain name is taken.
    const Value configured = Main::RootSetting("SaveFolderName");
    std::string folder = SafeName(configured.isUndefined() ? std::string(DEFAULT_SAVE_FOLDER) : configured.toString());
    if (folder.empty()) folder = DEFAULT_SAVE_FOLDER;
    s.SaveGamePath = folder;
    s.GamePath = Join(s.SaveGamePath, SafeName(Engine::S().DEFAULT_PLAYER));
    const bool made = storage->createFolder(s.QuorvoPath) && storage->createFolder(s.SaveGamePath) &&
                      storage->createFolder(s.GamePath);
    if (!made) {
        // Nothing can be kept: the menus offer no save, and quitting does not wait for one.
        Main::Log("WARNING: no se pudieron crear las carpetas de grabacion en " + storage->nativePath(s.GamePath));
        Engine::S().LocalStorageEnabled = false;
    }
    s.PathsLaidOut = made;
    // Writes cut short by an earlier run leave their temporary files behind.
    if (made)
        for (const std::string& folder : {s.SaveGamePath, s.GamePath})
            if (const int stale = storage->removeStaleTemporaries(folder); stale > 0)
                Main::Log("Archivos temporales de escrituras interrumpidas borrados en " + storage->nativePath(folder) + ": " +
                          std::to_string(stale));
    Main::Log("QuorvoPath=" + storage->nativePath(s.QuorvoPath));
    Main::Log("SaveGamePath=" + storage->nativePath(s.SaveGamePath));
    Main::Log("GamePath=" + storage->nativePath(s.GamePath));
    ProblemLog::Flush();  // what went wrong before the folder was there
    return made;
}

bool StorageFolders::EnsureFolders() { return g_folders.PathsLaidOut || LayOutFolders(); }

void StorageFolders::InitStoragePaths() {
    if (!LayOutFolders()) return;
    SavedGame::ScanSavedGames();
    Settings::LoadSettings();
}

bool StorageFolders::SaveFile2(const std::string& folder, const std::string& name, const std::string& text) {
    if (!Engine::S().LocalStorageEnabled) return false;
    Storage* storage = Service();
    if (!storage) return false;
    const std::string path = Join(folder, name);
    bool ok = storage->write(path, Encoded(name) ? FileCodec::EncodeFile(text) : text);
    if (!ok) Main::Log("WARNING: no se pudo escribir " + storage->nativePath(path));
    return ok;
}

FileRead StorageFolders::ReadFile(const std::string& folder, const std::string& name) {
    FileRead r;
    Storage* storage = Service();
    if (!Engine::S().LocalStorageEnabled || !storage) return r;
    const std::string path = Join(folder, name);
    auto data = storage->read(path);
    if (!data) {
        // A file that is there but cannot be read is a damaged one: it must not pass for none,
        // or the next write would replace it.
        if (storage->exists(path)) {
            Main::Log("WARNING: no se puede leer " + storage->nativePath(path));
            r.status = FileRead::Damaged;
        }
        return r;
    }
    if (!Encoded(name)) {
        r.status = FileRead::Ok;
        r.text = std::move(*data);
        return r;
    }
    Decoded& last = g_decoded[path];
    if (!last.data.empty() && last.data == *data) {
        r.status = FileRead::Ok;
        r.text = last.text;
        return r;
    }
    auto text = FileCodec::DecodeFile(*data);
    if (!text) {
        r.status = FileRead::Damaged;
        return r;
    }
    r.status = FileRead::Ok;
    r.text = *text;
    last = Decoded{std::move(*data), std::move(*text)};
    return r;
}

std::string StorageFolders::LoadFile2(const std::string& folder, const std::string& name) {
    return ReadFile(folder, name).text;
}

bool StorageFolders::SetAside(const std::string& folder, const std::string& name) {
    Storage* storage = Service();
    if (!storage) return false;
    const std::string path = Join(folder, name);
    if (!storage->exists(path)) return false;
    std::string aside = path + ".bad-" + TimeStamp();
    for (int n = 2; storage->exists(aside); ++n) aside = path + ".bad-" + TimeStamp() + "-" + std::to_string(n);
    // Moved, not copied: the bytes stay as they were, also those of a file that cannot be read.
    if (!storage->rename(path, aside)) {
        Main::Log("WARNING: no se pudo apartar el archivo danado " + storage->nativePath(path));
        return false;
    }
    Main::Log("WARNING: archivo danado apartado como " + storage->nativePath(aside));
    return true;
}

std::string StorageFolders::GetFolderName(const std::string& path) {
    const std::string& sep = g_folders.FileSeparator;
    auto at = path.rfind(sep);
    return at == std::string::npos ? std::string() : path.substr(at + sep.size());
}

std::string StorageFolders::GetOrCreateSubfolder(const std::string& folder, const std::string& name) {
    const std::string path = Join(folder, SafeName(name));
    if (Storage* storage = Service()) storage->createFolder(path);
    return path;
}

}  // namespace wag
