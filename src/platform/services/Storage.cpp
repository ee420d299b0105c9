/*
 * Stores data under slash-separated names, in a folder on disk or in memory. Names are checked by
 * validName() before they are used, so one with ".." is refused before it becomes a path. On disk,
 * write() fills a temporary file beside the target and renames it into place, and
 * removeStaleTemporaries() clears what ended processes left behind. The memory version follows the
 * same folder rules with a map and a list. In both, a parent folder must exist before a file is
 * written into it, so createFolder() comes first for nested names.
 */
#include "platform/services/Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace wag {

namespace {

// "a/b/c" gives "a/b"; a name without a slash gives the empty name, which stands for the root.
std::string parentOf(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

std::string baseOf(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// stat() follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined counts as neither folder nor file.
bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Writes all of data, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Tells apart the temporaries of several writes to one name in this process; atomic, so that
// threads draw different numbers.
std::atomic<unsigned> tempCounter{0};

}  // namespace

// The empty name means the root and passes only with allowRoot. "save/slot1" passes as the parts
// "save" and "slot1"; "a//b" and "a/" fail on an empty part, "a/../b" on "..".
bool Storage::validName(const std::string& name, bool allowRoot) {
    if (name.empty()) return allowRoot;
    if (name.front() == '/') return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and get refused as control
    // characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    size_t begin = 0;
    while (true) {
        size_t end = name.find('/', begin);
        std::string_view part(name.data() + begin, (end == std::string::npos ? name.size() : end) - begin);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        begin = end + 1;
    }
}

// --- FolderStorage ---

FolderStorage::FolderStorage(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Does no checking of its own; callers run validName() first.
std::string FolderStorage::nativePath(const std::string& name) const {
    return name.empty() ? root_ : root_ + "/" + name;
}

std::optional<std::string> FolderStorage::read(const std::string& name) const {
    if (!validName(name) || (readFault_ && readFault_(name))) return std::nullopt;
    // Opened without waiting, so that a pipe put in the file's place is refused, not waited on.
    int fd = ::open(nativePath(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // Tested on the open descriptor, so the file examined is the very one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // What was read so far is dropped: a caller gets the whole content or nothing.
            return std::nullopt;
        }
        // End of file. An empty file therefore gives an empty string, which differs from no
        // answer.
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// The order matters: the data is written and synced before the rename gives it the real name. A
// failure at any step up to the rename leaves the old target as it was. The failAt() checks let a
// chosen step fail.
bool FolderStorage::write(const std::string& name, std::string_view data) {
    if (!validName(name)) return false;
    const std::string target = nativePath(name);
    if (isFolder(target)) return false;
    const std::string folder = nativePath(parentOf(name));
    // Hidden, unique within the process and across processes, and in the same folder so that
    // the rename stays on one file system.
    const std::string temp = folder + "/." + baseOf(name) + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(tempCounter.fetch_add(1));

    // O_EXCL makes the open fail on an existing file instead of writing into it.
    int fd = failAt(WriteStep::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The flag says whether fd is still ours to close. Once close() has been called, even without
    // success, the number may already belong to another thread's file, so it is not closed again.
    auto abandon = [&](bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (failAt(WriteStep::Write) || !writeAll(fd, data)) return abandon(true);
    if (failAt(WriteStep::Sync) || ::fsync(fd) != 0) return abandon(true);
    if (failAt(WriteStep::Close)) return abandon(true);
    if (::close(fd) != 0) return abandon(false);
    if (failAt(WriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) return abandon(false);
    // Make the rename itself durable; the data is already safe, so a failure here is not one.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FolderStorage::exists(const std::string& name) const {
    return validName(name) && isFile(nativePath(name));
}

bool FolderStorage::remove(const std::string& name) {
    if (!validName(name)) return false;
    const std::string path = nativePath(name);
    if (isFolder(path)) return false;
    // A file that was not there counts as removed; other errors are failures.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Unlike write(), this does not replace: an existing target makes it fail, and so does renaming a
// name to itself.
bool FolderStorage::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to)) return false;
    const std::string source = nativePath(from), target = nativePath(to);
    struct stat st;
    // lstat() looks at a symbolic link itself, so a link is moved as a link, even one that leads
    // to a folder.
    if (::lstat(source.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // link() refuses an existing target, so nothing is ever moved over another file.
    if (::link(source.c_str(), target.c_str()) == 0) return ::unlink(source.c_str()) == 0;
    // A pipe or a file system without hard links: the target's absence is checked first.
    if (::lstat(target.c_str(), &st) == 0 || errno != ENOENT) return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

int FolderStorage::removeStaleTemporaries(const std::string& folder) {
    if (!validName(folder, true)) return 0;
    const std::string path = nativePath(folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        // ".<name>.tmp-<pid>-<n>", as write() names them; a live process's write is left alone.
        const std::string n = e->d_name;
        const size_t at = n.find(".tmp-");
        if (n.empty() || n[0] != '.' || at == std::string::npos) continue;
        // The number ends at the next dash: ".save.tmp-4242-7" gives 4242.
        const long pid = std::strtol(n.c_str() + at + 5, nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a refusal for lack of permission, for example, means that it is still there.
        if (pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        if (::unlink((path + "/" + n).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool FolderStorage::createFolder(const std::string& name) {
    if (!validName(name, true)) return false;
    const std::string full = nativePath(name);
    // Create each missing component in turn, starting below the file system root.
    for (size_t pos = 1; pos <= full.size(); ++pos) {
        // With "/data/app/save" the cuts fall after "/data", "/data/app" and the full path, so the
        // storage root is created too when it is missing.
        if (pos != full.size() && full[pos] != '/') continue;
        std::string part = full.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST above does not tell a folder from a file, so the end result is checked here.
    return isFolder(full);
}

// A bad name or a folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<Storage::Entry> FolderStorage::list(const std::string& folder) const {
    std::vector<Entry> out;
    if (!validName(folder, true)) return out;
    const std::string path = nativePath(folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return out;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        // Skips this class's own temporary files of writes in progress (".<name>.tmp-...").
        if (n == "." || n == ".." || (n[0] == '.' && n.find(".tmp-") != std::string::npos)) continue;
        std::string child = path + "/" + n;
        // Pipes, devices and dangling links are neither and are left out.
        if (isFolder(child)) out.push_back({n, true});
        else if (isFile(child)) out.push_back({n, false});
    }
    ::closedir(dir);
    // readdir() promises no order; sorting by name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
}

// Gives an empty string when neither variable holds an absolute path, so callers must check for
// it.
std::string FolderStorage::defaultRoot(const std::string& appFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ask to ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appFolder;
    return "";
}

// --- MemoryStorage ---

bool MemoryStorage::folderExists(const std::string& folder) const {
    // The root exists without being listed in folders_.
    return folder.empty() || std::find(folders_.begin(), folders_.end(), folder) != folders_.end();
}

std::optional<std::string> MemoryStorage::read(const std::string& name) const {
    if (!validName(name)) return std::nullopt;
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorage::write(const std::string& name, std::string_view data) {
    // As on disk, the parent folder must exist and a folder cannot be overwritten by a file.
    if (failWrites || !validName(name) || !folderExists(parentOf(name)) || folderExists(name)) return false;
    files_[name] = std::string(data);
    return true;
}

bool MemoryStorage::exists(const std::string& name) const { return validName(name) && files_.count(name); }

bool MemoryStorage::remove(const std::string& name) {
    if (!validName(name) || folderExists(name)) return false;
    // Erasing a missing name does nothing and still succeeds, as in the disk version.
    files_.erase(name);
    return true;
}

bool MemoryStorage::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to) || !files_.count(from) || files_.count(to) || folderExists(to) ||
        !folderExists(parentOf(to)))
        return false;
    // References into a map survive an insertion, so creating the new entry does not disturb the
    // old one being moved from.
    files_[to] = std::move(files_[from]);
    files_.erase(from);
    return true;
}

bool MemoryStorage::createFolder(const std::string& name) {
    if (!validName(name, true)) return false;
    if (files_.count(name)) return false;
    // The whole chain is checked before anything is added, so a refused call leaves no folders
    // behind. "a/b/c" looks at "a/b/c", "a/b" and "a", and fails if one of them is a file.
    for (std::string f = name; !f.empty(); f = parentOf(f))
        if (files_.count(f)) return false;
    for (std::string f = name; !f.empty(); f = parentOf(f))
        if (!folderExists(f)) folders_.push_back(f);
    return true;
}

std::vector<Storage::Entry> MemoryStorage::list(const std::string& folder) const {
    std::vector<Entry> out;
    if (!validName(folder, true) || !folderExists(folder)) return out;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    // True for direct children only. For the folder "save" the prefix is "save/": "save/a" is
    // listed as "a", while "save/old/b" has a further slash and is skipped. For the root the
    // prefix is empty, and names without a slash match.
    auto direct = [&](const std::string& path) {
        return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
               path.find('/', prefix.size()) == std::string::npos;
    };
    for (auto& [path, data] : files_)
        if (direct(path)) out.push_back({path.substr(prefix.size()), false});
    for (auto& f : folders_)
        if (direct(f)) out.push_back({f.substr(prefix.size()), true});
    // Files and folders were gathered separately; sorting mixes them by name as the disk version
    // does.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
}

}  // namespace wag
