// A new game chosen on the main menu over a saved one, played through the program: once the
// player confirms, the saved game is gone, and the next program offers nothing to continue.
#include "DriverFixture.h"

#include <string>

#include "engine/Engine.h"

namespace wag::test {
namespace {

class NewGameOverSaveTest : public DriverTest {};

TEST_F(NewGameOverSaveTest, ConfirmingTheNewGameDropsTheSavedOne) {
    ASSERT_EQ(Run("lang English\nnew-game\n", "game").code, 0);
    Engine::AddAction("PRUEBA_DE_GRABAR");
    ASSERT_EQ(More("save\n"), "");
    // The new game button asks first, and yes starts the new game (the driver presses both).
    ASSERT_EQ(More("new-game\nexpect no-flag PRUEBA_DE_GRABAR\n"), "");
    const std::string continued = More("load\n");
    EXPECT_NE(continued.find("no saved game to continue"), std::string::npos) << continued;
}

}  // namespace
}  // namespace wag::test
