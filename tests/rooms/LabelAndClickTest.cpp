// Which text a hover label shows (the flow's label, else the item's name, never a bare ID),
// when labels are refused or hidden, and the click that meets a delay flow queued in its frame.
#include "RoomFixture.h"

namespace wag::test {
namespace {

class LabelTest : public RoomTest {};

struct LabelCase {
    const char* name;
    std::string flowLabel, info;
    std::string shown;  // "" for no label
};

class LabelTextTest : public RoomTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTextTest, TheFlowsLabelComesFirstAndAnIdIsNeverShown) {
    const LabelCase& c = GetParam();
    cofre->MouseFriend->SetFlowLabel(c.flowLabel);
    cofre->Messages = {"", c.info};
    cofre->nMessages = 1;
    Inventario::HidePopUp();
    MoveTo(kCofre);
    EXPECT_EQ(PopUp()->visible, !c.shown.empty());
    if (!c.shown.empty()) { EXPECT_EQ(PopUpText(), c.shown); }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelTextTest,
    ::testing::Values(LabelCase{"FlowLabel", "Abrir el cofre", "Cofre", "Abrir el cofre"},
                      LabelCase{"NameWithoutFlowLabel", "", "Cofre", "Cofre"},
                      LabelCase{"FlowLabelIsTheId", "COFRE", "Cofre", "Cofre"},
                      LabelCase{"BothAreTheId", "COFRE", "COFRE", ""},
                      LabelCase{"Nothing", "", "", ""}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, LeavingThePropHidesItsLabel) {
    MoveTo(kCofre);
    ASSERT_TRUE(PopUp()->visible);
    MoveTo(kEmptyWall);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_EQ(Inventario::S().ItemRolled, nullptr);
}

TEST_F(LabelTest, NoLabelWhileTheMouseIsBlockedOrAMainFlowRuns) {
    Engine::S().MouseBlocked = true;
    MoveTo(kCofre);
    EXPECT_FALSE(PopUp()->visible);
    Engine::S().MouseBlocked = false;
    MoveTo(kEmptyWall);
    StartFlow(ItemTask(baul, "GOTOANDPLAY", "PUERTA", "Dispara2", "WAIT"));
    MoveTo(kCofre);
    EXPECT_FALSE(PopUp()->visible);
}

TEST_F(LabelTest, PointingAtABoxShowsItsItemsNameAsABoxLabel) {
    Inventario::AddItem(llave);
    Inventario::AddItem(vela);
    MoveTo(BoxCentre(1));
    EXPECT_EQ(PopUpText(), "Llave");
    EXPECT_EQ(Engine::S().LastPopUpSource, "INV");
}

TEST_F(LabelTest, AClickInTheFrameADelayFlowWasQueuedStartsNothing) {
    Friend* delay = baul->AddFriend("DELAY_PRUEBA");
    Flag(delay, "DEMORA");
    delay->PrepareTasks();
    Engine::S().FriendToLunch = delay;
    Engine::S().TotalFramesDelay = 1000;
    // The next frame's game step counts one more; the click is delivered before it.
    Engine::S().LastCheckEventDelayFrame = Engine::S().NewVersion;
    Tap(kCofre);
    EXPECT_TRUE(LoggedLine("en el mismo frame que se cumplia el check_event y se agendaba el delay"));
    EXPECT_TRUE(LoggedLine("No iniciamos el flujo del click!!!!!!!!!!!!!!"));
    UntilIdle();
    EXPECT_FALSE(Has("CLICK_COFRE"));
}

}  // namespace
}  // namespace wag::test
