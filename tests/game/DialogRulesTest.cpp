// The rules of the dialogue manager on blocks added to the running game: how a conversation
// ends when a line has nowhere to go, when a choice has nothing to offer, when skip jumps loop
// and when a block is missing; the choice of five options under conditions, the jump rule, the
// skip jump, and the hero's face after the end and after a cancel.
#include "GhostFixture.h"

#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/FlowScheduler.h"
#include "engine/EngineServices.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

// Conversations are built here from blocks added to the dialogue manager, with the world's flags
// set through Engine::AddAction to steer conditions and jumps. They start either through the
// ghost's TALK task or through a two-task flow hung on COFRE, whose second task raises a flag that
// shows whether the flow went on. Frames are then stepped until a block, the window or an idle
// game is reached, and the result is read from BlockName, the Used marks, the window's clips and
// the log. Blocks have to be added before the conversation reaches them, since a name that is not
// found stops all flows. The jump rule and the reading time are checked on DialogBlock directly,
// without a conversation.
class DialogRulesTest : public GhostTest {
protected:
    static DialogManager& M() { return DialogManager::Get(); }
    // Slots count from 1, and the text includes the number shown before the option, as in "1.
    // Uno". No step of the lookup is checked for null, so i must be a slot the window has.
    static std::string SlotText(int i) {
        return Window()->getChildByName("mcOption" + std::to_string(i))->getChildByName("txtOpcion")->textField()->text;
    }
    // The manager takes over the block. The returned pointer stays in use for setting conditions,
    // Final and expressions, so those are set after the block is added but before it is played.
    // Type "B" is a spoken line, "O" a choice.
    static DialogBlock* Add(const std::string& name, const std::string& next, const std::string& text,
                            const std::string& type = "B") {
        auto b = std::make_unique<DialogBlock>(name, "CHARACTER", next, type);
        b->Text = text;
        return M().AddBlock(std::move(b));
    }
    // The ghost's TALK task starts the conversation at the block.
    void Talk(const std::string& first) {
        // This overwrites the block of the ghost's own task, so its usual conversation is gone
        // afterwards. A test that still needs that one builds a separate flow instead.
        GhostTask("TALK")->BlockName = first;
        StartTalking();
    }
};

TEST_F(DialogRulesTest, ALineWithNowhereToGoEndsTheConversationAndTheFlowGoesOn) {
    struct Case {
        const char* next;
        const char* logged;
    };
    // LAST_OPTION means a return to the last choice. No choice has been played in this run, so
    // there is none to return to.
    for (const Case& c : {Case{"", "no tiene bloque siguiente"}, Case{"LAST_OPTION", "LAST_OPTION sin opciones"}}) {
        SCOPED_TRACE(c.next);
        // The two blocks get different names, SOLO and SOLOLAST_OPTION, as both stay in the
        // manager.
        const std::string name = std::string("SOLO") + c.next;
        Add(name, c.next, "Nadie me contesta.");
        Talk(name);
        ASSERT_TRUE(UntilIdle(400)) << "the flow was held";
        EXPECT_EQ(Engine::S().DialogTask, nullptr);
        EXPECT_EQ(M().BlockName, "");
        EXPECT_TRUE(LoggedPart(c.logged)) << Dump();
        // Running out of blocks is an ordinary end and must not raise the flag that a cancel
        // leaves behind.
        EXPECT_FALSE(Has("DIALOG_CANCELED"));
    }
}

TEST_F(DialogRulesTest, AFinalLineEndsTheConversationAndItsNextBlockIsNotPlayed) {
    // Final wins over the next block, though that block exists and could be played.
    Add("ULTIMA", "OTRA", "Me voy.")->Final = true;
    // Final here too, so that a wrongly played OTRA still ends the conversation and the failure
    // shows up in Used instead of as a timeout.
    Add("OTRA", "", "No debería decirse.")->Final = true;
    Talk("ULTIMA");
    ASSERT_TRUE(UntilIdle(400));
    EXPECT_FALSE(M().FindBlock("OTRA")->Used);
    EXPECT_TRUE(M().FindBlock("ULTIMA")->Used);
}

// Conversations a content author can get wrong: each logs its block and ends, and the game plays
// on. A choice with nothing to choose and a loop of skip jumps end the conversation and its flow
// goes on; a missing block, first or later, stops every flow.
TEST_F(DialogRulesTest, ABadConversationLogsItsBlockEndsAndPlayGoesOn) {
    struct Case {
        const char* what;
        const char* first;
        // Runs just before the case's flow is made; it adds the blocks and raises the flags they
        // depend on.
        std::function<void()> build;
        const char* logged;
        bool flowGoesOn;
    };
    const std::vector<Case> cases{
        {"a choice without options", "VACIA", [] { Add("VACIA", "", "", "O"); },
         "WARNING: el bloque de dialogo: VACIA no tiene opciones que mostrar, se termina el dialogo", true},
        {"a choice whose every option is hidden", "OCULTAS",
         [] {
             DialogBlock* b = Add("OCULTAS", "", "", "O");
             // The two options are hidden for opposite reasons: NUNCA is not held though it is
             // asked for, and ADENTRO is held though it must not be. The conditions are read when
             // the choice is shown, so the flag may be raised after they are set.
             b->AddOption("Uno", "R_UNO")->ShowCondition = "HAVE@NUNCA";
             b->AddOption("Dos", "R_DOS")->ShowCondition = "DONTHAVE@ADENTRO";
             Engine::AddAction("ADENTRO");
         },
         "WARNING: el bloque de dialogo: OCULTAS no tiene opciones que mostrar", true},
        {"a choice whose only option is used up", "GASTADA",
         [] {
             DialogBlock* b = Add("GASTADA", "", "", "O");
             // The third argument makes the option good for one use; setting Used stands for an
             // earlier pick.
             b->AddOption("Una vez", "R_UNA", true)->Used = true;
         },
         "WARNING: el bloque de dialogo: GASTADA no tiene opciones que mostrar", true},
        {"skip jumps from A to B and back", "SALTA_A",
         [] {
             DialogBlock* a = Add("SALTA_A", "", "A.");
             // FLAG@BLOCK jumps to the block while the flag is held. With BUCLE raised the path is
             // SALTA_A, SALTA_B, SALTA_A, and the warning names first the block whose jump closes
             // the loop, then the one it returns to.
             a->SkipCondition = "BUCLE@SALTA_B";
             DialogBlock* b = Add("SALTA_B", "", "B.");
             b->SkipCondition = "BUCLE@SALTA_A";
             Engine::AddAction("BUCLE");
         },
         "WARNING: los saltos del bloque de dialogo: SALTA_B vuelven al bloque: SALTA_A, se termina el dialogo", true},
        {"skip jumps into a loop behind the first block", "ENTRA",
         [] {
             // The path is ENTRA, GIRA_B, GIRA_C, GIRA_B. The repeated block is not the first one,
             // so comparing each jump with the starting block alone would go round forever.
             Add("ENTRA", "", "E.")->SkipCondition = "BUCLE@GIRA_B";
             Add("GIRA_B", "", "B.")->SkipCondition = "BUCLE@GIRA_C";
             Add("GIRA_C", "", "C.")->SkipCondition = "BUCLE@GIRA_B";
             Engine::AddAction("BUCLE");
         },
         "WARNING: los saltos del bloque de dialogo: GIRA_C vuelven al bloque: GIRA_B", true},
        {"a skip jump to its own block", "SALTA_SOLA",
         [] {
             DialogBlock* a = Add("SALTA_SOLA", "", "A.");
             // The other form of a jump: the condition only tests the flag, and the target stands
             // in SkipTo.
             a->SkipCondition = "HAVE@BUCLE";
             a->SkipTo = "SALTA_SOLA";
             Engine::AddAction("BUCLE");
         },
         "WARNING: los saltos del bloque de dialogo: SALTA_SOLA vuelven al bloque: SALTA_SOLA", true},
        {"a missing first block", "NO_EXISTE_PRIMERA", [] {},
         "No se encontro el bloque de dialogo: NO_EXISTE_PRIMERA se cancelará la tarea", false},
        {"a missing later block", "ANTES_DE_NADA", [] { Add("ANTES_DE_NADA", "NO_EXISTE_LUEGO", "Hola."); },
         "No se encontro el bloque de dialogo: NO_EXISTE_LUEGO se cancelará la tarea", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of the warning below is compared with the number of starts, so lines from an
        // earlier case must be gone. Within a case the log is kept: one line after the first
        // start, two after the second.
        DebugLog::S().StartupLog.clear();
        DebugLog::S().GameLog.clear();
        c.build();
        const std::string id = std::to_string(++n);
        Friend* flow = Find("COFRE")->AddFriend("PRUEBA_" + id);
        flow->AddTask("HABLA", "TALK", "", Value(c.first), "START");
        // This task waits for HABLA, so its flag appears only if the flow outlives the
        // conversation.
        flow->AddTask("DESPUES", "ACTION", "ADD", Value("SIGUIO_" + id), "HABLA");
        flow->PrepareTasks();
        // The same each time the conversation is started.
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            // Without this the second start could pass on the flag left by the first.
            Engine::RemoveAction("SIGUIO_" + id);
            FlowScheduler::InitTasks(flow);
            ASSERT_TRUE(UntilIdle(400)) << "the flow was held\n" << Dump();
            EXPECT_EQ(Engine::S().DialogTask, nullptr);
            EXPECT_EQ(M().BlockName, "");
            EXPECT_FALSE(Window()->visible);
            EXPECT_EQ(CountLoggedLines(c.logged), time) << Dump();
            EXPECT_EQ(CountLoggedLines("Detenemos todos los flujos") > 0, !c.flowGoesOn);
            EXPECT_EQ(Has("SIGUIO_" + id), c.flowGoesOn);
        }
        // Play goes on: the ghost's own conversation reaches its choice.
        StartTalking();
        ASSERT_TRUE(Until([] { return DialogManager::Get().BlockName == "PREGUNTA" && Window()->visible; }, 500))
            << Dump();
        // Ends the ghost's conversation, so that the next case begins with no flow running.
        Choose(3);
        ASSERT_TRUE(UntilIdle());
        // Flags outlast a conversation, and the next case must start without those raised by this
        // one.
        Engine::RemoveAction("BUCLE");
        Engine::RemoveAction("ADENTRO");
    }
}

TEST_F(DialogRulesTest, OnlyOptionsWhoseConditionsHoldTakeTheSlotsInOrder) {
    DialogBlock* choice = Add("CINCO", "", "", "O");
    const char* names[] = {"Uno", "Dos", "Tres", "Cuatro", "Cinco"};
    for (int i = 0; i < 5; ++i) {
        DialogOption* o = choice->AddOption(names[i], std::string("R_") + names[i]);
        // Hides Dos and Cuatro, which leaves Uno, Tres and Cinco for the three slots.
        if (i == 1 || i == 3) o->ShowCondition = "HAVE@NUNCA";
        Add(std::string("R_") + names[i], "", names[i])->Final = true;
    }
    Talk("CINCO");
    ASSERT_TRUE(Until([] { return Window()->visible; }, 5));
    EXPECT_EQ(SlotText(1), "1. Uno");
    EXPECT_EQ(SlotText(2), "2. Tres");
    EXPECT_EQ(SlotText(3), "3. Cinco");
    // The pick goes by slot, not by the order of adding: slot 2 holds Tres, the third option.
    Choose(2);
    EXPECT_EQ(M().BlockName, "R_Tres");
    EXPECT_EQ(choice->MessageSelected, "Tres");
    EXPECT_FALSE(Window()->visible);
    ASSERT_TRUE(UntilIdle(400));

    // A fourth option that holds is left off, logged.
    Engine::AddAction("NUNCA");
    Talk("CINCO");
    ASSERT_TRUE(Until([] { return Window()->visible; }, 5));
    // With NUNCA held all five conditions are true. Dos now takes slot 2, Tres moves on to slot 3,
    // and Cuatro and Cinco find no slot.
    EXPECT_EQ(SlotText(3), "3. Tres");
    EXPECT_TRUE(LoggedPart("SE INTENTO COLOCAR MAS DE 3 OPCIONES EN EL PANEL DE DIALOGO"));
}

TEST_F(DialogRulesTest, ASlotThatShowedAUsedOptionIsSelectableForTheNextOne) {
    DialogBlock* choice = Add("ELIGE", "", "", "O");
    choice->AddOption("Solo una vez", "R_UNA", true)->ShowCondition = "DONTHAVE@OCULTA";
    // Picking this option raises OCULTA, which in turn hides the first option.
    choice->AddOption("Otra cosa", "R_OTRA")->Flag = "OCULTA";
    choice->AddOption("Adiós", "")->Final = true;
    Add("R_UNA", "LAST_OPTION", "Dicho.");
    Add("R_OTRA", "LAST_OPTION", "Otra.");
    // A pick changes BlockName at once, so this cannot succeed on the choice that was just left;
    // it waits until the reply is over and LAST_OPTION has led back.
    auto backOnChoice = [this] {
        return Until([] { return DialogManager::Get().BlockName == "ELIGE" && Window()->visible; }, 400);
    };
    Clip* slot = Window()->getChildByName("mcOption1");
    Talk("ELIGE");
    ASSERT_TRUE(backOnChoice());
    Choose(1);
    ASSERT_TRUE(backOnChoice());
    // OCULTA is not raised yet, so the used option still holds slot 1, in its used look.
    EXPECT_EQ(slot->currentFrame(), 5) << "used";
    // The used option's condition no longer holds once the other is chosen: that one takes
    // its slot, selectable.
    Choose(2);
    ASSERT_TRUE(backOnChoice());
    EXPECT_EQ(SlotText(1), "1. Otra cosa");
    // The slot has to leave frame 5 again, though it is the same clip that showed the used option.
    EXPECT_EQ(slot->currentFrame(), 1);
    Choose(1);
    EXPECT_EQ(M().BlockName, "R_OTRA");
}

TEST_F(DialogRulesTest, TheHeroKeepsTheEndExpressionOfTheLastLineAfterTheConversation) {
    DialogBlock* last = Add("CONTENTO", "", "¡Qué bien!");
    last->ExpressionEnd = "Alegre";
    last->Final = true;
    Clip* head = Hero()->getChildByName("mcCabeza");
    const int happy = head->symbol()->findLabel("Alegre")->frame;
    // If the head already stood on this frame, the check at the end would prove nothing.
    ASSERT_NE(head->currentFrame(), happy);
    Talk("CONTENTO");
    ASSERT_TRUE(UntilIdle(400));
    // Some steps after the end, to catch anything that would still reset the face.
    Frames(5);
    EXPECT_EQ(head->currentFrame(), happy);
}

// A cancel puts the hero's face back to its normal expression at once, also after a line that
// left it on another: the later steps keep it there.
TEST_F(DialogRulesTest, ACancelPutsTheHerosFaceBackToNormal) {
    DialogBlock* happy = Add("ALEGRE", "LARGA", "¡Qué bien!");
    happy->ExpressionEnd = "Alegre";
    DialogBlock* longer = Add("LARGA", "", "Una línea larga que nadie termina de escuchar.");
    // The face is kept on Alegre while this line is spoken, so the cancel has something to undo.
    longer->ExpressionStart = "Alegre";
    longer->Final = true;
    Clip* head = Hero()->getChildByName("mcCabeza");
    const int alegre = head->symbol()->findLabel("Alegre")->frame;
    const int normal = head->symbol()->findLabel(Find("WAGBERT_PRUEBA")->NormalExpresion)->frame;
    ASSERT_NE(alegre, normal);
    Talk("ALEGRE");
    ASSERT_TRUE(Until([] { return DialogManager::Get().BlockName == "LARGA"; }, 400));
    Frames(3);
    ASSERT_EQ(head->currentFrame(), alegre);
    // As the window's quit button does.
    Engine::Services().DialogCancel();
    // No frame has been stepped since the cancel, so the reset has to happen inside the call
    // itself.
    EXPECT_EQ(head->currentFrame(), normal) << "at once";
    ASSERT_TRUE(UntilIdle());
    Frames(5);
    EXPECT_EQ(head->currentFrame(), normal) << "on the later steps";
}

TEST_F(DialogRulesTest, ACancelEndsTheConversationsFlowOnlyDuringABlockThatSaysSo) {
    struct Case {
        bool endsFlow;
        bool flowGoesOn;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.endsFlow);
        const std::string name = c.endsFlow ? "CORTA_FLUJO" : "DEJA_FLUJO";
        // The only difference between the two cases: whether the block lets a cancel end the flow
        // as well.
        Add(name, "", "Una línea larga que nadie termina de escuchar.")->SkipCancelArg = c.endsFlow;
        Friend* flow = Find("COFRE")->AddFriend("PRUEBA_" + name);
        flow->AddTask("HABLA", "TALK", "", Value(name), "START");
        flow->AddTask("DESPUES", "ACTION", "ADD", Value("SIGUIO_" + name), "HABLA");
        flow->PrepareTasks();
        FlowScheduler::InitTasks(flow);
        // Enough for the block to become current, and far too few for its long line to be
        // finished.
        Frames(3);
        ASSERT_EQ(M().BlockName, name);
        // 27 is the Escape key. The frame between down and up lets the game see the key held for a
        // step.
        stage().queueKeyDown(27);
        Frames();
        stage().queueKeyUp(27);
        ASSERT_TRUE(UntilIdle());
        EXPECT_TRUE(Has("DIALOG_CANCELED"));
        EXPECT_EQ(Has("SIGUIO_" + name), c.flowGoesOn);
    }
}

TEST_F(DialogRulesTest, TheJumpRule) {
    Engine::AddAction("PIDIO_ANILLOS");
    Engine::AddAction("X");
    struct Case {
        const char* condition;
        const char* target;
        const char* result;
    };
    // An empty condition never jumps, even with a target. PIDIO_ANILLOS@B2 carries its own target
    // and gives B2 while the flag is held; without @ and without a target the same flag gives
    // nothing. HAVE and DONTHAVE are read as tests, not as flag names, and parts joined by a
    // semicolon must all hold: X is held and Y is not, so the fifth case gives B3 and the sixth
    // nothing.
    for (const Case& c : {Case{"", "B3", ""}, Case{"PIDIO_ANILLOS@B2", "", "B2"}, Case{"OTRA_COSA@B2", "", ""},
                          Case{"PIDIO_ANILLOS", "", ""}, Case{"HAVE@X;DONTHAVE@Y", "B3", "B3"},
                          Case{"HAVE@X;HAVE@Y", "B3", ""}}) {
        EXPECT_EQ(DialogBlock::EvalJump(c.condition, c.target), c.result) << c.condition << " / " << c.target;
    }
}

TEST_F(DialogRulesTest, TheSkipJumpAndTheNextConditionPickOtherBlocks) {
    Add("INICIO", "NORMAL", "Empiezo.");
    DialogBlock* skipped = Add("NORMAL", "", "Esto no se dice.");
    // With ATAJO held the path is INICIO, ATAJADA, FIN. NORMAL is Final, so without the jump the
    // conversation would stop there and FIN would stay unused.
    skipped->SkipCondition = "ATAJO@ATAJADA";
    skipped->Final = true;
    DialogBlock* shortcut = Add("ATAJADA", "", "Por el atajo.");
    // ATAJADA has no plain next block; only this condition leads on to FIN.
    shortcut->NextCondition = "HAVE@ATAJO";
    shortcut->NextIfTrue = "FIN";
    Add("FIN", "", "Fin.")->Final = true;
    Engine::AddAction("ATAJO");
    Talk("INICIO");
    ASSERT_TRUE(UntilIdle(800));
    // A block that is jumped over does not count as used.
    EXPECT_FALSE(skipped->Used);
    EXPECT_TRUE(shortcut->Used);
    EXPECT_TRUE(M().FindBlock("FIN")->Used);
}

TEST_F(DialogRulesTest, ALineWithoutTextKeepsItsReadingTime) {
    DialogBlock* empty = Add("VACIA", "", "");
    empty->ComputeTalkDelay();
    EXPECT_EQ(empty->TalkDelay, 0);
    // Starting from 0 cannot tell a value left alone from one computed as 0, hence a second try
    // with 17.
    empty->TalkDelay = 17;
    empty->ComputeTalkDelay();
    EXPECT_EQ(empty->TalkDelay, 17);
    DialogBlock* line = Add("SESENTA", "", std::string(60, 'a'));
    line->ComputeTalkDelay();
    EXPECT_EQ(line->TalkDelay, 134);  // normal reading time: 50 + 60 x 1.4
}

}  // namespace
}  // namespace wag::test
