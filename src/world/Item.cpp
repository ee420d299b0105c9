/*
 * Builds an item around its clip and ties its flows to the items that trigger them. The
 * constructor stores the identity and has SetupClip prepare the clip; AddFriend then hands each
 * accepted flow to the engine's Friends table and keeps a plain pointer in the item. LinkFriends
 * turns trigger names into items and records the pair on the triggering item, so it has to run
 * once the items it names can be found. InitFriends and PrepareFriends walk the same list, and the
 * remaining methods deal with hover texts, proximity mirrors, the footprint cache and the voice.
 */
#include "world/Item.h"

#include "dialogue/Languages.h"
#include "dialogue/Voice.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"
#include "world/WalkBases.h"

namespace wag {

// The identity fields are filled before SetupClip runs because it branches on both Tipo and ID.
// With an empty clip reference the clip work is skipped.
Item::Item(ClipRef clip, std::string id, std::string letter) {
    Movie = std::move(clip);
    ID = std::move(id);
    Tipo = std::move(letter);
    if (Clip* c = Movie.get()) {
        ClipFieldsOf(*c).Parent = this;
        c->setProp("Tipo", Tipo);
    }
    SetupClip();
}

::wag::Friend* Item::AddFriend(const std::string& name, const std::string& label, const std::string& invLabel) {
    EngineState& e = Engine::S();
    ::wag::Scene* cur = e.curScene;
    std::string trigger = name;
    if (trigger == "ANY") HasAnyFriend = true;
    if (trigger == "MOUSE") {
        if (!cur || !cur->MouseItem) {
            Main::Log("Se intentó agregar como amigo al item :" + ID +
                      " MOUSE ... y el item Mouse aun no está definido");
            return nullptr;
        }
        // The generic trigger is replaced by the real item's ID, so that LinkFriends can find that
        // item by name.
        trigger = cur->MouseItem->ID;
    } else if (trigger == "INVENTORY" && cur && cur->InventoryItem) {
        trigger = cur->InventoryItem->ID;
    }
    ::wag::Friend* f = e.Friends.Add(std::make_unique<::wag::Friend>(trigger, label, invLabel));
    f->Item = this;
    Friends.push_back(f);
    ++nFriends;
    if (Tipo == "S" && cur) {
        cur->HasSceneFlow = true;
        cur->SceneFlow = f;
    }
    if (f->Name == "SKIP_INTRO") e.PendingFriend = f;
    if (f->Name == "NOFRIEND_HANDLE") e.NoFriendHandle = f;
    return f;
}

void Item::AddMessage(const std::string& text) {
    ++nMessages;
    // Texts are numbered from 1: the first call makes nMessages 1, grows the list to two slots and
    // writes slot 1, leaving slot 0 blank.
    Messages.resize(static_cast<size_t>(nMessages) + 1);
    Messages[static_cast<size_t>(nMessages)] = text;
}

std::string Item::InfoText() const { return Languages::TextAt(Messages, nMessages, Engine::S().LanguageIndex); }

void Item::InitFriends() {
    EngineState& e = Engine::S();
    for (::wag::Friend* f : Friends) {
        if (f->IsSkipIntro) e.PendingFriend = f;
        if (f->NoFriendHandle) e.NoFriendHandle = f;
        for (::wag::Task* t : f->Tasks) {
            // Both delays end up equal, a positive EndDelay winning: 5 and 2 become 5 and 5, while
            // 0 and 3 become 3 and 3.
            if (t->EndDelay > 0)
                t->WaitFramesAtEnd = t->EndDelay;
            else
                t->EndDelay = t->WaitFramesAtEnd;
        }
    }
}

void Item::LinkFriends() {
    for (::wag::Friend* f : Friends) {
        ::wag::Item* named = Engine::FindItem(f->Name);
        if (!named) continue;
        if (named->Tipo == "M") MouseFriend = f;
        if (named->Tipo == "I") InventoryFriend = f;
        // The link sits on the triggering item, while this item is its target.
        named->FriendLinks.push_back(FriendLink{this, named, f});
        f->DragItem = named;
        f->TargetItem = this;
    }
}

int Item::PrepareFriends() {
    for (::wag::Friend* f : Friends)
        if (f->PrepareTasks() == -2) return -2;
    return 0;
}

void Item::AddTargetLink(::wag::Item* target, ::wag::Item* dragged, ::wag::Friend* flow) {
    FriendLinks.push_back(FriendLink{target, dragged, flow});
}

void Item::SetProximity(const std::string& names) {
    Clip* c = Movie.get();
    Clip* beside = c ? c->parent() : nullptr;
    if (!beside) return;
    size_t start = 0;
    // The last name moves start past the size to end the loop: for "a;b" start goes 0, 2, 4. The
    // inclusive bound also means that an empty list looks up one empty name.
    while (start <= names.size()) {
        const size_t end = names.find(';', start);
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? names.size() + 1 : end + 1;
        Clip* mirror = beside->getChildByName(name);
        if (!mirror) {
            Main::Log("FATAL ERROR!!!!!!!.....El Movie Proximity:" + name + " del item: " + ID + " no existe");
            Engine::StopEngine();
            return;
        }
        if (mirror->name.rfind("mcProximity", 0) != 0) {
            Main::Log("FATAL ERROR: ITEM: " + ID + "...SCENE: " + beside->name + "... Espejo:" + mirror->name +
                      "...  Los movies espejos para proximidad deben empezar con 'mcProximity'");
            Engine::StopEngine();
            return;
        }
        mirror->gotoAndStop(1);
        if (Clip* head = mirror->getChildByName("mcCabeza")) head->gotoAndStop(1);
        mirror->visible = false;
        ProximityMovies.push_back(mirror->ref());
        ++nProximity;
    }
    HasProximity = true;
}

std::string Item::ZipBaseCache() const {
    if (!BaseCached || BaseCacheRows.empty()) return "";
    return ZipFootprint(Footprint{BaseCacheRows, BaseCacheCols});
}

void Item::UnzipBaseCache(const std::string& text) { ::wag::UnzipBaseCache(*this, text); }

Voice* Item::CreateVoice() {
    Voice = Voices::Add(std::make_unique<::wag::Voice>());
    return Voice;
}

}  // namespace wag
