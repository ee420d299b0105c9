#pragma once
// A sort rule: a named front-to-back order of a few overlapping props of one scene. The depth
// refresh moves props around a character first; the rule then puts its visible props back in
// its own order inside the positions they hold. Its slots hold the characters of the layered
// sort of rooms where several characters stand.
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "engine/Registry.h"

namespace wag {

class Clip;
class Item;
class Scene;
class SortRule;

// One slot of a rule: the characters that stand between two of its props.
struct SortLayer {
    explicit SortLayer(SortRule* parent) : Parent(parent) {}
    SortRule* Parent = nullptr;
    RefList<Item*> Elements;
    int nElements() const { return Elements.count(); }
    void AddElement(Item* item) { Elements.Add(item); }
    // Orders the slot's characters inside the scene clip: the one lowest on screen on top.
    void Process(Clip& sceneClip, int slot);
};

#define WAG_SORTRULE_SAVED_FIELDS(X)       \
    X(bool, Activated, false)              \
    X(bool, Enabled, true)                 \
    X(bool, HasFrontCompuesto, false)      \
    X(bool, Strict, true)                  \
    X(bool, ProcessAllItems, false)

#define WAG_SORTRULE_OTHER_FIELDS(X)       \
    X(int, Index, 0)                       \
    X(std::string, Name, "")               \
    X(::wag::Scene*, Scene, nullptr)       \
    X(RefList<::wag::Item*>, Items, {})    \
    X(std::vector<SortLayer>, Layers, {})

class SortRule {
public:
    // A rule with one slot (slot 0, in front of every prop).
    SortRule(std::string name, ::wag::Scene* scene);
    SortRule(const SortRule&) = delete;
    SortRule& operator=(const SortRule&) = delete;

    WAG_DECLARE_FIELDS(SortRule, WAG_SORTRULE_SAVED_FIELDS, WAG_SORTRULE_OTHER_FIELDS)

    int nItems() const { return Items.count(); }
    int nLayers() const { return static_cast<int>(Layers.size()); }
    // Appends the scene's item of that ID (front props first); missing items and items without
    // a clip are logged and skipped.
    void AddItem(const std::string& id);
    // Puts the rule's visible props in rule order inside the positions they hold.
    void Process();
    void Attach();
    void Detach();
    // Empties every slot and clears Activated.
    void Reset();
    void ClearLayers();
    void AddLayer();
};

}  // namespace wag
