#include "tasks/kinds/KindServices.h"

#include "engine/Engine.h"
#include "engine/Pause.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Comments.h"
#include "world/Groups.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/WalkBases.h"

namespace wag {

namespace {

// Least inventory bar: only whether it shows.
bool gInventoryVisible = true;

KindServices& Current() {
    static KindServices services;
    return services;
}

}  // namespace

KindServices::KindServices() {
    GetCharacterScene = [](const std::string& name) { return ::wag::GetCharacterScene(name); };
    BringCharacterToScene = [](const std::string& name, const std::string& sceneId, bool block, bool hideOld) {
        ::wag::BringCharacterToScene(name, sceneId, block, hideOld);
    };
    CheckWalkArt = [](MovieCharacter& r, Clip& c) {
        CheckFrontWalk(r, c);
        CheckRightWalk(r, c);
    };
    StandCharacter = [](Scene& s, const std::string& dir, Item* item, bool force) {
        ::wag::StandCharacter(s, dir, item, force);
    };
    ProcessProximity = [](Clip& c, bool force) { ::wag::ProcessProximity(&c, force); };
    BlockItemBase = [](Item& item, bool block, bool nearBases) {
        if (Scene* s = item.Scene) ::wag::BlockItemBase(*s, item, block, nearBases);
    };
    SetAllBlocked = [](MovieCharacter& r, bool v) { r.SetAllBlocked(v); };
    SetGlobalBlocks = [](bool v) { Pause::SetGlobalBlocks(v); };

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
    SaveView = [](Scene& s) { SceneLinks::SaveView(s); };
    RestoreView = [](Scene& s) { SceneLinks::RestoreView(s); };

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
    CountFamilyMember = [](const std::string& family) { Groups::CountCollected(family); };

    NextComment = [](const std::string& group, std::string& expresion, std::string& position, std::string& text) {
        CommentGroup* g = CommentPools::FindCommentGroup(group);
        const Message* m = g ? g->NextComment() : nullptr;
        if (!m) return false;
        expresion = m->Expresion;
        position = m->Position;
        text = m->Text;
        return true;
    };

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
