// The hover refresh, clip bounds and the stage clamps.
#include "world/Hover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

Stage* TheStage() {
    Clip* root = Main::Root();
    return root ? root->stage() : nullptr;
}

bool PointerOver(const Clip& c, Point p) { return c.hitTestPoint(p.x, p.y, true); }

// The room's item under the pointer, topmost in its parent's child list.
Item* RoomItemUnderPointer(Point p) {
    EngineState& e = Engine::S();
    InventarioState& inv = Inventario::S();
    Scene* scene = e.curScene;
    Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    // The pointer has to be over the room clip even during a drag, although the items are then
    // tested against the carried clip.
    if (!sceneClip || !PointerOver(*sceneClip, p)) return nullptr;
    Clip* dragArea = nullptr;
    if (inv.Dragging && inv.BoxDragged >= 0 && inv.BoxDragged < static_cast<int>(inv.DragBoxMovies.size()))
        if (Clip* carried = inv.DragBoxMovies[static_cast<size_t>(inv.BoxDragged)].get()) {
            dragArea = carried->getChildByName("mcDrag");
            if (!dragArea) dragArea = carried->getChildByName("mcGraph");
        }
    Item* best = nullptr;
    // Starts below any child index, so that an item at index 0 can win.
    int bestDepth = -1;
    for (Item* item : scene->Items) {
        Clip* c = item->Movie.get();
        if (!item->RefreshPanel || !item->HasMouseEvents || !c || !c->visible) continue;
        bool hit = false;
        if (!inv.Dragging) {
            Clip* hitClip = nullptr;
            if (item->IsSpaceMovie)
                hitClip = e.ClickedItem && e.ClickedItem->ID == item->ID ? c : nullptr;
            else
                hitClip = c->getChildByName("mcGraph");
            hit = hitClip && PointerOver(*hitClip, p);
        } else {
            Clip* zone = c->getChildByName("mcDrag");
            // While dragging, the carried area is tested against the item's mcDrag zone instead of
            // the pointer. Items of Tipo "T" take no part.
            hit = zone && dragArea && item->Tipo != "T" && dragArea->hitTestObject(*zone);
        }
        if (!hit) continue;
        const int depth = c->parent() ? c->parent()->getChildIndex(c) : 0;
        // The comparison is strict, so at equal depth the item met first stays.
        if (depth > bestDepth) {
            best = item;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace

double Hover::StageWidth() {
    Stage* s = TheStage();
    return s ? s->width() : 0;
}

double Hover::StageHeight() {
    Stage* s = TheStage();
    return s ? s->height() : 0;
}

Point Hover::PointerOnStage() {
    Stage* s = TheStage();
    return s ? Point{s->mouseX(), s->mouseY()} : Point{};
}

void Hover::ProcessRollOver(bool skip) {
    EngineState& e = Engine::S();
    InventarioState& inv = Inventario::S();
    if (skip || e.curFlowFriend) return;
    // The refresh stops only when all three locks are set; one or two of them do not stop it.
    if (e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked) return;
    const Point p = PointerOnStage();

    Clip* root = Main::Root();
    Clip* background = root ? root->getChildByName("mcFondoInventario") : nullptr;
    // The inventory goes first, so a box covers any room item beneath it. Between the boxes the
    // search falls through to the room.
    if (background && background->visible && PointerOver(*background, p)) {
        for (int n = 0; n < inv.nBoxes; ++n) {
            Clip* shown = n < static_cast<int>(inv.ShowBoxMovies.size()) ? inv.ShowBoxMovies[static_cast<size_t>(n)].get()
                                                                          : nullptr;
            Clip* box = Inventario::Box(n);
            if (!shown || !box || !box->visible || !PointerOver(*shown, p)) continue;
            if (!inv.Dragging) {
                InventoryBoxFields* f = Inventario::BoxFields(n);
                if (f && f->BoxItem) ShowPopUp(f->BoxItem->InfoText(), shown->getChildByName("mcFondo"), "INV", "A");
            }
            // An empty box, or any box during a drag, also ends the refresh here, leaving
            // ItemRolled and the current label as they were.
            return;
        }
    }

    if (Item* hit = RoomItemUnderPointer(p)) {
        inv.ItemRolled = hit;
        Scene* scene = e.curScene;
        Inventario::ShowItemLabel(scene ? scene->MouseItem : nullptr, hit, hit->MouseFriend);
        return;
    }
    inv.ItemRolled = nullptr;
    // A label that came from the inventory is kept, and so is any label while a dialog task
    // exists.
    if (e.LastPopUpSource != "INV" && !e.DialogTask) Inventario::HidePopUp("REFRESH_CAPTION");
}

std::optional<Rect> Hover::GetVisibleBounds(Clip& clip, bool freeImage) {
    Clip* root = Main::Root();
    const Rect r = clip.getBounds(root);
    // The plain box is also the answer for a clip of zero width, which would give a division by
    // zero in the scale below.
    if (!Main::S().UseVisibleBounds || clip.width() == 0) return r;
    if (r.width == 0) {
        Main::Log("FATAL ERROR!!!!!!!!!!!!!!!     El movie: " + clip.name + " hijo de : " +
                  (clip.parent() ? clip.parent()->name : std::string()) + " no tiene dimensiones, es un movie vacio");
        return std::nullopt;
    }
    // The clip is drawn alone at the size it shows, its bounding box filling a white image; the
    // pixels that are not white give the drawn part. The origin is taken in the same space as the
    // box, so that the box's corner falls on the image's corner.
    const double sx = r.width / (clip.width() / clip.scaleX);
    // The clip's size divided by its own scale is its unscaled size, so the ratio is the scale as
    // seen from the root. A clip 50 high at scale 0.5 is 100 unscaled; if it shows 200 high, the
    // result is 2.
    const double sy = clip.height() == 0 ? 1 : r.height / (clip.height() / clip.scaleY);
    const Point globalOrigin = clip.localToGlobal({0, 0});
    const Point origin = root ? root->globalToLocal(globalOrigin) : globalOrigin;
    // Rounded up so that a partly covered last pixel still fits: 40.2 becomes 41. A flat clip gets
    // one row.
    const int w = static_cast<int>(std::ceil(r.width));
    const int h = std::max(1, static_cast<int>(std::ceil(r.height)));
    auto image = std::make_unique<Renderer>(w, h);
    if (!image->pixels()) return r;  // no memory for the work image: the box is the best answer
    image->renderClip(clip, Matrix{sx, 0, 0, sy, origin.x - r.x, origin.y - r.y}, 0xFFFFFF);

    // The limits start inside out, so the first drawn pixel sets all four, and maxX stays -1 when
    // nothing is drawn.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    const uint8_t* rows = image->pixels();
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes, so the row's address is worked out on bytes before it is read as
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(y) * image->stride());
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0xFFFFFFFFu) continue;  // opaque white counts as empty
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    Rect drawn{r.x, r.y, 0, 0};
    // The limits are inclusive, hence the 1 added: columns 3 to 7 are 5 wide. With nothing drawn
    // the result is an empty rectangle at the box's corner.
    if (maxX >= 0) drawn = Rect{r.x + minX, r.y + minY, double(maxX - minX + 1), double(maxY - minY + 1)};
    // A kept image lives in WorkImage until the next measurement that gets this far; freeing also
    // drops one kept earlier.
    if (freeImage)
        WorkImage.reset();
    else
        WorkImage = std::move(image);

    // The guides, when the root has them, show the measure on screen.
    if (root) {
        if (Clip* g1 = root->getChildByName("mcGuia1")) g1->x = drawn.x, g1->y = drawn.y;
        if (Clip* g2 = root->getChildByName("mcGuia2")) g2->x = drawn.x + drawn.width, g2->y = drawn.y + drawn.height;
    }
    return drawn;
}

void Hover::KeepOnStage(Clip& clip) {
    const double w = StageWidth(), h = StageHeight();
    // The right edge is handled before the left, so a clip wider than the stage ends at x = 10 and
    // runs over on the right.
    if (clip.x + clip.width() > w) clip.x = w - clip.width() - 10;
    if (clip.x < 10) clip.x = 10;
    if (clip.y < 10) clip.y = 10;
    if (clip.y + clip.height() > h) clip.y = h - clip.height() - 10;
}

void Hover::KeepMenuOnStage(Clip& menu) {
    Clip* fondo = menu.getChildByName("mcFondo");
    // The background is measured inside the menu, so the menu's scale is applied to get its size
    // on stage: 200 at scale 1.5 takes 300.
    const double mw = (fondo ? fondo->width() : menu.width()) * menu.scaleX;
    const double mh = (fondo ? fondo->height() : menu.height()) * menu.scaleY;
    const double w = StageWidth(), h = StageHeight();
    if (menu.x + mw > w) menu.x = w - mw - 5;
    if (menu.x < 5) menu.x = 5;
    if (menu.y + mh > h) menu.y = h - mh - 5;
}

void Hover::BlockMouse() { Engine::S().MouseBlocked = true; }
void Hover::UnblockMouse() { Engine::S().MouseBlocked = false; }

Clip* Hover::PopUp(bool second) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(second ? "mcPopUp2" : "mcPopUp") : nullptr;
}

void Hover::ShowPopUp(const std::string& rawText, Clip* anchor, const std::string& source, const std::string& style,
                      bool second) {
    // When a handler is set it does the whole job, and none of the state below is touched here.
    if (showPopUp) {
        showPopUp(rawText, anchor, source, style, second);
        return;
    }
    const std::string text = Engine::ResolveText(Value(rawText)).text();
    // Returning before any change leaves a popup that is already showing as it was.
    if (text.empty()) return;
    if (!anchor) {
        Main::Log("ShowPopUp .. el movie debe existir");
        return;
    }
    Clip* popup = PopUp(second);
    if (!popup) return;
    EngineState& e = Engine::S();
    if (Clip* field = popup->getChildByName("txtPopUp"); field && field->textField()) field->textField()->text = text;
    // Size the background to the text, when the popup has one.
    if (Clip* field = popup->getChildByName("txtPopUp"); field && field->textField())
        if (Clip* fondo = popup->getChildByName("mcFondo")) {
            // The gap on the left is repeated on the right. A field at x = 8 over a background at
            // x = 3, with a box 100 wide, gives 110.
            fondo->setWidth(field->textField()->boxWidth() + 2 * (field->x - fondo->x));
            fondo->setHeight(field->textField()->boxHeight() + 2 * (field->y - fondo->y));
        }
    const std::optional<Rect> a = GetVisibleBounds(*anchor);
    // Without a measure the popup keeps its old place and is only clamped to the stage.
    if (a) {
        Clip* parent = popup->parent();
        // The bounds are in root coordinates, while the popup is placed in its parent's, so the
        // corner goes through global space. The root exists here, since PopUp found a child of it.
        const Point topLeft = parent ? parent->globalToLocal(Main::Root()->localToGlobal({a->x, a->y}))
                                     : Point{a->x, a->y};
        // Centred on the anchor: an anchor at 100 that is 40 wide and a popup 60 wide give x = 90.
        // The background must have its new size by now, as it counts in the popup's width.
        popup->x = topLeft.x + a->width / 2 - popup->width() / 2;
        const std::string position = anchor->getProp("Position").toString();
        if (position == "UP")
            popup->y = topLeft.y - 35 - popup->height();
        else if (position == "DOWN")
            popup->y = topLeft.y - 25 - popup->height();
        else
            popup->y = topLeft.y - popup->height();
    }
    KeepOnStage(*popup);
    popup->visible = true;
    popup->setProp("Source", source);
    popup->setProp("Fondo", style);
    // The two popups keep separate state. ProcessRollOver looks only at LastPopUpSource, so the
    // second popup does not affect its choice to hide the first.
    if (second) {
        e.LastPopUpSourceFreeFlow = source;
        e.mcPopUp2_visible = true;
    } else {
        e.LastPopUpSource = source;
        e.mcPopUp_visible = true;
        Inventario::S().LabelFromDragHit = false;
    }
}

}  // namespace wag
