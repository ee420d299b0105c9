#pragma once
// What the flows and the engine ask of each character clip: the labels played and waited for
// (each must run into a cue frame), the labels used as still poses, and the named parts. The
// content checker holds the document to these, and the cast's art is laid out from them.
#include <string>
#include <vector>

namespace wag::clips {

struct CastNeeds {
    std::string className;
    std::vector<std::string> played;  // in the order in which they take the clip's cue frames
    std::vector<std::string> stills;
    std::vector<std::string> parts;   // child paths that must exist on every frame
};

// The walk and stand labels every character clip has.
const std::vector<std::string>& WalkAndStandLabels();
// The frame labels of the head clip `mcCabeza`: the faces that the stand step, the talking and
// the expression tasks select.
const std::vector<std::string>& HeadExpressions();
// The parts every character clip has besides its own.
const std::vector<std::string>& CommonCharacterParts();
const std::vector<CastNeeds>& CastNeedsTable();
const CastNeeds* FindCastNeeds(const std::string& className);

}  // namespace wag::clips
