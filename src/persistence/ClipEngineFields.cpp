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
}  // namespace

bool Any(const Clip& clip) {
    const EngineClipFields* f = clip.findExt<EngineClipFields>();
    return f && (f->WaitingTask || f->Animating || f->Moving);
}

// The idle task is in no registry: its reference is the position 0, which no registered task
// has, and it reads back as the idle task, so that a clip that played on through its cues
// before the save goes on doing so. A fresh game's clips carry neither flag, so only a set
// flag is written.
bool Append(std::string& out, const Clip& clip) {
    const EngineClipFields* f = clip.findExt<EngineClipFields>();
    if (!f) return false;
    bool any = false;
    if (Task* t = f->WaitingTask) {
        Piece(out, kTask, SavedValue::object('T', t == Engine::S().NullTask ? 0 : t->Index));
        any = true;
    }
    if (f->Animating) Piece(out, kAnimating, SavedValue::ofFlag(true)), any = true;
    if (f->Moving) Piece(out, kMoving, SavedValue::ofFlag(true)), any = true;
    return any;
}

bool Read(Clip& clip, std::string_view name, const SavedValue& value, bool apply) {
    if (name != kTask && name != kAnimating && name != kMoving) return false;
    if (!apply) return true;
    EngineClipFields& f = ClipFieldsOf(clip);
    if (name == kTask) {
        const bool idle = value.kind == SavedValue::Object && value.tag == 'T' && value.number == 0;
        Task* t = nullptr;
        FieldCodec::FromSaved(t, value);
        f.WaitingTask = idle ? Engine::S().NullTask : t;
    } else {
        FieldCodec::FromSaved(name == kAnimating ? f.Animating : f.Moving, value);
    }
    return true;
}

}  // namespace wag::ClipEngineFields
