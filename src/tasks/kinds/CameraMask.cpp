// MASK: shows a clip of the scene only through the shape of another clip, and removes the mask.
// The masked clips are kept with their masks so that a loaded game masks them again.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"

namespace wag::kinds {

namespace {

Clip* InScene(const std::string& path) {
    Clip* scene = CurrentSceneClip();
    return scene && !path.empty() ? Main::eval(scene, Value(path)).clip : nullptr;
}

// The 1-based entry of the clip in the masked list, or -1.
int FindMaskIndex(const Clip* clip) {
    const auto& list = Engine::S().MaskedClips;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == clip) return static_cast<int>(i) + 1;
    return -1;
}

void PerformMask(Task& t, bool) {
    const std::string path = Engine::ResolveText(t.val, &t).text();
    Clip* m = InScene(path);
    if (!m) {
        Main::Log("ERROR!!!! .... No se encontró el movie: " + path + " " + std::string(32, '!'));
        t.Finish();
        return;
    }
    EngineState& e = Engine::S();
    if (t.SubType == "START") {
        Clip* mask = InScene(Engine::ResolveText(t.MovieName, &t).text());
        m->mask = mask ? mask->ref() : ClipRef();
        if (m->mask) {
            e.MaskedClips.push_back(m->ref());
            e.MaskClips.push_back(m->mask);
            e.nMaskedClips = static_cast<int>(e.MaskedClips.size());
        }
    } else if (t.SubType == "END" && m->mask) {
        if (int i = FindMaskIndex(m); i > 0) {
            e.MaskedClips.erase(e.MaskedClips.begin() + (i - 1));
            e.MaskClips.erase(e.MaskClips.begin() + (i - 1));
            e.nMaskedClips = static_cast<int>(e.MaskedClips.size());
        }
        m->mask = ClipRef();
    }
    t.Finish();
}

}  // namespace

void InstallMaskKinds() { TaskDispatch::Set("MASK", {.start = PerformMask}); }

}  // namespace wag::kinds
