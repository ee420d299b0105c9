#pragma once
// The frame scripts of the character clips: the frame-1 stop rule, the cue frames that hand
// control back to the waiting task, and the cycle end frames that keep a walk cycle looping while
// the character walks.
#include <string>
#include <vector>

namespace wag::clips {

struct CharacterClipClass {
    std::string className;
    std::string instanceName;  // the clip's instance name in its rooms
    // Last frame of each walk cycle; 0 where the clip has no cycle of that view. A clip with one
    // cycle lists it as the front one and restarts it through the front view.
    int frontEnd = 0, lateralEnd = 0, backEnd = 0;
    std::vector<int> cueFrames;
    bool stopAlways = false;  // frame 1 stops the clip even while a task waits on it
};

// The game's character clip classes (heroes first).
const std::vector<CharacterClipClass>& CharacterClipClasses();
const CharacterClipClass* FindCharacterClipClass(const std::string& className);
void RegisterCharacterClip(const CharacterClipClass& cls);
void RegisterCharacterClips();

}  // namespace wag::clips
