#include "dialogue/GameEnd.h"

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/kinds/KindServices.h"

namespace wag {

void GameEnd::FinishGame(std::optional<bool> stopSounds) {
    Clip* root = Main::Root();
    if (Clip* skip = root ? root->getChildByName("mcSkipIntroText") : nullptr; skip && skip->visible) {
        Main::Log("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!");
        root->alpha = 0;
        return;
    }
    KindServices& k = KindServices::S();
    k.GlobalSaveFinishGame();
    Main::Log("Despues de GlobalSaveFinishGame");
    k.ComputeScore();
    Main::Log("Eliminamos todos los listeners");
    Engine::StopEngine();
    k.SetInventoryVisible(false);
    if (stopSounds.value_or(true)) FlowHooks::StopAllSounds();
    EngineState& e = Engine::S();
    Main::Log("Mandamos a :" + e.EndLabel);
    // The end label is found on the root timeline by its name, in whichever timeline scene holds
    // it: the scene name the task carries need not match the document's spelling.
    if (root && root->symbol() && root->symbol()->findLabel(e.EndLabel)) {
        root->gotoAndStop(e.EndLabel);
        return;
    }
    Main::Log("No se encontró el label: " + e.EndLabel + " en la escena " + e.EndScene +
              " ... o no existe la escena Scene2");
}

}  // namespace wag
