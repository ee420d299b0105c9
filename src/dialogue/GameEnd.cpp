#include "dialogue/GameEnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/TestControls.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/kinds/KindServices.h"

namespace wag {

void GameEnd::ComputeScore() {
    EngineState& e = Engine::S();
    long long frames = e.NewVersion2;
    if (frames == 1) frames = e.NewVersion;
    // A score timer that never ran counts one frame rather than dividing by nothing.
    if (frames < 1) frames = 1;
    const double score = std::floor(100.0 * (kScoreFrames / static_cast<double>(frames) + 1000) + 0.5) + 20000;
    e.Puntaje = score < 0 ? 1000 : static_cast<int>(std::min(score, static_cast<double>(std::numeric_limits<int>::max())));
    TestControls::ComputePais();
}

void GameEnd::FinishGame(std::optional<bool> stopSounds) {
    Clip* root = Main::Root();
    // A skip-intro text still showing is a content fault, not a reason to keep the game
    // running: it is hidden, logged, and play ends as always.
    if (Clip* skip = root ? root->getChildByName("mcSkipIntroText") : nullptr; skip && skip->visible) {
        Main::Log("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!");
        skip->visible = false;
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
    // it: a scene name spelt otherwise in a task still reaches the ending.
    if (root && root->symbol() && root->symbol()->findLabel(e.EndLabel)) {
        root->gotoAndStop(e.EndLabel);
        return;
    }
    Main::Log("No se encontró el label: " + e.EndLabel + " en la escena " + e.EndScene +
              " ... o no existe la escena Scene2");
}

}  // namespace wag
