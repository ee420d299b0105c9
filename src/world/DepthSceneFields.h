#pragma once
// The scene fields of depth sorting: the items sorted around a character, the sort rules and the
// items that sort like characters. Scene.h pulls this list into the scene's other fields.
#include "engine/Registry.h"

namespace wag {
class Item;
class SortRule;
}  // namespace wag

#define WAG_SCENE_DEPTH_FIELDS(X)                            \
    X(RefList<::wag::Item*>, GraphItems, {})                 \
    X(RefList<::wag::SortRule*>, SortRules, {})              \
    X(::wag::SortRule*, DefaultSortRule, nullptr)            \
    X(bool, HasCompoundFronts, false)                        \
    X(bool, SceneCharacterSort, true)                        \
    X(RefList<::wag::Item*>, SceneSortCharacters, {})
