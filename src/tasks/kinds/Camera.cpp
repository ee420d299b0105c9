// ZOOM: enlarges a scene clip so that one of its children fills the screen's width, and returns
// to the unzoomed view; at once or stepped over ZoomFrames frames.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The child is zoomed to fill this many stage pixels of width.
constexpr double kZoomWidth = 800;

// Running values of a stepped zoom, kept on the scene clip.
struct ZoomRun : ClipExtension {
    // A stepped zoom subtracts its deltas from these values and then writes them to the clip, so
    // it never reads back what the clip itself holds between frames.
    double ZoomX = 0, ZoomY = 0, ZoomWidth = 0, ZoomHeight = 0, ZoomScaleX = 1, ZoomScaleY = 1;
};

// Called once a zoom has landed, not on the frames between, so the scene's Current values describe
// a settled view.
void KeepCurrentView(Scene& s, const Clip& c) {
    s.CurrentX = c.x;
    s.CurrentY = c.y;
    s.CurrentXScale = c.scaleX;
    s.CurrentYScale = c.scaleY;
}

void PerformZoom(Task& t, bool) {
    std::string mode = t.SubType;
    // With fast testing on, the stepped modes become their immediate forms. This comes before the
    // frame count check, so such a task needs no ZoomFrames.
    if (Main::RootSetting("FastTesting").toBool()) {
        if (mode == "TWEEN") mode = "DIRECT";
        if (mode == "RESET_TWEEN") mode = "RESET";
    }
    const bool zoomIn = mode == "DIRECT" || mode == "TWEEN";
    const bool stepped = mode == "TWEEN" || mode == "RESET_TWEEN";
    if (stepped && !t.ZoomFrames) {
        // A stepped zoom has no steps without its frame count.
        Main::Log("FATAL ERROR: ZOOM " + mode + " sin ZoomFrames");
        t.Finish();
        return;
    }
    const std::string sceneName = Engine::ResolveText(t.SceneName, &t).text();
    Scene* s = sceneName.empty() ? Engine::S().curScene : Engine::FindScene(sceneName);
    Clip* c = s ? s->Movie.get() : nullptr;
    if (!c) {
        Main::Log("FATAL ERROR: No se encontró la escena del zoom: " + sceneName);
        t.Finish();
        return;
    }
    t.Scene = s;
    // The unzoomed size and scale are recorded only on entering a zoom. Zooming again while InZoom
    // is set must not overwrite them, or a reset would return to an enlarged view.
    if (zoomIn && !s->InZoom) {
        s->Width = c->width();
        s->Height = c->height();
        s->InitialXScale = c->scaleX;
        s->InitialYScale = c->scaleY;
        s->InZoom = true;
    }
    if ((mode == "RESET" || mode == "RESET_TWEEN") && s->InZoom) s->InZoom = false;
    // DIRECT first goes back to the unzoomed view, so its measurements below start from there.
    // TWEEN skips this and starts from the view on screen.
    if (mode == "DIRECT" || mode == "RESET") {
        c->x = s->InitialX;
        if (s == Engine::S().curScene) c->y = s->InitialY;
        c->scaleX = s->InitialXScale;
        c->scaleY = s->InitialYScale;
    }
    if (mode == "RESET") {
        s->CurrentX = s->InitialX;
        s->CurrentY = s->InitialY;
        s->CurrentXScale = c->scaleX;
        s->CurrentYScale = c->scaleY;
        t.Finish();
        return;
    }
    const std::string zoomName = Engine::ResolveText(t.MovieName, &t).text();
    // RESET_TWEEN passes here as well, so it too needs a MovieName that names a direct child of
    // the scene clip, although its targets come from the stored initial view.
    Clip* z = c->getChildByName(zoomName);
    if (!z) {
        Main::Log("FATAL ERROR: No se encontró el movie zoom: " + t.MovieName);
        t.Finish();
        Engine::StopEngine();
        return;
    }
    // The width is measured in root coordinates, so scaling already applied counts. A child 200
    // wide gives 800 / 200 = 4; one with no width gives 1, which leaves the size alone.
    const double onScreen = z->getBounds(Main::Root()).width;
    const double factor = onScreen > 0 ? kZoomWidth / onScreen : 1;
    const double w = c->width(), h = c->height();
    // The scene is enlarged for a moment so that localToGlobal finds the child's origin at the
    // final size. The old size is put back once the targets are known.
    c->setWidth(w * factor);
    c->setHeight(h * factor);
    const Point p = z->localToGlobal(Point{0, 0});
    if (mode == "RESET_TWEEN") {
        t.TargetX = s->InitialX;
        t.TargetY = s->InitialY;
        t.TargetWidth = s->Width;
        t.TargetHeight = s->Height;
        t.TargetXScale = s->InitialXScale;
        t.TargetYScale = s->InitialYScale;
    } else {
        // Shifting the scene by the child's global origin brings that origin to the stage's left
        // and top edges: with the scene at x = -50 and the origin at 350, the target is -400.
        t.TargetX = c->x - p.x;
        t.TargetY = c->y - p.y;
        t.TargetWidth = c->width();
        t.TargetHeight = c->height();
        // Width / InitialXScale is the scene's width at scale 1. If it was 1600 wide at scale 2,
        // that is 800, and a target width of 3200 gives scale 4.
        t.TargetXScale = *t.TargetWidth / (s->Width / s->InitialXScale);
        t.TargetYScale = *t.TargetHeight / (s->Height / s->InitialYScale);
    }
    t.MovingClip = c->ref();
    c->setWidth(w);
    c->setHeight(h);
    if (mode == "DIRECT") {
        c->x = *t.TargetX;
        c->y = *t.TargetY;
        c->setWidth(*t.TargetWidth);
        c->setHeight(*t.TargetHeight);
        KeepCurrentView(*s, *c);
        t.Finish();
        return;
    }
    const double frames = *t.ZoomFrames;
    // Deltas are start minus target, and ProcessZoom subtracts them. Going from x = 0 to -400 in
    // 10 frames gives 40, so the first step lands on -40.
    t.DeltaX = (c->x - *t.TargetX) / frames;
    t.DeltaY = (c->y - *t.TargetY) / frames;
    t.DeltaWidth = (w - *t.TargetWidth) / frames;
    t.DeltaHeight = (h - *t.TargetHeight) / frames;
    t.DeltaXScale = (c->scaleX - t.TargetXScale) / frames;
    t.DeltaYScale = (c->scaleY - t.TargetYScale) / frames;
    t.CurZoomFrame = 0;
    ZoomRun& run = c->ext<ZoomRun>();
    // The extension stays with the clip, so values from an earlier zoom are cleared first.
    run = ZoomRun{};
    run.ZoomX = c->x;
    run.ZoomY = c->y;
    run.ZoomWidth = w;
    run.ZoomHeight = h;
    run.ZoomScaleX = c->scaleX;
    run.ZoomScaleY = c->scaleY;
    t.State = TASK_PER_FRAME;
}

void ProcessZoom(Task& t) {
    Clip* c = t.MovingClip.get();
    // The clip is held by reference and may be gone by now; the task then ends without recording a
    // view.
    if (!c || !t.ZoomFrames || !t.Scene) {
        t.Finish();
        return;
    }
    if (!t.CurZoomFrame) t.CurZoomFrame = 0;
    int& frame = *t.CurZoomFrame;
    if (frame < *t.ZoomFrames) {
        ++frame;
        ZoomRun& run = c->ext<ZoomRun>();
        // The last frame assigns the targets themselves, so rounding gathered over the steps
        // cannot leave the view slightly off.
        if (frame == *t.ZoomFrames) {
            c->scaleX = t.TargetXScale;
            c->scaleY = t.TargetYScale;
            c->x = t.TargetX.value_or(c->x);
            c->y = t.TargetY.value_or(c->y);
        } else {
            run.ZoomScaleX -= t.DeltaXScale;
            run.ZoomScaleY -= t.DeltaYScale;
            run.ZoomX -= t.DeltaX;
            run.ZoomY -= t.DeltaY;
            c->scaleX = run.ZoomScaleX;
            c->scaleY = run.ZoomScaleY;
            c->x = run.ZoomX;
            c->y = run.ZoomY;
        }
    }
    // Tested after the step, so landing and finishing share one call: with 10 frames, the tenth
    // call does both.
    if (frame == *t.ZoomFrames) {
        KeepCurrentView(*t.Scene, *c);
        t.Finish();
    }
}

}  // namespace

void InstallCameraKinds() { TaskDispatch::Set("ZOOM", {.start = PerformZoom, .process = ProcessZoom}); }

}  // namespace wag::kinds
