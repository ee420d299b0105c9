#include "shell/WebLink.h"

#include "platform/services/Browser.h"
#include "shell/Main.h"

namespace wag {

std::string WebLink::Printable(const std::string& url) {
    std::string out = url;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void WebLink::getURL(const std::string& url, const std::string& window) {
    const auto& open = Main::S().OpenUrl;
    if (!open) return;
    try {
        open(url, window);
    } catch (...) {
        // A link that cannot open is not worth interrupting play for: no message, no log.
    }
}

void WebLink::Install(Browser* browser) {
    Main::S().OpenUrl = [browser](const std::string& url, const std::string& window) {
        // The browser itself refuses every address but http and https ones.
        if (browser && browser->open(url)) {
            Main::Log("Enlace abierto: " + url + (window.empty() ? "" : " en " + window));
        } else if (!Browser::openable(url)) {
            Main::Log("WARNING: enlace rechazado, solo se abren direcciones http y https: " + Printable(url));
        } else {
            Main::Log("WARNING: no se pudo abrir el enlace: " + url);
        }
    };
}

}  // namespace wag
