#include "platform/services/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace wag {

bool Browser::openable(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    auto colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    return scheme == "http" || scheme == "https";
}

bool DesktopBrowser::open(const std::string& url) {
    if (!openable(url)) return false;
    // Everything the children need is made before fork: after it only exec, write and _exit run.
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // The opener reports a failed exec through this pipe; a successful exec closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Fork again so that the opener is adopted by init and reaped there.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(report[0]);
            ::execvp(argv[0], argv);
            int err = errno;
            ssize_t ignored = ::write(report[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    bool forked = false;
    while (true) {
        if (::waitpid(child, &status, 0) >= 0) {
            forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (errno != EINTR) break;
    }
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return forked && n == 0;
}

bool HeadlessBrowser::open(const std::string& url) {
    if (!openable(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace wag

