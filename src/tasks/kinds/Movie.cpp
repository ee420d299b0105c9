// MOVIE: acts on any clip found by path, also clips of no item: frame labels, stop and play,
// visibility, fades, mirroring, raising it among its siblings and hiding its helper children.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/MoveClips.h"
#include "world/ClipUtil.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

bool FindMovie(Task& t, bool finishOnFailure) {
    std::string name = t.MovieName;
    if (name.find('<') != std::string::npos) name = Resolved(name, &t);
    Scene* cur = Engine::S().curScene;
    Clip* clip = FindClipPath(name, cur && cur->Movie ? cur->Movie.get() : nullptr);
    if (!clip) {
        if (finishOnFailure) t.Finish();
        return false;
    }
    t.CurrentMovie = clip->ref();
    return true;
}

bool IsFade(const std::string& sub) { return sub == "ALPHA" || sub == "ALPHA_TWEEN" || sub == "ALPHA_DIRECT"; }

// Step of a fade from its Duration or its script value; false when a fade has no step.
void PrepareFadeStep(Task& t) {
    if (t.Duration && *t.Duration != 0) {
        t.DeltaAlpha = (t.AlphaTo - t.AlphaFrom) / (100.0 * *t.Duration);
        Main::Log("DeltaAlpha=" + Value(*t.DeltaAlpha).toString());
    } else if (t.DeltaAlpha && *t.DeltaAlpha > 1) {
        t.DeltaAlpha = *t.DeltaAlpha / 100.0;
    }
    if (t.DeltaAlpha && t.AlphaFrom > t.AlphaTo && *t.DeltaAlpha > 0) t.DeltaAlpha = -*t.DeltaAlpha;
}

void HideHelpers(Clip& c) {
    for (const char* name : {"mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
        if (Clip* h = c.getChildByName(name)) h->visible = false;
}

// One frame of a fade on CurrentMovie; ends on AlphaTo.
void ProcessMovieAlpha(Task& t) {
    Clip* c = t.CurrentMovie.get();
    const double to = t.AlphaTo / 100.0;
    const double step = t.DeltaAlpha.value_or(0);
    if (!c) {
        t.Finish();
        return;
    }
    // A fade without a step would never reach its end: it lands there at once. Steps are
    // hundredths, so their sums reach the end within a rounding error.
    constexpr double eps = 1e-9;
    const bool done = step > 0 ? c->alpha + step >= to - eps : (step == 0 || c->alpha + step <= to + eps);
    if (done) {
        c->alpha = to;
        t.Finish();
    } else {
        c->alpha += step;
    }
}

void PerformMovie(Task& t, bool) {
    if (!FindMovie(t, true)) return;
    Clip& c = *t.CurrentMovie.get();
    const std::string& sub = t.SubType;

    if (sub == "FLIP") c.scaleX = t.ScaleSign == "POSITIVE" ? std::fabs(c.scaleX) : -std::fabs(c.scaleX);
    if (sub == "VISIBLE") c.visible = t.VisibleValue.toBool();
    if (sub == "ALPHA_TWEEN") t.AlphaMode.clear();
    if (sub == "BRING_FORWARD" && c.parent()) c.parent()->setChildIndex(&c, c.parent()->numChildren() - 1);
    if (IsFade(sub)) {
        PrepareFadeStep(t);
        if (t.AlphaMode != "DIRECT" && sub != "ALPHA_DIRECT" && !FastTesting()) {
            c.alpha = t.AlphaFrom / 100.0;
            t.State = TASK_PER_FRAME;
            return;
        }
        // A fade made instant by fast testing has no value of its own: it lands on its end.
        c.alpha = t.val.isNumber() || t.val.isString() ? t.val.toNumber() / 100.0 : t.AlphaTo / 100.0;
        if (std::isnan(c.alpha)) c.alpha = t.AlphaTo / 100.0;
    }
    if (sub == "HIDE_HELPERS") HideHelpers(c);

    EngineClipFields& f = ClipFieldsOf(c);
    f.WaitingTask = &t;
    if (t.CompletionMode == "WAIT") t.AniMovieTarget = c.ref();

    if (sub == "GOTOANDSTOP") {
        const std::string label = Resolved(t.Label, &t);
        if (HasLabel(c, label))
            c.gotoAndStop(label);
        else
            Main::Log("MOVIE GOTOANDSTOP El movie:" + c.name + " no tiene definido el label: " + t.Label);
        f.Animating = false;
    } else if (sub == "STOP") {
        c.stop();
        f.Animating = false;
    } else if (sub == "PLAY") {
        c.play();
        f.Animating = true;
    } else if (sub == "GOTOANDPLAY") {
        const std::string label = Resolved(t.Label, &t);
        if (HasLabel(c, label))
            c.gotoAndPlay(label);
        else
            Main::Log("El movie: " + c.name + " no tiene definido el label:" + label);
        f.Animating = true;
    }

    if (t.CompletionMode != "WAIT") t.Finish();
}

void StopAnimating(Clip& c) {
    c.stop();
    ClipFieldsOf(c).Animating = false;
}

// A NO_WAIT GOTOANDPLAY finished when it started; the clip's later call at its cue frame only
// stops the clip. A waited one ends at its cue and stops the clip there, so that a clip whose
// timeline does not stop itself cannot play on into its next animation.
bool MovieBeforeEnd(Task& t) {
    if (t.SubType != "GOTOANDPLAY") return false;
    if (t.CompletionMode != "NO_WAIT") {
        if (Clip* awaited = t.AniMovieTarget.get()) StopAnimating(*awaited);
        return false;
    }
    const bool flowIdle = t.TaskFriend && t.TaskFriend->State != 1;
    if (t.State != TASK_FINISHED && !flowIdle) return false;
    if (!FindMovie(t, false)) return true;
    StopAnimating(*t.CurrentMovie.get());
    return true;
}

// The awaited clip no longer points at the task.
void MovieCleanUp(Task& t) {
    Clip* c = t.AniMovieTarget.get();
    if (!c) return;
    EngineClipFields& f = ClipFieldsOf(*c);
    if (f.WaitingTask == &t) f.WaitingTask = Engine::S().NullTask;
    if (!t.Position.empty()) FlowHooks::StandCharacter(t);
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
}

void ProcessMovie(Task& t) {
    if (IsFade(t.SubType)) ProcessMovieAlpha(t);
}

}  // namespace

void InstallMovieKinds() {
    TaskDispatch::Set("MOVIE", {.start = PerformMovie, .process = ProcessMovie, .beforeEnd = MovieBeforeEnd,
                                .cleanUp = MovieCleanUp});
}

}  // namespace wag::kinds
