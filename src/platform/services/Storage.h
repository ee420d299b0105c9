#pragma once
// The storage folder: whole files read and written by name, relative to one root folder.
//
// Names are relative paths of plain components ("settings.txt", "game/Player1/slot1.txt"):
// not empty, not absolute, no "." or ".." component, no empty component, no control
// characters. Every operation refuses other names (read gives nothing, the rest false), so no
// name can reach outside the root.
//
// write() replaces a file as a whole or not at all: the data goes to a temporary file in the
// same folder, is flushed to disk, and is renamed over the old file. When any step fails the
// old file is left as it was and write() returns false.
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

class Storage {
public:
    struct Entry {
        std::string name;
        bool folder = false;
    };

    virtual ~Storage() = default;

    // Whole content, or nothing when the file does not exist or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Needs the file's folder to exist (createFolder); does not create it.
    virtual bool write(const std::string& name, std::string_view data) = 0;
    virtual bool exists(const std::string& name) const = 0;
    // True when the file is gone afterwards (also when it never existed); refuses folders.
    virtual bool remove(const std::string& name) = 0;
    // Creates a folder and its missing parents; "" is the root itself. True when it exists after.
    virtual bool createFolder(const std::string& name) = 0;
    // The entries of a folder ("" for the root) sorted by name; empty when it does not exist.
    virtual std::vector<Entry> list(const std::string& folder) const = 0;
    // A path for logs and messages.
    virtual std::string nativePath(const std::string& name) const = 0;

    // The name rule above. allowRoot accepts "" (the root folder).
    static bool validName(const std::string& name, bool allowRoot = false);
};

// Files under a folder of the file system.
class FolderStorage : public Storage {
public:
    // The steps of a write, for fault injection in tests.
    enum class WriteStep { Open, Write, Sync, Close, Rename };
    // Returns true to make that step fail as if the system call had failed.
    using FaultHook = std::function<bool(WriteStep)>;

    // The root need not exist yet: createFolder("") makes it.
    explicit FolderStorage(std::string root);

    const std::string& root() const { return root_; }
    void setFaultHook(FaultHook hook) { fault_ = std::move(hook); }

    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, std::string_view data) override;
    bool exists(const std::string& name) const override;
    bool remove(const std::string& name) override;
    bool createFolder(const std::string& name) override;
    std::vector<Entry> list(const std::string& folder) const override;
    std::string nativePath(const std::string& name) const override;

    // The user's data folder for an application folder name: $XDG_DATA_HOME/<app>, else
    // $HOME/.local/share/<app>; "" when neither variable is usable.
    static std::string defaultRoot(const std::string& appFolder);

private:
    bool failAt(WriteStep step) const { return fault_ && fault_(step); }
    std::string root_;
    FaultHook fault_;
};

// Files in memory, for tests that do not want the file system. The root always exists; other
// folders once createFolder made them.
class MemoryStorage : public Storage {
public:
    // When set, every write fails (and changes nothing).
    bool failWrites = false;

    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, std::string_view data) override;
    bool exists(const std::string& name) const override;
    bool remove(const std::string& name) override;
    bool createFolder(const std::string& name) override;
    std::vector<Entry> list(const std::string& folder) const override;
    std::string nativePath(const std::string& name) const override { return "memory:/" + name; }

    const std::map<std::string, std::string>& files() const { return files_; }

private:
    bool folderExists(const std::string& folder) const;
    std::map<std::string, std::string> files_;
    std::vector<std::string> folders_;  // created folders, parents included
};

}  // namespace wag
