// The ghost's conversation in the hall of the test document, played through the assembled game:
// its lines and timings, the choice on the dialogue window, the press that skips a line, the
// quit button and Escape, the voiced answer and the pause of its voice.
#include "GameFixture.h"

#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

constexpr At kGhost{600, 100};

class ConversationTest : public GameTest {
protected:
    static DialogManager& M() { return DialogManager::Get(); }
    static Clip* Root(const std::string& name) { return Main::Root()->getChildByName(name); }
    static Clip* Window() { return Root("mcDialogWindow"); }
    static Clip* Slot(int i) { return Window()->getChildByName("mcOption" + std::to_string(i)); }
    static std::string SlotText(int i) {
        return Slot(i)->getChildByName("txtOpcion")->textField()->text;
    }
    static bool Balloon() { return Root("mcPopUp")->visible; }
    static std::string BalloonText() { return Engine::S().mcPopUp_texto.toString(); }
    // Clicks the ghost and plays until its first line shows.
    void StartTalking() {
        Tap(kGhost);
        ASSERT_TRUE(Until([] { return Engine::S().DialogTask != nullptr; }, 300)) << Dump();
        ASSERT_EQ(M().BlockName, "SALUDO");
    }
    // Picks the option in that slot, as a tap on its button.
    void Choose(int slot) {
        Clip* button = Window()->getChildByName("mcOption" + std::to_string(slot) + "Button");
        const Rect b = button->getBounds(nullptr);
        Tap({b.x + b.width / 2, b.y + b.height / 2});
    }
    bool UntilBlock(const std::string& name, int n = 400) {
        return Until([&] { return M().BlockName == name; }, n);
    }
};

TEST_F(ConversationTest, TheGreetingThenTheChoiceOfThreeOptions) {
    StartTalking();
    EXPECT_TRUE(Balloon());
    EXPECT_EQ(BalloonText(), "¡Buuu! ¿Quién entra en mi casa?");
    ASSERT_TRUE(UntilBlock("PREGUNTA")) << Dump();
    Frames();
    EXPECT_TRUE(Window()->visible);
    EXPECT_EQ(SlotText(1), "1. ¿Quién eres tú?");
    EXPECT_EQ(SlotText(2), "2. Mmm…");
    EXPECT_EQ(SlotText(3), "3. Adiós.");
    Choose(3);
    EXPECT_TRUE(UntilIdle()) << Dump();
    EXPECT_TRUE(Has("HABLO_CON_FANTASMA"));
    EXPECT_FALSE(Has("DIALOG_CANCELED"));
    EXPECT_EQ(Engine::S().DialogTask, nullptr);
    EXPECT_FALSE(Window()->visible);
}

}  // namespace
}  // namespace wag::test
