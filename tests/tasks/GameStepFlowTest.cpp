// A click flow played headless by the game step, frame by frame, with a clip's cue finishing its
// waiting task between two frames: the log shows the flow and its tasks start and end in order.
#include "FlowFixture.h"

namespace wag {
namespace {

using test::FlowTest;

class GameStepFlow : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        // Past loading and the walk grids, playing: every displayed frame runs one game step.
        E().LoadStep = E().LOAD_STEPS + 1;
        E().MapScene = E().nScenes() + 1;
        E().DialogWindow = Child(*root, "mcDialogo")->ref();
        E().GameState = GAME_STATE_PLAYING;
    }
};

TEST_F(GameStepFlow, AClickFlowPlaysToItsEndAndLogsItsFlowAndTaskLines) {
    flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    Task* cue = flow->AddTask("ESPERA", "TEST_CUE", "", Value(""), "INICIO");
    flow->AddTask("ABRE", "ACTION", "ADD", Value("PUERTA_ABIERTA"), "ESPERA");
    flow->AddTask("FIN", "DUMMY", "", Value(""), "ABRE");
    Prepare();
    ClearLog();

    // The release of a click on the door starts its flow.
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(E().MouseBlocked);
    int endFrame = 0;
    for (int frame = 1; frame <= 10 && !endFrame; ++frame) {
        // The clip reaches its cue after the enter-frame event of frame 3.
        Engine::OnEnterFrame();
        if (frame == 3) cue->Finish();
        Engine::OnExitFrame();
        if (!Running(flow)) endFrame = frame;
    }
    // ESPERA ends before the step of frame 3, ABRE and FIN start in it; frames 3 and 4 are idle.
    EXPECT_EQ(endFrame, 4);
    EXPECT_EQ(E().NewVersion, 4);
    EXPECT_TRUE(Engine::HaveAction("PUERTA_ABIERTA"));
    EXPECT_FALSE(E().MouseBlocked);
    const std::string marks(26, '%');
    const std::vector<std::string> expected{
        marks + "Se inicia el flujo: MOUSECUARTOPRUEBA",
        "---Empieza la tarea:  INICIO de Tipo: DUMMY y Subtipo: State=0",
        "---Finaliza la Tarea : INICIO",
        "---Empieza la tarea:  ESPERA de Tipo: TEST_CUE y Subtipo: State=0",
        "---Finaliza la Tarea : ESPERA",
        "---Empieza la tarea:  ABRE de Tipo: ACTION y Subtipo:ADD State=0",
        "---Finaliza la Tarea : ABRE",
        "---Empieza la tarea:  FIN de Tipo: DUMMY y Subtipo: State=0",
        "---Finaliza la Tarea : FIN",
        marks + "Termino el flujo: MOUSECUARTOPRUEBA",
    };
    EXPECT_EQ(Logged(), expected);
}

TEST_F(GameStepFlow, OnlyOneGameStepRunsPerDisplayedFrame) {
    flow->AddTask("INICIO", "TEST_CUE", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Engine::OnEnterFrame();
    Engine::OnExitFrame();
    Engine::OnExitFrame();  // a second exit event without a new enter event
    EXPECT_EQ(E().NewVersion, 1);
    EXPECT_EQ(flow->PassedFrames, 1);
}

}  // namespace
}  // namespace wag
