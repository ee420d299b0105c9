#pragma once
// The engine's own fields on a clip (the waiting task and the animating and moving flags) as
// pieces of the clip's line in a scene's clip-variable section, beside the properties that
// scripts attach: a save in the middle of an animation keeps which task waits for the clip's cue.
#include <string>
#include <string_view>

#include "persistence/ValueCodec.h"

namespace wag {
class Clip;
}

namespace wag::ClipEngineFields {

// Whether the clip carries a field worth a piece.
bool Any(const Clip& clip);
// Appends "name%tag%payload|" for each such field; whether one was written.
bool Append(std::string& out, const Clip& clip);
// Whether `name` is one of these fields; when `apply`, the clip takes the saved value.
bool Read(Clip& clip, std::string_view name, const SavedValue& value, bool apply);

}  // namespace wag::ClipEngineFields
