#pragma once
// The stage: the top of the display tree, the frame clock and pointer/keyboard delivery.
//
// One frame (step()), on one thread:
//   1. deliver queued input (pointer, keys, back key, lifecycle) and the frame services
//      (timers, sound completions) in the order they were queued;
//   2. advance every playing timeline on the stage (creating and destroying keyframe children);
//      a clip on the stage whose first frame has not run yet queues its frame-1 scripts instead;
//   3. EnterFrame to every listener, in the order the listeners were added;
//   4. the frame scripts of the frames entered in 2, in tree order;
//   5. ExitFrame to every listener, in the order they were added.
// Rendering is the caller's business (Renderer) after step().
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Clip.h"

namespace wag {

// Something that delivers its events once per frame at the start of the frame (timers, mixer).
class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void onFrame(uint64_t frame) = 0;
};

enum class Cursor { Arrow, Hand, Hidden };

class Stage {
public:
    Stage(double width, double height);
    ~Stage();

    double width() const { return width_; }
    double height() const { return height_; }

    // The top clip: parent of the document root, target of key, back and lifecycle events, and
    // the last stop of bubbling pointer events.
    Clip& top() { return *top_; }
    const Clip& top() const { return *top_; }
    // The document root (the first child of top), or null.
    Clip* root() const;
    void setRoot(ClipPtr root);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);  // clamped to [1, 250]
    uint64_t frameCount() const { return frameCount_; }

    // --- input, queued and delivered at the start of the next frame ---
    void queueMouseDown(double x, double y);
    void queueMouseUp(double x, double y);
    void queueMouseMove(double x, double y);
    // A press that ends without its click: the window lost the player while it was held.
    void queueMouseCancel(double x, double y);
    void queueKeyDown(int code);
    void queueKeyUp(int code);
    void queueBack();  // application back key
    void queueLifecycle(EventType type);  // Activate, Deactivate, Exiting
    // Delivers at once (tests and the queue use these).
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void mouseMove(double x, double y);
    void mouseCancel(double x, double y);  // MouseUp, and no Click
    void keyDown(int code);
    void keyUp(int code);
    bool back();  // true when a listener swallowed it (preventDefault)
    bool lifecycle(EventType type);  // true when a listener prevented the default
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool isKeyDown(int code) const;

    // Topmost clip under a stage point that may take pointer events (by shape, visible ones
    // only, honouring mouseEnabled/mouseChildren); &top() when nothing else.
    Clip* hitTarget(double x, double y);

    // Cursor the game asks for: Hidden and Hand stand as they are; Arrow lets the pointer's
    // place decide (see shownCursor).
    Cursor cursor = Cursor::Arrow;
    // The cursor to show now (the window front end applies it): the game's Hidden or Hand, else
    // the hand over a clip in button mode (the pointer's target or an ancestor of it), else the
    // arrow.
    Cursor shownCursor();

    // --- frame clock ---
    void addService(FrameService* s);
    void removeService(FrameService* s);
    void step();

    // Queue a clip's entered frame for the frame-script phase of the current step (called by
    // Clip::advanceTimeline); runs at once when not inside a step's timeline phase. A queued
    // script is dropped when its clip is destroyed or has left that frame before phase 4.
    void queueFrameScript(Clip* clip);
    bool inTimelinePhase() const;

    // Registers enter/exit-frame listeners in a global order (Clip::addEventListener does this
    // itself). The registry is process-wide: EnterFrame and ExitFrame reach every living clip
    // with such a listener, on the stage or not, so one stage at a time should run the clock.
    void registerFrameListener(Clip* clip, ListenerId id, EventType type);
    void unregisterFrameListener(ListenerId id);

private:
    friend class Clip;
    struct Impl;
    std::vector<Clip::EnteredFrame>& frameScriptQueue();
    void dispatchPointer(EventType type, Clip* target, double x, double y);
    void updateOver(Clip* target, double x, double y);
    Clip* pick(Clip* c, const Matrix& toStage, Point p);
    Impl* impl_;
    double width_, height_;
    double frameRate_ = 24;
    uint64_t frameCount_ = 0;
    ClipPtr top_;
    double mouseX_ = 0, mouseY_ = 0;
};

}  // namespace wag
