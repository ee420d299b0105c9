#pragma once
// One costume part: the path of a sub-clip of an item's or a character's clip and the condition
// under which that sub-clip shows. Kept light so that the item and character records can hold a
// list of them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "world/KeptChildPath.h"

namespace wag {

struct Disguise {
    // Dots in the path are taken as "/"; the condition is parsed at once.
    Disguise(std::string moviePath, std::string flag);

    std::string MoviePath;
    std::string Flag;
    std::vector<std::pair<std::string, std::string>> Conditions;  // 1-based: entry 0 unused
    int nConditions = 0;
    // The operator of each condition, told apart once: every refresh asks every part.
    enum class Op : unsigned char { Have, DontHave, Flip, Other };
    std::vector<Op> Ops;  // by condition, as Conditions (entry 0 unused)

    // Where the part was last found under each clip a refresh sets it on (the item's clip or
    // its first box copy, and the previous room's copy or the second box copy).
    mutable std::array<KeptChildPath, 2> Found;

    void ParseConditions();
    // Every condition holds, in order. "FLIP" conditions need the character clip.
    bool IsMet(const Clip* characterClip = nullptr) const;
};

using DisguiseList = std::vector<Disguise>;

}  // namespace wag
