// A click on a prop of the test room, through the stage's event queue, plays the prop's flow to
// its end headless: the log shows the flow and its tasks start and end, in order, as the game
// logs them, and input is free again afterwards.
#include "rooms/RoomFixture.h"

namespace wag::test {
namespace {

class ClickFlowTest : public RoomTest {
protected:
    // The log lines from the start of the flow of that name to its end, with the frame counter
    // that lines of the game frame carry cut off.
    std::vector<std::string> FlowLines(const std::string& flowName) const {
        std::vector<std::string> out;
        bool in = false;
        for (std::string line : Logged()) {
            const size_t mark = line.find_first_of("%-=#");
            if (mark != std::string::npos) line = line.substr(mark);
            if (line.find("Se inicia el flujo: " + flowName) != std::string::npos) in = true;
            if (!in) continue;
            if (line.rfind("%", 0) == 0 || line.rfind("---", 0) == 0) out.push_back(line);
            if (line.find("Termino el flujo: " + flowName) != std::string::npos) break;
        }
        return out;
    }
};

TEST_F(ClickFlowTest, AClickedPropPlaysItsFlowToTheEndAndLogsItsStartsAndEnds) {
    Tap(kPuerta);
    ASSERT_NE(Engine::S().curFlowFriend, nullptr);
    EXPECT_TRUE(Engine::S().MouseBlocked);
    UntilIdle(200);
    EXPECT_EQ(Engine::S().curFlowFriend, nullptr);
    EXPECT_FALSE(Engine::S().MouseBlocked);
    EXPECT_TRUE(Has("PUERTA_ABIERTA"));

    const std::string marks(26, '%');
    const std::string name = "MOUSECUARTOPRUEBA";
    const std::vector<std::string> expected{
        marks + "Se inicia el flujo: " + name + " sobre :PUERTA",
        "---Empieza la tarea:  ABRE de Tipo: ITEM y Subtipo:GOTOANDPLAY State=0",
        "---Finaliza la Tarea : ABRE",
        "---Empieza la tarea:  ABIERTA de Tipo: ACTION y Subtipo:ADD State=0",
        "---Finaliza la Tarea : ABIERTA",
        marks + "Termino el flujo: " + name + " sobre PUERTA",
    };
    EXPECT_EQ(FlowLines(name), expected);
}

}  // namespace
}  // namespace wag::test
