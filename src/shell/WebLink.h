#pragma once
// Links of the game: opening an address in a browser window. Failures are swallowed.
#include <string>

namespace wag {

class Browser;

class WebLink {
public:
    // `window` names the browser target: "_blank" a new window, "_parent" the page that holds the
    // game, "" the platform's default. Opens through Main's opener; nothing without one.
    static void getURL(const std::string& url, const std::string& window = "");

    // Makes the platform's browser Main's opener. Only http and https addresses are opened;
    // any other (file, javascript, data...) is refused. Both are logged.
    static void Install(Browser* browser);

    // An address as it may stand in one output or log line: control characters become '?'.
    static std::string Printable(const std::string& url);
};

}  // namespace wag
