/*
 * Maps class names to script factories through one process-wide table that add() fills and
 * create() reads.
 */
#include <unordered_map>

#include "platform/Clip.h"

namespace wag {

namespace {
// Built on first call, so add() works even during static initialization.
std::unordered_map<std::string, ScriptRegistry::Factory>& table() {
    static std::unordered_map<std::string, ScriptRegistry::Factory> t;
    return t;
}
}  // namespace

// A repeated name replaces the earlier factory.
void ScriptRegistry::add(const std::string& className, Factory f) { table()[className] = f; }

std::unique_ptr<ClipScript> ScriptRegistry::create(const std::string& className) {
    auto it = table().find(className);
    // A name registered with a null factory also yields null.
    if (it == table().end() || !it->second) return nullptr;
    return it->second();
}

bool ScriptRegistry::has(const std::string& className) { return table().count(className) != 0; }

}  // namespace wag
