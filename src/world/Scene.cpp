#include "world/Scene.h"

#include "engine/ClipFields.h"
#include "shell/Main.h"
#include "world/Item.h"

namespace wag {

Scene::Scene(std::string id, ClipRef movie, std::string sound) {
    Name = std::move(id);
    Movie = std::move(movie);
    AmbientalSound = std::move(sound);
    if (Clip* c = Movie.get()) {
        ClipFieldsOf(*c).OwnerScene = this;
        CurrentX = c->x;
        CurrentY = c->y;
        CurrentXScale = c->scaleX;
        CurrentYScale = c->scaleY;
    }
}

bool Scene::ItemAlreadyAdded(const Clip* clip, const std::string& id) const {
    const std::string clipName = clip ? clip->name : std::string();
    for (::wag::Item* item : Items) {
        Clip* own = item->Movie.get();
        if (!own) continue;
        if ((clip && own->name == clipName) || item->ID == id) {
            Main::Log("!!! WARNING !!!!  El item : (" + clipName + "," + id + ") ya se agregó a la escena");
            return true;
        }
    }
    return false;
}

::wag::Item* Scene::FindItem(const std::string& id) const {
    for (::wag::Item* item : Items)
        if (item->ID == id) return item;
    return nullptr;
}

void Scene::ChangeCharacter(const std::string& itemId, bool, bool, bool) {
    // The controlled character's poses, base and input settings come with the character code;
    // here the scene only records who it is.
    if (::wag::Item* item = FindItem(itemId)) {
        CurCharacterItem = item;
        CurCharacter = item->ID;
        Personaje = item->Movie;
    }
}

}  // namespace wag
