#pragma once
// The one inventory shared by all rooms: the carried items newest first, shown in the box clips
// on the root, with stack counts, three priority places, an owner filter, hover labels, and the
// pointer side (picking an item up, carrying or selecting it, dropping it on a target, and the
// release step that starts the flow of a click or of an item used on a target).
#include <functional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"

namespace wag {

class Friend;
class Item;
struct EngineServices;

using InventoryItemList = std::vector<Item*>;

// Saved fields, in the order of the inventory's saved section.
#define WAG_INVENTARIO_SAVED_FIELDS(X)           \
    X(int, nBoxesVisible, 0)                     \
    X(int, ConMsgInvBorde, 0)                    \
    X(bool, LabelFromDragHit, false)             \
    X(bool, AnulaBoxOnPress, false)              \
    X(bool, AnularDragBoxOnPress, false)         \
    X(ClipRef, LastBoxPressed, {})               \
    X(bool, AuxRelease, false)                   \
    X(bool, swAuxDrag, false)                    \
    X(bool, Dragging, false)                     \
    X(int, BoxDragged, -1)                       \
    X(::wag::Item*, ItemDragged, nullptr)        \
    X(::wag::Item*, LastItemDragged, nullptr)    \
    X(::wag::Item*, LastItemTargeted, nullptr)   \
    X(int, FirstIndex, 0)                        \
    X(int, nItems, 0)                            \
    X(int, nBoxes, 0)                            \
    X(bool, DisplayOwner, false)                 \
    X(::wag::Item*, CurTargetItem, nullptr)      \
    X(::wag::Friend*, CurFriend, nullptr)        \
    X(::wag::Item*, ItemRolled, nullptr)         \
    X(bool, Visible, true)                       \
    X(::wag::InventoryItemList, Items, {})

using ClipRefs = std::vector<ClipRef>;

#define WAG_INVENTARIO_OTHER_FIELDS(X)           \
    X(ClipRefs, Boxes, {})                       \
    X(ClipRefs, ShowBoxes, {})                   \
    X(ClipRefs, DragBoxes, {})                   \
    X(ClipRefs, ShowBoxMovies, {})               \
    X(ClipRefs, DragBoxMovies, {})               \
    X(int, BoxHit, -1)                           \
    X(ClipRef, PrevArrow, {})                    \
    X(ClipRef, NextArrow, {})                    \
    X(ClipRef, PrevArrowOff, {})                 \
    X(ClipRef, NextArrowOff, {})                 \
    X(double, DragOffsetX, 0)                    \
    X(double, DragOffsetY, 0)                    \
    X(bool, Following, false)

struct InventarioState {
    WAG_DECLARE_FIELDS(InventarioState, WAG_INVENTARIO_SAVED_FIELDS, WAG_INVENTARIO_OTHER_FIELDS)
};

// What a box clip carries: its item, its place and the item's place in the list.
struct InventoryBoxFields : ClipExtension {
    Item* BoxItem = nullptr;
    int BoxIndex = 0;
    int ListIndex = -1;
};

// The system pointer over the stage, shown (the arrow) or hidden (while an item is carried).
void SetSystemPointer(bool shown);

class Inventario {
public:
    static constexpr int MAX_MULTIPLE_COUNT = 99;

    static InventarioState& S();
    static void Reset();
    // Hooks the inventory, the item pointer wiring and the hover refresh into the engine's
    // services and the flow hooks (start-up of boxes, the root press, the cursor step...).
    static void Install(EngineServices& services);

    // --- boxes and pages (InventoryBoxes.cpp) ---
    static void AddBox(Clip* box, const std::string& position);
    static void SetArrows(Clip* prev, Clip* next, Clip* prevOff, Clip* nextOff);
    static int FillBoxes(int firstBox, int firstIndex);
    static void ShowItemInBox(int box, int listIndex);
    static void ClearBoxItems(int firstBox);
    static void EmptyBox(int box);
    static void RefreshArrows();
    static int PrevPageIndex();
    static int NextPageIndex();
    static void SetVisible(bool visible);
    static Clip* Box(int index);  // null outside the registered boxes
    static InventoryBoxFields* BoxFields(int index);
    // Registers "mcBox1".."mcBox13" (UP) and "mcBox14".."mcBox26" (DOWN) of the root.
    static void InitBoxes();

    // --- the list (InventoryItems.cpp) ---
    static void AddItem(Item* item, bool toFront = true, const std::string& owner = "", bool refill = true);
    static void MoveItemToFront(Item* item);
    static void DropItem(Item* item, bool refill = true);
    static int FindBox(const Item* item);
    static void InsertItemAt(Item* item, const std::string& beforeId);
    static void ReindexBoxes();
    static void PurgeUsedItem(Item* item);
    static bool IsOwnedBy(const std::string& characterMovie, const Item* item);
    static void HideBorders();
    static void SelectLastItemDragged();
    static void SelectItem(Item* item);
    static void ReselectItemDragged();

    // --- labels and popups (InventoryLabels.cpp) ---
    static void OnBoxRollOver(int box);
    static void OnBoxRollOut(int box);
    static void ShowBoxLabel();
    static void ShowItemLabel(Item* source, Item* target, Friend* flow, bool fromDragSearch = false);
    static void ProcessRollOut(Item* source, Item* target, Friend* flow);
    static void HideLabels();
    // The engine's popup hiding: 0 when refused.
    static int HidePopUp(const std::string& source = "", bool second = false);
    static void ClosePopUp(bool second = false);

    // --- dragging, dropping and release (InventoryDrag.cpp, InventoryRelease.cpp) ---
    static void OnBoxMouseDown(int box, Event& ev);
    static void StartDrag(Clip* dragBox, bool byClick);
    static void CheckDraggable();
    static bool CanClickInInventory(const Item* item);
    static bool CanDropOn(const Item* target);
    static void CheckDragHit();
    static void FindSceneDropTarget();
    static void ProcessDragRelease();
    static int ProcessRelease(Item* source, Item* target, Friend* flow, bool byClick);
    static void CancelDrag();
    static int CancelCurrentMouseWalkIfPossible(bool floorClick);
    // The carried drag box follows the pointer (desktop play), once per pointer move.
    static void FollowPointer(double stageX, double stageY);

    // The walk-grid code frees the cells an item's base blocked in its scene (the item went
    // into the inventory); nothing until it installs itself.
    static inline std::function<void(Item&)> releaseBase;
};

}  // namespace wag
