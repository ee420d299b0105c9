#include "world/WorldHooks.h"

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "tasks/kinds/ItemKind.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag {

namespace {

// An item's own sort rule reorders its items when the rule is enabled.
void ProcessRule(Item& item) {
    SortRule* rule = item.SortRule;
    if (!rule && item.HaveRule && item.Scene) rule = item.Scene->FindSortRule(item.RuleName);
    if (rule && rule->Enabled) rule->Process();
}

}  // namespace

void InstallWorldHooks(EngineServices& svc) {
    svc.HideLabels = [] { Inventario::HideLabels(); };
    svc.RemoveMouseEvents = [](Item& item, bool force) { item.RemoveMouseEvents(force); };
    ItemKindHooks::processRule = ProcessRule;
    FlowHooks::isFrozen = [](const Item& item) { return item.Frozen; };
    // ORIENTATION_DESIGN compares the sign of the clip's scale with the one it was drawn with.
    FlowHooks::startXScale = [](const Item& item) { return item.StartXScale; };
    FlowHooks::stopSceneAmbientSound = [] {
        if (Scene* s = Engine::S().curScene) s->StopAmbientSound();
    };
}

}  // namespace wag
