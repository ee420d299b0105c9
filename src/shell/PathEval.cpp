/*
 * Resolves a path to a clip or a property by splitting it and taking one Step per piece. The start
 * is the root, for "_root" and "Main.Root", or else the base clip, with the root as a stand-by
 * when the base lacks the first piece. The clip in the result is a plain pointer and owns nothing.
 */
#include "shell/PathEval.h"

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::PathEval {

std::vector<std::string> SplitPath(const std::string& path) {
    // One separator serves the whole path: "a/b.c" gives "a" and "b.c".
    const char sep = path.find('/') != std::string::npos ? '/' : '.';
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = path.find(sep, start);
        // Empty pieces are kept, so even an empty path gives one piece and eval may read
        // pieces[0].
        out.push_back(path.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

namespace {

Clip* CurrentSceneClip() {
    Scene* s = Engine::S().curScene;
    return s ? s->Movie.get() : nullptr;
}

// One step: a child of that name, else a property of that name on the clip.
Thing Step(const Thing& at, const std::string& name) {
    if (!at.clip) return Thing::Nothing();
    // A child hides a property of the same name.
    if (Clip* c = at.clip->getChildByName(name)) return Thing::OfClip(c);
    if (at.clip->hasProp(name)) return Thing::OfValue(at.clip->getProp(name));
    return Thing::Nothing();
}

}  // namespace

Thing eval(Clip* base, const std::string& path) {
    const auto pieces = SplitPath(path);
    Clip* root = Main::Root();
    Thing at;
    size_t from = 0;
    if (pieces[0] == "_root") {
        at = Thing::OfClip(root);
        from = 1;
    } else if (pieces.size() >= 2 && pieces[0] == "Main" && pieces[1] == "Root") {
        at = Thing::OfClip(root);
        from = 2;
    } else {
        if (!base) return Thing::Nothing();
        // The first piece is merely tried here; the loop walks it again from the chosen start.
        at = Thing::OfClip(Step(Thing::OfClip(base), pieces[0]).isNothing() ? root : base);
    }
    for (size_t i = from; i < pieces.size(); ++i) {
        if (at.isNothing() || (!at.clip && i < pieces.size())) {
            // Broke off before the last piece: try once more from the current scene's clip.
            Clip* sceneClip = CurrentSceneClip();
            // This ends the recursion: the second try has the scene's clip as its base, so the
            // names match and it can't try a third time. A miss on the last piece never gets here
            // and comes back as nothing.
            if (!sceneClip || (base && base->name == sceneClip->name)) return Thing::Nothing();
            return eval(sceneClip, path);
        }
        at = Step(at, pieces[i]);
    }
    return at;
}

Thing eval(Clip* base, const Value& path) {
    if (!path.isString()) return Thing::OfValue(path);
    return eval(base, path.toString());
}

}  // namespace wag::PathEval
