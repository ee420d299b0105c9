#pragma once
// The item fields of the room layer: the clip's start state, pointer flags, inventory state and
// front zones. Item.h pulls these lists into the item's field tables, so they are declared,
// defaulted and saved like the rest of the record.
#include <optional>
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Geometry.h"

namespace wag {

using ClipRefList = std::vector<ClipRef>;

}  // namespace wag

// Rebuilt at start-up.
#define WAG_ITEM_ROOM_OTHER_FIELDS(X)                     \
    X(double, OriginalWidth, 0)                           \
    X(double, OriginalHeight, 0)                          \
    X(bool, IsSpaceMovie, false)                          \
    X(bool, MouseEventsOn, false)                         \
    X(::wag::ClipRef, InvMovie, {})                       \
    X(bool, InvMultiple, false)                           \
    X(std::optional<::wag::Rect>, GraphRect, std::nullopt) \
    X(bool, ClipSetUp, false)                             \
    X(::wag::ClipRef, MouseTarget, {})                    \
    X(::wag::ClipRef, BlockMovie, {})                     \
    X(std::vector<int>, MouseListeners, {})               \
    X(int, TerrainListener, 0)
