// The item's wrap of its clip: start state, resting look, helper parts that ignore the pointer,
// the graphic rectangle and the return to the start state.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Accepts null so that the result of a child lookup can be passed straight in. Both flags are
// cleared, since children could otherwise still take the pointer.
void NoPointer(Clip* c) {
    if (!c) return;
    c->mouseEnabled = false;
    c->mouseChildren = false;
}

}  // namespace

Clip* Item::Graph() const {
    Clip* c = Movie.get();
    if (!c) return nullptr;
    if (Clip* g = c->getChildByName("mcGraph")) return g;
    return c->getChildByName("mcBlock");
}

bool Item::DrivenAsWholeClip() const {
    const Clip* c = Movie.get();
    return c && (IsSpaceMovie || !c->getChildByName("mcGraph") || c->totalFrames() > 2);
}

Clip* Item::Block() const {
    if (Clip* b = BlockMovie.get()) return b;
    Clip* c = Movie.get();
    return c ? c->getChildByName("mcBlock") : nullptr;
}

void Item::SetupClip() {
    Clip* c = Movie.get();
    // ClipSetUp is raised only when there is a clip, so an item built without one can still be set
    // up later.
    if (ClipSetUp || !c) return;
    ClipSetUp = true;
    EngineState& e = Engine::S();
    EngineClipFields& fields = ClipFieldsOf(*c);
    fields.Parent = this;
    if (c->symbol()) ExportMovieName = c->symbol()->name;
    if (c->name == "mcWalkRange") c->mouseEnabled = true;

    c->setProp("Tipo", Tipo);
    IsSpaceMovie = c->getChildByName("mcBlock") != nullptr;
    Clip* graph = c->getChildByName("mcGraph");
    if (StartsWith(c->name, "mcAux") && graph) graph->alpha = Main::isLocal() ? 0.2 : 0;
    if (IsSpaceMovie) {
        if (graph) graph->alpha = 0;
        fields.WaitingTask = e.NullTask;
    } else if (Clip* touch = c->getChildByName("mcGraphTouch")) {
        // A touch area stays a pointer target while it cannot be seen.
        if (e.TouchMode)
            touch->alpha = 0;
        else
            touch->visible = false;
    }

    // A one-frame arrow is recognised by item ID or clip name. One with more frames, recognised by
    // clip name, is only reported in the log.
    if (c->totalFrames() == 1 && (StartsWith(ID, "FLECHA") || StartsWith(c->name, "mcFlecha")))
        AlwaysWalkable = true;
    else if (StartsWith(c->name, "mcFlecha") && c->totalFrames() > 1)
        Main::Log("La flecha: " + ID + " tiene base bloqueable porque es item que va a inventario");

    if (Clip* front = c->getChildByName("mcFront")) HasFrontCompuesto = front->getChildByName("mcFront1") != nullptr;

    // The start state is taken before the stops below change frames; RestoreStart compares the
    // clip with it and returns to it.
    StartX = c->x;
    StartY = c->y;
    const Rect size = c->boundsInParent();  // one walk of the clip's tree for both
    StartWidth = OriginalWidth = size.width;
    StartHeight = OriginalHeight = size.height;
    StartXScale = c->scaleX;
    StartYScale = c->scaleY;
    StartAlpha = c->alpha;
    c->setProp("BaseScaleX", c->scaleX.get());
    c->setProp("BaseScaleY", c->scaleY.get());

    if (graph && Tipo != "T") {
        fields.WaitingTask = e.NullTask;
        StopAtLabelIfAny(*c, "Escenary");
        // The stop can put another look in place of the one found above: take the one now shown.
        if ((graph = c->getChildByName("mcGraph"))) {
            ClipFieldsOf(*graph).WaitingTask = e.NullTask;
            StopAtLabelIfAny(*graph, curGraphFrame);
            ClipFieldsOf(*graph).Animating = false;
        }
        fields.Animating = false;
        HideHelperMovies();
    }
    // Graph is asked again because the stop may have changed the children, and it also covers a
    // character that has only mcBlock.
    if (Clip* g = Graph()) ClipFieldsOf(*g).Parent = this;
    for (const char* part : {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcSincro", "mcSombra"})
        NoPointer(c->getChildByName(part));
    if (Tipo == "T") {
        // The handler holds a raw pointer to this item, so the item has to outlive the listener,
        // whose id is kept in TerrainListener.
        TerrainListener = c->addEventListener(EventType::MouseDown, [this](Event& ev) { OnTerrainMouseDown(ev); });
    }
}

// The rectangle is measured in the coordinates of the clip's parent, the space ComputeFrontLine
// uses for the front zones too. A missing clip or a character's missing mcBlock returns 0 and
// leaves the old GraphRect; a prop's missing mcGraph stops the engine and returns -2.
int Item::UpdateGraphRect() {
    Clip* c = Movie.get();
    if (!c) return 0;
    Clip* sceneClip = c->parent();
    if (IsSpaceMovie) {
        Clip* block = c->getChildByName("mcBlock");
        if (!block) {
            Main::Log("FATAL ERROR!!! No se pudo actualizar el graph rect para : " + ID +
                      " porque no se encontró el mcBlock de Space Movies, posiblemente deba utilizar "
                      "Control+Shift+S para completar los movies auxilitares ");
            return 0;
        }
        GraphRect = block->getBounds(sceneClip);
        return 0;
    }
    Clip* graph = c->getChildByName("mcGraph");
    if (!graph) {
        Main::Log("FATAL ERROR!!! No existe el graph para el movie:" + c->name + " !!!!!!!!!!!!!");
        Engine::StopEngine();
        return -2;
    }
    GraphRect = graph->getBounds(sceneClip);
    return 0;
}

void Item::RestoreStart() {
    Clip* c = Movie.get();
    if (!c) return;
    // An item whose position, size and horizontal scale still match the start state is left as it
    // is, including the frame it stands on.
    if (c->x == StartX && c->y == StartY && c->width() == StartWidth && c->height() == StartHeight &&
        c->scaleX == StartXScale)
        return;
    c->x = StartX;
    c->y = StartY;
    c->scaleX = StartXScale;
    c->scaleY = StartYScale;
    c->alpha = StartAlpha;
    // A character is rewound as a whole clip, a prop through its look. Without mcGraph only the
    // prop's position, scale and alpha are put back.
    Clip* stopped = IsSpaceMovie ? c : c->getChildByName("mcGraph");
    if (stopped) {
        // InitialFrame defaults to 0, which is not a valid frame, so frame 1 is used then; a value
        // of 4 stops on frame 4.
        stopped->gotoAndStop(InitialFrame > 0 ? InitialFrame : 1);
        ClipFieldsOf(*stopped).Animating = false;
    }
}

}  // namespace wag
