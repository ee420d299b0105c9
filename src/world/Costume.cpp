#include "world/Costume.h"

#include <array>
#include <string>
#include <unordered_map>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/ClipUtil.h"
#include "world/Inventory.h"

namespace wag {

namespace Costume {

namespace {

std::string SlashPath(std::string path) {
    for (char& ch : path)
        if (ch == '.') ch = '/';
    return path;
}

void Apply(Clip* part, bool show) {
    if (part && part->visible != show) part->visible = show;
}

bool Animating(const Clip* clip) {
    const auto* f = clip ? clip->findExt<EngineClipFields>() : nullptr;
    return f && f->Animating;
}

// The clips a refresh sets the parts of: never more than two, and asked on every step, so kept
// off the heap.
struct Bases {
    std::array<Clip*, 2> at{};
    size_t count = 0;
    void add(Clip* c) { at[count++] = c; }
    Clip* const* begin() const { return at.data(); }
    Clip* const* end() const { return at.data() + count; }
};

// The copies an inventory shows of the item: in the box the item occupies, its drag box and its
// show box. The inventory names them after the item's clip with its own suffixes, so they are
// taken from the inventory's record of each box rather than looked up by name.
Bases BoxCopies(const Item& item) {
    Bases out;
    if (!item.BoxIndex) return out;
    const InventarioState& inv = Inventario::S();
    const size_t box = static_cast<size_t>(*item.BoxIndex);
    for (const ClipRefs* copies : {&inv.DragBoxMovies, &inv.ShowBoxMovies})
        if (box < copies->size())
            if (Clip* copy = (*copies)[box].get()) out.add(copy);
    return out;
}

template <class T>
bool SameId(const RefList<T*>& list, const T& item) {
    for (T* i : list)
        if (i->ID == item.ID) return true;
    return false;
}

}  // namespace

void AddDisguisedItem(Item& item) {
    EngineState& e = Engine::S();
    if (!SameId(e.DisguisedItems, item)) e.DisguisedItems.Add(&item);
    if (Scene* s = item.Scene)
        if (!SameId(s->DisguisedItems, item)) s->DisguisedItems.Add(&item);
}

void AddDisguisedCharacter(MovieCharacter& character) {
    EngineState& e = Engine::S();
    for (MovieCharacter* c : e.DisguisedCharacters)
        if (c->MovieName == character.MovieName) return;
    e.DisguisedCharacters.Add(&character);
}

void AddDisfraz(Item& item, const std::string& path, const std::string& flag) {
    if (!item.Movie) {
        Main::Log("FATAL ERROR: objItem.AddDisfraz El item: " + item.ID + " de la escena: " +
                  (item.Scene ? item.Scene->Name : std::string()) +
                  " no tiene un movie asociado o seguramente ya se elimino el movie y quedó el código en vano!!!");
        return;
    }
    AddDisguisedItem(item);
    item.Disfraces.emplace_back(SlashPath(path), flag);
    item.nDisfraces = static_cast<int>(item.Disfraces.size());
}

void AddDisfraz(MovieCharacter& character, const std::string& path, const std::string& flag) {
    character.AddDisfraz(path, flag);
}

void RefreshDisfraces(Item& item) {
    Clip* clip = item.Movie.get();
    if (!clip || item.Disfraces.empty()) return;
    Bases bases;
    if (clip->visible) {
        bases.add(clip);
        Scene* prev = Engine::S().PrevScene;
        if (prev && prev != item.Scene && Engine::FindMovieCharacterOf(&item))
            if (Clip* prevClip = prev->Movie.get())
                if (Clip* copy = prevClip->getChildByName(clip->name)) bases.add(copy);
    } else {
        // A hidden item keeps its parts as they are, unless the inventory shows copies of it.
        if (!item.InInventory) return;
        bases = BoxCopies(item);
    }
    for (const Disguise& part : item.Disfraces) {
        const bool show = part.IsMet(nullptr);
        for (size_t b = 0; b < bases.count; ++b) Apply(part.Found[b].find(*bases.at[b], part.MoviePath), show);
    }
}

void RefreshDisfraces(MovieCharacter& character) { character.RefreshDisfraces(); }

void RefreshDisguises(const std::string& reason, bool force, MovieCharacter* character, Item* item) {
    (void)reason;
    if (character) {
        if (character->nDisfraces > 0) RefreshDisfraces(*character);
        return;
    }
    if (item) {
        RefreshDisfraces(*item);
        return;
    }
    EngineState& e = Engine::S();
    for (Item* i : e.DisguisedItems) {
        Clip* clip = i->Movie.get();
        if (clip && (force || Animating(clip) || Animating(clip->getChildByName("mcGraph")))) RefreshDisfraces(*i);
    }
    for (MovieCharacter* c : e.DisguisedCharacters) {
        Clip* clip = c->CurMovie.get();
        if (clip && clip->visible && (force || Animating(clip))) RefreshDisfraces(*c);
    }
}

void RefreshSceneItems(Scene& scene) {
    for (Item* i : scene.DisguisedItems) RefreshDisfraces(*i);
}

void RefreshSceneDisguises() {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    if (!sceneClip) return;
    for (MovieCharacter* c : e.DisguisedCharacters) {
        Clip* clip = c->CurMovie.get();
        if (clip && clip->visible && sceneClip->contains(clip)) RefreshDisfraces(*c);
    }
}

void StartDisguises() {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    if (!scene) return;
    for (Item* i : scene->Items) {
        Clip* clip = i->Movie.get();
        if (!clip) continue;
        if (MovieCharacter* c = Main::FindMovieCharacter(clip->name))
            RefreshDisfraces(*c);
        else
            RefreshDisfraces(*i);
    }
    RefreshSceneItems(*scene);
}

void Install(EngineServices& services) {
    // The game step refreshes what animates; a story flag the current scene's items; any other
    // caller (the start of a walk...) everything.
    services.RefreshDisguises = [](Scene& scene, const std::string& event) {
        if (event == "AFTER_PERFORM")
            RefreshDisguises(event, false);
        else if (event == "SCENE" || event == "START_DISFRACES")
            RefreshSceneItems(scene);
        else
            RefreshDisguises(event, true);
    };
    MovieCharacter::DisguiseIsMet = [](const CharacterDisguise& part, const Clip& clip) {
        // Every refresh asks every part of every character; a condition's parse depends on its
        // text alone, so each text is parsed once.
        static std::unordered_map<std::string, Disguise> parsed;
        auto it = parsed.find(part.Condition);
        if (it == parsed.end()) {
            if (parsed.size() >= 4096) parsed.clear();  // only ever the content's own conditions
            it = parsed.emplace(part.Condition, Disguise(std::string(), part.Condition)).first;
        }
        return it->second.IsMet(&clip);
    };
    services.RefreshSceneDisguises = RefreshSceneDisguises;
    services.StartDisguises = StartDisguises;
    FlowHooks::refreshDisguises = [] { RefreshDisguises("TASK", true); };
}

}  // namespace Costume

}  // namespace wag
