#pragma once
// Opening a web address in the user's browser. Only http and https addresses are opened; the
// address goes to the opener program as one argument, never through a shell.
#include <string>
#include <vector>

namespace wag {

class Browser {
public:
    virtual ~Browser() = default;
    // False when the address is refused (see openable) or the opener could not be started.
    virtual bool open(const std::string& url) = 0;

    // An address with the scheme http or https (any letter case) followed by "://" and a
    // non-empty rest, and without control characters.
    static bool openable(const std::string& url);
};

// Starts an opener program (xdg-open by default) with the address as its only argument. The
// program runs detached: open() does not wait for it and leaves no zombie behind.
class DesktopBrowser : public Browser {
public:
    explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& url) override;

private:
    std::string program_;
};

// Records the addresses it was asked to open, the refused ones apart.
class HeadlessBrowser : public Browser {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace wag
