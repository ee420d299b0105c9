/*
 * Routes a warning to the installed handler, or to stderr while that handler is empty.
 */
#include "platform/Diagnostics.h"

#include <cstdio>

namespace wag {

namespace {
// Built on first call, so it is ready even for a warning raised during static initialisation.
PlatformWarningHandler& handler() {
    static PlatformWarningHandler h;
    return h;
}
}  // namespace

void platformWarning(const std::string& message) {
    if (auto& h = handler()) {
        h(message);
        return;
    }
    std::fprintf(stderr, "warning: %s\n", message.c_str());
}

PlatformWarningHandler setPlatformWarningHandler(PlatformWarningHandler h) {
    PlatformWarningHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

}  // namespace wag
