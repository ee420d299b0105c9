#include "platform/Clip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

#include "platform/Diagnostics.h"
#include "platform/FrameListeners.h"
#include "platform/Stage.h"

namespace wag {

namespace {

ListenerId g_nextListenerId = 0;
uint64_t g_attachSerial = 0;
std::vector<ClipPtr>* g_removedSink = nullptr;

// Nesting of symbol instances being built; a symbol that contains itself stops here.
int g_buildDepth = 0;
constexpr int kMaxBuildDepth = 64;

bool isFrameEvent(EventType t) { return t == EventType::EnterFrame || t == EventType::ExitFrame; }

bool isPointerEvent(EventType t) {
    switch (t) {
        case EventType::MouseDown:
        case EventType::MouseUp:
        case EventType::MouseMove:
        case EventType::MouseOver:
        case EventType::MouseOut:
        case EventType::Click:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Union of content rectangles in one coordinate space.
struct Clip::Box {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(const Rect& r) {
        if (!any) {
            minX = r.x, minY = r.y, maxX = r.right(), maxY = r.bottom();
            any = true;
            return;
        }
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.right());
        maxY = std::max(maxY, r.bottom());
    }
    Rect rect() const { return {minX, minY, maxX - minX, maxY - minY}; }
};

ClipRef::ClipRef(Clip* c) {
    if (c) p_ = c->weak_from_this(), raw_ = c;
}

// Every clip has one, so this notes the going of every clip too: a mask that goes is no longer
// anyone's, and its address may be taken by another clip.
MaskRef::~MaskRef() { *this = ClipRef(); }

MaskRef& MaskRef::operator=(const ClipRef& target) {
    if (Clip* old = target_.get()) std::erase(old->maskedBy_, owner_);
    noteDisplayChange();
    target_ = target;
    if (Clip* now = target_.get()) now->maskedBy_.push_back(owner_);
    return *this;
}

bool Clip::masksWithin(const Clip& top) const {
    for (const Clip* user : maskedBy_)
        if (top.contains(user)) return true;
    return false;
}

std::vector<ClipPtr>* Clip::keepRemovedIn(std::vector<ClipPtr>* sink) { return std::exchange(g_removedSink, sink); }

// --- construction ---

Clip::Clip() = default;
Clip::Clip(std::string name) : name(std::move(name)) {}

Clip::~Clip() {
    for (const ListenerEntry& l : listeners_)
        if (isFrameEvent(l.type)) detail::removeFrameListener(l.id);
    // Children that someone else still owns outlive us as parentless clips.
    for (const ClipPtr& c : children_) c->parent_ = nullptr;
}

namespace {

// Clips start on a cache line. The C library's aligned allocation takes the slow path for every
// block; a plain block with room to slide up to the next line takes the allocator's fast one.
// The plain block's address is kept in the word before the aligned one.
template <class T>
struct LineAllocator {
    using value_type = T;
    LineAllocator() = default;
    template <class U>
    LineAllocator(const LineAllocator<U>&) {}
    static constexpr size_t kAlign = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
    T* allocate(size_t n) {
        void* raw = ::operator new(n * sizeof(T) + kAlign + sizeof(void*));
        const auto start = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
        auto* at = reinterpret_cast<void**>((start + kAlign - 1) & ~(uintptr_t{kAlign} - 1));
        at[-1] = raw;
        return reinterpret_cast<T*>(at);
    }
    void deallocate(T* p, size_t) { ::operator delete(reinterpret_cast<void**>(p)[-1]); }
    template <class U>
    bool operator==(const LineAllocator<U>&) const { return true; }
};

}  // namespace

ClipPtr Clip::create(std::string name) {
    return std::allocate_shared<Clip>(LineAllocator<Clip>{}, std::move(name));
}

ClipPtr Clip::createText(std::string name) {
    auto c = create(std::move(name));
    c->text_ = std::make_unique<TextField>();
    return c;
}

ClipPtr Clip::fromSymbol(const SymbolDef& sym, std::string name) {
    auto c = create(std::move(name));
    c->symbol_ = &sym;
    c->setPlaying(c->totalFrames() > 1);
    for (const auto& [key, value] : sym.fields) c->setProp(key, value);
    c->attachScript();
    c->placed_.resize(sym.children.size());
    c->spanBuilt_.assign(sym.children.size(), 0);
    if (g_buildDepth >= kMaxBuildDepth) {
        platformWarning("symbol \"" + sym.name + "\" nests too deep (does it contain itself?); its children are left out");
        return c;
    }
    ++g_buildDepth;
    c->syncTimelineChildren(1);
    --g_buildDepth;
    return c;
}

void Clip::attachScript() {
    if (symbol_ && !symbol_->className.empty()) script_ = ScriptRegistry::create(symbol_->className);
}

// --- tree ---

Stage* Clip::stage() const {
    const Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c->stageRoot_;
}

Clip* Clip::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

int Clip::getChildIndex(const Clip* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

Clip* Clip::getChildByName(std::string_view childName) const {
    constexpr size_t kRememberFrom = 8;
    if (nameAnswers_) {
        size_t known = std::min(nameAnswers_->count, nameAnswers_->kept.size());
        for (size_t i = 0; i < known; ++i)
            if (nameAnswers_->kept[i].name == childName) return nameAnswers_->kept[i].child;
    }
    Clip* found = nullptr;
    for (const ClipPtr& c : children_)
        if (c->name == childName) {
            found = c.get();
            break;
        }
    if (children_.size() >= kRememberFrom) {
        if (!nameAnswers_) nameAnswers_ = std::make_unique<NameAnswers>();
        NameAnswers& a = *nameAnswers_;
        NameAnswers::Answer& slot = a.kept[a.count++ % a.kept.size()];
        slot.name.assign(childName);
        slot.child = found;
    }
    return found;
}

Clip* Clip::addChild(ClipPtr child) { return addChildAt(std::move(child), INT_MAX); }

Clip* Clip::addChildAt(ClipPtr child, int index) {
    if (!child) return nullptr;
    if (child->contains(this)) {
        platformWarning("cannot add clip \"" + child->name + "\" inside itself");
        return nullptr;
    }
    bool moved = child->parent_ == this;  // within this list: the counts stay
    if (moved) {
        childrenChanged();
        children_.erase(children_.begin() + getChildIndex(child.get()));
    } else if (child->parent_) {
        child->parent_->removeChild(child.get());
    }
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    child->attachSerial_ = ++g_attachSerial;
    childrenChanged();
    if (!child->started_ || child->unstartedBelow_) markUnstartedUp();
    if (!moved) addPlayingUp(child->playingBelow_);
    children_.insert(children_.begin() + index, child);
    return child.get();
}

// Flags this clip and its ancestors; a flagged ancestor has its own ancestors flagged already
// (flags are only cleared by a walk over the whole subtree below).
void Clip::markUnstartedUp() {
    for (Clip* c = this; c && !c->unstartedBelow_; c = c->parent_) c->unstartedBelow_ = true;
}

ClipPtr Clip::removeChild(Clip* child) { return removeChildAt(getChildIndex(child)); }

ClipPtr Clip::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    ClipPtr c = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    childrenChanged();
    addPlayingUp(-int64_t(c->playingBelow_));
    c->parent_ = nullptr;
    if (g_removedSink) g_removedSink->push_back(c);
    return c;
}

bool Clip::setChildIndex(Clip* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) return false;
    ClipPtr c = std::move(children_[i]);
    children_.erase(children_.begin() + i);
    childrenChanged();
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(c));
    return true;
}

bool Clip::swapChildren(Clip* a, Clip* b) { return swapChildrenAt(getChildIndex(a), getChildIndex(b)); }

bool Clip::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) return false;
    childrenChanged();
    std::swap(children_[i], children_[j]);
    return true;
}

bool Clip::contains(const Clip* descendant) const {
    for (const Clip* c = descendant; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

// --- transform ---

Matrix Clip::localMatrix() const {
    double r = rotation * M_PI / 180.0;
    double cs = rotation == 0 ? 1 : std::cos(r), sn = rotation == 0 ? 0 : std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Clip::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void Clip::accumulateBounds(const Matrix& m, Box& box) const {
    auto addContent = [&](const Rect& r) {
        if (r.width > 0 || r.height > 0) box.add(m.transformRect(r));
    };
    if (!graphics.empty()) addContent(graphics.bounds());
    if (const Graphics* g = symbolShapes(currentFrame_)) addContent(g->bounds());
    if (text_) addContent({text_->boxX(), 0, text_->boxWidth(), text_->boxHeight()});
    for (const ClipPtr& c : children_) c->accumulateBounds(m * c->localMatrix(), box);
}

Rect Clip::boundsUnder(const Matrix& m) const {
    Box box;
    accumulateBounds(m, box);
    if (!box.any) {
        Point o = m.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return box.rect();
}

Rect Clip::getBounds(const Clip* targetSpace) const {
    if (targetSpace == this) return boundsUnder(Matrix{});
    Matrix toTarget = targetSpace ? targetSpace->concatenatedMatrix().inverted() : Matrix{};
    return boundsUnder(toTarget * concatenatedMatrix());
}

Rect Clip::boundsInParent() const { return boundsUnder(localMatrix()); }
double Clip::width() const { return boundsInParent().width; }
double Clip::height() const { return boundsInParent().height; }

void Clip::setWidth(double w) {
    double local = boundsUnder(Matrix{}).width;
    if (local <= 0) return;
    scaleX = (scaleX < 0 ? -w : w) / local;
}

void Clip::setHeight(double h) {
    double local = boundsUnder(Matrix{}).height;
    if (local <= 0) return;
    scaleY = (scaleY < 0 ? -h : h) / local;
}

Point Clip::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point Clip::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

bool Clip::ownContentHit(const Matrix& toStage, Point p) const {
    const Graphics* shapes = symbolShapes(currentFrame_);  // asked once: every pick asks every clip
    bool hasContent = !graphics.empty() || text_ || shapes;
    if (!hasContent) return false;
    if (toStage.a * toStage.d - toStage.b * toStage.c == 0) return false;  // squashed flat
    Point l = toStage.inverted().apply(p);
    if (!graphics.empty() && graphics.hitTest(l)) return true;
    if (shapes && shapes->hitTest(l)) return true;
    if (text_ && Rect{text_->boxX(), 0, text_->boxWidth(), text_->boxHeight()}.contains(l.x, l.y)) return true;
    return false;
}

bool Clip::shapeHitAt(const Matrix& m, Point p, bool visibleOnly) const {
    if (visibleOnly && !visible) return false;
    if (ownContentHit(m, p)) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->shapeHitAt(m * (*it)->localMatrix(), p, visibleOnly)) return true;
    return false;
}

bool Clip::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (shapeFlag) return shapeHitAt(concatenatedMatrix(), {sx, sy}, false);
    Box box;
    accumulateBounds(concatenatedMatrix(), box);
    return box.any && box.rect().contains(sx, sy);
}

bool Clip::hitTestObject(const Clip& other) const {
    Box a, b;
    accumulateBounds(concatenatedMatrix(), a);
    other.accumulateBounds(other.concatenatedMatrix(), b);
    return a.any && b.any && a.rect().intersects(b.rect());
}

// --- timeline ---

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->totalFrames) : 1; }

std::string Clip::currentLabel() const {
    if (!symbol_) return "";
    const FrameLabel* best = nullptr;
    for (const FrameLabel& l : symbol_->labels)
        if (l.frame <= currentFrame_ && (!best || l.frame > best->frame)) best = &l;
    return best ? best->name : "";
}

std::string Clip::currentFrameLabel() const {
    if (!symbol_) return "";
    for (const FrameLabel& l : symbol_->labels)
        if (l.frame == currentFrame_) return l.name;
    return "";
}

std::string Clip::currentSceneName() const {
    if (!symbol_) return "";
    for (const TimelineScene& s : symbol_->scenes)
        if (currentFrame_ >= s.firstFrame && currentFrame_ <= s.lastFrame) return s.name;
    return "";
}

void Clip::play() { setPlaying(true); }
void Clip::stop() { setPlaying(false); }

void Clip::setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    addPlayingUp(playing ? 1 : -1);
}

void Clip::addPlayingUp(int64_t delta) {
    if (delta == 0) return;
    for (Clip* c = this; c; c = c->parent_) c->playingBelow_ = static_cast<uint32_t>(c->playingBelow_ + delta);
}

// The playing state is set before the jump, so that a script on the target frame that calls
// play() or stop() has the last word.
bool Clip::gotoAndStop(int frame) {
    setPlaying(false);
    setFrame(frame, true);
    return true;
}

bool Clip::gotoAndPlay(int frame) {
    setPlaying(true);
    setFrame(frame, true);
    return true;
}

namespace {
const FrameLabel* findLabelOrWarn(const Clip& c, std::string_view label) {
    const FrameLabel* l = c.symbol() ? c.symbol()->findLabel(label) : nullptr;
    if (!l)
        platformWarning("clip \"" + c.name + "\"" + (c.symbol() ? " (symbol \"" + c.symbol()->name + "\")" : "") +
                        " has no frame label \"" + std::string(label) + "\"");
    return l;
}
}  // namespace

bool Clip::gotoAndStop(std::string_view label) {
    const FrameLabel* l = findLabelOrWarn(*this, label);
    return l && gotoAndStop(l->frame);
}

bool Clip::gotoAndPlay(std::string_view label) {
    const FrameLabel* l = findLabelOrWarn(*this, label);
    return l && gotoAndPlay(l->frame);
}

void Clip::nextFrame() {
    setPlaying(false);
    if (currentFrame_ < totalFrames()) setFrame(currentFrame_ + 1, true);
}

void Clip::prevFrame() {
    setPlaying(false);
    if (currentFrame_ > 1) setFrame(currentFrame_ - 1, true);
}

void Clip::advanceTimeline() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) return;
    setFrame(currentFrame_ >= total ? 1 : currentFrame_ + 1, true);
}

// The frame clock's timeline phase over this subtree (Stage::step). Parents advance before their
// children; children that the parent's move builds are new on their frame 1 and do not advance
// in this step, and those it destroys are skipped; a clip whose first frame has not run queues
// its first-frame scripts instead of moving.
// The walk holds plain pointers: during it no clip is destroyed (the stage keeps removed ones,
// see keepRemovedIn) and no script runs. Children are read by index; should anything still
// change a child list while its children advance, the walk over that list starts again,
// skipping the children this step has advanced already and those added since the parent moved.
void Clip::advanceTree(uint64_t step, std::vector<EnteredFrame>& firstFrames) {
    clockStamp_ = step;
    if (!started_) {
        collectUnstarted(firstFrames);
        return;
    }
    uint64_t before = g_attachSerial;
    advanceTimeline();
    uint32_t changes = childChanges_;
    for (size_t i = 0; i < children_.size(); ++i) {
        Clip* ch = children_[i].get();
        if (ch->attachSerial_ > before || ch->clockStamp_ == step) continue;
        // Nothing plays and nothing waits to start: no frame can move in this subtree.
        if (ch->playingBelow_ == 0 && ch->started_ && !ch->unstartedBelow_) continue;
        if (ch->started_ && ch->children_.empty()) {  // a leaf: no list to walk
            ch->clockStamp_ = step;
            ch->unstartedBelow_ = false;  // nothing below it
            int total = ch->totalFrames();
            if (!ch->playing_ || total <= 1) continue;  // stays (and has a symbol otherwise)
            int next = ch->currentFrame_ >= total ? 1 : ch->currentFrame_ + 1;
            if (!ch->script_ && !ch->unstartedBelow_ && ch->placed_.empty() && ch->symbol_->children.empty()) {
                ch->currentFrame_ = next;  // a plain animation: nothing to build, run or queue
                noteDisplayChange();
                continue;
            }
            ch->setFrame(next, true);
        } else {
            ch->advanceTree(step, firstFrames);
        }
        if (childChanges_ != changes) {
            changes = childChanges_;
            i = static_cast<size_t>(-1);
        }
    }
    // The walk has started every clip below that was waiting. A flag left over (a child that
    // started by other means, or went away) would send every later walk down here again.
    if (unstartedBelow_) unstartedBelow_ = anyChildUnstarted();
}

bool Clip::anyChildUnstarted() const {
    return std::any_of(children_.begin(), children_.end(),
                       [](const ClipPtr& c) { return !c->started_ || c->unstartedBelow_; });
}

// Moving the playhead. A frame's script runs each time the playhead enters the frame, by playing
// on or by a jump; a jump to the frame the clip is on is no move and runs nothing. Frame numbers
// past either end go to the first or the last frame.
void Clip::setFrame(int frame, bool runScript) {
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_) return;
    // A jump from code runs scripts that may drop this clip; inside the clock's walk nothing is
    // destroyed (see keepRemovedIn) and no script runs.
    ClipPtr keep;
    if (!g_removedSink) keep = weak_from_this().lock();
    currentFrame_ = frame;
    noteDisplayChange();
    if (symbol_ && (!symbol_->children.empty() || !placed_.empty())) syncTimelineChildren(frame);
    if (!runScript) return;
    if (script_ || unstartedBelow_) {
        enterFrameScripts();
    } else {
        started_ = true;  // nothing to run or queue
    }
}

// Script order on entering a frame: the children that the frame builds run their own frame-1
// scripts first (each after its own new children, depth first), then this clip runs the script
// of the frame it entered. A child's script can therefore not see what the parent's script of
// the same frame sets up, but the parent's script finds its new children ready. Inside the
// timeline phase of Stage::step the scripts are queued in this order for the frame-script phase;
// otherwise (a jump from code) they run before the jump returns.
void Clip::enterFrameScripts() {
    Stage* st = stage();
    if (st && st->inTimelinePhase()) {
        std::vector<EnteredFrame>& queue = st->frameScriptQueue();
        collectChildrenUnstarted(queue);
        started_ = true;
        if (script_) queue.push_back({ClipRef(this), currentFrame_});
        return;
    }
    std::vector<EnteredFrame> order;
    collectChildrenUnstarted(order);  // collects only, runs nothing
    started_ = true;
    if (script_) order.push_back({ClipRef(this), currentFrame_});
    for (const EnteredFrame& e : order) {
        ClipPtr c = e.clip.lock();
        // An earlier script may have moved this clip on; that move ran its own script.
        if (c && c->currentFrame_ == e.frame) c->runOwnScript();
    }
}

void Clip::collectChildrenUnstarted(std::vector<EnteredFrame>& out) {
    if (!unstartedBelow_) return;
    unstartedBelow_ = false;
    for (const ClipPtr& c : children_) c->collectUnstarted(out);
}

void Clip::collectUnstarted(std::vector<EnteredFrame>& out) {
    collectChildrenUnstarted(out);
    if (started_) return;
    started_ = true;
    if (script_) out.push_back({ClipRef(this), currentFrame_});
}

void Clip::runOwnScript() {
    if (script_) script_->onFrame(*this, currentFrame_);
}

void Clip::runFirstFrame() {
    std::vector<EnteredFrame> order;
    collectUnstarted(order);
    for (const EnteredFrame& e : order) {
        ClipPtr c = e.clip.lock();
        if (c && c->currentFrame_ == e.frame) c->runOwnScript();
    }
}

ClipPtr Clip::buildPlacement(const ChildPlacement& p, int frame) {
    ClipPtr child;
    if (p.isText) {
        child = createText(p.name);
        *child->text_ = p.text;
    } else if (const SymbolDef* def =  // p is one of the symbol's own placements
                   symbol_->placementSymbol(static_cast<size_t>(&p - symbol_->children.data()))) {
        child = fromSymbol(*def, p.name);
    } else {
        platformWarning("symbol \"" + symbol_->name + "\": child \"" + p.name + "\" uses unknown symbol \"" +
                        p.symbol + "\"; an empty clip stands in");
        child = create(p.name);
    }
    child->x = p.x;
    child->y = p.y;
    child->scaleX = p.scaleX;
    child->scaleY = p.scaleY;
    child->rotation = p.rotation;
    child->alpha = p.alpha;
    child->visible = p.visible;
    // Built in the middle of its span (a jump): the keys up to this frame have passed.
    std::vector<const PlacementKey*> keys;
    for (const PlacementKey& k : p.keys)
        if (k.frame <= frame) keys.push_back(&k);
    std::stable_sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return a->frame < b->frame; });
    for (const PlacementKey* k : keys) {
        if (k->x) child->x = *k->x;
        if (k->y) child->y = *k->y;
        if (k->scaleX) child->scaleX = *k->scaleX;
        if (k->scaleY) child->scaleY = *k->scaleY;
        if (k->rotation) child->rotation = *k->rotation;
        if (k->alpha) child->alpha = *k->alpha;
        if (k->visible) child->visible = *k->visible;
    }
    return child;
}

// Brings the timeline children in line with `frame`: a placement whose span the playhead left
// is removed (when it is still our child: code may have moved it elsewhere); one whose span it
// entered is built and put at its depth, above the nearest lower placement present; one that
// stays keeps its object and takes the keys of this frame. Children added by code are never
// touched.
void Clip::syncTimelineChildren(int frame) {
    if (!symbol_) return;
    const auto& placements = symbol_->children;
    if (placed_.size() != placements.size()) {  // the library replaced the symbol since
        placed_.resize(placements.size());
        spanBuilt_.resize(placements.size(), 0);
    }
    const SymbolDef::PlacementTimes& times = symbol_->placementTimes();
    const auto* keyedHere =
        frame >= 0 && static_cast<size_t>(frame) < times.keyedAt.size() ? &times.keyedAt[frame] : nullptr;
    size_t nextKey = 0;  // into *keyedHere, which comes in placement order
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto [firstFrame, lastFrame] = times.spans[i];
        bool inSpan = frame >= firstFrame && frame <= lastFrame;
        if (!inSpan) {
            if (!spanBuilt_[i]) continue;  // nothing placed (placed_ is only set with spanBuilt_)
            Clip* cur = placed_[i].get();
            if (cur && cur->parent_ == this) removeChild(cur);
            placed_[i] = ClipRef();
            spanBuilt_[i] = 0;
            continue;
        }
        const ChildPlacement& p = placements[i];
        if (!spanBuilt_[i]) {
            ClipPtr child = buildPlacement(p, frame);
            int index = 0;
            for (size_t j = i; j-- > 0;) {
                Clip* below = placed_[j].get();
                if (below && below->parent_ == this) {
                    index = getChildIndex(below) + 1;
                    break;
                }
            }
            placed_[i] = ClipRef(child);
            spanBuilt_[i] = 1;
            addChildAt(std::move(child), index);
            continue;
        }
        // A child that stays is only touched on its keyframes.
        Clip* cur = placed_[i].get();
        if (!cur || cur->parent_ != this) continue;
        auto apply = [cur](const PlacementKey& k) {
            if (k.x) cur->x = *k.x;
            if (k.y) cur->y = *k.y;
            if (k.scaleX) cur->scaleX = *k.scaleX;
            if (k.scaleY) cur->scaleY = *k.scaleY;
            if (k.rotation) cur->rotation = *k.rotation;
            if (k.alpha) cur->alpha = *k.alpha;
            if (k.visible) cur->visible = *k.visible;
        };
        if (!keyedHere) {  // a frame outside the timeline
            for (const PlacementKey& k : p.keys)
                if (k.frame == frame) apply(k);
            continue;
        }
        while (nextKey < keyedHere->size() && (*keyedHere)[nextKey].first < i) ++nextKey;
        for (; nextKey < keyedHere->size() && (*keyedHere)[nextKey].first == i; ++nextKey)
            apply(p.keys[(*keyedHere)[nextKey].second]);
    }
}

const Graphics* Clip::symbolShapes(int frame) const { return symbol_ ? symbol_->shapesAt(frame) : nullptr; }

// --- events ---

ListenerId Clip::addEventListener(EventType type, Listener fn) {
    ListenerId id = ++g_nextListenerId;
    listeners_.push_back({id, type, std::move(fn)});
    if (isFrameEvent(type)) detail::addFrameListener(this, id, type);
    return id;
}

void Clip::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& l) { return l.id == id; });
    if (it == listeners_.end()) return;
    if (isFrameEvent(it->type)) detail::removeFrameListener(id);
    listeners_.erase(it);
}

void Clip::removeEventListeners(EventType type) {
    std::vector<ListenerId> ids;
    for (const ListenerEntry& l : listeners_)
        if (l.type == type) ids.push_back(l.id);
    for (ListenerId id : ids) removeEventListener(id);
}

bool Clip::hasEventListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& l) { return l.type == type; });
}

bool Clip::dispatchOne(Event& ev, ListenerId id) {
    ClipPtr keep = weak_from_this().lock();
    return callListener(ev, id);
}

// The caller keeps this clip alive for the call.
bool Clip::callListener(Event& ev, ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& l) { return l.id == id; });
    if (it == listeners_.end()) return false;
    ev.currentTarget = this;
    if (isPointerEvent(ev.type)) {
        Point l = globalToLocal({ev.stageX, ev.stageY});
        ev.localX = l.x;
        ev.localY = l.y;
    }
    Listener fn = it->fn;  // the listener may remove itself
    fn(ev);
    return true;
}

// Listeners added while dispatching wait for the next event; removed ones are not called.
void Clip::dispatchLocal(Event& ev) {
    std::vector<ListenerId> ids;
    for (const ListenerEntry& l : listeners_)
        if (l.type == ev.type) ids.push_back(l.id);
    if (ids.empty()) return;
    ClipPtr keep = weak_from_this().lock();
    for (ListenerId id : ids) {
        if (ev.immediateStopped) break;
        callListener(ev, id);
    }
}

// --- property table ---

bool Clip::hasProp(std::string_view key) const {
    return std::any_of(props_.begin(), props_.end(), [&](const auto& p) { return p.first == key; });
}

Value Clip::getProp(std::string_view key) const {
    for (const auto& p : props_)
        if (p.first == key) return p.second;
    return {};
}

void Clip::setProp(std::string_view key, Value v) {
    for (auto& p : props_)
        if (p.first == key) {
            p.second = std::move(v);
            return;
        }
    props_.emplace_back(std::string(key), std::move(v));
}

void Clip::deleteProp(std::string_view key) {
    auto it = std::find_if(props_.begin(), props_.end(), [&](const auto& p) { return p.first == key; });
    if (it != props_.end()) props_.erase(it);
}

}  // namespace wag
