/*
 * Puts characters into standing poses, places them in a scene and orders the scene's clips by
 * depth. PlaceCharacter sets position and expression, then hands over to StandCharacter, which
 * gets its label and mirroring from StanceFor and finishes with the proximity scale.
 * CollectSortCharacters fills the scene's list that SortCharacters reads, so it has to run first.
 * Mirroring is held only in the sign of scaleX, which these functions share with the perspective
 * code.
 */
#include "world/Pose.h"

#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Perspective.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/SortRules.h"

namespace wag {

namespace {

// Only the sign changes, so a scale already set by proximity survives a turn.
void MakePositive(Clip& c) { c.scaleX = std::abs(c.scaleX); }
void MakeNegative(Clip& c) { c.scaleX = -std::abs(c.scaleX); }

// The label, mirroring and facing of a standing pose.
struct Stance {
    std::string Label;
    std::string Facing;  // empty: unchanged
};

// Besides choosing the label, this flips the clip itself. A clip without a record is treated as
// drawn facing left, with one lateral pose for both sides.
Stance StanceFor(const std::string& direction, MovieCharacter* record, Clip& clip) {
    const bool single = record ? record->SingleLateral : true;
    const bool noFront = record ? record->NoFrontWalk : false;
    const bool designLeft = !record || record->DesignOrientation == "LEFT";
    const std::string dir = ToUpper(direction);
    // No direction means the lateral pose with mirroring and facing left as they are.
    if (direction.empty()) {
        if (record) record->LastWalkMode = "LATERAL";
        return {"Stand_Lateral", ""};
    }
    if (dir == "FRONT" || dir == "BACK") {
        // Characters with NoFrontWalk keep their mirroring in front and back poses.
        if (!noFront) MakePositive(clip);
        return {dir == "FRONT" ? "Stand_Front" : "Stand_Back", dir};
    }
    if (dir == "LEFT") {
        // Art drawn facing left is shown unflipped for LEFT and flipped for RIGHT; art drawn
        // facing right is the reverse.
        designLeft ? MakePositive(clip) : MakeNegative(clip);
        return {single ? "Stand_Lateral" : "Stand_Lateral_I", "LEFT"};
    }
    if (dir == "RIGHT") {
        designLeft ? MakeNegative(clip) : MakePositive(clip);
        return {single ? "Stand_Lateral" : "Stand_Lateral_D", "RIGHT"};
    }
    if (dir == "LATERAL") {
        // Here the side is read back from the mirroring instead of setting it: a LEFT design with
        // negative scaleX is facing right, so it gets Stand_Lateral_D when it has separate side
        // poses.
        bool left = designLeft;
        if (clip.scaleX < 0) left = !left;
        return {single ? "Stand_Lateral" : (left ? "Stand_Lateral_I" : "Stand_Lateral_D"), left ? "LEFT" : "RIGHT"};
    }
    // Any other direction is itself the label, in the caller's own letter case, not the uppercased
    // copy.
    return {direction, ""};
}

}  // namespace

// Without an item the scene's current character is posed, and without that the clip in Personaje.
// A frozen target keeps its pose unless force is set.
void StandCharacter(Scene& scene, const std::string& direction, Item* item, bool force) {
    Item* target = item ? item : scene.CurCharacterItem;
    Clip* clip = target ? target->Movie.get() : scene.Personaje.get();
    if (!clip) return;
    if (!target) target = ItemOfClip(clip);
    MovieCharacter* record = FindMovieCharacter(clip->name);
    if (target && target->Frozen && !force) return;

    Stance stance = StanceFor(direction, record, *clip);
    EngineClipFields& fields = ClipFieldsOf(*clip);
    if (!stance.Facing.empty()) fields.Facing = stance.Facing;
    // The alias is part of the label looked up: Stand_Front with alias X becomes Stand_Front@X.
    // There is no second try without the suffix; a missing label is logged and frame 1 shown.
    if (record && !record->WalkAlias.empty()) stance.Label += "@" + record->WalkAlias;
    if (HasLabel(*clip, stance.Label)) {
        clip->gotoAndStop(stance.Label);
    } else {
        Main::Log("FATAL ERROR STANDCHARACTER: No se encontró el label : " + stance.Label + " en el caracter: " +
                  clip->name + " !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        clip->gotoAndStop(1);
    }
    fields.Animating = false;
    if (Clip* panel = clip->getChildByName("mcPanel"); panel && panel->visible) panel->visible = false;
    EngineState& e = Engine::S();
    // The head is left alone while a dialog task exists. Otherwise a locked expression wins over
    // the one stored in the clip's fields.
    if (!e.DialogTask) {
        if (Clip* head = clip->getChildByName("mcCabeza")) {
            const std::string expression =
                target && !target->LockedExpresion.empty() ? target->LockedExpresion : fields.Expresion;
            StopAtLabelIfAny(*head, expression);
        }
    }
    if (record && record->nDisfraces > 0)
        record->RefreshDisfraces();
    else if (target && target->nDisfraces > 0)
        Main::Log("FATAL ERROR!!!!! Los disfraces de los caracteres deben añadirse en InitCharacters!!!!!! " + target->ID);
    // Posing another character must not clear the walk mode of the current one.
    if (target && target == scene.CurCharacterItem) e.curWalkMode = "";
    if (target) SceneLinks::UpdateGraphRect(*target);
    if (record && record->CurItem)
        if (Clip* own = record->CurItem->Movie.get()) ProcessProximity(own, false);
    e.CheckVisibilityEnterFrame = true;
}

// An item that does not start in the scene is only hidden, with no marker, expression or pose
// applied, but its helper clips are still dealt with below.
void PlaceCharacter(Scene& scene, Item& item, const std::string& head, const std::string& direction,
                    Clip* startMarker, const std::string& startScaleSign) {
    Clip* clip = item.Movie.get();
    if (!clip) return;
    if (!item.StartScene) {
        clip->visible = false;
    } else {
        // The position has to be set before StandCharacter, whose proximity scaling depends on y.
        if (startMarker) {
            clip->x = startMarker->x;
            clip->y = startMarker->y;
        }
        // Stored before the pose because StandCharacter reads it back to set the head.
        ClipFieldsOf(*clip).Expresion = head;
        if (Clip* headClip = clip->getChildByName("mcCabeza")) {
            if (!StopAtLabelIfAny(*headClip, head) && headClip->totalFrames() > 1)
                Main::Log("FATAL ERROR!!!!! .... El caracter: " + clip->name + ".mcCabeza no tiene el label: " + head);
        }
        StandCharacter(scene, direction.empty() ? "FRONT" : direction, &item);
        // Comes after StandCharacter, which may set the sign itself. Any non-empty value other
        // than POSITIVE mirrors the clip.
        if (!startScaleSign.empty()) startScaleSign == "POSITIVE" ? MakePositive(*clip) : MakeNegative(*clip);
    }
    if (item.StartCharacter) item.BlocksWalk = false;
    if (Clip* graph = clip->getChildByName("mcGraph")) {
        if (Engine::S().TouchMode)
            graph->alpha = 0;
        else
            graph->visible = false;
    }
    if (Clip* block = clip->getChildByName("mcBlock")) block->visible = false;
    item.HideHelperMovies();
}

void CollectSortCharacters(Scene& scene) {
    // A list that already has entries is kept as it is, so items added to the scene later are not
    // picked up until it is emptied.
    if (scene.SceneSortCharacters.count() > 0) return;
    for (Item* item : scene.Items) {
        if (!IsCharacterItem(*item) && !item->SortAsCharacter) continue;
        scene.SceneSortCharacters.Add(item);
        // A prop that sorts like a character is measured by its graphic when it has no block.
        if (Clip* c = item->Movie.get(); c && item->SortAsCharacter && !c->getChildByName("mcBlock"))
            if (Clip* graph = c->getChildByName("mcGraph")) item->BlockMovie = graph->ref();
    }
}

// Builds a front-to-back order of the visible characters, merges it with the default rule's items
// and hands out child indexes from the top down.
void SortCharacters(Scene& scene) {
    Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) return;
    std::vector<Item*> order(scene.SceneSortCharacters.begin(), scene.SceneSortCharacters.end());
    const auto y = [](const Item* i) { return i->Movie.get() ? i->Movie.get()->y : 0.0; };
    // After each pass over k, position i holds the frontmost of what is left: y values 200, 350,
    // 300 end as 350, 300, 200. The forward and backward flags outrank y when they differ; two
    // items with the same flags are compared by y.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        for (size_t k = i + 1; k < order.size(); ++k) {
            Item* a = order[i];
            Item* b = order[k];
            bool swap;
            if (a->AlwaysForward != b->AlwaysForward || a->AlwaysBackward != b->AlwaysBackward)
                swap = b->AlwaysForward || a->AlwaysBackward;
            else
                swap = y(b) > y(a);
            if (swap) std::swap(order[i], order[k]);
        }
    }
    std::vector<Item*> visible;
    for (Item* item : order)
        if (Clip* c = item->Movie.get(); c && c->visible) {
            visible.push_back(item);
            // Refreshed before the merge below, which reads GraphRect.
            SceneLinks::UpdateGraphRect(*item);
        }

    // The highest child index is drawn in front. With ten children the first clip placed gets
    // index 9 and the next 8; children not placed end up beneath them.
    int slot = sceneClip->numChildren() - 1;
    const auto place = [&](Item* item) {
        Clip* c = item->Movie.get();
        // A clip with another parent is skipped without using up a slot.
        if (!c || c->parent() != sceneClip || slot < 0) return;
        sceneClip->setChildIndex(c, slot--);
    };
    size_t next = 0;
    if (SortRule* rule = scene.DefaultSortRule) {
        // For each rule item, the characters in front of it are placed first, then the item. Since
        // next only moves forward, a character is placed once, and the first one not in front ends
        // the test for this item.
        for (Item* item : rule->Items) {
            Clip* c = item->Movie.get();
            if (!c || !c->visible) continue;
            while (next < visible.size()) {
                Item* character = visible[next];
                bool before;
                // The item's own flags are asked before the character's, so an AlwaysForward item
                // stays ahead even of an AlwaysForward character.
                if (item->AlwaysForward)
                    before = false;
                else if (item->AlwaysBackward)
                    before = true;
                else if (character->AlwaysForward)
                    before = true;
                else if (character->AlwaysBackward)
                    before = false;
                else {
                    // A character without a block cannot be compared, so it waits behind this
                    // item.
                    Clip* block = character->Block();
                    before = block && SceneLinks::IsInFront(*item, block, character->GraphRect.value_or(Rect{}));
                }
                if (!before) break;
                place(character);
                ++next;
            }
            place(item);
        }
    }
    // Characters in front of no rule item go beneath them all; without a default rule this places
    // every visible character.
    for (; next < visible.size(); ++next) place(visible[next]);
}

}  // namespace wag
