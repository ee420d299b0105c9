#pragma once
// The scene fields of the walk grid: the walk range's rectangle, the cells a walk opened around a
// blocked target, the proximity lines of perspective scaling and the grid overlay. Scene.h pulls
// this list into the scene's other fields.
#include <optional>
#include <vector>

#include "platform/Clip.h"
#include "platform/Geometry.h"

#define WAG_SCENE_WALK_FIELDS(X)                             \
    X(std::optional<::wag::Rect>, BoundsTerreno, std::nullopt) \
    X(std::vector<int>, OpenedRows, {})                      \
    X(std::vector<int>, OpenedCols, {})                      \
    X(bool, HasProximityLines, false)                        \
    X(::wag::ClipRef, ProximityLineFront, {})                \
    X(::wag::ClipRef, ProximityLineBottom, {})               \
    X(::wag::ClipRef, WalkMapOverlay, {})
