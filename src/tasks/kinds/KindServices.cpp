#include "tasks/kinds/KindServices.h"

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Least inventory bar: only whether it shows.
bool gInventoryVisible = true;

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

double Positive(double v) { return v < 0 ? -v : v; }

// The stance table: label, horizontal scale and facing for a direction.
void StandLeast(Scene& scene, const std::string& direction, Item* item, bool force) {
    Item* target = item ? item : scene.CurCharacterItem;
    Clip* clip = target ? target->Movie.get() : scene.Personaje.get();
    if (!clip) return;
    if (target && target->Frozen && !force) return;
    MovieCharacter* record = Main::FindMovieCharacter(clip->name);
    const bool single = record ? record->SingleLateral : true;
    const bool noFront = record && record->NoFrontWalk;
    const bool designLeft = !record || record->DesignOrientation == "LEFT";
    EngineClipFields& fields = ClipFieldsOf(*clip);
    const std::string dir = Upper(direction);
    std::string label;
    if (dir == "FRONT" || dir == "BACK") {
        label = dir == "FRONT" ? "Stand_Front" : "Stand_Back";
        if (!noFront) clip->scaleX = Positive(clip->scaleX);
        fields.Facing = dir;
    } else if (dir == "LEFT" || dir == "RIGHT") {
        label = single ? "Stand_Lateral" : (dir == "LEFT" ? "Stand_Lateral_I" : "Stand_Lateral_D");
        const bool positive = (dir == "LEFT") == designLeft;
        clip->scaleX = positive ? Positive(clip->scaleX) : -Positive(clip->scaleX);
        fields.Facing = dir;
    } else if (direction.empty()) {
        label = "Stand_Lateral";
    } else {
        label = direction;
    }
    if (record && !record->WalkAlias.empty()) label += "@" + record->WalkAlias;
    if (!StopAtLabelIfAny(*clip, label)) {
        if (clip->symbol())
            Main::Log("FATAL ERROR STANDCHARACTER: No se encontró el label : " + label + " en el caracter: " +
                      clip->name + " " + std::string(36, '!'));
        clip->gotoAndStop(1);
    }
    fields.Animating = false;
    if (Clip* panel = clip->getChildByName("mcPanel")) panel->visible = false;
    if (!Engine::S().DialogTask)
        if (Clip* head = clip->getChildByName("mcCabeza")) {
            const std::string expr =
                target && !target->LockedExpresion.empty() ? target->LockedExpresion : fields.Expresion;
            StopAtLabelIfAny(*head, expr);
        }
    if (target && target == scene.CurCharacterItem) Engine::S().curWalkMode.clear();
    Engine::S().CheckVisibilityEnterFrame = true;
}

void BringLeast(const std::string& name, const std::string& sceneId, bool, bool hideOld) {
    MovieCharacter* record = Main::FindMovieCharacter(name);
    Scene* to = sceneId.empty() ? Engine::S().curScene : Engine::FindScene(sceneId);
    if (!to) {
        Main::Log("FATAL ERROR!!!! ... No existe la escena: " + sceneId);
        return;
    }
    Scene* from = record ? record->CurrentScene : nullptr;
    Item* arriving = nullptr;
    for (Item* item : to->Items)
        if (item->Movie && item->Movie->name == name) arriving = item;
    if (hideOld && from && from != to)
        for (Item* item : from->Items)
            if (item->Movie && item->Movie->name == name) item->Movie->visible = false;
    if (arriving) arriving->Movie->visible = true;
    if (record) {
        record->CurrentScene = to;
        record->CurItem = arriving;
        record->CurMovie = arriving ? arriving->Movie : ClipRef();
    }
}

// Notes which walk labels the clip has, with the alias appended: the clip is sent to each label
// in turn (a missing one leaves it where it is) and comes back to its frame afterwards.
void CheckWalkArtLeast(MovieCharacter& record, Clip& clip) {
    const std::string alias = record.WalkAlias.empty() ? "" : "@" + record.WalkAlias;
    const SymbolDef* sym = clip.symbol();
    const int start = clip.currentFrame();
    int at = start;
    auto visit = [&](const std::string& label) {
        if (const FrameLabel* l = sym ? sym->findLabel(label + alias) : nullptr) at = l->frame;
        return at;
    };
    const int lateral = visit("Walk_Lateral");
    const int front = visit("Walk_Front");
    record.NoFrontWalk = lateral == front;
    record.SingleLateral = !(sym && sym->findLabel("Walk_Lateral_D" + alias));
    clip.gotoAndStop(start);
}

void SetAllBlockedLeast(MovieCharacter& r, bool v) {
    r.WalkBlocked = r.MenuSceneBlocked = r.InventoryBlocked = r.SceneDragBlocked = r.InventoryDragBlocked = v;
    r.EnabledMenuItems.clear();
    r.DisabledMenuItems.clear();
    r.EnabledInventoryItems.clear();
    r.DisabledInventoryItems.clear();
    r.EnabledSceneDragItems.clear();
    r.DisabledSceneDragItems.clear();
    r.EnabledInventoryDragItems.clear();
    r.DisabledInventoryDragItems.clear();
}

void SetGlobalBlocksLeast(bool v) {
    EngineState& e = Engine::S();
    e.WalkBlocked = e.MenuSceneBlocked = e.InventoryBlocked = e.SceneDragBlocked = e.InventoryDragBlocked = v;
    e.EnabledMenuItems.clear();
    e.DisabledMenuItems.clear();
    e.DraggableItems.clear();
    e.NotDraggableItems.clear();
    e.EnabledSceneDragItems.clear();
    e.DisabledSceneDragItems.clear();
    e.EnabledInventoryDragItems.clear();
    e.DisabledInventoryDragItems.clear();
}

KindServices& Current() {
    static KindServices services;
    return services;
}

}  // namespace

KindServices::KindServices() {
    GetCharacterScene = [](const std::string& name) -> Scene* {
        MovieCharacter* r = name.empty() ? nullptr : Main::FindMovieCharacter(name);
        return r ? r->CurrentScene : nullptr;
    };
    BringCharacterToScene = BringLeast;
    CheckWalkArt = CheckWalkArtLeast;
    StandCharacter = StandLeast;
    ProcessProximity = [](Clip&, bool) {};
    BlockItemBase = [](Item&, bool, bool) {};
    SetAllBlocked = SetAllBlockedLeast;
    SetGlobalBlocks = SetGlobalBlocksLeast;

    SetMouseEvents = [](Item& item, bool on) {
        item.HasMouseEvents = on;
        if (Clip* c = item.Movie.get()) c->mouseEnabled = c->mouseChildren = on;
    };

    ChangeCharacter = [](Scene& s, const std::string& id) { s.ChangeCharacter(id, true, true, false); };
    DeactivateCharacter = [](Scene& s) {
        s.CurCharacterItem = nullptr;
        s.CurCharacter.clear();
        s.Personaje = ClipRef();
    };
    SaveView = [](Scene& s) {
        if (Clip* c = s.Movie.get()) {
            s.CurrentX = c->x;
            s.CurrentY = c->y;
            s.CurrentXScale = c->scaleX;
            s.CurrentYScale = c->scaleY;
            c->mouseChildren = false;
        }
        s.NewVersionSube = Engine::S().NewVersion;
    };
    RestoreView = [](Scene& s) {
        if (Clip* c = s.Movie.get()) {
            c->x = s.CurrentX;
            c->y = s.CurrentY;
            c->scaleX = s.CurrentXScale;
            c->scaleY = s.CurrentYScale;
            c->mouseChildren = true;
        }
        s.NewVersionSube = Engine::S().NewVersion;
    };

    AddToInventory = [](Item& item, bool, const std::string& owner) {
        if (item.InvMultiple) item.InvMultipleCount = std::min(item.InvMultipleCount + 1, 99);
        item.InInventory = true;
        if (!owner.empty()) item.Owner = owner;
    };
    DropFromInventory = [](Item& item) {
        if (item.InvMultiple && item.InvMultipleCount > 1) {
            --item.InvMultipleCount;
            return;
        }
        if (item.InvMultiple) item.InvMultipleCount = 0;
        item.InInventory = false;
    };
    InsertInInventory = [](Item& item, const std::string&) { item.InInventory = true; };
    gInventoryVisible = true;
    InventoryVisible = [] { return gInventoryVisible; };
    SetInventoryVisible = [](bool v) { gInventoryVisible = v; };
    FillBoxes = [](int, int) {};
    SetDisplayOwner = [](const Value&) {};
    SelectLastItemDragged = [] {};
    CheckDraggable = [] {};
    StartDrag = [](Clip&, bool) {};
    DragBoxOf = [](int) -> Clip* { return nullptr; };
    CountFamilyMember = [](const std::string&) {};

    NextComment = [](const std::string&, std::string&, std::string&, std::string&) { return false; };

    ShowPointer = [] {};
    GlobalSaveFinishGame = [] {};
    ComputeScore = [] {};
}

KindServices& KindServices::S() { return Current(); }

void KindServices::Reset() { Current() = KindServices(); }

namespace kinds {

Clip* CurrentSceneClip() {
    Scene* s = Engine::S().curScene;
    return s ? s->Movie.get() : nullptr;
}

Clip* FindMovieByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Clip* c = Main::eval(Main::Root(), Value(path)).clip) return c;
    if (Clip* scene = CurrentSceneClip()) return Main::eval(scene, Value(path)).clip;
    return nullptr;
}

}  // namespace kinds

}  // namespace wag
