// One ShowPopUp of a 200-character comment over a character, shaping to the balloon's ratio,
// styling and placement included: the test document's popups and a test character.
#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include <string>
#include <vector>

#include "dialogue/PopUps.h"
#include "engine/Engine.h"
#include "platform/ContentDocument.h"
#include "platform/Stage.h"
#include "shell/BalloonDrawing.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "world/Inventory.h"

namespace {

using namespace wag;

// The members are destroyed in reverse order, so the symbols in `library` outlive the clips and
// stage built from them.
struct World {
    SymbolLibrary library;
    std::unique_ptr<Stage> stage;
    ClipPtr root;
    Clip* art = nullptr;
    Task task{"COMENTARIO", "PANEL", "", Value(), nullptr, ""};

    World() {
        Engine::Reset();
        Inventario::Reset();
        BalloonDrawing::Install();
        ContentDocument doc;
        if (!doc.load(std::vector<std::filesystem::path>{std::string(WAG_SOURCE_DIR) + "/content/test",
                                                          std::string(WAG_SOURCE_DIR) + "/tests/fixtures/balloons"},
                      library))
            std::abort();
        stage = std::make_unique<Stage>(doc.stageWidth, doc.stageHeight);
        root = Clip::fromSymbol(*library.find(doc.rootSymbol), "root");
        // Both properties are set before runFirstFrame, so whatever that frame runs already finds
        // them.
        root->setProp("Language", "Spanish");
        root->setProp("TouchPopupLayout", true);
        stage->setRoot(root);
        Main::S().Root = root->ref();
        root->runFirstFrame();
        // Index 0 puts the speaker ahead of the root's existing children, mcPopUp among them, in
        // child order.
        Clip* speaker = root->addChildAt(Clip::fromSymbol(*library.find("TestSpeaker"), "mcFantasma"), 0);
        speaker->x = 280;
        speaker->y = 200;
        art = speaker->getChildByName("mcGraph");
        Engine::S().PopUpTextWidth = root->getChildByName("mcPopUp")->getChildByName("txtPopUp")->textField()->width;
        PopUps::Install(Engine::Services());
        Engine::Services().InitPopUp(*root->getChildByName("mcPopUp"));
    }
    // This body runs before the members are destroyed, so Main's reference and the engine's state
    // are let go while the clips still exist.
    ~World() {
        Main::S().Root = ClipRef();
        Engine::Reset();
    }
};

// Two texts of 200 characters taken in turn, so that no measurement is reused from the last show.
void BM_ShowPopUp200(benchmark::State& state) {
    World w;
    // The text is 195 characters, five of them accented and two bytes long in UTF-8, which makes
    // 200 bytes. substr counts bytes: the second text is "Y " plus the first 198, and that cut
    // drops only the final "e.", so no accented letter is split.
    std::string base =
        "El fantasma del sótano guarda la llave bajo la calabaza más grande del jardín y sólo la devuelve a "
        "quien le cuente un chiste que lo haga reír tres veces seguidas antes de que suene la medianoche.";
    const std::vector<std::string> texts = {base.substr(0, 200), "Y " + base.substr(0, 198)};
    size_t n = 0;
    for (auto _ : state) {
        // Cleared each time so that every show starts from the same value, whatever the last one
        // left.
        Engine::S().LastPopUpSource = "";
        PopUps::ShowPopUp(texts[n++ % 2], w.art, "PANEL", "", &w.task);
        // Reading the balloon's position back keeps the result of the placement in use.
        benchmark::DoNotOptimize(w.root->getChildByName("mcPopUp")->x);
    }
}
BENCHMARK(BM_ShowPopUp200)->Unit(benchmark::kMicrosecond);

}  // namespace
