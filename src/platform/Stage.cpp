#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/FrameListeners.h"

namespace wag {

namespace {
uint64_t g_clockSteps = 0;  // across stages, so that a clip's stamp names one step
}  // namespace

struct Stage::Impl {
    std::vector<std::function<void()>> input;
    std::vector<FrameService*> services;
    // The memory of the step's copy of `services`, kept between steps: a step allocates nothing.
    std::vector<FrameService*> spareServices;
    std::vector<Clip::EnteredFrame> scripts;
    std::vector<Clip::EnteredFrame> spareScripts;
    std::vector<ClipPtr> removedDuringWalk;  // destroyed after the timeline phase
    bool timelinePhase = false;
    std::set<int> keys;
    ClipRef downTarget;  // took the last MouseDown
    ClipRef overTarget;  // under the pointer at the last pointer event
};

Stage::Stage(double width, double height) : impl_(new Impl), width_(width), height_(height) {
    top_ = Clip::create("stage");
    top_->stageRoot_ = this;
    top_->started_ = true;
}

Stage::~Stage() {
    top_->stageRoot_ = nullptr;
    delete impl_;
}

Clip* Stage::root() const { return top_->getChildAt(0); }

void Stage::setRoot(ClipPtr root) {
    if (Clip* old = this->root()) top_->removeChild(old);
    if (root) top_->addChildAt(std::move(root), 0);
}

void Stage::setFrameRate(double fps) {
    if (std::isnan(fps)) return;
    frameRate_ = std::clamp(fps, 1.0, 250.0);
}

// --- input ---

void Stage::queueMouseDown(double x, double y) { impl_->input.push_back([this, x, y] { mouseDown(x, y); }); }
void Stage::queueMouseUp(double x, double y) { impl_->input.push_back([this, x, y] { mouseUp(x, y); }); }
void Stage::queueMouseMove(double x, double y) { impl_->input.push_back([this, x, y] { mouseMove(x, y); }); }
void Stage::queueMouseCancel(double x, double y) { impl_->input.push_back([this, x, y] { mouseCancel(x, y); }); }
void Stage::queueKeyDown(int code) { impl_->input.push_back([this, code] { keyDown(code); }); }
void Stage::queueKeyUp(int code) { impl_->input.push_back([this, code] { keyUp(code); }); }
void Stage::queueBack() { impl_->input.push_back([this] { back(); }); }
void Stage::queueLifecycle(EventType type) { impl_->input.push_back([this, type] { lifecycle(type); }); }

// Bubbling: the path from the target up to the top is fixed when the event starts. Each clip's
// listeners run in full unless stopImmediatePropagation; stopPropagation ends the walk after the
// clip whose listener called it.
void Stage::dispatchPointer(EventType type, Clip* target, double x, double y) {
    ClipPtr keepTarget = ClipRef(target).lock();  // ev.target stays valid even if a listener drops it
    std::vector<ClipRef> path;
    for (Clip* c = target; c; c = c->parent()) path.emplace_back(c);
    Event ev;
    ev.type = type;
    ev.target = target;
    ev.stageX = x;
    ev.stageY = y;
    ev.bubbles = true;
    for (const ClipRef& r : path) {
        ClipPtr c = r.lock();
        if (!c) continue;
        c->dispatchLocal(ev);
        if (ev.propagationStopped) break;
    }
}

void Stage::updateOver(Clip* target, double x, double y) {
    ClipRef old = impl_->overTarget;
    if (old.get() == target) return;
    ClipRef now(target);
    impl_->overTarget = now;
    if (Clip* o = old.get()) dispatchPointer(EventType::MouseOut, o, x, y);
    if (Clip* n = now.get()) dispatchPointer(EventType::MouseOver, n, x, y);
}

void Stage::mouseDown(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    ClipRef t(hitTarget(x, y));
    updateOver(t.get(), x, y);
    if (!t) return;
    impl_->downTarget = t;
    dispatchPointer(EventType::MouseDown, t.get(), x, y);
}

// Click follows an Up on the same object that took the Down (not a descendant or an ancestor).
void Stage::mouseUp(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    ClipRef t(hitTarget(x, y));
    updateOver(t.get(), x, y);
    ClipRef down = std::exchange(impl_->downTarget, ClipRef());
    if (!t) return;
    dispatchPointer(EventType::MouseUp, t.get(), x, y);
    if (t && down && down == t) dispatchPointer(EventType::Click, t.get(), x, y);
}

void Stage::mouseCancel(double x, double y) {
    impl_->downTarget = ClipRef();
    mouseUp(x, y);
}

void Stage::mouseMove(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    ClipRef t(hitTarget(x, y));
    updateOver(t.get(), x, y);
    if (t) dispatchPointer(EventType::MouseMove, t.get(), x, y);
}

void Stage::keyDown(int code) {
    impl_->keys.insert(code);
    Event ev;
    ev.type = EventType::KeyDown;
    ev.target = top_.get();
    ev.keyCode = code;
    top_->dispatchLocal(ev);
}

void Stage::keyUp(int code) {
    impl_->keys.erase(code);
    Event ev;
    ev.type = EventType::KeyUp;
    ev.target = top_.get();
    ev.keyCode = code;
    top_->dispatchLocal(ev);
}

bool Stage::back() { return lifecycle(EventType::Back); }

bool Stage::lifecycle(EventType type) {
    Event ev;
    ev.type = type;
    ev.target = top_.get();
    top_->dispatchLocal(ev);
    return ev.defaultPrevented;
}

bool Stage::isKeyDown(int code) const { return impl_->keys.count(code) != 0; }

// Topmost target by shape. Hidden clips and the parts a mask hides take nothing; a clip that is
// not mouseEnabled is transparent (what lies below it can take the event) while its children
// still can; a clip with mouseChildren off takes the events of its whole (visible) subtree.
// Clips that serve as masks are not targets.
Clip* Stage::pick(Clip* c, const Matrix& m, Point p) {
    if (!c->visible) return nullptr;
    if (Clip* mk = c->mask.get(); mk && !mk->shapeHitAt(mk->concatenatedMatrix(), p, false)) return nullptr;
    if (!c->mouseChildren) return c->mouseEnabled && c->shapeHitAt(m, p, true) ? c : nullptr;
    for (int i = c->numChildren() - 1; i >= 0; --i) {
        Clip* ch = c->children_[i].get();
        if (!ch->visible) continue;
        // The mask of this clip or of a sibling: each child knows who it masks.
        if (std::any_of(ch->maskedBy_.begin(), ch->maskedBy_.end(),
                        [c](const Clip* user) { return user == c || user->parent_ == c; }))
            continue;
        if (Clip* t = pick(ch, m * ch->localMatrix(), p)) return t;
    }
    if (c->mouseEnabled && c->ownContentHit(m, p)) return c;
    return nullptr;
}

Clip* Stage::hitTarget(double x, double y) {
    Clip* t = pick(top_.get(), top_->localMatrix(), {x, y});
    return t ? t : top_.get();
}

Cursor Stage::shownCursor() {
    if (cursor != Cursor::Arrow) return cursor;
    for (const Clip* c = hitTarget(mouseX_, mouseY_); c; c = c->parent())
        if (c->buttonMode) return Cursor::Hand;
    return Cursor::Arrow;
}

// --- frame clock ---

void Stage::addService(FrameService* s) {
    if (s && std::find(impl_->services.begin(), impl_->services.end(), s) == impl_->services.end())
        impl_->services.push_back(s);
}

void Stage::removeService(FrameService* s) {
    impl_->services.erase(std::remove(impl_->services.begin(), impl_->services.end(), s), impl_->services.end());
}

bool Stage::inTimelinePhase() const { return impl_->timelinePhase; }

void Stage::queueFrameScript(Clip* clip) {
    if (!clip) return;
    if (impl_->timelinePhase) {
        impl_->scripts.push_back({ClipRef(clip), clip->currentFrame()});
        return;
    }
    ClipPtr keep = ClipRef(clip).lock();
    clip->runOwnScript();
}

void Stage::registerFrameListener(Clip* clip, ListenerId id, EventType type) {
    detail::addFrameListener(clip, id, type);
}

void Stage::unregisterFrameListener(ListenerId id) { detail::removeFrameListener(id); }

std::vector<Clip::EnteredFrame>& Stage::frameScriptQueue() { return impl_->scripts; }

void Stage::step() {
    ++frameCount_;

    // 1. input queued since the last frame, then the services.
    std::vector<std::function<void()>> input;
    input.swap(impl_->input);
    for (auto& deliver : input) deliver();
    // A service may add or remove services: the step goes through those there were.
    std::vector<FrameService*> services = std::move(impl_->spareServices);
    services.assign(impl_->services.begin(), impl_->services.end());
    for (FrameService* s : services)
        if (std::find(impl_->services.begin(), impl_->services.end(), s) != impl_->services.end())
            s->onFrame(frameCount_);
    impl_->spareServices = std::move(services);

    // 2. timelines; their frame scripts wait for phase 4.
    impl_->scripts.clear();
    impl_->timelinePhase = true;
    std::vector<ClipPtr>* outerSink = Clip::keepRemovedIn(&impl_->removedDuringWalk);
    top_->advanceTree(++g_clockSteps, impl_->scripts);
    Clip::keepRemovedIn(outerSink);
    impl_->timelinePhase = false;
    impl_->removedDuringWalk.clear();  // their destructors may run code: not inside the walk

    // 3.
    detail::dispatchFrameListeners(EventType::EnterFrame);

    // 4. A script may jump or destroy clips: an entry whose clip is gone or has moved off the
    // frame it entered is dropped.
    // The queue's memory goes back and forth with a spare, so that a step allocates nothing.
    std::vector<Clip::EnteredFrame> scripts = std::move(impl_->spareScripts);
    scripts.clear();
    scripts.swap(impl_->scripts);
    for (const Clip::EnteredFrame& e : scripts) {
        ClipPtr c = e.clip.lock();
        if (c && c->currentFrame() == e.frame) c->runOwnScript();
    }
    scripts.clear();
    impl_->spareScripts = std::move(scripts);

    // 5.
    detail::dispatchFrameListeners(EventType::ExitFrame);
}

}  // namespace wag
