/*
 * Lists the part of an item's record that is saved, as one macro that takes another macro X and
 * applies it to a row per field. Item.h hands the list to WAG_DECLARE_FIELDS, and the item's
 * methods share the resulting members: SetupClip fills the Start values that RestoreStart goes
 * back to, ComputeFrontLine fills the Front values that IsInFront reads, and AddMouseEvents and
 * RemoveMouseEvents switch HasMouseEvents. The row order is part of the saved form, so moving or
 * inserting a row changes which line of a record belongs to which field.
 */
#pragma once
// The saved fields of an item, in the order of the lines of its saved record. Item.h declares
// them first in its field table; the layers that use them (room, depth sorting, walk grid,
// balloons) keep their other fields in their own headers.
#include <optional>
#include <string>

#include "platform/Value.h"
#include "world/DepthItemFields.h"
#include "world/ItemRoomFields.h"
#include "world/WalkItemFields.h"

namespace wag {
// Plain declarations are enough because the rows only hold pointers to these types, whose sizes do
// not matter here. A row that stored one by value would need the full definition.
struct MovieCharacter;
class Scene;
// Declared as struct, as in Item.h; some compilers warn when struct and class are mixed for one
// type.
struct Voice;
}  // namespace wag

// Each row gives type, name and default. The ::wag:: prefix matters where a member shares its
// type's name: once Item has a member Scene, a bare Scene inside the class means the member. A
// template type with a comma between its arguments would split into extra macro arguments, so it
// needs an alias. Notes between rows must be block comments, since a line comment would swallow
// the joined rows after it. TextsByLanguage is defined in Item.h before the list is expanded.
// Messages starts with one blank slot and nMessages at 0, which suits AddMessage counting from 1.
#define WAG_ITEM_SAVED_FIELDS(X)                                  \
    X(::wag::ItemRefs, WalkItemBases, {})                     \
    X(bool, CheckingWalkItemBases, false)                     \
    X(int, InvMultipleCount, 0)                               \
    X(TextsByLanguage, Messages, {""})                        \
    X(int, nMessages, 0)                                      \
    X(::wag::Voice*, Voice, nullptr) /* its talking head */   \
    X(bool, AlwaysWalkable, false)                            \
    X(bool, ActiveCharacter, false)                           \
    X(bool, MouseBlocked, false)                              \
    X(bool, BlockedDrag, false)                               \
    X(bool, Frozen, false)                                    \
    X(bool, HitFrontVisibility, false)                        \
    X(bool, HasMouseEvents, false)                            \
    X(bool, RefreshPanel, false)                              \
    X(std::string, curGraphFrame, "Normal")                   \
    X(std::optional<int>, BoxIndex, std::nullopt)             \
    X(::wag::Scene*, Scene, nullptr)                          \
    X(bool, InInventory, false)                               \
    X(bool, Used, false)                                      \
    X(std::string, Tipo, "")                                  \
    X(bool, HaveRule, false)                                  \
    X(std::string, RuleName, "")                              \
    X(::wag::SortRule*, SortRule, nullptr)                    \
    X(double, StartX, 0)                                      \
    X(double, StartY, 0)                                      \
    X(double, StartWidth, 0)                                  \
    X(double, StartHeight, 0)                                 \
    X(double, StartXScale, 1)                                 \
    X(double, StartYScale, 1)                                 \
    X(double, StartAlpha, 1)                                  \
    X(std::string, ExportMovieName, "")                       \
    X(int, nFrontBlocks, 0)                                   \
    X(::wag::ClipRefList, FrontBlocks, {})                    \
    X(std::string, ItemTable, "")                             \
    X(::wag::Item*, ItemTableObject, nullptr)                 \
    X(std::string, NormalExpresion, "Normal")                 \
    X(std::string, LockedExpresion, "")                       \
    X(bool, SortValidated, false)                             \
    X(std::string, SortType, "NONE")                          \
    X(bool, SincroSize, false)                                \
    X(std::string, SincroSizeFilter, "")                      \
    X(bool, AlwaysBackward, false)                            \
    X(bool, AlwaysForward, false)                             \
    X(bool, PerformBaseCache, true)                           \
    X(bool, BaseCached, false)                                \
    X(std::string, ZipBaseCacheBuffer, "")                    \
    X(bool, BlockWalkOnBase, true)                            \
    X(bool, ReScanBase, false)                                \
    X(std::string, Owner, "")                                 \
    X(bool, ForceOwner, false)                                \
    X(::wag::MovieCharacter*, MovieCharacter, nullptr)        \
    X(bool, BaseBlocked, false)                               \
    X(bool, AlwaysFirstInInventory, false)                    \
    X(bool, AlwaysSecondInInventory, false)                   \
    X(bool, AlwaysThirdInInventory, false)                    \
    X(std::optional<bool>, AdjustPanelPosition, std::nullopt) \
    X(bool, AdjustPanelWidth, true)                           \
    X(bool, HasFrontCompuesto, false)                         \
    X(bool, HitGraph, false)                                  \
    X(double, Front_xMin, 0)                                  \
    X(double, Front_xMax, 0)                                  \
    X(double, Front_yxMax, 0)                                 \
    X(double, Front_yxMin, 0)                                 \
    X(double, Front_yMax, 0)                                  \
    X(double, Front_yMin, 0)                                  \
    X(std::string, ComplexFront_Type, "")                     \
    X(double, Front_m, 0)                                     \
    X(double, Front_b, 0)                                     \
    X(bool, UseComplexFrontLine, true)                        \
    X(bool, HitCharacterSortRule, false)                      \
    X(bool, HitCharacterSortRuleDirect, false)                \
    X(bool, HitCharacterSortRuleIndirect, false)              \
    X(bool, SortAsCharacter, false)                           \
    X(int, InitialFrame, 0)                                   \
    X(std::string, FaceToFaceAction, "")
