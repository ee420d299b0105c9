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

    // Whole content, or nothing when the file does not exist or cannot be read. Only regular
    // files are read; anything else (a pipe, a device) is refused without waiting on it.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Needs the file's folder to exist (createFolder); does not create it.
    virtual bool write(const std::string& name, std::string_view data) = 0;
    virtual bool exists(const std::string& name) const = 0;
    // True when the file is gone afterwards (also when it never existed); refuses folders.
    virtual bool remove(const std::string& name) = 0;
    // Moves a file to a name that holds nothing yet, bytes untouched, also a file that cannot be
    // read; false when either name is refused, the target exists or the move failed.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Removes the temporary files of writes that were cut short (their process has ended) from
    // a folder; answers how many went.
    virtual int removeStaleTemporaries(const std::string& folder) = 0;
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
    bool rename(const std::string& from, const std::string& to) override;
    int removeStaleTemporaries(const std::string& folder) override;
    bool createFolder(const std::string& name) override;
    std::vector<Entry> list(const std::string& folder) const override;
    std::string nativePath(const std::string& name) const override;
    // Test hook: returns true to make the read of that name fail as an unreadable file's would.
    void setReadFaultHook(std::function<bool(const std::string& name)> hook) { readFault_ = std::move(hook); }

    // The user's data folder for an application folder name: $XDG_DATA_HOME/<app>, else
    // $HOME/.local/share/<app>; "" when neither variable is usable.
    static std::string defaultRoot(const std::string& appFolder);

private:
    bool failAt(WriteStep step) const { return fault_ && fault_(step); }
    std::string root_;
    FaultHook fault_;
    std::function<bool(const std::string&)> readFault_;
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
    bool rename(const std::string& from, const std::string& to) override;
    int removeStaleTemporaries(const std::string&) override { return 0; }  // writes are never cut short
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
