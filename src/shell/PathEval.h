#pragma once
// Clip paths: a path of instance names joined by "/" (or by "." when it holds no "/"), walked
// from a base clip, from the root, or once more from the current scene's clip when it breaks
// off in the middle. Only look-ups: nothing is ever run.
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace wag {

class Clip;

// What a path or a text resolves to: a clip, a value (a text, or a clip property), or nothing.
struct Thing {
    Clip* clip = nullptr;
    std::optional<Value> value;

    static Thing Nothing() { return {}; }
    static Thing OfClip(Clip* c) { return Thing{c, std::nullopt}; }
    static Thing OfValue(Value v) { return Thing{nullptr, std::move(v)}; }
    bool isNothing() const { return clip == nullptr && !value; }
    // The value as text ("" for a clip or nothing).
    std::string text() const { return value ? value->toString() : std::string(); }
};

namespace PathEval {
// Pieces of a path: split at "/" when it holds one, else at ".".
std::vector<std::string> SplitPath(const std::string& path);
// A value that is not text comes back unchanged.
Thing eval(Clip* base, const Value& path);
Thing eval(Clip* base, const std::string& path);
}  // namespace PathEval

}  // namespace wag
