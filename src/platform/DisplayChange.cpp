/*
 * Holds the single definition of the per-thread change count.
 */
#include "platform/DisplayChange.h"

namespace wag {

namespace detail {
constinit thread_local uint64_t displayChanges = 0;
}

uint64_t displayChangeCount() { return detail::displayChanges; }

}  // namespace wag
