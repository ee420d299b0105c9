#include "shell/WebLink.h"

#include "shell/Main.h"

namespace wag {

void WebLink::getURL(const std::string& url, const std::string& window) {
    const auto& open = Main::S().OpenUrl;
    if (!open) return;
    try {
        open(url, window);
    } catch (...) {
        // A link that cannot open is not worth interrupting play for: no message, no log.
    }
}

}  // namespace wag
