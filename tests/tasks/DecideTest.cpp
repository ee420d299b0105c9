// DECIDE: the first branch whose condition holds launches its task; the condition vocabulary,
// including the comparison operators of dynamic variables and the order they are looked for in.
#include <functional>

#include "FlowFixture.h"
#include "tasks/Conditions.h"

namespace wag {
namespace {

using test::FlowTest;

// Builds a small flow whose start task chooses between two branches, and reads the choice from the
// state of the branch tasks. Tests add their tasks first, then call Prepare to link them, set up
// the state the condition looks at, and call InitTasks, which evaluates the decision at once. The
// parameterized tables run one condition per row through that path; the single tests cover
// logging, chaining and the ways a decision can fail.
class Decide : public FlowTest {
public:
    // INICIO decides between SI (for `condition`) and NO (ELSE); both start only by name.
    Task* Decision(const std::string& condition) {
        // "START" makes this the task that InitTasks launches; the empty predecessor of SI and NO
        // leaves them to be launched by the decision.
        Task* d = flow->AddTask("INICIO", "DECIDE", "", Value(""), "START");
        d->AddCondition(condition, "SI");
        d->AddCondition("ELSE", "NO");
        flow->AddTask("SI", "DUMMY", "", Value(""), "");
        flow->AddTask("NO", "DUMMY", "", Value(""), "");
        return d;
    }
    // The branch taken: "SI", "NO" or "" when none started.
    std::string Taken() const {
        // A DUMMY task finishes as it starts, so a finished state right after InitTasks means the
        // branch was launched.
        if (flow->FindTask("SI")->State == TASK_FINISHED) return "SI";
        if (flow->FindTask("NO")->State == TASK_FINISHED) return "NO";
        return "";
    }
    // A controlled character standing at (x, y) in the room.
    Item* Hero(double x, double y) {
        // The clip is named mcWagbert while the item's ID is WAGBERT; the CURCHAR conditions below
        // name the clip.
        Clip* c = Child(*scene->Movie.get(), "mcWagbert");
        Child(*c, "mcGraph");
        c->x = x;
        c->y = y;
        Item* hero = Main::AddItem(c, "WAGBERT", "W");
        scene->CurCharacterItem = hero;
        scene->Personaje = c->ref();
        return hero;
    }
};

// An empty setup leaves the room as the fixture made it. A setup that is given runs after Prepare
// and before the decision is evaluated.
struct ConditionCase {
    const char* condition;
    std::function<void(Decide&)> setup;
    bool holds;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show a row; otherwise
// the struct would be printed as raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << '"' << c.condition << '"'; }

class Vocabulary : public Decide, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Vocabulary, TheBranchIsTakenExactlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    Decision(c.condition);
    Prepare();
    // The setup has to come before InitTasks, because the condition is evaluated inside that call
    // and later changes would not affect the branch.
    if (c.setup) c.setup(*this);
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(Taken(), c.holds ? "SI" : "NO");
    // The decision itself must finish whichever branch it takes, and taking ELSE must not count as
    // an engine error.
    EXPECT_EQ(flow->FindTask("INICIO")->State, TASK_FINISHED);
    EXPECT_FALSE(E().GameOver);
}

// The names are captured by value, since the returned function runs long after this call has
// ended.
auto Flags(std::vector<std::string> names) {
    return [names](Decide&) {
        for (const auto& n : names) Engine::AddAction(n);
    };
}
auto Var(const char* name, Value v) {
    return [name, v](Decide&) { Engine::SetDynamicVar(name, v); };
}
auto State(std::function<void(EngineState&)> f) {
    return [f](Decide&) { f(Engine::S()); };
}

// Parts joined by ";" must all hold. An unknown name such as FOO does not count against the rest,
// so "FOO@1;HAVE@X" depends on X alone, and an empty condition holds. Flag names match without
// regard to case here: HAVE@abc finds ABC.
INSTANTIATE_TEST_SUITE_P(
    StoryFlagsAndUnknownNames, Vocabulary,
    ::testing::Values(ConditionCase{"HAVE@A", Flags({"A"}), true}, ConditionCase{"HAVE@A", {}, false},
                      ConditionCase{"HAVE@abc", Flags({"ABC"}), true},
                      ConditionCase{"HAVE@A;HAVE@B", Flags({"A"}), false},
                      ConditionCase{"HAVE@A;HAVE@B", Flags({"A", "B"}), true},
                      ConditionCase{"DONTHAVE@A", {}, true}, ConditionCase{"DONTHAVE@A", Flags({"A"}), false},
                      ConditionCase{"", {}, true}, ConditionCase{"FOO@1", {}, true},
                      ConditionCase{"FOO@1;HAVE@X", {}, false}, ConditionCase{"FOO@1;HAVE@X", Flags({"X"}), true},
                      ConditionCase{"HAVE@<CUAL>", [](Decide&) {
                                        // The variable's value replaces <CUAL> before the test, so
                                        // the condition asks for the flag PUSO_LLAVE.
                                        Engine::SetDynamicVar("CUAL", Value("PUSO_LLAVE"));
                                        Engine::AddAction("PUSO_LLAVE");
                                    },
                                    true}));

// With N>=3, looking for ">" first would leave "=3" as the value to compare. Orderings are
// numeric: "10" is above 2 although it sorts before it as text. Equality between two texts is
// exact, so "05" does not equal 5 there. DYNVAR_IS differs from DYNVAR: the text in its condition
// is raised to upper case and the variable's value is not, so n=abc matches "ABC" but not "abc". A
// missing variable or operator makes the condition fail.
INSTANTIATE_TEST_SUITE_P(
    DynamicVariables, Vocabulary,
    ::testing::Values(
        // Each operator is cut where it stands, the longer ones looked for first.
        ConditionCase{"DYNVAR@N>=3", Var("N", Value("3")), true},
        ConditionCase{"DYNVAR@N>=3", Var("N", Value(3)), true},
        ConditionCase{"DYNVAR@N>=3", Var("N", Value("abc")), false},
        ConditionCase{"DYNVAR@N<=3", Var("N", Value("4")), false},
        ConditionCase{"DYNVAR@N>2", Var("N", Value("10")), true},
        ConditionCase{"DYNVAR@N<10", Var("N", Value("9")), true},
        ConditionCase{"DYNVAR@N!=3", Var("N", Value("3")), false},
        ConditionCase{"DYNVAR@N!=abc", Var("N", Value("abc")), true},
        ConditionCase{"DYNVAR@N==5", Var("N", Value("5")), true},
        ConditionCase{"DYNVAR@N=5", Var("N", Value(5)), true},
        ConditionCase{"DYNVAR@N=5", Var("N", Value("05")), false},
        ConditionCase{"DYNVAR@N=abc", Var("N", Value("ABC")), false},
        ConditionCase{"DYNVAR@NADA=1", {}, false},
        ConditionCase{"DYNVAR@N", Var("N", Value("1")), false},
        ConditionCase{"DYNVAR@N=<M>",
                      [](Decide&) {
                          Engine::SetDynamicVar("N", Value("7"));
                          Engine::SetDynamicVar("M", Value("7"));
                      },
                      true},
        ConditionCase{"DYNVAR_IS@n=abc", Var("N", Value("ABC")), true},
        ConditionCase{"DYNVAR_IS@n=abc", Var("N", Value("abc")), false},
        ConditionCase{"DYNVAR_ISNOT@n=abc", Var("N", Value("abc")), true},
        ConditionCase{"DYNVAR_ISNOT@n=abc", Var("N", Value("ABC")), false}));

// A blocked walk or a non-empty NotDraggableItems is each enough for MOUSE_IS_BLOCKED. A
// MENUSCENE_STATE argument other than ENABLED, such as OTRO, behaves like DISABLED. Case matters
// in two rows: CURDELAY_IS wants the upper-case name, and LANGUAGE_IS compares the raised property
// with the condition as written, so ENGLISH matches and English does not.
INSTANTIATE_TEST_SUITE_P(
    InputAndPlatform, Vocabulary,
    ::testing::Values(
        ConditionCase{"MOUSE_IS_BLOCKED", {}, false},
        ConditionCase{"MOUSE_IS_BLOCKED", State([](EngineState& e) { e.WalkBlocked = true; }), true},
        ConditionCase{"MOUSE_IS_BLOCKED", State([](EngineState& e) { e.NotDraggableItems = "LLAVE"; }), true},
        ConditionCase{"MENUSCENE_STATE@ENABLED", {}, true},
        ConditionCase{"MENUSCENE_STATE@DISABLED", {}, false},
        ConditionCase{"MENUSCENE_STATE@DISABLED", State([](EngineState& e) { e.MenuSceneBlocked = true; }), true},
        ConditionCase{"MENUSCENE_STATE@OTRO", State([](EngineState& e) { e.MenuSceneBlocked = true; }), true},
        ConditionCase{"MOUSE_STATE_CHARACTER", State([](EngineState& e) { e.MouseStateCharacterMode = true; }), true},
        ConditionCase{"MOUSE_STATE_GLOBAL", State([](EngineState& e) { e.MouseStateCharacterMode = true; }), false},
        ConditionCase{"TIMER_RUNNING", State([](EngineState& e) { e.TimerRunning = true; }), true},
        ConditionCase{"HAVE_SOUND_ENABLED", {}, true},
        ConditionCase{"HAVE_SOUND_ENABLED", State([](EngineState& e) { e.AudioDetected = false; }), false},
        ConditionCase{"HAVE_TOUCH_SCREEN", State([](EngineState& e) { e.TouchMode = true; }), true},
        ConditionCase{"TEST_VERSION", {}, true},
        ConditionCase{"FREE_FLOW_RUNNING", {}, false},
        ConditionCase{"FREE_FLOW_RUNNING",
                      [](Decide& d) {
                          // A cue task stays started until it is finished by hand, so this second
                          // flow is still running when the decision is evaluated; a DUMMY would
                          // already have ended.
                          d.keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
                          FlowScheduler::InitTasks(d.keyFlow, "", nullptr, true);
                      },
                      true},
        ConditionCase{"CURDELAY_IS@MOUSECUARTOPRUEBA", {}, true},
        ConditionCase{"CURDELAY_IS@mousecuartoprueba", {}, false},
        ConditionCase{"TARGET_ITEM@LLAVE", [](Decide& d) { d.flow->TargetItem = d.key; }, true},
        ConditionCase{"TARGET_ITEM@LLAVE", {}, false},
        ConditionCase{"DRAGGED_ITEM@LLAVE", [](Decide& d) { d.flow->DragItem = d.key; }, true},
        ConditionCase{"LANGUAGE_IS@ENGLISH", [](Decide&) { Main::Root()->setProp("Language", Value("English")); },
                      true},
        ConditionCase{"LANGUAGE_IS@English", [](Decide&) { Main::Root()->setProp("Language", Value("English")); },
                      false}));

// Room, item and group names match in either case in these rows. An item that does not exist is
// not frozen, and with no group hook installed a family counts as not complete. The hooks set here
// are put back by the fixture's FlowHooks::Reset.
INSTANTIATE_TEST_SUITE_P(
    RoomsAndItems, Vocabulary,
    ::testing::Values(
        ConditionCase{"IN_SCENE@cuarto_prueba", {}, true}, ConditionCase{"NOT_IN_SCENE@CUARTO_PRUEBA", {}, false},
        ConditionCase{"PREVIOUS_SCENE@CUARTO_PRUEBA", {}, false},
        ConditionCase{"IS_FROZEN@puerta",
                      [](Decide& d) { FlowHooks::isFrozen = [&d](const Item& i) { return &i == d.door; }; }, true},
        ConditionCase{"IS_FROZEN@llave",
                      [](Decide& d) { FlowHooks::isFrozen = [&d](const Item& i) { return &i == d.door; }; }, false},
        ConditionCase{"IS_FROZEN@NO_EXISTE", {}, false},
        ConditionCase{"HAVE_FAMILY@LLAVES", {}, false}, ConditionCase{"DONTHAVE_FAMILY@LLAVES", {}, true},
        ConditionCase{"HAVE_FAMILY@llaves",
                      [](Decide&) {
                          // The hook answers only for the upper-case name, so the lower-case
                          // condition also shows that the name is raised before the hook is
                          // called.
                          FlowHooks::itemGroupComplete = [](const std::string& g) -> std::optional<bool> {
                              return g == "LLAVES" ? std::optional<bool>(true) : std::nullopt;
                          };
                      },
                      true},
        // The tolerance of 20 pixels holds on both axes; 21 on one of them does not.
        ConditionCase{"MATCHXY_CHAR@mcLlave",
                      [](Decide& d) {
                          // The offsets are +20 and -20, so the limit itself is included and the
                          // sign of the distance does not matter.
                          d.Hero(100, 100);
                          d.key->Movie.get()->x = 120;
                          d.key->Movie.get()->y = 80;
                      },
                      true},
        ConditionCase{"MATCHXY_CHAR@mcLlave",
                      [](Decide& d) {
                          d.Hero(100, 100);
                          d.key->Movie.get()->x = 121;
                          d.key->Movie.get()->y = 100;
                      },
                      false},
        ConditionCase{"CURCHAR_IS@mcWagbert", [](Decide& d) { d.Hero(0, 0); }, true},
        ConditionCase{"CURCHAR_ISNOT@mcWagbert", [](Decide& d) { d.Hero(0, 0); }, false},
        ConditionCase{"CURCHAR_IS_VISIBLE", [](Decide& d) { d.Hero(0, 0); }, true}));

TEST_F(Decide, TheLogNamesTheBranchTakenAndAnElseOnlyDecisionAlwaysTakesIt) {
    Task* d = Decision("HAVE@A");
    Prepare();
    Engine::AddAction("A");
    FlowScheduler::InitTasks(flow);
    // The number in parentheses is the position of the condition in the task's list, counted from
    // 0.
    EXPECT_TRUE(LoggedLine("Se cumplió la condición(0)= <HAVE@A>"));

    // The first run is ended before the same flow is started again. Flag A stays set, so the
    // second run takes NO because the HAVE@A entry is gone, not because the flag is.
    FlowScheduler::FinishFlow();
    d->Conditions.erase(d->Conditions.begin());
    ClearLog();
    FlowScheduler::InitTasks(flow);
    // Taken looks at SI first, so "NO" also shows that SI did not keep its finished state from the
    // first run.
    EXPECT_EQ(Taken(), "NO");
    EXPECT_TRUE(LoggedLine("Entra al ELSE"));
}

// With flag A unset and no ELSE, nothing can be launched. The decision still ends as finished, but
// the engine is stopped and SI is left waiting.
TEST_F(Decide, NoHoldingBranchStopsTheEngine) {
    Task* d = flow->AddTask("INICIO", "DECIDE", "", Value(""), "START");
    d->AddCondition("HAVE@A", "SI");
    flow->AddTask("SI", "DUMMY", "", Value(""), "");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine(
        "FATAL ERROR !!!! No se lanzo ninguna tarea!!! Tal vez no hay una condicion ELSE en el condicional!!!!"));
    EXPECT_EQ(d->State, TASK_FINISHED);
    EXPECT_TRUE(E().GameOver);
    EXPECT_EQ(flow->FindTask("SI")->State, TASK_WAITING);
}

// Here a branch does hold, so this is not the fatal case above: only its target is missing. With
// no task left busy, the flow has ended after two passes.
TEST_F(Decide, ATargetThatNamesNoTaskLaunchesNothingAndTheFlowEnds) {
    Task* d = flow->AddTask("INICIO", "DECIDE", "", Value(""), "START");
    d->AddCondition("ELSE", "NADA");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(d->State, TASK_FINISHED);
    Passes(2);
    EXPECT_FALSE(Running(flow));
    EXPECT_FALSE(E().GameOver);
}

// Both decisions are resolved inside InitTasks, with no pass in between. Flag A is unset, so the
// second one takes DONTHAVE@A and never reaches its ELSE. FIN is a cue task, which is why it is
// seen as started and not finished.
TEST_F(Decide, ChainedDecisionsBothFinishInTheSameFrame) {
    Task* first = flow->AddTask("INICIO", "DECIDE", "", Value(""), "START");
    first->AddCondition("ELSE", "OTRA");
    Task* second = flow->AddTask("OTRA", "DECIDE", "", Value(""), "");
    second->AddCondition("DONTHAVE@A", "FIN");
    second->AddCondition("ELSE", "NADA");
    Task* end = flow->AddTask("FIN", "TEST_CUE", "", Value(""), "");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(first->State, TASK_FINISHED);
    EXPECT_EQ(second->State, TASK_FINISHED);
    EXPECT_EQ(end->State, TASK_STARTED);
}

// The ELSE branch is not a fallback here: the failed hit test ends the evaluation, neither branch
// starts and the flow is no longer running.
TEST_F(Decide, AHitTestOnAClipThatIsNowhereStopsEverything) {
    Task* d = Decision("HIT_CHAR@mcNoHay");
    Prepare();
    Hero(0, 0);
    FlowScheduler::InitTasks(flow);
    EXPECT_EQ(Taken(), "");
    EXPECT_EQ(d->State, TASK_FINISHED);
    EXPECT_FALSE(Running(flow));
}

// The missing character is an error, not a condition that fails, so ELSE is not taken either.
TEST_F(Decide, AFacingTestOfACharacterNotInTheRoomStopsTheEngine) {
    Decision("CHAR_ORIENTATION@mcNadie=LEFT");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("FATAL ERROR!!! ... el caracter : mcNadie no existe en la escena actual"));
    EXPECT_TRUE(E().GameOver);
    EXPECT_EQ(Taken(), "");
}

// Calls the comparison directly, with typed values that a condition's text cannot express, such as
// an undefined value on both sides.
TEST(CompareValues, LooseEqualityAndNumericOrderings) {
    struct Row {
        Value value;
        const char* op;
        Value expected;
        bool holds;
    };
    // Two texts are equal only letter for letter, so "5" and "5.0" differ, while a number against
    // a text compares as numbers and 5 equals "5.0". An undefined value equals itself but not the
    // empty text. "!=" and the orderings work on numbers: " 3 " reads as 3 and "" as 0, while
    // "abc" is not a number, so it differs even from itself and fails each ordering.
    const Row rows[] = {
        {Value(5), "=", Value("5"), true},       {Value("5"), "==", Value("5.0"), false},
        {Value(5), "=", Value("5.0"), true},     {Value(), "=", Value(), true},
        {Value(), "=", Value(""), false},         {Value("abc"), "!=", Value("abc"), true},
        {Value("3"), "!=", Value(3), false},      {Value(" 3 "), ">=", Value(3), true},
        {Value(""), "<", Value(1), true},         {Value("abc"), "<", Value(1), false},
        {Value("abc"), ">=", Value("abc"), false}, {Value("10"), ">", Value("9"), true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Conditions::CompareValues(r.value, r.op, r.expected), r.holds)
            << r.value.toString() << ' ' << r.op << ' ' << r.expected.toString();
}

}  // namespace
}  // namespace wag
