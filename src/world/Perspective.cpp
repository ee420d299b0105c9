/*
 * Sets a clip's scale from its y on the stage. ProcessProximity finds the clip's item and scene,
 * and the item's mirror clips get the first say: when they apply, the scene's two lines are not
 * consulted. Otherwise ProximityFactor turns y into a factor on the base scale, not on the current
 * one, so repeated calls do not compound. Both ways keep the sign of scaleX, which holds the
 * clip's mirroring.
 */
#include "world/Perspective.h"

#include <cmath>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// A sign of 0 counts as negative.
double WithSignOf(double magnitude, double sign) { return sign > 0 ? std::abs(magnitude) : -std::abs(magnitude); }

double ClipScale(const Clip& c, const char* prop, double fallback) {
    const Value v = c.getProp(prop);
    return v.isNumber() ? v.toNumber() : fallback;
}

// Scale from the item's mirror clips, listed from the front (greatest y) to the back.
bool ScaleFromMirrors(const Item& item, Clip& clip) {
    std::vector<Clip*> points;
    for (const ClipRef& r : item.ProximityMovies)
        if (Clip* p = r.get()) points.push_back(p);
    if (!item.HasProximity || points.empty()) return false;
    const double y = clip.y;
    double sx = 0, sy = 0;
    if (y >= points.front()->y) {
        sx = points.front()->scaleX;
        sy = points.front()->scaleY;
    } else if (y <= points.back()->y) {
        sx = points.back()->scaleX;
        sy = points.back()->scaleY;
    } else {
        bool found = false;
        for (size_t i = 0; i + 1 < points.size() && !found; ++i) {
            const Clip* a = points[i];
            const Clip* b = points[i + 1];
            // Differing y values keep the division below from being by zero. With a at y 400 and
            // scale 1, b at y 300 and scale 0.6, a clip at y 325 has t = 0.75 and scale 0.7.
            if (a->y >= y && b->y <= y && a->y != b->y) {
                const double t = (a->y - y) / (a->y - b->y);
                sx = a->scaleX - (a->scaleX - b->scaleX) * t;
                sy = a->scaleY - (a->scaleY - b->scaleY) * t;
                found = true;
            }
        }
        // Points out of order leave no matching pair: the scale stays.
        if (!found) return true;
    }
    clip.scaleX = WithSignOf(sx, clip.scaleX);
    clip.scaleY = sy;
    return true;
}

}  // namespace

// With Front 500, Bottom 300 and Percent 15, y 400 gives 0.925 to a character authored in front
// and 1.075 to the others. Past the far end, force gives the end value (0.85 or 1.15). On false,
// factor is left untouched.
bool ProximityFactor(const ProximityBand& band, bool authoredInFront, double y, bool force, double& factor) {
    const double front = band.Front, bottom = band.Bottom, depth = band.Front - band.Bottom;
    const double share = band.Percent / 100;
    if (depth <= 0) return false;
    if (authoredInFront) {
        if (y >= front) factor = 1;
        else if (y > bottom) factor = 1 - share * (front - y) / depth;
        else if (force) factor = 1 - share;
        else return false;
    } else {
        if (y <= bottom) factor = 1;
        else if (y < front) factor = 1 + share * (y - bottom) / depth;
        else if (force) factor = 1 + share;
        else return false;
    }
    return true;
}

void ProcessProximity(Clip* clip, bool force) {
    EngineState& e = Engine::S();
    if (!e.CheckProximity) return;
    Scene* scene = nullptr;
    if (!clip) {
        scene = e.curScene;
        clip = scene ? scene->Personaje.get() : nullptr;
    } else if (Clip* parent = clip->parent()) {
        // A clip whose parent carries no engine fields gets no scene, so only mirror clips can
        // scale it.
        if (const EngineClipFields* f = parent->findExt<EngineClipFields>()) scene = f->OwnerScene;
    }
    if (!clip) return;
    Item* item = ItemOfClip(clip);
    // This opt-out holds even when force is set.
    if (const MovieCharacter* character = item ? Engine::FindMovieCharacterOf(item) : nullptr;
        character && !character->ProcessProximity)
        return;
    if (item && ScaleFromMirrors(*item, *clip)) return;
    if (!scene || !scene->HasProximityLines) return;
    const Clip* front = scene->ProximityLineFront.get();
    const Clip* bottom = scene->ProximityLineBottom.get();
    if (!front || !bottom) return;
    const ProximityBand band{front->y, bottom->y, scene->ProximityPercent};
    // StartY decides, not the clip's current y, so walking across the front line does not switch
    // formulas.
    const bool authoredInFront = item && item->StartY > band.Front;
    double factor = 1;
    if (!ProximityFactor(band, authoredInFront, clip->y, force, factor)) return;
    const double baseX = ClipScale(*clip, "BaseScaleX", item ? item->StartXScale : 1);
    const double baseY = ClipScale(*clip, "BaseScaleY", item ? item->StartYScale : 1);
    clip->scaleY = baseY * factor;
    clip->scaleX = WithSignOf(baseX * factor, clip->scaleX);
}

}  // namespace wag
