/*
 * Fills a table of replaceable functions through which task kinds reach characters, scenes, the
 * inventory and comment groups, and finds clips by path. One shared table is built on first use
 * with working defaults that forward to the world code; a subsystem can overwrite single entries
 * through S(), and Reset() brings the defaults back. The defaults capture nothing, so they look up
 * the current state on each call.
 */
#include "tasks/kinds/KindServices.h"

#include "engine/Engine.h"
#include "engine/Pause.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Comments.h"
#include "world/Groups.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Pose.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/WalkBases.h"

namespace wag {

namespace {

// The static is built on the first call, so it does not depend on the initialisation order of
// other files. S() and Reset() both go through here and so act on the same object.
KindServices& Current() {
    static KindServices services;
    return services;
}

}  // namespace

KindServices::KindServices() {
    // The ::wag:: prefix is needed: inside this constructor the bare name means the member, and
    // the lambda would not reach the free function.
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
    // An item that is in no scene has no grid to change and is passed over.
    BlockItemBase = [](Item& item, bool block, bool nearBases) {
        if (Scene* s = item.Scene) ::wag::BlockItemBase(*s, item, block, nearBases);
    };
    SetAllBlocked = [](MovieCharacter& r, bool v) { r.SetAllBlocked(v); };
    SetGlobalBlocks = [](bool v) { Pause::SetGlobalBlocks(v); };

    SetMouseEvents = [](Item& item, bool on) {
        if (on)
            item.AddMouseEvents();
        else
            item.RemoveMouseEvents();
    };

    ChangeCharacter = [](Scene& s, const std::string& id) { s.ChangeCharacter(id, true, true, false); };
    DeactivateCharacter = [](Scene& s) { s.DeactivateCharacter(); };
    SaveView = [](Scene& s) { SceneLinks::SaveView(s); };
    RestoreView = [](Scene& s) { SceneLinks::RestoreView(s); };

    AddToInventory = [](Item& item, bool toFront, const std::string& owner) {
        Inventario::AddItem(&item, toFront, owner);
    };
    DropFromInventory = [](Item& item) { Inventario::DropItem(&item); };
    InsertInInventory = [](Item& item, const std::string& beforeId) { Inventario::InsertItemAt(&item, beforeId); };
    InventoryVisible = [] { return Inventario::S().Visible; };
    SetInventoryVisible = [](bool v) { Inventario::SetVisible(v); };
    FillBoxes = [](int box, int index) { Inventario::FillBoxes(box, index); };
    SetDisplayOwner = [](const Value& v) { Inventario::S().DisplayOwner = v.toBool(); };
    SelectLastItemDragged = [] { Inventario::SelectLastItemDragged(); };
    CheckDraggable = [] { Inventario::CheckDraggable(); };
    StartDrag = [](Clip& box, bool byClick) { Inventario::StartDrag(&box, byClick); };
    DragBoxOf = [](int i) -> Clip* {
        const auto& boxes = Inventario::S().DragBoxes;
        // An index outside the list, such as -1 for an item with no box, gives null and not an
        // invalid access.
        return i >= 0 && i < static_cast<int>(boxes.size()) ? boxes[static_cast<size_t>(i)].get() : nullptr;
    };
    CountFamilyMember = [](const std::string& family) { Groups::CountCollected(family); };

    NextComment = [](const std::string& group, std::string& expresion, std::string& position, std::string& text) {
        CommentGroup* g = CommentPools::FindCommentGroup(group);
        const Message* m = g ? g->NextComment() : nullptr;
        // With no group or no comment left to give, the three output texts stay as the caller had
        // them.
        if (!m) return false;
        expresion = m->Expresion;
        position = m->Position;
        text = m->Text;
        return true;
    };

    // Empty bodies, not empty functions: calling an unset std::function throws
    // std::bad_function_call.
    ShowPointer = [] {};
    GlobalSaveFinishGame = [] {};
    ComputeScore = [] {};
}

KindServices& KindServices::S() { return Current(); }

// Assigns into the existing object, so references from S() stay valid, but entries installed by
// subsystems are lost and have to be installed again.
void KindServices::Reset() { Current() = KindServices(); }

namespace kinds {

Clip* CurrentSceneClip() {
    Scene* s = Engine::S().curScene;
    return s ? s->Movie.get() : nullptr;
}

Clip* FindMovieByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    // The root is tried first, so a path that resolves in both places gives the root's clip. An
    // empty path has already returned null.
    if (Clip* c = Main::eval(Main::Root(), Value(path)).clip) return c;
    if (Clip* scene = CurrentSceneClip()) return Main::eval(scene, Value(path)).clip;
    return nullptr;
}

}  // namespace kinds

}  // namespace wag
