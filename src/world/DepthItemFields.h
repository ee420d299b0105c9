#pragma once
// The item fields of depth sorting and of a character carried between rooms. Item.h pulls these
// lists into the item's saved fields.
#include <string>

namespace wag {
class SortRule;
}  // namespace wag

// Saved: the sides and marks of the last depth refresh, the item's sort rule, and the size sync
// of a carried character.
#define WAG_ITEM_DEPTH_SAVED_FIELDS(X)                     \
    X(bool, HitFrontVisibility, false)                     \
    X(bool, HaveRule, false)                               \
    X(std::string, RuleName, "")                           \
    X(::wag::SortRule*, SortRule, nullptr)                 \
    X(bool, SortValidated, false)                          \
    X(std::string, SortType, "NONE")                       \
    X(bool, SincroSize, false)                             \
    X(std::string, SincroSizeFilter, "")                   \
    X(bool, HitGraph, false)                               \
    X(bool, HitCharacterSortRule, false)                   \
    X(bool, HitCharacterSortRuleDirect, false)             \
    X(bool, HitCharacterSortRuleIndirect, false)           \
    X(bool, SortAsCharacter, false)
