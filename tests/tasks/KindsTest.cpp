// The one-step kinds: variables, story flags, engine switches, free flows, jumps, the end of the
// main flow, commands; the wait for a story flag; and what Perform does for every kind.
#include <functional>
#include <optional>

#include "FlowFixture.h"
#include "platform/services/Random.h"
#include "world/SortRules.h"

namespace wag {
namespace {

using test::FlowTest;

// Run plays exactly one pass, the one in which T starts. A one-step kind is therefore finished
// when Run returns, while a waiting kind is still started or polling. The main flow itself has not
// ended yet at that point, so its end cannot be the cause of what a test sees.
class Kinds : public FlowTest {
public:
    // A task started by the click flow of the door, after its start task.
    Task* Run(const std::string& type, const std::string& sub, Value val, std::function<void(Task&)> setup = {}) {
        flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
        Task* t = flow->AddTask("T", type, sub, std::move(val), "INICIO");
        Prepare();
        // setup comes after Prepare and before the start, so the fields it sets are seen when the
        // task runs but not by Prepare. A field that Prepare has to read cannot be set this way.
        if (setup) setup(*t);
        FlowScheduler::InitTasks(flow);
        Pass();
        return t;
    }
    // A missing variable comes back as an empty optional, which lets a test tell it apart from a
    // variable that holds an empty text.
    static std::optional<std::string> Var(const std::string& name) { return Engine::GetDynamicVar(name, nullptr, false); }
};

// ---------------------------------------------------------------------------------------------
// VARIABLE

struct VariableCase {
    const char* name;
    const char* sub;
    // The task's own argument. For most sub-kinds it is empty, and the variable is then named by
    // VariableName.
    const char* val;
    const char* variable;       // VariableName
    const char* variableValue;  // VariableValue
    // Without a value the variable is not created before the task runs, which is how the rows for
    // a missing variable are made.
    std::optional<std::string> before;
    // Differs from the variable field in the rows where the argument or the sub-kind, and not
    // VariableName, decides which variable is written.
    const char* variableAfter;  // the variable read afterwards
    std::optional<std::string> after;
    const char* logged;  // a part of a line that must be logged, or ""
};

void PrintTo(const VariableCase& c, std::ostream* os) { *os << c.name; }

class Variables : public Kinds, public ::testing::WithParamInterface<VariableCase> {};

// The surroundings are the same for each row: OTRA holds 3, every stack counts 4, and the last
// dragged item is LLAVE. The expected values in the table rest on these numbers.
TEST_P(Variables, TheSubKindSetsCountsOrCopiesTheValue) {
    const VariableCase& c = GetParam();
    if (c.before) Engine::SetDynamicVar(c.variable, Value(*c.before));
    Engine::SetDynamicVar("OTRA", Value("3"));
    FlowHooks::stackCount = [](const Item&) { return 4; };
    FlowHooks::lastDraggedItemId = [] { return std::string("LLAVE"); };
    Task* t = Run("VARIABLE", c.sub, Value(c.val), [&](Task& t) {
        t.VariableName = c.variable;
        t.VariableValue = c.variableValue;
        // One side is made a std::string because == on two character pointers would compare
        // addresses. Only SAVE_STOCK needs an item, and its rows keep the item's ID in the
        // variableValue column.
        t.ItemName = c.sub == std::string("SAVE_STOCK") ? c.variableValue : "";
    });
    EXPECT_EQ(Var(c.variableAfter), c.after);
    // The task has to finish in every row, including those that only warn, or its flow would hang
    // on a bad value.
    EXPECT_EQ(t->State, TASK_FINISHED);
    // An empty text means that the row expects no particular line; it does not check that nothing
    // was logged.
    if (*c.logged) { EXPECT_TRUE(LoggedContaining(c.logged)); }
}

const std::string kMissing = "WARNING!!!!!!!!!! La variable dinamica: ";

// Names in angle brackets are replaced by their values before use: ADD of <OTRA> to 2.5 gives 5.5,
// and SET of "<OTRA>0" joins the texts 3 and 0 to "30". An argument wins over VariableName, so M
// is written and not N. For the unknown sub-kind SCORE, the argument 10 is first looked up as a
// variable, which explains the warning, and is then stored as it is.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Variables,
    ::testing::Values(
        VariableCase{"IncOfANumber", "INC", "", "N", "", "7", "N", "8", ""},
        VariableCase{"DecOfANumber", "DEC", "", "N", "", "7", "N", "6", ""},
        VariableCase{"AddOfAResolvedValue", "ADD", "", "N", "<OTRA>", "2.5", "N", "5.5", ""},
        VariableCase{"IncOfAMissingVariableWarns", "INC", "", "N", "", std::nullopt, "N", std::nullopt,
                     "WARNING!!!!!!!!!! La variable dinamica: N no existe"},
        // A value that only begins with a number is left as it is, with a warning.
        VariableCase{"IncOfANonNumberKeepsIt", "INC", "", "N", "", "3x", "N", "3x", "no tiene un valor numerico: 3x"},
        VariableCase{"DecOfTextKeepsIt", "DEC", "", "N", "", "abc", "N", "abc", "no tiene un valor numerico: abc"},
        VariableCase{"AddOfANonNumberKeepsIt", "ADD", "", "N", "x", "2", "N", "2", "un valor que no es numerico: x"},
        VariableCase{"SetResolvesItsValue", "SET", "", "N", "<OTRA>0", std::nullopt, "N", "30", ""},
        VariableCase{"TheArgumentNamesTheVariable", "SET", "M", "N", "1", std::nullopt, "M", "1", ""},
        // An unknown sub-kind names the variable that takes the argument.
        VariableCase{"ASubKindThatNamesAVariable", "SCORE", "10", "", "", std::nullopt, "SCORE", "10",
                     "WARNING!!!!!!!!!! La variable dinamica: 10 no existe"},
        VariableCase{"SaveCurrentScene", "SAVE_CURRENT_SCENE", "", "N", "", std::nullopt, "N", "CUARTO_PRUEBA", ""},
        VariableCase{"SaveStock", "SAVE_STOCK", "", "N", "LLAVE", std::nullopt, "N", "4", ""},
        VariableCase{"SaveStockOfAMissingItem", "SAVE_STOCK", "", "N", "NADA", "1", "N", "1",
                     "2...El item: NADA NO EXISTE!!!!"},
        VariableCase{"SaveDraggedItem", "SAVE_DRAGGED_ITEM", "", "N", "", std::nullopt, "N", "LLAVE", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Always the same draw, so that the ends of the range can be reached.
class FixedRandom : public Random {
public:
    explicit FixedRandom(double v) : v_(v) {}
    double next() override { return v_; }

private:
    double v_;
};

TEST_F(Kinds, SetRandomStoresOneToN) {
    struct Row {
        double draw;
        const char* stored;
    };
    // With six sides, a draw of 0.5 gives 3 and 0.51, which is 3.06 of six, gives 4, so the
    // product is rounded up. A draw of 0 would round to 0 and still has to store 1, while 0.999
    // gives 5.994 and reaches 6.
    for (const Row& r : {Row{0.0, "1"}, Row{0.5, "3"}, Row{0.51, "4"}, Row{0.999, "6"}}) {
        FixedRandom random(r.draw);
        FlowHooks::random = &random;
        // The task is built on its own and not added to the flow, so Perform runs it at once
        // without any start or pass. Other tests here use the same short way for one-step kinds.
        Task t("R", "VARIABLE", "SET_RANDOM", Value(""), flow, "");
        t.VariableName = "DADO";
        t.VariableValue = '6';
        t.Perform();
        EXPECT_EQ(Var("DADO"), r.stored) << r.draw;
    }
    // The hook holds a pointer to a generator that lived inside the loop, so it must be cleared
    // before anything else draws a number.
    FlowHooks::random = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Flags, switches and waits

TEST_F(Kinds, ActionAddsAndDropsEachFlagOfItsList) {
    Engine::SetDynamicVar("CUAL", Value("C"));
    Engine::AddAction("B");
    flow->AddTask("INICIO", "ACTION", "ADD", Value("A;<CUAL>"), "START");
    flow->AddTask("QUITA", "ACTION", "DROP", Value("B;A"), "INICIO");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(Engine::HaveAction("A"));
    EXPECT_TRUE(Engine::HaveAction("C"));
    Pass();
    EXPECT_FALSE(Engine::HaveAction("A"));
    EXPECT_FALSE(Engine::HaveAction("B"));
    EXPECT_TRUE(Engine::HaveAction("C"));
}

// The flag is already held in the first half, yet the task does not end in the pass that starts
// it: the check is made per frame, beginning with the next pass.
TEST_F(Kinds, WaitForActionEndsWhenTheFlagIsHeldOrTheWaitRunsOut) {
    Engine::AddAction("YA");
    Task* held = Run("WAIT_FOR_ACTION", "", Value("YA"));
    EXPECT_EQ(held->State, TASK_PER_FRAME);  // started in pass 1
    Pass();
    EXPECT_EQ(held->State, TASK_FINISHED);  // the first frame after its start

    TearDown();
    SetUp();
    Task* t = Run("WAIT_FOR_ACTION", "", Value("NUNCA"), [](Task& t) { t.WaitForActionFrames = 50; });
    int pass = 0;
    // Run has already played the pass that starts the task, so only later passes are counted. A
    // limit of 50 frames has to be exceeded, which happens in the 51st. The bound of 100 keeps a
    // wait that never ends from hanging the test.
    while (t->State != TASK_FINISHED && pass < 100) {
        Pass();
        ++pass;
    }
    EXPECT_EQ(pass, 51);
}

// The rows run one after another on the same engine state without a reset. This works because each
// row reads a switch of its own, so an earlier row cannot make a later one pass.
TEST_F(Kinds, EngineSwitches) {
    struct Row {
        const char* type;
        const char* sub;
        Value val;
        std::function<bool()> holds;
    };
    const Row rows[] = {
        {"VISIBILITY", "DISABLED", Value(""), [] { return Engine::S().VisibilityDisabled; }},
        {"VISIBILITY", "PROCESS", Value(""), [] { return Engine::S().CheckVisibilityEnterFrame; }},
        {"PROXIMITY", "DISABLED", Value(""), [] { return !Engine::S().CheckProximity; }},
        {"POOL", "STATE", Value(true), [] { return Engine::S().StateMode; }},
        {"POOL", "COUNTER_STATE", Value(true), [] { return Engine::S().CounterStateMode; }},
        {"SCORE_TIMER", "START", Value(""), [] { return Engine::S().ProcessScoreTimer; }},
        {"FRAME_RATE", "", Value(12), [] { return Engine::S().GameFrameRate == 12.0; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " " + r.sub);
        // Switched on before each row, so that the PROXIMITY row sees a real change to off and not
        // a value that was off already.
        Engine::S().CheckProximity = true;
        Task t("T", r.type, r.sub, r.val, flow, "");
        t.CheckVisibility = false;
        t.Perform();
        EXPECT_TRUE(r.holds());
        EXPECT_EQ(t.State, TASK_FINISHED);
    }
}

// Perform does not look at whether the task has finished before. The flag is removed in between,
// so finding it again proves that the action ran a second time and not just that the log line was
// written.
TEST_F(Kinds, PerformOfAFinishedTaskRunsItAgainAndAStoppedEngineRunsNothing) {
    Task* t = Run("ACTION", "ADD", Value("A"));
    Engine::RemoveAction("A");
    ClearLog();
    t->Perform();
    EXPECT_TRUE(Engine::HaveAction("A"));
    EXPECT_TRUE(LoggedContaining("Empieza la tarea:  T"));

    Engine::RemoveAction("A");
    Engine::StopEngine();
    // Put back to waiting so that the final check can tell a refused Perform from one that ran,
    // which would have moved the state on.
    t->State = TASK_WAITING;
    t->Perform();
    EXPECT_FALSE(Engine::HaveAction("A"));
    EXPECT_EQ(t->State, TASK_WAITING);
}

// A kind that the dispatch table does not know is not an error. It is started like any other, but
// nothing finishes it, so a flow with such a task stays open until something else ends the task or
// the flow.
TEST_F(Kinds, AKindWithoutRowStartsAndWaits) {
    Task* t = Run("DATA_DESCONOCIDA", "", Value(""));
    EXPECT_EQ(t->State, TASK_STARTED);
}

// The flow locks everything when it starts, and T lifts the locks as it begins. Run stops after
// one pass, before the flow ends, so the flags were cleared by the task and not by the usual
// release at the end of a flow.
TEST_F(Kinds, TheStartOfATaskAppliesItsPointerFlags) {
    flow->LocksInterface = true;
    Run("DUMMY", "", Value(""), [](Task& t) {
        t.UnblockAllOnStart = true;
        t.UnblockMouseOnStart = true;
    });
    for (bool b : {E().MouseDisabled, E().MenuSceneBlocked, E().InventoryBlocked, E().WalkBlocked, E().MouseBlocked})
        EXPECT_FALSE(b);
}

// The flow to relabel is looked up on the target item, not on the door, and the argument matches
// without regard to case. The pointer's label may be showing the old text at that moment, so a
// rollover refresh has to follow; how many there are is left open.
TEST_F(Kinds, FriendChangeTextRelabelsAFlowOfTheTargetItem) {
    Friend* use = key->AddFriend("TIJERA", "Cortar");
    int refreshed = 0;
    FlowHooks::processRollOver = [&] { ++refreshed; };
    flow->TargetItem = key;
    Run("FRIEND", "CHANGE_TEXT", Value("tijera"), [](Task& t) { t.NewFriendText = "Cortar la cuerda"; });
    EXPECT_EQ(use->FlowLabel(), "Cortar la cuerda");
    EXPECT_GE(refreshed, 1);
}

// ---------------------------------------------------------------------------------------------
// Flow control

TEST_F(Kinds, FreeFlowStartsAndEndsAnotherItemsFlowBesideTheMainFlow) {
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    flow->TargetItem = door;
    Task* start = Run("FREE_FLOW", "START", Value(""), [](Task& t) {
        t.ItemName = "LLAVE";
        t.FriendToLunch = "puerta";
    });
    EXPECT_EQ(start->State, TASK_FINISHED);
    EXPECT_TRUE(FlowScheduler::IsFreeFlowRunning(keyFlow));
    EXPECT_EQ(keyFlow->TargetItem, door);
    EXPECT_TRUE(Running(flow));

    Task end("FIN", "FREE_FLOW", "END", Value(""), flow, "");
    end.ItemName = "LLAVE";
    end.FriendToLunch = "PUERTA";
    end.Perform();
    EXPECT_FALSE(FlowScheduler::IsFreeFlowRunning(keyFlow));
    // Ending the free flow takes it off the running flows but does not finish its tasks, so K
    // still stands at started.
    EXPECT_EQ(keyFlow->FindTask("K")->State, TASK_STARTED);
    // Ending a free flow that does not run changes nothing.
    end.Perform();
    EXPECT_EQ(end.State, TASK_FINISHED);
}

TEST_F(Kinds, AFreeFlowOfAMissingItemOrFlowStopsTheEngine) {
    // The inverted mark takes more than one byte in UTF-8, so std::string(18, c) cannot build this
    // run and the loop appends it as text.
    const std::string inverted = [] {
        std::string s;
        for (int i = 0; i < 18; ++i) s += "¡";
        return s;
    }();
    struct Row {
        const char* item;
        const char* flowName;
        std::string line;
    };
    const Row rows[] = {
        {"NADA", "PUERTA", inverted + "FATAL ERROR!!!!!!! .... el item : NADA no está definido"},
        {"LLAVE", "NADA", inverted + "FATAL ERROR!!!!!!! .... el nombre del flujo : NADA no está definido"},
    };
    // Both mistakes set GameOver, yet the task itself is still marked finished. A stopped engine
    // runs no more tasks, so the fixture has to be rebuilt before the next row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        Task* t = Run("FREE_FLOW", "START", Value(""), [&](Task& t) {
            t.ItemName = r.item;
            t.FriendToLunch = r.flowName;
        });
        EXPECT_TRUE(LoggedLine(r.line));
        EXPECT_TRUE(E().GameOver);
        EXPECT_EQ(t->State, TASK_FINISHED);
        TearDown();
        SetUp();
    }
}

// The command comes from a free flow, which shows that it acts on the running main flow and not on
// the flow that contains it. When no main flow is left, the same command cancels a drag instead.
TEST_F(Kinds, FinishMainFlowStopsTheMainFlowOrCancelsADrag) {
    int drags = 0;
    FlowHooks::cancelDrag = [&] { ++drags; };
    flow->AddTask("INICIO", "TEST_CUE", "", Value(""), "START");
    Task* stop = keyFlow->AddTask("K", "FINISH_MAIN_FLOW", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    EXPECT_FALSE(Running(flow));
    EXPECT_EQ(stop->State, TASK_FINISHED);
    // Stopping the main flow may cancel a drag as well, so the count is taken here and only the
    // increase from the second Perform is checked.
    const int afterStop = drags;
    stop->Perform();
    EXPECT_EQ(drags, afterStop + 1);
}

// The jump's own flow must end before the other starts, because a second main flow would be
// refused. K2 has no predecessor and is no start task, so only the jump can have started it; K,
// the regular start, stays waiting. The target item moves along.
TEST_F(Kinds, AJumpEndsItsFlowAndStartsTheOtherAtTheNamedTask) {
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    keyFlow->AddTask("K2", "TEST_CUE", "", Value(""), "");
    flow->TargetItem = door;
    Task* jump = Run("JUMP", "", Value(""), [](Task& t) {
        t.ItemName2 = "llave";
        t.JumpFriendName = "puerta";
        t.JumpTaskName = "K2";
    });
    EXPECT_EQ(jump->State, TASK_FINISHED);
    EXPECT_FALSE(Running(flow));
    EXPECT_EQ(E().curFlowFriend, keyFlow);
    EXPECT_EQ(keyFlow->FindTask("K")->State, TASK_WAITING);
    EXPECT_EQ(keyFlow->FindTask("K2")->State, TASK_STARTED);
    EXPECT_EQ(keyFlow->TargetItem, door);

    TearDown();
    SetUp();
    Run("JUMP", "", Value(""), [](Task& t) {
        t.ItemName2 = "NADA";
        t.JumpFriendName = "PUERTA";
    });
    // With a missing item the jump still ends its own flow, so nothing is left running. Unlike
    // FREE_FLOW, it does not stop the engine.
    EXPECT_EQ(E().curFlowFriend, nullptr);
    EXPECT_FALSE(E().GameOver);
}

// The function is found by its full name in a table that the program fills. An unknown name is
// logged, and the task finishes all the same, so the flow can go on past it.
TEST_F(Kinds, FunctionCallsOnlyRegisteredFunctions) {
    int called = 0;
    ScriptFunctions::Register("Main.Root.AbrirCaja", [&] { ++called; });
    Task* t = Run("FUNCTION", "CALL", Value(""), [](Task& t) { t.FunctionName = "Main.Root.AbrirCaja"; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(t->State, TASK_FINISHED);
    // Removing the entry sets up the failing call below, and it also matters for later tests: the
    // registered lambda refers to a local counter of this one.
    ScriptFunctions::Unregister("Main.Root.AbrirCaja");
    t->Perform();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(LoggedLine("FATAL ERROR: No se pudo encontrar la funcion:Main.Root.AbrirCaja"));
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_FALSE(E().GameOver);
}

// The room starts with mcPuerta below mcLlave. SWAP_DEPTHS exchanges the two whatever their order,
// while ORDER_DEPTHS only makes sure that the first is in front of the second, so the third row
// changes nothing. A clip that is not in the room leaves the order alone.
TEST_F(Kinds, FunctionDepthCommandsReorderTheRoomsClips) {
    struct Row {
        const char* sub;
        const char* first;
        const char* second;
        std::vector<std::string> order;  // of mcPuerta and mcLlave, bottom first
    };
    const Row rows[] = {
        {"SWAP_DEPTHS", "mcPuerta", "mcLlave", {"mcLlave", "mcPuerta"}},
        {"ORDER_DEPTHS", "mcPuerta", "mcLlave", {"mcLlave", "mcPuerta"}},
        {"ORDER_DEPTHS", "mcLlave", "mcPuerta", {"mcPuerta", "mcLlave"}},  // already in front
        {"SWAP_DEPTHS", "mcPuerta", "mcNoHay", {"mcPuerta", "mcLlave"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.sub) + " " + r.first + " " + r.second);
        Task t("T", "FUNCTION", r.sub, Value(""), flow, "");
        t.DepthMovie1 = r.first;
        t.DepthMovie2 = r.second;
        t.Perform();
        const Clip& room = *scene->Movie.get();
        std::vector<std::string> order;
        for (int i = 0; i < room.numChildren(); ++i) order.push_back(room.getChildAt(i)->name);
        EXPECT_EQ(order, r.order);
        EXPECT_EQ(t.State, TASK_FINISHED);
        TearDown();
        SetUp();
    }
}

// The old spelling without the underscore is treated as a mistake in the game's data: it stops the
// engine and leaves the task unfinished, unlike the other failures of this kind, which let the
// flow continue.
TEST_F(Kinds, TheRetiredDepthCommandStopsTheEngineWithoutFinishing) {
    Task* t = Run("FUNCTION", "SWAPDEPTHS", Value(""));
    EXPECT_TRUE(E().GameOver);
    EXPECT_NE(t->State, TASK_FINISHED);
    EXPECT_TRUE(LoggedContaining("ESTA TAREA SE DESCONTINUO A FAVOR DE : SUBTYPE:ORDER_DEPTHS"));
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// ---------------------------------------------------------------------------------------------
// Depth, links, sharing and adverts

TEST_F(Kinds, CharacterPositionPutsTheCharacterInFrontOfOrBehindAClip) {
    struct Row {
        const char* sub;
        bool heroFirst;  // the hero is below the prop before the task
        bool heroOnTop;
    };
    for (const Row& r : {Row{"FRONT", true, true}, Row{"FRONT", false, true}, Row{"BACK", false, false},
                         Row{"BACK", true, false}}) {
        SCOPED_TRACE(std::string(r.sub) + (r.heroFirst ? " below" : " above"));
        Clip& room = *scene->Movie.get();
        Clip* hero = Child(room, "mcWagbert");
        Child(*hero, "mcGraph");
        // A new child is added on top, so the hero is above the prop unless he is moved to index 0
        // here.
        if (r.heroFirst) room.setChildIndex(hero, 0);
        scene->CurCharacterItem = Main::AddItem(hero, "WAGBERT", "W");
        scene->Personaje = hero->ref();
        Task* t = Run("CHARACTER_POSITION", r.sub, Value(""), [](Task& t) { t.MovieName = "mcPuerta"; });
        // A higher child index is drawn later and so lies in front. Comparing the two indices
        // leaves other clips in the room out of the result.
        EXPECT_EQ(room.getChildIndex(hero) > room.getChildIndex(door->Movie.get()), r.heroOnTop);
        EXPECT_EQ(t->State, TASK_FINISHED);
        TearDown();
        SetUp();
    }
}

TEST_F(Kinds, CharacterPositionWithoutItsClipIsReportedAndTheFlowGoesOn) {
    Task* t = Run("CHARACTER_POSITION", "FRONT", Value(""), [](Task& t) { t.MovieName = "mcNoHay"; });
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_TRUE(LoggedContaining("CHARACTER_POSITION sin personaje o sin el movie: mcNoHay"));
}

// The same task is performed three times with changed fields, which works because Perform reads
// them at each run. A missing rule is only logged, and the task finishes, so a wrong ID cannot
// hold up a flow.
TEST_F(Kinds, SortRuleStatesAndAMissingRule) {
    SortRule* rule = scene->AddSortRule("MESA");
    Task* off = Run("SORT_RULE", "STATE", Value("DISABLED"), [](Task& t) {
        t.SceneName = "CUARTO_PRUEBA";
        t.SortRuleID = "MESA";
    });
    EXPECT_FALSE(rule->Enabled);
    EXPECT_EQ(off->State, TASK_FINISHED);
    off->val = Value("ENABLED");
    off->Perform();
    EXPECT_TRUE(rule->Enabled);
    off->SortRuleID = "NO_HAY";
    off->Perform();
    EXPECT_TRUE(LoggedContaining("SORT_RULE no existe la regla: NO_HAY"));
    EXPECT_EQ(off->State, TASK_FINISHED);
}

TEST_F(Kinds, LinksOpenTheAddressOrTheChannelPageInANewWindow) {
    std::vector<std::string> opened;
    Main::S().OpenUrl = [&](const std::string& url, const std::string& window) { opened.push_back(url + " " + window); };
    root->setProp("ChannelPagePrefix", Value("https://videos.test/canal/"));
    Task* t = Run("LINK_YOUTUBE", "URL", Value("https://juego.test"));
    // With the sub-kind URL the argument is the whole address. With an empty one it is a channel
    // name, which is appended to the prefix kept as a property on the root clip.
    t->SubType = "";
    t->val = Value("wagbert");
    t->Perform();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://juego.test _blank", "https://videos.test/canal/wagbert _blank"}));
}

TEST_F(Kinds, SharingWaitsForThePanelWhenOfferedAndEndsAtOnceOtherwise) {
    Clip* panel = Child(*root, "mcFacebookShare");
    panel->visible = false;
    E().ShareEnabled = true;
    // The flag is set beforehand to show that starting the task drops it. A share from an earlier
    // visit must not count as an answer to the new offer.
    Engine::AddAction("PLAYER_SHARED_GAME");
    Task* t = Run("FACEBOOK_SHARE", "", Value(""));
    EXPECT_EQ(t->State, TASK_STARTED);
    EXPECT_EQ(E().ShareTask, t);
    EXPECT_TRUE(panel->visible);
    EXPECT_FALSE(Engine::HaveAction("PLAYER_SHARED_GAME"));
    // Closing the panel is the only thing that ends the wait. Finish also runs the clean-up, which
    // hides the panel and clears ShareTask so that the engine does not go on pointing at an ended
    // task.
    t->Finish();  // the panel's close button
    EXPECT_EQ(E().ShareTask, nullptr);
    EXPECT_FALSE(panel->visible);

    E().ShareEnabled = false;
    // With sharing switched off, the second run must neither wait nor show the panel, or the flow
    // would wait for a button that the player never sees.
    t->Perform();
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_FALSE(panel->visible);
}

TEST_F(Kinds, AdvertTasksEndAtOnceWhenNoAdvertCanShow) {
    Main::S().ShowAds = false;
    Engine::AddAction("ADS_RETURNED");
    Task* request = Run("REQUEST_AD", "", Value(""));
    EXPECT_EQ(request->State, TASK_FINISHED);
    // The request drops the flag of an earlier advert even when adverts are off, so a later wait
    // for it cannot be met by an old answer.
    EXPECT_FALSE(Engine::HaveAction("ADS_RETURNED"));

    Task show("ANUNCIO", "SHOW_AD", "", Value(""), flow, "");
    show.Perform();
    EXPECT_EQ(show.State, TASK_FINISHED);
    EXPECT_TRUE(LoggedLine("Anuncio no mostrado porque no ShowAds=false"));

    // Adverts on, but no advert service: the show fails at once and play goes on.
    Main::S().ShowAds = true;
    // The same task is run again, now with adverts on. Besides the state, the checks below make
    // sure that the failed show leaves neither ShowingAd nor ShowAdTask set, since nothing would
    // come later to clear them.
    show.Perform();
    EXPECT_EQ(show.State, TASK_FINISHED);
    EXPECT_FALSE(E().ShowingAd);
    EXPECT_EQ(E().ShowAdTask, nullptr);
    EXPECT_TRUE(LoggedLine("Anuncio falló"));
}

}  // namespace
}  // namespace wag
