// The front zones of a prop ("mcFront"): where a character must stand to be drawn in front of
// it, as a list of rectangles and a least-squares line through their bottom-right corners.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/Item.h"

namespace wag {

void Item::ScanFrontBlocks() {
    nFrontBlocks = 0;
    FrontBlocks.clear();
    Clip* c = Movie.get();
    Clip* front = c ? c->getChildByName("mcFront") : nullptr;
    if (!front) return;
    // One zone: the front clip's only child, or the front clip's own drawing when the zone is
    // drawn straight into it (by code, or as its symbol's shapes).
    const Graphics* shapes = front->symbolShapes(front->currentFrame());
    const bool drawn = !front->graphics.empty() || (shapes && !shapes->empty());
    if (front->numChildren() == 1 || (front->numChildren() == 0 && drawn)) {
        FrontBlocks.push_back(front->ref());
    } else {
        for (int n = 0; n < front->numChildren(); ++n) {
            Clip* zone = front->getChildAt(n);
            // Text fields are not zones; every other child is a clip container.
            if (zone && !zone->textField()) FrontBlocks.push_back(zone->ref());
        }
    }
    nFrontBlocks = static_cast<int>(FrontBlocks.size());
    ComputeFrontLine();
}

void Item::ComputeFrontLine() {
    Clip* c = Movie.get();
    Clip* space = c ? c->parent() : nullptr;
    if (FrontBlocks.empty()) return;
    Front_xMin = Front_yMin = 10000;
    Front_xMax = Front_yMax = -10000;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    int n = 0;
    for (const ClipRef& ref : FrontBlocks) {
        Clip* zone = ref.get();
        if (!zone) continue;
        const Rect r = zone->getBounds(space);
        sx += r.right();
        sy += r.bottom();
        sxy += r.right() * r.bottom();
        sxx += r.right() * r.right();
        if (r.x < Front_xMin) {
            Front_xMin = r.x;
            Front_yxMin = r.y;
        }
        if (r.right() > Front_xMax) {
            Front_xMax = r.right();
            Front_yxMax = r.y;
        }
        if (r.y < Front_yMin) Front_yMin = r.y;
        if (r.bottom() > Front_yMax) Front_yMax = r.bottom();
        ++n;
    }
    if (n < 2) return;
    // Zones sharing one right edge give 0/0: the line is then not a number and never decides.
    Front_m = (sxy - sx * sy / n) / (sxx - sx * sx / n);
    Front_b = sy / n - Front_m * sx / n;
    ComplexFront_Type = Front_m < 0 ? "SLASH" : "BACK_SLASH";
}

bool Item::IsInFront(Clip* block, const Rect& r, bool noLine) {
    if (!ItemTable.empty() && ItemTableObject) return ItemTableObject->IsInFront(block, r);
    if (FrontBlocks.empty()) return false;
    if (FrontBlocks.size() == 1) return !(r.bottom() < Front_yMin);
    if (GraphRect && r.bottom() > GraphRect->bottom()) return true;
    if (block) {
        for (const ClipRef& ref : FrontBlocks) {
            Clip* zone = ref.get();
            if (!zone) {
                Main::Log("FATAL ERROR: no existe la zona de frente del item: " + ID);
                Engine::StopEngine();
                return false;
            }
            if (zone->hitTestObject(*block)) return true;
        }
    }
    if (noLine || !UseComplexFrontLine) return false;
    Clip* character = block ? block->parent() : nullptr;
    Clip* c = Movie.get();
    Clip* space = c ? c->parent() : nullptr;
    if (!character) return false;
    Point p{character->x, character->y};
    if (space && character->parent() != space) p = space->globalToLocal(character->localToGlobal({0, 0}));
    return p.y > Front_m * p.x + Front_b;
}

bool Item::HitFrontBlocks(Clip* clip) {
    if (!clip) return false;
    for (const ClipRef& ref : FrontBlocks)
        if (Clip* zone = ref.get(); zone && zone->hitTestObject(*clip)) return true;
    return false;
}

}  // namespace wag
