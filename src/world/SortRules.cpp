/*
 * Keeps a scene's props in drawing order, through rules that order their items pairwise and layers
 * that raise their elements to the top of the scene clip. A rule is created through
 * Scene::AddSortRule, filled by AddItem, and bound to its items there or by Attach. Rule and layer
 * lists are 1-based, which is why the loops run from 1 to n.
 */
#include "world/SortRules.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

// One layer exists from the start and AddItem adds one for each accepted item, so three items give
// four layers.
SortRule::SortRule(std::string name, ::wag::Scene* scene) {
    Name = std::move(name);
    Scene = scene;
    AddLayer();
}

void SortRule::AddItem(const std::string& id) {
    const std::string sceneName = Scene ? Scene->Name : std::string();
    ::wag::Item* item = nullptr;
    if (Scene)
        for (::wag::Item* i : Scene->Items)
            if (i->ID == id) {
                item = i;
                break;
            }
    if (!item) {
        Main::Log("SORTRULE WARNING!!!: EL ITEM: " + id + " NO PERTENECE A LA ESCENA:" + sceneName);
        return;
    }
    if (!item->Movie) {
        Main::Log("SORTRULE WARNING!!!: EL ITEM: " + id + " NO tiene un movie en la escena:" + sceneName);
        return;
    }
    // Both refusals come earlier, so a rejected ID leaves no extra layer behind.
    AddLayer();
    if (item->HasFrontCompuesto) Scene->HasCompoundFronts = true;
    // The ID is turned into a pointer now, so the table item must already be in the scene;
    // otherwise the lookup logs and stores null.
    if (!item->ItemTable.empty()) item->ItemTableObject = Scene->FindItem(item->ItemTable);
    Items.Add(item);
    // A rule that is not enabled lists the item without binding it; Attach can do that later.
    if (Enabled) {
        item->HaveRule = true;
        item->RuleName = Name;
        item->SortRule = this;
    }
}

void SortRule::Process() {
    const int n = nItems();
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            ::wag::Item* a = Items[i];
            ::wag::Item* b = Items[j];
            Clip* ca = a->Movie.get();
            Clip* cb = b->Movie.get();
            if (!ca || !cb || !ca->visible || !cb->visible) continue;
            // A strict rule, and any rule while several characters stand, only orders props that
            // ended on the same side of the character.
            if ((Strict || Engine::S().MultiCharacterMode) && a->SortType != b->SortType) continue;
            // An earlier item must not lie at a lower depth than a later one. Three comparable
            // siblings at depths 2, 5, 3 become 5, 2, 3 and then 5, 3, 2. Clips with different
            // parents share no order and are left alone.
            if (DepthOf(*ca) < DepthOf(*cb) && ca->parent() == cb->parent()) ca->parent()->swapChildren(ca, cb);
        }
    }
}

void SortRule::Attach() {
    for (::wag::Item* item : Items) {
        item->HaveRule = true;
        item->RuleName = Name;
        item->SortRule = this;
    }
}

// Clears the binding whichever rule set it. When an item moves between rules, detach the old one
// before attaching the new one, or the new binding is lost.
void SortRule::Detach() {
    for (::wag::Item* item : Items) {
        item->HaveRule = false;
        item->RuleName.clear();
        item->SortRule = nullptr;
    }
}

void SortRule::Reset() {
    for (SortLayer& layer : Layers) layer.Elements.Clear();
    Activated = false;
}

// Drops the layers themselves, the initial one included, whereas Reset keeps them and only empties
// their elements.
void SortRule::ClearLayers() { Layers.clear(); }

void SortRule::AddLayer() { Layers.emplace_back(this); }

void SortLayer::Process(Clip& sceneClip, int) {
    const int n = nElements();
    if (n == 0) return;
    // Least y first, by pairwise swaps, so that the one lowest on screen ends on top.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            Clip* ci = Elements[i] ? Elements[i]->Movie.get() : nullptr;
            Clip* cj = Elements[j] ? Elements[j]->Movie.get() : nullptr;
            // Elements at y 300, 100, 200 become 100, 300, 200 and then 100, 200, 300; raised in
            // that order, the one at 300 ends on top.
            if (ci && cj && cj->y < ci->y) {
                Item* t = Elements[i];
                Elements.Set(i, Elements[j]);
                Elements.Set(j, t);
            }
        }
    auto toTop = [&](Item* item) {
        Clip* c = item ? item->Movie.get() : nullptr;
        if (c && c->parent() == &sceneClip) sceneClip.setChildIndex(c, sceneClip.numChildren() - 1);
    };
    // Items marked AlwaysBackward are not raised, so the raised ones pass above them.
    for (Item* item : Elements)
        if (item && !item->AlwaysBackward) toTop(item);
    // This second pass comes last so that AlwaysForward items end above the rest, even one also
    // marked AlwaysBackward.
    for (Item* item : Elements)
        if (item && item->AlwaysForward) toTop(item);
}

// --- the scene's rules ---

::wag::SortRule* Scene::AddSortRule(const std::string& name) {
    // The engine owns the rule through its unique_ptr; the scene keeps plain pointers to it. The
    // first rule added becomes the scene's default.
    EngineState& e = Engine::S();
    ::wag::SortRule* rule = e.SortRules.Add(std::make_unique<::wag::SortRule>(name, this));
    e.nSortRules = e.SortRules.count();
    SortRules.Add(rule);
    if (!DefaultSortRule) DefaultSortRule = rule;
    return rule;
}

::wag::SortRule* Scene::FindSortRule(const std::string& name) const {
    for (::wag::SortRule* r : SortRules)
        if (r->Name == name) return r;
    return nullptr;
}

}  // namespace wag
