// The development watchdog: on a local run it ends flows whose animation never reports its end,
// stops a game whose click-walk went back to waiting, and obeys the abort button; elsewhere it
// never acts.
#include "FlowFixture.h"

namespace wag {
namespace {

using test::FlowTest;

class Watchdog : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        FlowHooks::isLocalRun = [this] { return localRun; };
        FlowHooks::saveLog = [this] { ++logsSaved; };
        FlowHooks::removeRootPointerHandlers = [this] { ++handlersRemoved; };
        flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    }
    bool localRun = true;
    int logsSaved = 0, handlersRemoved = 0;
};

TEST_F(Watchdog, AnAnimationThatRunsMoreThanAThousandFramesEndsItsFlow) {
    Task* anim = flow->AddTask("ANIMA", "ITEM", "GOTOANDPLAY", Value(""), "INICIO");
    Prepare();
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local run" : "installed game");
        localRun = local;
        FlowScheduler::InitTasks(flow);
        Pass();
        anim->State = TASK_STARTED;  // an animation whose clip never reaches its cue
        const int started = anim->StartFrame;
        ASSERT_GT(started, 0);
        E().NewVersion = started + 1000;
        Pass();  // 1001 frames after its start
        EXPECT_EQ(Running(flow), !local);
        EXPECT_EQ(LoggedLine("*******La Tarea: ANIMA no terminó se aborta el flujo"), local);
        if (local) { EXPECT_EQ(anim->StartFrame, -1); }
        FlowScheduler::FinishAllFlows();
    }
}

TEST_F(Watchdog, AClickWalkBackToWaitingWhileNobodyWalksStopsTheGame) {
    Task* walk = flow->AddTask("CAMINA", "WALK", "MOUSE", Value(""), "");
    flow->AddTask("OTRA", "TEST_CUE", "", Value(""), "INICIO");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Pass();
    walk->StartFrame = E().NewVersion;  // started once, and back to waiting while nobody walks
    Pass();
    EXPECT_TRUE(E().GameOver);
    EXPECT_TRUE(LoggedLine("Falló el juego en la escena: CUARTO_PRUEBA" + std::string(48, '!')));
    EXPECT_EQ(logsSaved, 1);
}

TEST_F(Watchdog, TheAbortButtonEndsTheFlowAndStopsTheEngine) {
    flow->AddTask("ESPERA", "TEST_CUE", "", Value(""), "INICIO");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Pass();
    E().AbortFlowRequested = true;
    Pass();
    EXPECT_FALSE(Running(flow));
    EXPECT_TRUE(LoggedLine("Se aborto el flujo por el boton auxiliar"));
    EXPECT_TRUE(LoggedLine("*******La Tarea: ESPERA sigue ejecutandose"));
    EXPECT_FALSE(E().AbortFlowRequested);
    EXPECT_EQ(handlersRemoved, 1);
    EXPECT_TRUE(E().GameOver);
}

}  // namespace
}  // namespace wag
