#include "platform/services/Browser.h"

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
    // Everything the children need is made before fork: after it only exec and _exit run.
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Fork again so that the opener is adopted by init and reaped there.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HeadlessBrowser::open(const std::string& url) {
    if (!openable(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace wag

