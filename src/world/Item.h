#pragma once
// An item of a scene: a prop or character wrapping a named clip, the floor, or one of the
// invisible holders of the scene's flows. The fields the engine core needs; the item subsystem
// adds the rest to the same tables.
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"
#include "tasks/TaskRecords.h"
#include "world/CostumePart.h"
#include "world/ItemSavedFields.h"

namespace wag {

class Friend;
class Scene;
struct Voice;

using FriendList = std::vector<Friend*>;
using FriendLinkList = std::vector<FriendLink>;
using TextsByLanguage = std::vector<std::string>;

#define WAG_ITEM_OTHER_FIELDS(X)                    \
    X(int, Index, 0)                                \
    X(std::string, ID, "")                          \
    X(ClipRef, Movie, {})                           \
    X(FriendList, Friends, {})                      \
    X(int, nFriends, 0)                             \
    X(::wag::Friend*, MouseFriend, nullptr)         \
    X(::wag::Friend*, InventoryFriend, nullptr)     \
    X(bool, HasAnyFriend, false)                    \
    X(FriendLinkList, FriendLinks, {})              \
    X(std::string, FamilyName, "")                  \
    X(bool, BlocksWalk, true)                       \
    X(bool, MouseEventsRemoved, false)              \
    X(std::string, BaseCacheText, "")               \
    X(::wag::DisguiseList, Disfraces, {})           \
    X(int, nDisfraces, 0)                           \
    /* its speech balloons */                       \
    X(std::string, PanelAligment, "")               \
    WAG_ITEM_ROOM_OTHER_FIELDS(X)                   \
    WAG_ITEM_WALK_OTHER_FIELDS(X)

class Item {
public:
    Item(ClipRef clip, std::string id, std::string letter);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    WAG_DECLARE_FIELDS(Item, WAG_ITEM_SAVED_FIELDS, WAG_ITEM_OTHER_FIELDS)

    // Adds a flow for a trigger; null when refused ("MOUSE" before the scene's mouse item).
    ::wag::Friend* AddFriend(const std::string& name, const std::string& label = "",
                             const std::string& invLabel = "");
    void AddMessage(const std::string& text);
    // Makes the item's talking head, registered with the engine, and gives it back.
    ::wag::Voice* CreateVoice();
    // The hover text in the current language (Spanish when not translated).
    std::string InfoText() const;

    // Start-up passes over the item's flows.
    void InitFriends();
    void LinkFriends();
    int PrepareFriends();

    // --- the clip on screen (world/ItemClip.cpp, ItemInput.cpp, ItemFront.cpp) ---
    // Wraps the clip: start state, graphic look, pointer-free helpers (once per item).
    void SetupClip();
    // The graphic: mcGraph, or mcBlock for a character without one; null when none.
    Clip* Graph() const;
    // Frame tasks drive the whole clip rather than its look (mcGraph): a character, an item
    // without a look, or a clip of more than two frames.
    bool DrivenAsWholeClip() const;
    // The footprint the depth tests use: "mcBlock", or the clip standing in for it (a prop that
    // sorts like a character without one uses its "mcGraph"); null when none.
    Clip* Block() const;
    int UpdateGraphRect();  // -2 on a fatal error
    void RestoreStart();
    void AddMouseEvents(bool force = false);
    void RemoveMouseEvents(bool force = false);
    void OnMouseOver(Event& ev);
    void OnMouseOut(Event& ev);
    void OnClick(Event& ev);
    void OnTerrainMouseDown(Event& ev);
    void HideHelperMovies();
    // A character clip's walk cycle ended on a view ("Front", "Lateral", "Back"): while its
    // character walks the cycle starts again and the flag-bound parts follow (ItemWalkCycle.cpp).
    void PlayWalk(const std::string& view);
    void ScanFrontBlocks();
    void ComputeFrontLine();
    bool IsInFront(Clip* block, const Rect& blockRect, bool noLine = false);
    bool HitFrontBlocks(Clip* clip);

    // --- links, mirrors and the footprint cache (world/Item.cpp) ---
    void AddTargetLink(::wag::Item* target, ::wag::Item* dragged, ::wag::Friend* flow);
    // The mirror clips (";"-separated names of clips beside the item's clip) that give a
    // character its scale at given heights.
    void SetProximity(const std::string& names);
    // The remembered footprint cells as "row;first column;count" runs joined by "|" ("" unless
    // the cache is filled), and back.
    std::string ZipBaseCache() const;
    void UnzipBaseCache(const std::string& text);
};

}  // namespace wag
