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

// Saved: start state, pointer flags, inventory and front line.
#define WAG_ITEM_ROOM_SAVED_FIELDS(X)                     \
    X(int, InvMultipleCount, 0)                           \
    X(bool, ActiveCharacter, false)                       \
    X(bool, MouseBlocked, false)                          \
    X(bool, BlockedDrag, false)                           \
    X(bool, Frozen, false)                                \
    X(bool, HasMouseEvents, false)                        \
    X(bool, RefreshPanel, false)                          \
    X(std::string, curGraphFrame, "Normal")               \
    X(std::optional<int>, BoxIndex, std::nullopt)         \
    X(bool, InInventory, false)                           \
    X(bool, Used, false)                                  \
    X(double, StartX, 0)                                  \
    X(double, StartY, 0)                                  \
    X(double, StartWidth, 0)                              \
    X(double, StartHeight, 0)                             \
    X(double, StartXScale, 1)                             \
    X(double, StartYScale, 1)                             \
    X(double, StartAlpha, 1)                              \
    X(std::string, ExportMovieName, "")                   \
    X(int, nFrontBlocks, 0)                               \
    X(::wag::ClipRefList, FrontBlocks, {})                \
    X(std::string, ItemTable, "")                         \
    X(::wag::Item*, ItemTableObject, nullptr)             \
    X(std::string, NormalExpresion, "Normal")             \
    X(std::string, LockedExpresion, "")                   \
    X(bool, AlwaysBackward, false)                        \
    X(bool, AlwaysForward, false)                         \
    X(bool, ReScanBase, false)                            \
    X(std::string, Owner, "")                             \
    X(bool, ForceOwner, false)                            \
    X(bool, AlwaysFirstInInventory, false)                \
    X(bool, AlwaysSecondInInventory, false)               \
    X(bool, AlwaysThirdInInventory, false)                \
    X(bool, HasFrontCompuesto, false)                     \
    X(double, Front_xMin, 0)                              \
    X(double, Front_xMax, 0)                              \
    X(double, Front_yxMax, 0)                             \
    X(double, Front_yxMin, 0)                             \
    X(double, Front_yMax, 0)                              \
    X(double, Front_yMin, 0)                              \
    X(std::string, ComplexFront_Type, "")                 \
    X(double, Front_m, 0)                                 \
    X(double, Front_b, 0)                                 \
    X(bool, UseComplexFrontLine, true)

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
