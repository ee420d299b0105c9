#include "persistence/ClipEngineFields.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "persistence/FieldCodec.h"
#include "tasks/Task.h"

namespace wag::ClipEngineFields {

namespace {
constexpr std::string_view kTask = "Task", kAnimating = "Animating", kMoving = "Moving";

void Piece(std::string& out, std::string_view name, const SavedValue& v) {
    out += name;
    out += Serializer::FIELD_SEP;
    Serializer::AppendValue(out, v, name);
    out += '|';
}

// A registered task waiting on the clip (or resting there, finished). The idle task is in no
// registry and is left out: the game that loads is freshly built, so the clips that held it
// hold it again, from their items' start. Likewise only a set flag is written.
Task* Waiting(const EngineClipFields& f) {
    return f.WaitingTask && f.WaitingTask != Engine::S().NullTask ? f.WaitingTask : nullptr;
}
}  // namespace

bool Any(const Clip& clip) {
    const EngineClipFields* f = clip.findExt<EngineClipFields>();
    return f && (Waiting(*f) || f->Animating || f->Moving);
}

bool Append(std::string& out, const Clip& clip) {
    const EngineClipFields* f = clip.findExt<EngineClipFields>();
    if (!f) return false;
    bool any = false;
    if (Task* t = Waiting(*f)) Piece(out, kTask, SavedValue::object('T', t->Index)), any = true;
    if (f->Animating) Piece(out, kAnimating, SavedValue::ofFlag(true)), any = true;
    if (f->Moving) Piece(out, kMoving, SavedValue::ofFlag(true)), any = true;
    return any;
}

bool Read(Clip& clip, std::string_view name, const SavedValue& value, bool apply) {
    if (name != kTask && name != kAnimating && name != kMoving) return false;
    if (!apply) return true;
    EngineClipFields& f = ClipFieldsOf(clip);
    if (name == kTask) {
        FieldCodec::FromSaved(f.WaitingTask, value);
    } else {
        FieldCodec::FromSaved(name == kAnimating ? f.Animating : f.Moving, value);
    }
    return true;
}

}  // namespace wag::ClipEngineFields
