// Starting, running side by side, queuing, restricting and stopping flows, and the log lines
// that mark the start and end of flows and tasks.
#include "FlowFixture.h"
#include "engine/EngineServices.h"
#include "shell/DebugFlags.h"

namespace wag {
namespace {

using test::FlowTest;

// Parentheses matter here: std::string{26, '%'} would pick the character-list constructor and give
// two characters, not 26 marks. The marks open the start and end lines of a main flow; kFree opens
// those of a free flow.
const std::string kMain(26, '%');
const std::string kFree(26, '=');

class Scheduler : public FlowTest {
protected:
    // A click flow of the door: a start task and one child.
    void DoorFlow(const char* startType = "DUMMY", const char* childType = "DUMMY") {
        // The last argument names the task that must end first. "START" marks a task that runs
        // when its flow is started, so INICIO begins inside InitTasks and ABRIR has to wait for a
        // later pass.
        flow->AddTask("INICIO", startType, "", Value(""), "START");
        flow->AddTask("ABRIR", childType, "", Value(""), "INICIO");
    }
    // The flow is added to the delays item, not to the door. Its single DUMMY start task ends by
    // itself, so tests check curFlowFriend straight after the start to see that it was launched.
    Friend* DelayFlow(const std::string& name) {
        Friend* f = delays->AddFriend(name);
        f->AddTask("D_INICIO", "DUMMY", "", Value(""), "START");
        return f;
    }
};

// The order of the lines shows when the tasks run. INICIO and K start and end inside their own
// InitTasks calls, so K's lines come before those of ABRIR, which waits for the first pass. At the
// end, the main flow's line comes before the free flow's.
TEST_F(Scheduler, MainAndFreeFlowsLogTheirStartsAndEndsAndThoseOfTheirTasks) {
    DoorFlow();
    keyFlow->AddTask("K", "DUMMY", "", Value(""), "START");
    Prepare();
    flow->TargetItem = key;
    ClearLog();

    // The target item puts "sobre" into both main flow lines, with a colon before the ID at the
    // start only. The fourth argument of the next call makes that flow free, and its task lines
    // carry other marks and no State.
    FlowScheduler::InitTasks(flow, "", key);
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Passes(2);

    const std::vector<std::string> expected{
        kMain + "Se inicia el flujo: MOUSECUARTOPRUEBA sobre :LLAVE",
        "---Empieza la tarea:  INICIO de Tipo: DUMMY y Subtipo: State=0",
        "---Finaliza la Tarea : INICIO",
        kFree + "Se inicia el Flujo Libre: PUERTA",
        "######Empieza la tarea:  K de Tipo: DUMMY y Subtipo:",
        "######Finaliza la Tarea : K",
        "---Empieza la tarea:  ABRIR de Tipo: DUMMY y Subtipo: State=0",
        "---Finaliza la Tarea : ABRIR",
        kMain + "Termino el flujo: MOUSECUARTOPRUEBA sobre LLAVE",
        kFree + "Termino el Flujo Libre: PUERTA",
    };
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(E().nFreeFlows, 0);
}

// TEST_CUE tasks stay started until the test calls Finish on them, which keeps both flows alive
// for as long as the checks need.
TEST_F(Scheduler, OneMainFlowRunsAtATimeAndFreeFlowsRunBesideIt) {
    DoorFlow("DUMMY", "TEST_CUE");
    keyFlow->AddTask("K", "DUMMY", "", Value(""), "START");
    keyFlow->AddTask("K2", "TEST_CUE", "", Value(""), "K");
    Prepare();

    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(E().MouseBlocked);
    ClearLog();
    // A second main start is refused, not queued: it logs one line naming the running flow and
    // leaves keyFlow idle. The same flow is accepted below once it is started as a free one.
    FlowScheduler::InitTasks(keyFlow);
    EXPECT_EQ(Logged(), std::vector<std::string>{
                            "Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow actual: "
                            "MOUSECUARTOPRUEBA"});
    EXPECT_FALSE(Running(keyFlow));

    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    EXPECT_TRUE(Running(keyFlow));
    EXPECT_TRUE(FlowScheduler::IsFreeFlowRunning(keyFlow));
    Pass();
    // Both flows advanced in the same pass.
    EXPECT_EQ(flow->FindTask("ABRIR")->State, TASK_STARTED);
    EXPECT_EQ(keyFlow->FindTask("K2")->State, TASK_STARTED);
    EXPECT_EQ(flow->PassedFrames, 1);
    EXPECT_EQ(keyFlow->PassedFrames, 1);

    // The free flow ends on its own; the pointer stays blocked for the main flow.
    keyFlow->FindTask("K2")->Finish();
    // Finish ends only the task. The flow itself is seen to be over in the passes that follow, so
    // Running is checked after two of them.
    Passes(2);
    EXPECT_FALSE(Running(keyFlow));
    EXPECT_TRUE(Running(flow));
    EXPECT_TRUE(E().MouseBlocked);
    flow->FindTask("ABRIR")->Finish();
    Passes(2);
    EXPECT_FALSE(Running(flow));
    EXPECT_FALSE(E().MouseBlocked);
}

// LocksInterface is set before the start because InitTasks is what applies the locks. The start
// task waits for a cue, so only the explicit FinishFlow can release them.
TEST_F(Scheduler, AFlowThatLocksTheInterfaceBlocksInputUntilItEnds) {
    DoorFlow("TEST_CUE");
    flow->LocksInterface = true;
    Prepare();
    FlowScheduler::InitTasks(flow);
    for (bool b : {E().MouseDisabled, E().MenuSceneBlocked, E().InventoryBlocked, E().WalkBlocked}) EXPECT_TRUE(b);
    FlowScheduler::FinishFlow();
    // The braces copy the flag values when the loop begins, so they are listed again here to read
    // the state after FinishFlow. MouseBlocked joins the list because a main flow blocks the
    // pointer even without the interface lock.
    for (bool b : {E().MouseDisabled, E().MenuSceneBlocked, E().InventoryBlocked, E().WalkBlocked, E().MouseBlocked})
        EXPECT_FALSE(b);
}

TEST_F(Scheduler, StartsThatCannotHappenAreLoggedAndChangeNothing) {
    FlowScheduler::InitTasks(nullptr);
    EXPECT_TRUE(LoggedLine("Se intentó invocar a InitTasks con Friend=undefined"));

    // No START task: the flow is stopped again at once.
    flow->AddTask("SUELTA", "DUMMY", "", Value(""), "");
    // SUELTA has an empty predecessor, so it does not count as a start task and the flow has
    // nothing to begin with. The checks below make sure that the failed start leaves neither a
    // current flow nor a blocked pointer behind.
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: MOUSECUARTOPRUEBA"));
    EXPECT_FALSE(Running(flow));
    EXPECT_EQ(E().curFlowFriend, nullptr);
    EXPECT_FALSE(E().MouseBlocked);
}

// A free start that finds no start task also costs the main flow its run. The extra passes at the
// end check that the count of free flows stays at zero afterwards, and does not drop further or
// come back.
TEST_F(Scheduler, AFreeFlowWithoutStartTaskIsNotLeftRunning) {
    keyFlow->AddTask("SUELTA", "DUMMY", "", Value(""), "");
    DoorFlow("TEST_CUE");
    Prepare();
    FlowScheduler::InitTasks(flow);
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    // The running main flow is stopped, and the free flow does not stay listed for ever.
    EXPECT_FALSE(Running(flow));
    EXPECT_FALSE(Running(keyFlow));
    EXPECT_EQ(E().nFreeFlows, 0);
    Passes(3);
    EXPECT_EQ(E().nFreeFlows, 0);
}

// The start task ends its own flow while InitTasks is still running. No pass is played here: the
// log line, the single hook call and the cleared current flow must all be there when InitTasks
// returns.
TEST_F(Scheduler, AFlowCancelledByItsFirstTaskIsLoggedAndClosesTheInventoryLabels) {
    int labelsHidden = 0;
    FlowHooks::hideInventoryLabels = [&] { ++labelsHidden; };
    flow->AddTask("INICIO", "FINISH_MAIN_FLOW", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    EXPECT_TRUE(LoggedLine("El flujo se cancelo ni bien se inicio, pudo ser por un punto no caminable"));
    EXPECT_EQ(labelsHidden, 1);
    EXPECT_EQ(E().curFlowFriend, nullptr);
}

// A start with a task name enters the flow in the middle. INICIO keeps StartFrame -1 because it is
// skipped, although ABRIR normally waits for it. PassedFrames stays 7, whereas a free flow started
// again without a name goes back to 0.
TEST_F(Scheduler, AJumpStartsAtTheNamedTaskAndKeepsThePassCount) {
    DoorFlow("DUMMY", "TEST_CUE");
    Prepare();
    flow->PassedFrames = 7;
    FlowScheduler::InitTasks(flow, "ABRIR");
    EXPECT_EQ(flow->FindTask("INICIO")->StartFrame, -1);
    EXPECT_EQ(flow->FindTask("ABRIR")->State, TASK_STARTED);
    EXPECT_EQ(E().curFlowFriend, flow);
    EXPECT_EQ(flow->PassedFrames, 7);
}

// Which start task runs for a flow whose target item may be in the inventory.
struct StartCase {
    const char* name;
    bool targetInInventory;
    bool hasStartInv;
    // When set, the flow is added to the delays item, whose flows use START even if the target is
    // in the inventory. Otherwise the door's click flow is used.
    bool delayHolder;
    const char* expectedStarted;  // "" when none
};

// GoogleTest finds this overload by the parameter's namespace and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Scheduler already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class StartTask : public Scheduler, public ::testing::WithParamInterface<StartCase> {};

// S hangs on START and SI, in the rows that have it, on START_INV. Both wait for a cue, so
// whichever was started is still in TASK_STARTED when the test looks.
TEST_P(StartTask, TheFlowStartsAtItsStartOrItsInventoryStart) {
    const StartCase& c = GetParam();
    Friend* f = c.delayHolder ? delays->AddFriend("DELAY_X") : flow;
    f->AddTask("S", "TEST_CUE", "", Value(""), "START");
    if (c.hasStartInv) f->AddTask("SI", "TEST_CUE", "", Value(""), "START_INV");
    Prepare();
    // The hook compares addresses, so only the key itself can count as held, and only in the rows
    // that ask for it.
    FlowHooks::isInInventory = [&](const Item& i) { return c.targetInInventory && &i == key; };
    f->TargetItem = key;

    FlowScheduler::InitTasks(f);
    // SI is looked up only in rows that added it, since && stops at a false hasStartInv. S is
    // tested first, so a row that expects "SI" also fails if both tasks were started.
    const std::string started = f->FindTask("S")->State == TASK_STARTED ? "S"
                                : (c.hasStartInv && f->FindTask("SI")->State == TASK_STARTED) ? "SI"
                                                                                            : "";
    EXPECT_EQ(started, c.expectedStarted);
    if (started.empty()) {
        // Nothing starts; the flow ends by itself two passes later.
        Pass();
        EXPECT_TRUE(Running(f));
        Pass();
        EXPECT_FALSE(Running(f));
    }
}

// With the target in the inventory, START_INV replaces START and there is no falling back: the
// third row has only S, and nothing starts. The fourth row has the same inventory target and both
// tasks as the second, but its flow sits on the delays item and S runs. The names become test
// names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(Flows, StartTask,
                         ::testing::Values(StartCase{"NoInventoryTarget", false, true, false, "S"},
                                           StartCase{"InventoryTarget", true, true, false, "SI"},
                                           StartCase{"InventoryTargetWithoutInventoryStart", true, false, false, ""},
                                           StartCase{"DelayHolderAlwaysUsesStart", true, true, true, "S"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The delay queue

TEST_F(Scheduler, ADelayFlowWaitsForTheMainFlowAndStartsInThePassItEnds) {
    Friend* lose = DelayFlow("DELAY_PIERDE");
    flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    Task* d = flow->AddTask("DEMORA", "DELAY", "", Value("0"), "INICIO");
    d->ItemName = "DELAY_CUARTO_PRUEBA";
    // On the task, FriendToLunch is the name of a flow, looked up on the item in ItemName. The
    // engine's field of the same name is the queue itself and holds a pointer to the flow found.
    d->FriendToLunch = "DELAY_PIERDE";
    Prepare();

    FlowScheduler::InitTasks(flow);
    Pass();
    EXPECT_EQ(E().FriendToLunch, lose);
    EXPECT_TRUE(Running(flow));
    Pass();  // the main flow ends, and the queued flow starts in the same call
    EXPECT_FALSE(Running(flow));
    EXPECT_EQ(E().curFlowFriend, lose);
    EXPECT_EQ(E().FriendToLunch, nullptr);
}

// Both DELAY tasks hang on K, so both run in pass 1, in the order they were added. The launching
// flow is free, which means no main flow blocks the queue and only the frame count decides when
// DELAY_B starts.
TEST_F(Scheduler, TheQueueHoldsOneFlowAndWaitsForItsFrames) {
    DelayFlow("DELAY_A");
    Friend* b = DelayFlow("DELAY_B");
    keyFlow->AddTask("K", "DUMMY", "", Value(""), "START");
    for (const char* name : {"DELAY_A", "DELAY_B"}) {
        Task* d = keyFlow->AddTask(std::string("Q_") + name, "DELAY", "", Value("1"), "K");
        d->ItemName = "DELAY_CUARTO_PRUEBA";
        d->FriendToLunch = name;
    }
    Prepare();
    // The value is in seconds and is turned into game steps: 1 becomes 15.
    EXPECT_EQ(keyFlow->FindTask("Q_DELAY_A")->DelayFrames, 15);  // one second

    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Pass();
    EXPECT_EQ(E().FriendToLunch, b);  // the second DELAY replaced the first
    int startedIn = 0;
    // Zero in startedIn means not started yet and ends the loop at the first hit. The limit of 30
    // passes turns a flow that never starts into a failed check, not an endless loop. Queued in
    // pass 1 plus 15 steps gives pass 16.
    for (int pass = 2; pass <= 30 && !startedIn; ++pass) {
        Pass();
        if (E().curFlowFriend == b) startedIn = pass;
    }
    // Counted from the pass that queued it, 15 game steps.
    EXPECT_EQ(startedIn, 16);
}

// The queue is filled by hand with a wait of 100 frames, and the same flow is then started
// directly. The queue must be emptied at that moment, or the flow would be launched a second time
// when the wait ran out.
TEST_F(Scheduler, AMainFlowOfTheQueuedNameEmptiesTheQueue) {
    Friend* lose = DelayFlow("DELAY_PIERDE");
    E().FriendToLunch = lose;
    E().TotalFramesDelay = 100;
    FlowScheduler::InitTasks(lose);
    EXPECT_EQ(E().FriendToLunch, nullptr);
    EXPECT_EQ(E().curFlowFriend, lose);
}

// Three DELAY tasks run in the same pass: one starts its flow as a free flow without using the
// queue, one names a flow its item does not have, and one names an item that does not exist.
TEST_F(Scheduler, ADelayRunsFreeStartsAtOnceAndAMissingFlowIsLogged) {
    Friend* lose = DelayFlow("DELAY_PIERDE");
    flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    Task* free = flow->AddTask("LIBRE", "DELAY", "", Value("0"), "INICIO");
    free->ItemName = "DELAY_CUARTO_PRUEBA";
    free->FriendToLunch = "DELAY_PIERDE";
    free->DelayRunsFree = true;
    Task* noFlow = flow->AddTask("SIN_FLUJO", "DELAY", "", Value("0"), "INICIO");
    noFlow->ItemName = "DELAY_CUARTO_PRUEBA";
    noFlow->FriendToLunch = "DELAY_NADA";
    Task* noItem = flow->AddTask("SIN_ITEM", "DELAY", "", Value("0"), "INICIO");
    noItem->ItemName = "NO_EXISTE";
    noItem->FriendToLunch = "DELAY_PIERDE";
    Prepare();
    flow->TargetItem = key;

    FlowScheduler::InitTasks(flow);
    Pass();
    EXPECT_TRUE(FlowScheduler::IsFreeFlowRunning(lose));
    // The flow launched by the delay takes over the target item of the flow that launched it.
    EXPECT_EQ(lose->TargetItem, key);
    EXPECT_EQ(E().FriendToLunch, nullptr);
    EXPECT_TRUE(LoggedLine("FATAL ERROR .....No se encontró el Flujo: DELAY_NADA para el item: DELAY_CUARTO_PRUEBA" +
                           std::string(22, '!')));
    EXPECT_TRUE(LoggedLine("FATAL ERROR .....No se encontró el item: NO_EXISTE" + std::string(22, '!')));
    // Despite their wording, these two log lines do not stop the engine. The FREE_FLOW kind does
    // set GameOver for a missing item or flow, so the two kinds must not be mixed up.
    EXPECT_FALSE(E().GameOver);
}

// ---------------------------------------------------------------------------------------------
// Restrictions

struct RestrictionCase {
    const char* clicked;
    bool ownFlowRuns;  // else the restriction's own flow runs
};

class Restriction : public Scheduler, public ::testing::WithParamInterface<RestrictionCase> {};

// REGLA names PUERTA as its own item and DELAY_RESTRINGIDO as the flow to run instead of a
// forbidden one. Its three children then add the exceptions, and the click is made after the flow
// that set all this up has ended.
TEST_P(Restriction, OnlyAllowedItemsRunTheirOwnFlow) {
    const RestrictionCase& c = GetParam();
    Clip& room = *scene->Movie.get();
    for (const char* id : {"CAJA_ROJA", "CAJON", "MESA"}) Main::AddItem(Child(room, id), id, "W");
    // The index is built once the three new items exist and before FindItem looks up the clicked
    // one.
    Engine::BuildItemIndex();
    Friend* blocked = door->AddFriend("DELAY_RESTRINGIDO");
    blocked->AddTask("R", "TEST_CUE", "", Value(""), "START");
    Friend* clickedFlow = Engine::FindItem(c.clicked)->AddFriend("ANY");
    clickedFlow->AddTask("C", "TEST_CUE", "", Value(""), "START");
    Task* rule = flow->AddTask("REGLA", "ITEM_RESTRICTION", "START", Value(""), "START");
    rule->ItemName = "PUERTA";
    rule->FriendToLunch = "DELAY_RESTRINGIDO";
    for (const char* name : {"llave", "CAJA_%", "LLAVE"})
        flow->AddTask(std::string("EXC_") + name, "ITEM_RESTRICTION", "ADD", Value(name), "REGLA");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Passes(3);  // the restriction is in force once the flow that set it has ended
    // This has to be an ASSERT. If the main flow were still running, the click below would be
    // refused for that reason and would say nothing about the restriction.
    ASSERT_FALSE(Running(flow));
    EXPECT_EQ(E().ExclusiveTask, rule);
    EXPECT_EQ(E().BlockedNames.count(), 2);  // "llave" and "LLAVE" are one name

    FlowScheduler::InitTasks(clickedFlow);
    EXPECT_EQ(Running(clickedFlow), c.ownFlowRuns);
    EXPECT_EQ(Running(blocked), !c.ownFlowRuns);
    // The log line must appear exactly when the alternative flow runs, so the search result is
    // compared with the row's flag instead of being expected true.
    EXPECT_EQ(LoggedContaining("Se lanza el flujo alternativo de Restricción porque el item: " + std::string(c.clicked) +
                               " está restringido"),
              !c.ownFlowRuns);
}

// LLAVE is listed by name, and CAJA_ROJA fits "CAJA_%". CAJON does not, since the prefix includes
// the A and the underscore. MESA is not listed at all. PUERTA is not listed either, yet it runs
// its own flow because it is the item the rule itself names.
INSTANTIATE_TEST_SUITE_P(Flows, Restriction,
                         ::testing::Values(RestrictionCase{"LLAVE", true}, RestrictionCase{"CAJA_ROJA", true},
                                           RestrictionCase{"CAJON", false}, RestrictionCase{"MESA", false},
                                           RestrictionCase{"PUERTA", true}),
                         [](const auto& info) { return std::string(info.param.clicked); });

TEST_F(Scheduler, RestrictionNamesAreUpperCaseAndDroppedNamesLeaveAGap) {
    FlowScheduler::AddRestrictionException("mesa");
    FlowScheduler::AddRestrictionException("SILLA");
    EXPECT_TRUE(FlowScheduler::IsRestrictionException("Mesa"));
    EXPECT_TRUE(FlowScheduler::MatchesRestrictionException("mesa"));
    // Dropping a name empties its place and moves nothing. MESA was added first and its gap is
    // found at index 1, so the list counts from 1; the count stays 2 and SILLA keeps its position.
    FlowScheduler::RemoveRestrictionException("MESA");
    EXPECT_FALSE(FlowScheduler::MatchesRestrictionException("MESA"));
    EXPECT_EQ(E().BlockedNames.count(), 2);
    EXPECT_EQ(E().BlockedNames[1], "");
    // A "%" entry matches the prefix before it, not shorter IDs.
    FlowScheduler::AddRestrictionException("CAJA_%");
    EXPECT_TRUE(FlowScheduler::MatchesRestrictionException("CAJA_"));
    EXPECT_FALSE(FlowScheduler::MatchesRestrictionException("CAJ"));
    // A lone "%" has an empty prefix, which every ID begins with, so this entry lifts the
    // restriction for all items.
    FlowScheduler::AddRestrictionException("%");
    EXPECT_TRUE(FlowScheduler::MatchesRestrictionException("CUALQUIERA"));
}

// ---------------------------------------------------------------------------------------------
// Stopping

TEST_F(Scheduler, StopAllTasksEndsTheEngineLevelTasksOfTheFlowAndTheFlow) {
    int popupsHidden = 0, dialogsCancelled = 0, walksStopped = 0, dragsCancelled = 0;
    FlowHooks::hidePopUp = [&](bool) { ++popupsHidden; };
    FlowHooks::cancelDialog = [&](Task&) { ++dialogsCancelled; };
    // A walk is reported throughout the test. That is why walksStopped staying at 1 after the
    // second stop is due to the recurring-walk argument and not to nobody walking.
    FlowHooks::isAnyCharacterWalking = [] { return true; };
    FlowHooks::stopAllCharactersWalking = [&] { ++walksStopped; };
    FlowHooks::cancelDrag = [&] { ++dragsCancelled; };
    DoorFlow("TEST_CUE", "TEST_CUE");
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Task* panel = flow->FindTask("INICIO");
    Task* freePanel = keyFlow->FindTask("K");
    // These engine fields are set by hand, as if the tasks had opened a balloon and a dialog. Main
    // and free flows have separate balloon fields, and StopAllTasks must clear only the one whose
    // task belongs to the stopped flow.
    E().PanelTask = panel;
    E().PanelTaskFreeFlow = freePanel;
    E().DialogTask = panel;
    ClearLog();

    FlowScheduler::StopAllTasks(flow);
    EXPECT_EQ(panel->State, TASK_FINISHED);
    EXPECT_EQ(E().PanelTask, nullptr);
    EXPECT_EQ(freePanel->State, TASK_STARTED);  // another flow's balloon stays
    EXPECT_EQ(E().PanelTaskFreeFlow, freePanel);
    EXPECT_EQ(dialogsCancelled, 1);
    EXPECT_EQ(walksStopped, 1);
    EXPECT_EQ(dragsCancelled, 1);
    EXPECT_FALSE(Running(flow));
    EXPECT_TRUE(Running(keyFlow));
    EXPECT_EQ(Logged().front(), "....Detenemos el flujo: MOUSECUARTOPRUEBA con (StopAllTasks)!!!");
    EXPECT_TRUE(LoggedLine("HidePopUp desde STOPALLTASKS"));

    // Stopping a free flow cancels no drag; stopping everything ends every flow.
    FlowScheduler::StopAllTasks(keyFlow, true);
    EXPECT_EQ(dragsCancelled, 1);
    EXPECT_EQ(walksStopped, 1);  // the recurring walk keeps walking
    EXPECT_TRUE(LoggedLine("RecurringWalk=true....Detenemos el flujo: PUERTA con (StopAllTasks)!!!"));
    EXPECT_EQ(E().nFreeFlows, 0);
}

// The main flow is started between the two free ones but ends first, so the log follows the kind
// of flow and not the order of starting. The free flows then end in the order in which they were
// started.
TEST_F(Scheduler, FinishAllFlowsEndsTheMainFlowThenTheFreeFlows) {
    DoorFlow("TEST_CUE");
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    Friend* other = key->AddFriend("ANY");
    other->AddTask("O", "TEST_CUE", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    FlowScheduler::InitTasks(flow);
    FlowScheduler::InitTasks(other, "", nullptr, true);
    ClearLog();
    FlowScheduler::FinishAllFlows();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(Logged(), (std::vector<std::string>{kMain + "Termino el flujo: MOUSECUARTOPRUEBA",
                                                  kFree + "Termino el Flujo Libre: PUERTA",
                                                  kFree + "Termino el Flujo Libre: ANY"}));
    EXPECT_EQ(E().nFreeFlows, 0);
    EXPECT_EQ(E().curFlowFriend, nullptr);
}

// FIN runs in pass 1 and ends the flow while its tasks are still being visited. DESPUES comes next
// and its predecessor is finished, so it would be launched; the check for an active flow refuses
// it, logs that, and leaves it waiting.
TEST_F(Scheduler, AFlowEndedDuringThePassIsVisitedToItsEndAndItsLateTasksAreNotLaunched) {
    flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    flow->AddTask("FIN", "FINISH_MAIN_FLOW", "", Value(""), "INICIO");
    flow->AddTask("DESPUES", "DUMMY", "", Value(""), "FIN");
    Prepare();
    FlowScheduler::InitTasks(flow);
    Pass();
    EXPECT_FALSE(Running(flow));
    EXPECT_EQ(flow->FindTask("DESPUES")->State, TASK_WAITING);
    EXPECT_TRUE(LoggedLine("Se iba a lanzar la Tarea DESPUES pero el flujo:MOUSECUARTOPRUEBA no está activo"));
}

// A finish that a clip script makes, inside or outside a game step, never lets a game step start
// inside it, and leaves the permission as it found it.
TEST_F(Scheduler, FinishNeverLetsAGameStepStartInsideIt) {
    // A static can be used by the lambda without a capture, and it stays valid even if the
    // registered kind outlives this test body.
    static bool stepAllowedInside = true;
    TaskDispatch::Set("TEST_NESTED", {.start = [](Task&, bool) {},
                                      .cleanUp = [](Task&) { stepAllowedInside = Engine::S().CanProcessExitFrame; }});
    Task* t = flow->AddTask("INICIO", "TEST_NESTED", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(flow);
    // Both starting values are needed. With only true, a Finish that always switched the
    // permission back on would pass as well.
    for (bool allowedBefore : {true, false}) {
        E().CanProcessExitFrame = allowedBefore;
        stepAllowedInside = true;
        // The task is put back to started so that the second round has something to finish. The
        // flag above is reset to true, so a false afterwards can only have been written by cleanUp
        // during this Finish.
        t->State = TASK_STARTED;
        t->Finish();
        EXPECT_FALSE(stepAllowedInside);
        EXPECT_EQ(E().CanProcessExitFrame, allowedBefore);
    }
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// The debug view redraws the walk map after a walk-grid refresh when it steps by itself, and at
// the end of a main flow when it does not.
TEST_F(Scheduler, TheDebugViewRedrawsTheWalkMap) {
    struct Row {
        bool debug;
        bool noAutoStep;
        // Holds the value of NewVersion at each redraw, so a row checks both how often the map is
        // drawn and in which pass.
        std::vector<int> drawnInPasses;
    };
    for (const Row& r : {Row{false, false, {}}, Row{true, false, {2}}, Row{true, true, {3}}}) {
        SCOPED_TRACE(std::to_string(r.debug) + std::to_string(r.noAutoStep));
        std::vector<int> drawn;
        // The list lives for one row only, so the hook is set again in each row to point at the
        // current one.
        Engine::Services().ShowMap = [&](bool) { drawn.push_back(Engine::S().NewVersion); };
        DebugFlags::SetDebugMode(r.debug);
        DebugFlags::DebugNoAutoStep = r.noAutoStep;
        // The refresh flag on the only task is what leads to the walk-grid refresh. The second row
        // sees its redraw in pass 2; the third skips that one and draws in pass 3, at the end of
        // the flow.
        flow->AddTask("INICIO", "DUMMY", "", Value(""), "START")->pRefreshTerrain = true;
        Prepare();
        FlowScheduler::InitTasks(flow);
        Passes(3);
        EXPECT_FALSE(Running(flow));
        EXPECT_EQ(drawn, r.drawnInPasses);
        DebugFlags::SetDebugMode(false);
        DebugFlags::DebugNoAutoStep = false;
        // The fixture is rebuilt by hand between rows, since otherwise the next AddTask would put
        // a second INICIO into the same flow. The debug flags are switched off first so that no
        // later row or test starts with them.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace wag

namespace wag {
namespace {

// A free flow started again while it runs starts over in its place: listed once, it ends once.
TEST_F(Scheduler, AFreeFlowStartedAgainWhileItRunsIsListedOnce) {
    keyFlow->AddTask("K", "TEST_CUE", "", Value(""), "START");
    Prepare();
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    Pass();
    FlowScheduler::InitTasks(keyFlow, "", nullptr, true);
    EXPECT_EQ(E().nFreeFlows, 1);
    EXPECT_EQ(keyFlow->PassedFrames, 0);
    Pass();
    EXPECT_EQ(keyFlow->PassedFrames, 1);  // visited once per pass
    keyFlow->FindTask("K")->Finish();
    Passes(2);
    EXPECT_FALSE(Running(keyFlow));
    EXPECT_EQ(E().nFreeFlows, 0);
}

}  // namespace
}  // namespace wag
