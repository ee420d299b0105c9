// A character's head: which expression it shows after a task touched the character.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/kinds/ItemKind.h"
#include "tasks/kinds/Kinds.h"
#include "tasks/kinds/KindServices.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

// Picks one expression label for a character and stops its head clip on it. The first that applies
// wins: the item's LockedExpresion, the caller's expression, the task's Expresion, the one stored
// in the clip's fields, then the item's NormalExpresion. WATCH calls it directly, while the ITEM
// kind reaches it through the hook that InstallExpressionHook sets; both pass no expression of
// their own.
void ApplyExpression(Task& task, const std::optional<std::string>& expression, bool store, Item* item) {
    Clip* clip = nullptr;
    if (!item) {
        // A WALK task of sub-type MOVIE_CHARACTER skips the name lookup and uses the current
        // scene's character, even when CharacterName is set.
        if (!task.CharacterName.empty() && !(task.Type == "WALK" && task.SubType == "MOVIE_CHARACTER")) {
            item = Engine::FindItem(task.CharacterName, false, &task);
            if (!item) {
                Main::Log("3.El item : " + task.CharacterName + " NO EXISTE!!!!!!!!");
                return;
            }
        } else if (Scene* s = Engine::S().curScene) {
            item = s->CurCharacterItem;
        }
    }
    if (!item) return;
    clip = item->Movie.get();
    if (!clip) return;

    Clip* head = clip->getChildByName("mcCabeza");
    if (!head) head = clip->getChildByName("mcGraph");
    if (!head) {
        Main::Log("FATAL ERROR !!!! EL mcGraph es UNDEFINED para el caracter: " + clip->name +
                  " ... ejecutar el comando de escaneo de graficos");
        Engine::StopEngine();
        return;
    }
    EngineClipFields& fields = ClipFieldsOf(*clip);
    if (!item->LockedExpresion.empty()) {
        fields.Expresion = item->LockedExpresion;
        StopAtLabelIfAny(*head, item->LockedExpresion);
    } else if (!expression) {
        if (!task.Expresion.empty()) {
            fields.Expresion = task.Expresion;
            StopAtLabelIfAny(*head, task.Expresion);
        } else if (!fields.Expresion.empty()) {
            StopAtLabelIfAny(*head, fields.Expresion);
        } else {
            fields.Expresion = item->NormalExpresion;
            StopAtLabelIfAny(*head, item->NormalExpresion);
        }
    } else {
        // An expression from the caller lasts only when store is true. Otherwise the stored one
        // stays: with A stored and B shown this way, the next call that has no expression of its
        // own puts the head back on A.
        StopAtLabelIfAny(*head, *expression);
        if (store) fields.Expresion = *expression;
    }
    if (Engine::FindMovieCharacterOf(item)) FlowHooks::RefreshDisguises();
}

void InstallExpressionHook() {
    // The ITEM kind's expression step and its finish put the character's head on the task's
    // expression (or its stored or normal one).
    ItemKindHooks::applyExpression = [](Task& t, Item& item) { ApplyExpression(t, std::nullopt, false, &item); };
}

}  // namespace wag::kinds
