#pragma once
// The frame scripts of animated prop clips: frame 1 keeps a clip that no task drives at rest,
// and each cue frame hands control back to the task waiting on the clip.
#include <string>
#include <vector>

namespace wag::clips {

enum class FrameOneRule {
    StopWhenIdle,    // frame 1 stops the clip while it holds no task
    StopAlways,      // frame 1 stops the clip whatever it holds
    StopEvenLoading  // frame 1 stops an idle clip even while a saved game loads; the cue
                     // frames stop the clip before calling its task, also while loading
};

struct PropClipClass {
    std::string className;
    std::vector<int> cueFrames;
    FrameOneRule frameOne = FrameOneRule::StopWhenIdle;
};

// The game's prop clip classes.
const std::vector<PropClipClass>& PropClipClasses();
// Binds one class's scripts by class name (the game's own classes, or a test's).
void RegisterPropClip(const PropClipClass& cls);
// Binds every class of the table; done once before the content is built.
void RegisterPropClips();

}  // namespace wag::clips
