/*
 * Checks that stored files are replaced whole or not at all, and that names cannot lead outside
 * the storage folder. FolderStorage works in a real temporary folder, whose raw entries are
 * inspected for leftovers, and MemoryStorage is held to the same rules. Folders have to be created
 * before a write into them succeeds. The last test covers the choice of the default folder from
 * environment variables, which a guard restores.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Storage.h"

namespace wag {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "wag-storage-XXXXXX").string();
        // mkdtemp fills in the X characters in place and creates the folder, so parallel runs get
        // different ones.
        path = ::mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may leave the folder read-only, which would block the removal. The error_code
        // forms keep a failure from throwing out of the destructor.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    // Every entry, hidden ones included.
    std::vector<std::string> rawEntries() const {
        // The iteration order is not specified, so comparing the result with a fixed list is
        // reliable for a single entry.
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        return out;
    }
};

TEST(FolderStorage, WritesReadsReplacesAndRemovesWholeFiles) {
    TempFolder dir;
    FolderStorage s(dir.path);
    // The explicit length of 5 keeps the zero byte and what follows it; without it the text would
    // end after "a".
    const std::string binary("a\0b\xff\n", 5);
    EXPECT_FALSE(s.read("f.bin").has_value());
    EXPECT_FALSE(s.exists("f.bin"));
    ASSERT_TRUE(s.write("f.bin", binary));
    EXPECT_EQ(s.read("f.bin"), binary);
    ASSERT_TRUE(s.write("f.bin", "short"));  // a shorter text leaves no tail of the longer one
    EXPECT_EQ(s.read("f.bin"), "short");
    ASSERT_TRUE(s.write("empty.txt", ""));
    // An empty file reads as an empty text, which differs from the empty optional of a missing
    // file.
    EXPECT_EQ(s.read("empty.txt"), "");
    EXPECT_TRUE(s.remove("f.bin"));
    EXPECT_FALSE(s.exists("f.bin"));
    EXPECT_TRUE(s.remove("f.bin")) << "already gone counts as removed";
    // Also shows that the writes above left no temporary file behind.
    EXPECT_EQ(dir.rawEntries(), std::vector<std::string>{"empty.txt"});
}

// Whatever step of a write fails, the old file stays whole and no temporary file is left.
TEST(FolderStorage, FailedWriteLeavesTheOldFileIntact) {
    using Step = FolderStorage::WriteStep;
    for (Step failing : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        TempFolder dir;
        FolderStorage s(dir.path);
        ASSERT_TRUE(s.write("slot1.txt", "the good save"));
        // The hook is asked at the steps of a write, and returning true makes that step fail. One
        // run per step covers failures before, during and after the data is written.
        s.setFaultHook([failing](Step step) { return step == failing; });
        EXPECT_FALSE(s.write("slot1.txt", "a new save that must not land"));
        EXPECT_EQ(s.read("slot1.txt"), "the good save");
        EXPECT_EQ(dir.rawEntries(), std::vector<std::string>{"slot1.txt"});
        // Clearing the hook and writing again shows that a failed write leaves the storage usable.
        s.setFaultHook(nullptr);
        EXPECT_TRUE(s.write("slot1.txt", "next"));
        EXPECT_EQ(s.read("slot1.txt"), "next");
    }
}

TEST(FolderStorage, WriteFailsWhenTheFolderIsGone) {
    TempFolder dir;
    FolderStorage s(dir.path + "/game");
    // The empty name stands for the storage's own root, which does not exist yet.
    ASSERT_TRUE(s.createFolder(""));
    ASSERT_TRUE(s.write("settings.txt", "x"));
    // Removed behind the storage's back: a later write must report failure and not quietly create
    // the folder again.
    fs::remove_all(dir.path + "/game");
    EXPECT_FALSE(s.write("settings.txt", "y"));
    EXPECT_FALSE(s.read("settings.txt").has_value());
}

TEST(FolderStorage, WriteFailsInAReadOnlyFolderAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempFolder dir;
    FolderStorage s(dir.path);
    ASSERT_TRUE(s.write("settings.txt", "old"));
    ::chmod(dir.path.c_str(), 0555);
    // The folder's mode blocks new entries while the file itself could still be written. The
    // failure shows that a write goes through a new file beside the old one.
    EXPECT_FALSE(s.write("settings.txt", "new"));
    ::chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(s.read("settings.txt"), "old");
    EXPECT_EQ(dir.rawEntries(), std::vector<std::string>{"settings.txt"});
}

TEST(FolderStorage, CreatesFoldersWithParentsAndListsThem) {
    TempFolder dir;
    FolderStorage s(dir.path + "/base");
    // Neither the root nor its subfolders exist at this point, and write creates none of them.
    EXPECT_FALSE(s.write("game/Player1/slot1.txt", "x")) << "the folder must exist first";
    ASSERT_TRUE(s.createFolder("game/Player1"));
    EXPECT_TRUE(s.createFolder("game/Player1")) << "existing folder";
    ASSERT_TRUE(s.write("game/Player1/slot1.txt", "x"));
    ASSERT_TRUE(s.write("game/settings.txt", "y"));
    EXPECT_FALSE(s.createFolder("game/settings.txt")) << "a file is in the way";
    EXPECT_FALSE(s.write("game/Player1", "z")) << "a folder is in the way";
    EXPECT_FALSE(s.remove("game/Player1")) << "remove is for files";

    // Lists direct children only, so slot1.txt inside Player1 does not appear; the indexes below
    // rely on the order by name.
    auto entries = s.list("game");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Player1");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "settings.txt");
    EXPECT_FALSE(entries[1].folder);
    // A missing folder gives an empty list, the same answer as a folder with nothing in it.
    EXPECT_TRUE(s.list("nowhere").empty());
    EXPECT_EQ(s.nativePath("game/settings.txt"), dir.path + "/base/game/settings.txt");
}

// Names are checked the same way by every storage; refused ones never touch anything.
TEST(Storage, RefusesNamesOutsideTheFolder) {
    struct Case {
        std::string name;
        bool ok;
    };
    // A name is split at the slashes, and an empty, "." or ".." part refuses it. Dots within a
    // longer part are fine, so "..hidden" passes, while "a/.." is refused although it would lead
    // back to the root. Control characters are refused too.
    const Case cases[] = {
        {"settings.txt", true},      {"game/Player1/slot1.txt", true}, {"..hidden", true},
        {"a..b", true},              {".config", true},                {"", false},
        {"/etc/passwd", false},      {"../escape.txt", false},         {"a/../../escape.txt", false},
        {"a/..", false},             {"./a", false},                   {"a/./b", false},
        {"a//b", false},             {"a/", false},                    {"line\nbreak", false},
        {std::string("nul\0x", 5), false}, {"tab\there", false},       {"del\x7f", false},
    };
    TempFolder dir;
    // The storage sits one level down so that a name climbing out of it would leave its file
    // inside the temporary folder, where the checks at the end can see it.
    fs::create_directory(dir.path + "/root");
    auto folder = std::make_unique<FolderStorage>(dir.path + "/root");
    auto memory = std::make_unique<MemoryStorage>();
    for (Storage* s : {static_cast<Storage*>(folder.get()), static_cast<Storage*>(memory.get())}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Storage::validName(c.name), c.ok);
            // Accepted names are not written, so the folder must still be empty at the end.
            if (c.ok) continue;
            EXPECT_FALSE(s->write(c.name, "x"));
            EXPECT_FALSE(s->read(c.name).has_value());
            EXPECT_FALSE(s->exists(c.name));
            EXPECT_FALSE(s->remove(c.name));
            // The empty name is left out because createFolder accepts it as the root.
            if (!c.name.empty()) {
                EXPECT_FALSE(s->createFolder(c.name));
            }
        }
    }
    EXPECT_FALSE(fs::exists(dir.path + "/escape.txt"));
    EXPECT_EQ(dir.rawEntries(), std::vector<std::string>{"root"});
    EXPECT_TRUE(fs::is_empty(dir.path + "/root"));
}

TEST(MemoryStorage, KeepsTheSameRulesAsTheFolder) {
    MemoryStorage s;
    EXPECT_FALSE(s.write("game/slot1.txt", "x"));
    // Creates the parent "game" as well, which is why the write that failed above now succeeds.
    ASSERT_TRUE(s.createFolder("game/Player1"));
    ASSERT_TRUE(s.write("game/slot1.txt", "old"));
    // Makes writes fail on demand, and as with the real folder the old content must survive.
    s.failWrites = true;
    EXPECT_FALSE(s.write("game/slot1.txt", "new"));
    EXPECT_EQ(s.read("game/slot1.txt"), "old");
    s.failWrites = false;
    EXPECT_FALSE(s.write("game/Player1", "x"));
    // A file cannot serve as a parent folder.
    EXPECT_FALSE(s.createFolder("game/slot1.txt/sub"));
    auto entries = s.list("game");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Player1");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "slot1.txt");
    EXPECT_FALSE(entries[1].folder);
}

// Restores one environment variable when the test ends.
struct EnvGuard {
    std::string name;
    // Stays empty if the variable was unset, so that the destructor unsets it and does not leave
    // an empty value.
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    // A null pointer unsets the variable, which the table needs to tell unset from empty.
    void set(const char* v) {
        if (v) ::setenv(name.c_str(), v, 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(FolderStorage, DefaultRootFollowsTheUsersDataFolder) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    // The data variable counts only as an absolute path; relative, empty or unset, it gives way to
    // the folder under home. With neither available the result is empty.
    const Case cases[] = {
        {"/data", "/home/u", "/data/game"},
        {"relative", "/home/u", "/home/u/.local/share/game"},
        {"", "/home/u", "/home/u/.local/share/game"},
        {nullptr, "/home/u", "/home/u/.local/share/game"},
        {nullptr, nullptr, ""},
    };
    // One guard per variable for the whole loop: the rows overwrite each other and the first
    // values return when the test ends.
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    for (const auto& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(FolderStorage::defaultRoot("game"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace wag
