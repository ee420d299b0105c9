// ORIENT: turns a character to face front, back, left or right, or, with DYNAMIC, away from
// another character's side.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

void PerformOrientation(Task& t, bool) {
    Item* who = nullptr;
    if (!t.CharacterName.empty())
        who = Engine::FindItem(t.CharacterName, false, &t);
    else if (Scene* s = Engine::S().curScene)
        who = s->CurCharacterItem;
    // Nobody to turn: the log tells a wrong name from a scene without a controlled character, and
    // the task finishes so that its flow goes on.
    if (!who) {
        if (!t.CharacterName.empty())
            Main::Log("FATAL ERROR: No se encontró al caracter: " + t.CharacterName + " al parecer no existe!!!!!");
        else
            Main::Log("FATAL ERROR: Engine.curScene.CurCharacterItem es undefined!!!!!");
        t.Finish();
        return;
    }
    if (t.SubType == "DYNAMIC" && t.PositionType == "LATERAL_OPPOSITE") {
        // A missing reference leaves the position as the script gave it.
        Item* ref = Engine::FindItem(t.ItemName, false, &t);
        const std::string facing = ref && ref->Movie ? ClipFieldsOf(*ref->Movie.get()).Facing : std::string();
        // Both tests read the copied facing, not Position, so the second cannot undo the first. A
        // reference facing FRONT or BACK matches neither and leaves Position alone.
        if (facing == "RIGHT") t.Position = "LEFT";
        if (facing == "LEFT") t.Position = "RIGHT";
    }
    if (t.pRefreshTerrain) {
        KindServices::S().BlockItemBase(*who, false, true);
        who->ReScanBase = true;
    }
    // The character's own scene comes before the current one, so a character of another room is
    // turned in that room.
    if (Scene* scene = who->Scene ? who->Scene : Engine::S().curScene)
        KindServices::S().StandCharacter(*scene, t.Position, who, true);
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    ApplyExpression(t);
    t.Finish();
}

// The start step makes this request too, but not when it returned early for want of a character;
// here it depends on CheckVisibility alone.
void OrientationEnds(Task& t) {
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
}

}  // namespace

void InstallOrientationKinds() {
    TaskDispatch::Set("ORIENT", {.start = PerformOrientation, .cleanUp = OrientationEnds});
}

}  // namespace wag::kinds
