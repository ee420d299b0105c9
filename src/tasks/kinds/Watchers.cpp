// The watches of EVENT tasks that look at clips and characters (a character in a danger zone, a
// clip on another, a clip's frame, an item group, a clip's x), and the item pointer switches.
#include <cmath>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/Kinds.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The bound is strict: with an XValue of 300, an x of 251 or 349 matches, while 250 and 350 do
// not.
constexpr double kXValueReach = 50;

// An empty path gives null without being evaluated, so a watch whose clip was left unnamed simply
// stays false.
Clip* FromRoot(const std::string& path) {
    if (path.empty()) return nullptr;
    return Main::eval(Main::Root(), Value(path)).clip;
}

// With no OrientationMovie the check passes, but a named clip that cannot be found fails it. A
// sign other than "POSITIVE" is taken as negative, and a scaleX of 0 counts as positive.
bool CheckOrientation(const Task& t) {
    if (t.OrientationMovie.empty()) return true;
    Clip* c = FindMovieByPath(t.OrientationMovie);
    if (!c) return false;
    return t.OrientationSign == "POSITIVE" ? c->scaleX >= 0 : c->scaleX < 0;
}

Point StageOrigin(const Clip& c) { return c.localToGlobal(Point{0, 0}); }

// Only the mover's origin counts: art that overlaps the zone while its origin lies outside is no
// hit. The point is taken in stage coordinates, so the two clips may have different parents.
bool OriginInShape(const Clip& mover, const Clip& zone) {
    const Point p = StageOrigin(mover);
    return zone.hitTestPoint(p.x, p.y, true);
}

// Both ends are included: FrameFrom 10 and FrameTo 12 accept frames 10, 11 and 12.
bool InFrameWindow(const Task& t) {
    Clip* c = FromRoot(t.FrameMovie);
    return c && c->currentFrame() >= t.FrameFrom && c->currentFrame() <= t.FrameTo;
}

bool HitChar(Task& t) {
    if (!Watchers::CheckFlags(t) || !CheckOrientation(t)) return false;
    Scene* s = Engine::S().curScene;
    // The scene's CurCharacterItem takes precedence; Personaje is used only when there is no such
    // item, not when the item lacks a clip.
    Clip* hero = s && s->CurCharacterItem ? s->CurCharacterItem->Movie.get() : (s ? s->Personaje.get() : nullptr);
    if (!hero) return false;
    Clip* zone = FindMovieByPath(t.HitMovieName);
    if (!zone) {
        Main::Log("EL MOVIE :" + t.HitMovieName + " no existe");
        return false;
    }
    Clip* base = hero->getChildByName("mcBase");
    // A character with an "mcBase" child is tested by that child's origin instead of its own.
    return OriginInShape(base ? *base : *hero, *zone);
}

bool HitMovie(Task& t) {
    if (!Watchers::CheckFlags(t) || !CheckOrientation(t)) return false;
    Clip* a = FindMovieByPath(t.HitMovie1);
    Clip* b = FindMovieByPath(t.HitMovie2);
    return a && b && OriginInShape(*a, *b);
}

bool MatchFrame(Task& t) { return Watchers::CheckFlags(t) && CheckOrientation(t) && InFrameWindow(t); }

// Needs neither the flags nor the orientation clip.
bool HitMovieFrame(Task& t) {
    if (!InFrameWindow(t)) return false;
    Clip* a = FromRoot(t.HitMovie1);
    Clip* b = FromRoot(t.HitMovie2);
    if (!a || !b) return false;
    return t.HitByPoint ? OriginInShape(*a, *b) : a->hitTestObject(*b);
}

// A missing hook or an answer without a value both count as not complete.
bool FamilyComplete(Task& t) {
    if (!Watchers::CheckFlags(t)) return false;
    if (!FlowHooks::itemGroupComplete) return false;
    return FlowHooks::itemGroupComplete(t.FamilyName).value_or(false);
}

bool XValue(Task& t) {
    if (!Watchers::CheckFlags(t)) return false;
    Clip* c = FromRoot(t.XValueMovie);
    return c && std::fabs(c->x - t.XValue) < kXValueReach;
}

// DISABLE_EVENTS and REMOVE_EVENTS.
void PerformDisableEvents(Task& t, bool) {
    if (Item* item = Engine::FindItem(t.ItemName, false, &t))
        KindServices::S().SetMouseEvents(*item, false);
    else
        Main::Log("No existe el item:" + t.ItemName);
    // Reached whether or not the item was found, so a wrong name does not leave the task open.
    t.Finish();
}

void PerformEnableEvents(Task& t, bool) {
    if (Item* item = Engine::FindItem(t.ItemName, false, &t)) KindServices::S().SetMouseEvents(*item, true);
    t.Finish();
}

}  // namespace

void InstallWatcherKinds() {
    Watchers::SetWatch("HIT_CHAR", HitChar);
    Watchers::SetWatch("HIT_MOVIE", HitMovie);
    Watchers::SetWatch("MATCH_FRAME", MatchFrame);
    Watchers::SetWatch("HIT_MOVIE_FRAME", HitMovieFrame);
    Watchers::SetWatch("FAMILY_COMPLETE", FamilyComplete);
    Watchers::SetWatch("X_VALUE", XValue);
    TaskDispatch::Set("DISABLE_EVENTS", {.start = PerformDisableEvents});
    TaskDispatch::Set("REMOVE_EVENTS", {.start = PerformDisableEvents});
    TaskDispatch::Set("ENABLE_EVENTS", {.start = PerformEnableEvents});
}

}  // namespace wag::kinds
