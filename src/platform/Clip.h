#pragma once
// The display tree: a clip with a transform, ordered named children, a timeline, vector drawing,
// an optional text field, listeners, an open property table and typed extension data.
//
// Ownership: a parent owns its children (shared_ptr); the Stage owns the tree. Code that keeps a
// reference to a clip it does not own holds a ClipRef, which reports a destroyed clip as missing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DisplayChange.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "platform/Symbol.h"
#include "platform/TextField.h"
#include "platform/Value.h"

namespace wag {

class Clip;
class Stage;
namespace detail {
void dispatchFrameListeners(EventType type);
}
using ClipPtr = std::shared_ptr<Clip>;

// Weak handle to a clip. The runtime is single-threaded, so a clip that is not expired is alive
// for as long as the caller does not drop its owners: get() checks the count instead of locking.
class ClipRef {
public:
    ClipRef() = default;
    ClipRef(const ClipPtr& p) : p_(p), raw_(p.get()) {}
    ClipRef(Clip* c);
    Clip* get() const { return p_.expired() ? nullptr : raw_; }  // nullptr once the clip is destroyed
    ClipPtr lock() const { return p_.lock(); }
    Clip* operator->() const { return get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool operator==(const ClipRef& o) const { return get() == o.get(); }
    bool operator==(const Clip* c) const { return get() == c; }

private:
    std::weak_ptr<Clip> p_;
    Clip* raw_ = nullptr;
};

// A clip's mask: a ClipRef that also tells the masking clip who masks it, so that whether a clip
// is anyone's mask is answered without walking the tree.
class MaskRef {
public:
    explicit MaskRef(Clip* owner) : owner_(owner) {}
    MaskRef(const MaskRef&) = delete;
    ~MaskRef();
    MaskRef& operator=(const ClipRef& target);
    MaskRef& operator=(const MaskRef& o) { return *this = o.target_; }
    Clip* get() const { return target_.get(); }
    ClipPtr lock() const { return target_.lock(); }
    Clip* operator->() const { return get(); }
    explicit operator bool() const { return bool(target_); }
    operator const ClipRef&() const { return target_; }
    bool operator==(const Clip* c) const { return get() == c; }

private:
    Clip* owner_;
    ClipRef target_;
};

// Frame scripts of a symbol class, bound by class name (no reflection). One object per clip, so a
// class may keep per-clip state in its members.
class ClipScript {
public:
    virtual ~ClipScript() = default;
    // Runs each time the playhead enters `frame` (1-based): by playing on, or by a jump.
    virtual void onFrame(Clip& self, int frame) { (void)self; (void)frame; }
};

class ScriptRegistry {
public:
    using Factory = std::unique_ptr<ClipScript> (*)();
    static void add(const std::string& className, Factory f);
    static std::unique_ptr<ClipScript> create(const std::string& className);  // null if unknown
    static bool has(const std::string& className);
};

// Typed data that a subsystem keeps on clips (derive from this; see Clip::ext).
struct ClipExtension {
    virtual ~ClipExtension() = default;
};

class alignas(64) Clip : public std::enable_shared_from_this<Clip> {
    // The fields that the frame clock, the hit test and the unchanged-frame check read of every
    // clip come first, in the first four cache lines of the object (which starts on a line):
    // between frames the window sleeps and the caches go cold, so every line read is a miss. The
    // public ones are described below with the rest of their kind. Mind the lines when adding.
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    const SymbolDef* symbol_ = nullptr;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool started_ = false;  // its first frame script has run (or been queued)
    // Some descendant may not have started: the first-frame walk can skip the subtree otherwise.
    bool unstartedBelow_ = false;

public:
    Watched<bool> visible{true};

private:
    // Clips of the subtree (this one included) that play: with none, and all started, the frame
    // clock has nothing to move there.
    uint32_t playingBelow_ = 0;
    // Bookkeeping of the frame clock's walk (see Stage::advanceTree).
    uint32_t childChanges_ = 0;  // bumped by every change to children_
    uint64_t attachSerial_ = 0;  // when it was last added to a parent
    uint64_t clockStamp_ = 0;    // the step that last advanced it

public:
    MaskRef mask{this};
    // Written through Watched, so that the unchanged-frame check hears of each new value.
    Watched<double> x{0}, y{0};
    Watched<double> scaleX{1}, scaleY{1};  // negative mirrors
    Watched<double> rotation{0};           // degrees
    Watched<double> alpha{1};
    Watched<bool> mouseEnabled{true};   // this clip can be the target of pointer events
    Watched<bool> mouseChildren{true};  // its descendants can
    Watched<bool> buttonMode{false};    // shows the hand cursor over it

private:
    std::unique_ptr<TextField> text_;
    std::vector<Clip*> maskedBy_;  // the living clips whose mask is this one

public:
    GlowList filters;
    Graphics graphics;  // drawn by code, below the symbol's shapes (see Renderer)

private:
    // The rest is read when something happens to the clip.
    std::unique_ptr<ClipScript> script_;
    // Timeline children by placement index (null while outside their span).
    std::vector<ClipRef> placed_;
    // Whether the playhead is inside each placement's span with the child built (a child that
    // code removed is not rebuilt until the span is entered again).
    std::vector<char> spanBuilt_;

public:
    // An empty container (one frame).
    static ClipPtr create(std::string name = "");
    // An instance of a symbol at frame 1 with its frame-1 children built; frame scripts are not
    // run here (the clip runs its frame-1 script when it first enters the display list through
    // the timeline, or when runFirstFrame() is called, or else at the next Stage::step that finds
    // it on the stage). A symbol with more than one frame starts playing. Child symbols are
    // looked up in sym.library.
    static ClipPtr fromSymbol(const SymbolDef& sym, std::string name = "");
    // A text field.
    static ClipPtr createText(std::string name = "");

    Clip();
    explicit Clip(std::string name);
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Fixed when the clip is made, so that a parent may remember where a name is found.
    const std::string name;

    // --- tree ---
    Clip* parent() const { return parent_; }
    Stage* stage() const;  // the stage this clip is displayed on, or null
    int numChildren() const { return static_cast<int>(children_.size()); }
    Clip* getChildAt(int index) const;  // null when out of range
    int getChildIndex(const Clip* child) const;  // -1 when not a child
    Clip* getChildByName(std::string_view childName) const;  // first match in child order
    // Changes with every change to the child list (an add, a removal, a move): what was found
    // among the children stands while it is the same.
    uint32_t childListVersion() const { return childChanges_; }
    Clip* addChild(ClipPtr child);  // moves it from its old parent; on top
    Clip* addChildAt(ClipPtr child, int index);
    ClipPtr removeChild(Clip* child);  // null when not a child
    ClipPtr removeChildAt(int index);
    bool setChildIndex(Clip* child, int index);
    bool swapChildren(Clip* a, Clip* b);
    bool swapChildrenAt(int i, int j);
    bool contains(const Clip* descendant) const;  // itself included
    ClipPtr shared() { return shared_from_this(); }
    ClipRef ref() { return ClipRef(shared_from_this()); }

    // --- transform and display ---
    // Fields (declared at the top): x, y, scaleX, scaleY, rotation, alpha, visible; mask;
    // mouseEnabled, mouseChildren, buttonMode.
    // Whether some clip of `top`'s subtree (`top` included) has this clip as its mask.
    bool masksWithin(const Clip& top) const;

    Matrix localMatrix() const;          // to the parent's space
    Matrix concatenatedMatrix() const;   // to the stage (global) space
    // Bounds of the subtree (hidden descendants included) in `targetSpace`'s coordinates
    // (null: global). An empty clip has an empty rectangle at its origin.
    Rect getBounds(const Clip* targetSpace) const;
    double width() const;   // bounds width in the parent's space
    double height() const;
    Rect boundsInParent() const;  // both at once: the subtree is walked once
    void setWidth(double w);  // rescales, keeping the sign of scaleX
    void setHeight(double h);
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Stage point against the subtree: by bounding boxes, or by drawn shape when shapeFlag.
    // Visibility and alpha are ignored.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether a stage point falls on drawn content anywhere in the subtree, hidden clips
    // included, with `toStage` taken as this clip's transform: the test the pointer's pick makes
    // of each clip it visits. Under the transform the pick reaches this clip with, a point this
    // says no to picks no clip of the subtree.
    bool contentHitWith(const Matrix& toStage, Point stagePt) const { return shapeHitAt(toStage, stagePt, false); }
    // Stage bounding boxes of the two subtrees intersect.
    bool hitTestObject(const Clip& other) const;

    // --- timeline ---
    const SymbolDef* symbol() const { return symbol_; }
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    std::string currentLabel() const;       // the label of the latest labelled frame <= current ("" none)
    std::string currentFrameLabel() const;  // the label on exactly the current frame ("" none)
    std::string currentSceneName() const;
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    // Jumps run the target frame's script before returning; a jump to the current frame runs
    // nothing. A missing label leaves the frame, logs a warning and returns false.
    bool gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);
    bool gotoAndPlay(int frame);
    bool gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();
    // Runs the script of the current frame (used for clips created by code), after those of the
    // children built with it (children first). Each clip's first script runs once: a clip whose
    // first frame already ran (or that has entered another frame) runs nothing here.
    void runFirstFrame();
    // Advances a playing clip by one frame (looping to 1 after the last), called by the frame
    // clock; entered frames' scripts are queued on the stage for the frame-script phase.
    void advanceTimeline();

    // --- drawing ---
    // Fields (declared at the top): graphics, filters.
    TextField* textField() { return text_.get(); }
    const TextField* textField() const { return text_.get(); }
    const Graphics* symbolShapes(int frame) const;  // the symbol's shapes on a frame (may be null)

    // --- events ---
    // EnterFrame/ExitFrame listeners are called by Stage::step for every living clip that has
    // one, on the stage or not, in the order they were added across all clips.
    ListenerId addEventListener(EventType type, Listener fn);
    void removeEventListener(ListenerId id);
    void removeEventListeners(EventType type);
    bool hasEventListener(EventType type) const;
    // Calls this clip's listeners of ev.type (setting currentTarget); no bubbling.
    void dispatchLocal(Event& ev);
    // Calls the one listener `id` of this clip with ev (setting currentTarget); false when the
    // clip has no such listener.
    bool dispatchOne(Event& ev, ListenerId id);

    // --- open property table (insertion order) ---
    bool hasProp(std::string_view key) const;
    Value getProp(std::string_view key) const;  // undefined when absent
    void setProp(std::string_view key, Value v);
    void deleteProp(std::string_view key);
    const std::vector<std::pair<std::string, Value>>& props() const { return props_; }

    // --- typed extension data (one object per type) ---
    template <class T>
    T& ext() {
        if (T* found = findExt<T>()) return *found;
        ext_.push_back({&extKey<T>, std::make_unique<T>()});
        return static_cast<T&>(*ext_.back().data);
    }
    template <class T>
    T* findExt() const {
        for (const ExtSlot& e : ext_)
            if (e.key == &extKey<T>) return static_cast<T*>(e.data.get());
        return nullptr;
    }

    ClipScript* script() const { return script_.get(); }

private:
    friend class Stage;
    friend class MaskRef;
    void setFrame(int frame, bool runScript);
    void syncTimelineChildren(int frame);
    void attachScript();

    struct EnteredFrame {
        ClipRef clip;
        int frame;
    };
    void enterFrameScripts();
    void collectUnstarted(std::vector<EnteredFrame>& out);
    void runOwnScript();
    ClipPtr buildPlacement(const ChildPlacement& p, int frame);
    struct Box;
    void accumulateBounds(const Matrix& toTarget, Box& box) const;
    Rect boundsUnder(const Matrix& toTarget) const;
    bool ownContentHit(const Matrix& toStage, Point stagePt) const;
    bool shapeHitAt(const Matrix& toStage, Point stagePt, bool visibleOnly) const;

    Stage* stageRoot_ = nullptr;  // set on the stage's top clip only
    struct ListenerEntry {
        ListenerId id;
        EventType type;
        Listener fn;
    };
    std::vector<ListenerEntry> listeners_;
    std::vector<std::pair<std::string, Value>> props_;
    // A clip carries a few kinds of extension, read every frame: a short list searched by the
    // address of a per-type key, with no hashing of type names.
    template <class T>
    static inline const char extKey = 0;
    struct ExtSlot {
        const char* key;
        std::unique_ptr<ClipExtension> data;
    };
    std::vector<ExtSlot> ext_;
    void markUnstartedUp();
    // Long child lists remember the answers of getChildByName until the list changes: the game
    // asks the same few names of them every frame.
    struct NameAnswers {
        struct Answer {
            std::string name;
            Clip* child = nullptr;
        };
        std::array<Answer, 8> kept;
        size_t count = 0;  // answers given: the next one replaces the oldest once all are taken
    };
    mutable std::unique_ptr<NameAnswers> nameAnswers_;
    void childrenChanged() {
        ++childChanges_;
        noteDisplayChange();
        nameAnswers_.reset();
    }
    bool anyChildUnstarted() const;
    void setPlaying(bool playing);
    void addPlayingUp(int64_t delta);
    // While a sink is set, clips removed from a parent are also kept in it, so that none is
    // destroyed (and no destructor runs) while the clock walks the tree by plain pointers.
    // Returns the previous sink.
    static std::vector<ClipPtr>* keepRemovedIn(std::vector<ClipPtr>* sink);
    void collectChildrenUnstarted(std::vector<EnteredFrame>& out);
    void advanceTree(uint64_t step, std::vector<EnteredFrame>& firstFrames);
    bool callListener(Event& ev, ListenerId id);
    friend void detail::dispatchFrameListeners(EventType type);
};

}  // namespace wag
