// Task records and flows: construction from the argument, predecessors and start markers, texts
// in seven languages, branches and options, kind aliases, links, and the flow's own look-ups.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/ClipFields.h"
#include "platform/Symbol.h"
#include "tasks/Friend.h"
#include "tasks/TaskRecords.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {
namespace {

using test::EngineTest;

// A scene with its holders and one prop, as a room script builds it.
class Flows : public EngineTest {
protected:
    // The mouse holder must exist before the flow on "MOUSE" is added, or AddFriend refuses and
    // flow stays null. The order also fixes the item numbers: ANY is 1 and INIT is 2, which a
    // later test relies on.
    void SetUp() override {
        EngineTest::SetUp();
        scene = MakeScene("CUARTO_HALL");
        Main::AddItem(nullptr, "INIT", "S");
        delays = Main::AddItem(nullptr, "DELAY_CUARTO_HALL", "D");
        Main::AddItem(nullptr, "InventoryCuartoHall", "I");
        Main::AddItem(nullptr, "MouseCuartoHall", "M");
        prop = Main::AddItem(Child(*scene->Movie.get(), "mcPuerta"), "PUERTA", "W");
        flow = prop->AddFriend("MOUSE", "Abrir");
    }
    // Tasks are start tasks unless a test says otherwise. Calling this twice with the default
    // marker logs a script error and sets LoadError, but both tasks are still made, which several
    // tests below rely on.
    Task* Add(const std::string& id, const std::string& type, const std::string& sub, Value val,
              const std::string& after = "START") {
        return flow->AddTask(id, type, sub, std::move(val), after);
    }
    Scene* scene = nullptr;
    Item *delays = nullptr, *prop = nullptr;
    Friend* flow = nullptr;
};

// One row is one script call plus a check of the fields that its kind fills. The check gets the
// finished task and cannot change it.
struct ConstructionRow {
    const char* type;
    const char* sub;
    Value val;
    std::function<void(const Task&)> check;
};

class TaskConstruction : public Flows, public ::testing::WithParamInterface<ConstructionRow> {};

TEST_P(TaskConstruction, TheArgumentFillsTheFieldsOfItsKind) {
    const ConstructionRow& r = GetParam();
    const Task* t = Add("T", r.type, r.sub, r.val);
    // Every kind keeps the argument in these.
    EXPECT_EQ(t->SceneName, r.val.toString());
    EXPECT_EQ(t->ActionNames, r.val.toString());
    EXPECT_EQ(t->InventoryAction, r.val.toString());
    EXPECT_EQ(t->TargetFriendName, r.val.toString());
    EXPECT_EQ(t->VisibleValue, r.val);
    r.check(*t);
}

// The DELAY rows show the conversion to frames: 2 * 15 = 30, and 0.5 * 15 = 7.5 is cut to 7. Text
// that is no number gives 0, so the task does not wait.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TaskConstruction,
    ::testing::Values(
        ConstructionRow{"DELAY", "", Value(2), [](const Task& t) { EXPECT_EQ(t.DelayFrames, 30); }},
        ConstructionRow{"DELAY", "", Value("0.5"), [](const Task& t) { EXPECT_EQ(t.DelayFrames, 7); }},
        ConstructionRow{"DELAY", "", Value("pronto"), [](const Task& t) { EXPECT_EQ(t.DelayFrames, 0); }},
        ConstructionRow{"PANEL", "45", Value("Hola"),
                        [](const Task& t) {
                            // For a panel the subtype is the duration and the argument is the
                            // text. The text is stored twice, as the one to show and as message 1,
                            // the Spanish entry.
                            EXPECT_EQ(t.TextDuration, 45);
                            EXPECT_EQ(t.PanelText, "Hola");
                            EXPECT_EQ(t.nMessages, 1);
                            EXPECT_EQ(t.Messages.at(1), "Hola");
                            EXPECT_TRUE(t.UnblockMouseOnStart);
                            EXPECT_FALSE(t.pRefreshTerrain);
                        }},
        ConstructionRow{"ORVANEFILESTEXT", "", Value("Querido diario"),
                        [](const Task& t) {
                            EXPECT_EQ(t.TextoOrvaneFiles, "Querido diario");
                            // The delay and the alpha step are starting values of this kind;
                            // neither comes from the argument.
                            EXPECT_EQ(t.TextoOrvaneFilesDelay, 40);
                            EXPECT_EQ(t.DeltaAlpha, 10);
                            EXPECT_EQ(t.Messages.at(1), "Querido diario");
                        }},
        ConstructionRow{"ITEM", "CHANGE_INFO", Value("Una puerta abierta"),
                        [](const Task& t) {
                            // Here the argument is a text and not a frame label, so it goes into
                            // the messages, ready for translations to be added behind it.
                            EXPECT_EQ(t.nMessages, 1);
                            EXPECT_EQ(t.Messages.at(1), "Una puerta abierta");
                            EXPECT_FALSE(t.pRefreshTerrain);
                        }},
        ConstructionRow{"ITEM", "GOTOANDPLAY", Value("Abrir"),
                        [](const Task& t) {
                            // The subtype becomes the action and the argument the frame label.
                            // Playing an item may change the walkable ground, so a refresh is on,
                            // but the task does not hold it back until its end as WALK does.
                            EXPECT_EQ(t.ItemAction, "GOTOANDPLAY");
                            EXPECT_EQ(t.ItemFrameLabel, "Abrir");
                            EXPECT_TRUE(t.pRefreshTerrain);
                            EXPECT_FALSE(t.WaitTerrainUntilFinish);
                            // State 1 marks a value chosen by the construction; SetRefreshTerrain
                            // raises it to 2.
                            EXPECT_EQ(t.RefreshTerrainState, 1);
                        }},
        ConstructionRow{"ITEM", "CHANGE_LOOK", Value("Rota"),
                        [](const Task& t) {
                            EXPECT_EQ(t.ItemAction, "CHANGE_LOOK");
                            // The refresh depends on the subtype as well as the type: GOTOANDPLAY
                            // on an item asks for one, a change of look does not.
                            EXPECT_FALSE(t.pRefreshTerrain);
                        }},
        ConstructionRow{"WALK", "", Value(""),
                        [](const Task& t) {
                            EXPECT_TRUE(t.pRefreshTerrain);
                            EXPECT_TRUE(t.WaitTerrainUntilFinish);
                        }},
        ConstructionRow{"MOVE", "", Value(""), [](const Task& t) { EXPECT_TRUE(t.pRefreshTerrain); }},
        ConstructionRow{"MOVIE_CHARACTER", "ACTIVATE", Value("mcLanko"),
                        [](const Task& t) {
                            // The clip name is taken for ACTIVATE. With RELOCATE, in the next row,
                            // the same argument leaves this field empty.
                            EXPECT_EQ(t.CharacterMovieName, "mcLanko");
                            EXPECT_TRUE(t.pRefreshTerrain);
                        }},
        ConstructionRow{"MOVIE_CHARACTER", "RELOCATE", Value("mcLanko"),
                        [](const Task& t) { EXPECT_EQ(t.CharacterMovieName, ""); }},
        ConstructionRow{"ORIENT", "", Value("LEFT"),
                        [](const Task& t) {
                            EXPECT_EQ(t.Position, "LEFT");
                            EXPECT_TRUE(t.pRefreshTerrain);
                        }},
        ConstructionRow{"REMOVE_EVENTS", "", Value("PUERTA"), [](const Task& t) { EXPECT_EQ(t.ItemName, "PUERTA"); }},
        ConstructionRow{"TALK", "", Value("BLOQUE_1"), [](const Task& t) { EXPECT_EQ(t.BlockName, "BLOQUE_1"); }},
        ConstructionRow{"EXPRESSION", "", Value("Alegre"), [](const Task& t) { EXPECT_EQ(t.Expresion, "Alegre"); }},
        ConstructionRow{"INPUT", "", Value("DISABLED"), [](const Task& t) { EXPECT_EQ(t.InputAction, "DISABLED"); }},
        ConstructionRow{"FINISH_GAME", "", Value("Ganaste"), [](const Task& t) { EXPECT_EQ(t.EndLabel, "Ganaste"); }},
        ConstructionRow{"ITEM", "FLIP", Value("NEGATIVE"), [](const Task& t) { EXPECT_EQ(t.ScaleSign, "NEGATIVE"); }},
        ConstructionRow{"ACTION", "", Value("PUSO_LLAVE;ABRIO_PUERTA"),
                        [](const Task& t) {
                            // An ACTION has no use for these fields, so its argument must not leak
                            // into them; the shared fields checked in the test body still receive
                            // it.
                            EXPECT_EQ(t.ScaleSign, "");
                            EXPECT_EQ(t.ItemName, "");
                            EXPECT_EQ(t.nMessages, 0);
                            EXPECT_FALSE(t.pRefreshTerrain);
                        }}));

// Covers the four ways to name a predecessor: START and START_INV mark start tasks, a task name
// becomes a parent, and an empty name makes a manual task.
TEST_F(Flows, PredecessorsMakeManualNormalAndStartTasks) {
    Task* start = Add("A", "ACTION", "", "", "START");
    EXPECT_TRUE(start->IsStartTask);
    EXPECT_EQ(start->LaunchMode, "NORMAL");
    // START is a marker and not a task, so it is not counted as a parent that linking would have
    // to find.
    EXPECT_EQ(start->nParents, 0);
    EXPECT_EQ(flow->StartTask, start);

    Task* next = Add("B", "ACTION", "", "", "A");
    EXPECT_FALSE(next->IsStartTask);
    EXPECT_EQ(next->ParentNames, NameList{"A"});
    // No task C exists yet. Parents are kept as names and looked up in PrepareTasks, so a script
    // may mention a task before adding it.
    next->AddParentTask("C");
    EXPECT_EQ(next->nParents, 2);
    EXPECT_EQ(next->ParentNames, (NameList{"A", "C"}));

    Task* manual = Add("C", "ACTION", "", "", "");
    EXPECT_EQ(manual->LaunchMode, "MANUAL");
    EXPECT_FALSE(manual->IsStartTask);
    EXPECT_EQ(manual->nParents, 0);
    manual->AddFinishParent("A");
    manual->AddFinishParentTask("B");
    // Finish parents give the task something to follow, so it is no longer MANUAL. Both adding
    // methods append to the same list, in call order.
    EXPECT_EQ(manual->LaunchMode, "NORMAL");
    EXPECT_EQ(manual->FinishParentNames, (NameList{"A", "B"}));
    EXPECT_EQ(manual->nFinishParents, 2);

    Task* inv = Add("D", "ACTION", "", "", "START_INV");
    EXPECT_TRUE(inv->IsStartTask);
    // The inventory start has its own slot, so a flow may have one START and one START_INV without
    // a load error.
    EXPECT_EQ(flow->StartInvTask, inv);
    EXPECT_EQ(flow->StartTask, start);
    EXPECT_FALSE(E().LoadError);
}

TEST_F(Flows, ASecondStartMarkerIsAScriptErrorButTheTaskIsStillMade) {
    for (const char* marker : {"START", "START_INV"}) {
        Task* first = Add(std::string("P_") + marker, "ACTION", "", "", marker);
        Task* second = Add(std::string("S_") + marker, "ACTION", "", "", marker);
        EXPECT_TRUE(second->IsStartTask);
        EXPECT_EQ(E().Tasks[E().nTasks()], second);
        // The first task keeps the slot. The second is registered and flagged as a start task, but
        // the flow's pointer does not move to it.
        EXPECT_EQ(std::string(marker) == "START" ? flow->StartTask : flow->StartInvTask, first);
        EXPECT_EQ(Logged().back(), "FATAL ERROR: EL FLUJO: MOUSECUARTOHALL perteneciente al Item: PUERTA de la escena: "
                                   "CUARTO_HALL tiene mas de una tarea " + std::string(marker));
    }
    EXPECT_TRUE(E().LoadError);
}

struct LanguageRow {
    int languageIndex;
    const char* shown;
};

class SevenLanguages : public Flows, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(SevenLanguages, TheTextOfTheLanguageAtLoadIsShown) {
    // Set before any text goes in, because the text to show is settled while the messages are
    // being added, not when the panel opens.
    E().LanguageIndex = GetParam().languageIndex;
    const char* texts[] = {"Hola", "Hello", "Ola", "Salut", "Hallo", "Ciao", "Privet"};
    Task* panel = Add("P", "PANEL", "0", texts[0]);
    Task* typing = Add("O", "ORVANEFILESTEXT", "", texts[0]);
    Item* label = prop;
    // The prop was made without an info text, so its Spanish entry is added here. The other three
    // got theirs on creation, which is why the loop below can start at 1 for all of them.
    label->AddMessage(texts[0]);
    auto* option = Add("M", "INVENTORY_MENU", "", "")->AddMenuOption(texts[0], "USAR");
    for (int k = 1; k < 7; ++k) {
        panel->AddMessage(texts[k]);
        typing->AddMessage(texts[k]);
        label->AddMessage(texts[k]);
        option->AddMessage(texts[k]);
    }
    EXPECT_EQ(panel->nMessages, 7);
    // Messages count from 1 to match the language index, while the array counts from 0, hence k -
    // 1.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(panel->Messages.at(static_cast<size_t>(k)), texts[k - 1]);
    EXPECT_EQ(panel->PanelText, GetParam().shown);
    EXPECT_EQ(typing->TextoOrvaneFiles, GetParam().shown);
    EXPECT_EQ(option->OptionText, GetParam().shown);
    EXPECT_EQ(label->InfoText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Indexes, SevenLanguages,
                         ::testing::Values(LanguageRow{1, "Hola"}, LanguageRow{2, "Hello"}, LanguageRow{3, "Ola"},
                                           LanguageRow{5, "Hallo"}, LanguageRow{7, "Privet"},
                                           // Chinese: the game has no text for it, Spanish is shown.
                                           LanguageRow{8, "Hola"}));

TEST_F(Flows, KindsWithoutAPreparedTextStoreTheirFirstMessageAtOne) {
    Task* decide = Add("D", "DECIDE", "", "");
    // DECIDE gets no text on construction. Its first message must still land at entry 1, so that
    // the language index fits every kind that has messages.
    decide->AddMessage("primero");
    EXPECT_EQ(decide->nMessages, 1);
    EXPECT_EQ(decide->Messages.at(1), "primero");
}

TEST_F(Flows, BranchesCountFromZeroAndOptionsFromOne) {
    Task* decide = Add("D", "DECIDE", "", "");
    // The task owns its branches and options; the pointers handed back are for setting them up and
    // stay valid while the task keeps them.
    Branch* b0 = decide->AddCondition("HAVE@LLAVE", "ABRIR");
    Branch* b1 = decide->AddCondition("ELSE", "CERRADA");
    EXPECT_EQ(decide->nConditions, 2);
    EXPECT_EQ(decide->Conditions[0].get(), b0);
    EXPECT_EQ(decide->Conditions[1].get(), b1);
    EXPECT_EQ(b1->Condition, "ELSE");
    EXPECT_EQ(b1->Target, "CERRADA");
    EXPECT_EQ(b0->DeltaX, 20);
    EXPECT_EQ(b0->DeltaY, 20);

    Task* menu = Add("M", "INVENTORY_MENU", "", "");
    TaskOption* o1 = menu->AddMenuOption("Usar", "USAR");
    menu->AddMenuOption("Arrastrar", "DRAG");
    EXPECT_EQ(menu->nMenuOptions, 2);
    // Options are numbered from 1 in the game but stored from 0, so option n is MenuOptions[n -
    // 1].
    EXPECT_EQ(menu->MenuOptions[0].get(), o1);  // option 1
    EXPECT_EQ(o1->nMessages, 1);
    EXPECT_EQ(o1->Messages.at(1), "Usar");
    EXPECT_EQ(o1->OptionText, "Usar");
}

TEST(Tip, WithoutASecondFlagItRepeatsTheFirst) {
    const Tip four("PISTA_1", "Busca la llave", "Find the key", "TIENE_LLAVE");
    // With four arguments the one flag fills both fields, so a reader can test the pair without a
    // case for a missing second flag.
    EXPECT_EQ(four.Flag2, "TIENE_LLAVE");
    const Tip five("PISTA_2", "a", "b", "F1", "F2");
    EXPECT_EQ(five.Flag, "F1");
    EXPECT_EQ(five.Flag2, "F2");
}

TEST_F(Flows, AccessorsRecordThatAScriptSetThem) {
    Task* t = Add("W", "WALK", "", "");
    EXPECT_EQ(t->CanStopState, 1);
    t->SetCanStop(true);
    EXPECT_TRUE(t->CanStop());
    // The state goes from 1 to 2 on any set, even to false as with the terrain below. That is how
    // a value chosen by the script is told from a default that happens to be equal.
    EXPECT_EQ(t->CanStopState, 2);
    t->SetRefreshTerrain(false);
    EXPECT_FALSE(t->RefreshTerrain());
    EXPECT_EQ(t->RefreshTerrainState, 2);
    EXPECT_FALSE(t->AdjustPanelPosition());
    t->SetAdjustPanelPosition(false);
    EXPECT_EQ(t->AdjustPanelPosition(), false);
}

TEST_F(Flows, AVariableInTheArgumentGivesTheSceneNameAtEachStartOnly) {
    Task* t = Add("IR", "SCENE", "", "*DESTINO", "");
    Engine::SetDynamicVar(Value("DESTINO"), Value("CUARTO_HALL"));
    t->ResolveValVariable();
    EXPECT_EQ(t->SceneName, "CUARTO_HALL");
    // The argument must keep the variable's name. If the resolved room were written back to val,
    // the second start would go to the first room again instead of reading the new value.
    EXPECT_EQ(t->val.toString(), "*DESTINO");
    Engine::SetDynamicVar(Value("DESTINO"), Value("CUARTO_BAÑO"));
    t->ResolveValVariable();
    EXPECT_EQ(t->SceneName, "CUARTO_BAÑO");
    ClearLog();
    Task* missing = Add("IR2", "SCENE", "", "*NO_EXISTE", "");
    missing->ResolveValVariable();
    // The construction had copied "*NO_EXISTE" into SceneName. Resolving clears it, so the raw
    // variable name is not taken for a room.
    EXPECT_EQ(missing->SceneName, "");
    EXPECT_EQ(Logged(), std::vector<std::string>{"WARNING!!!!!!!!!! La variable dinamica: NO_EXISTE no existe"});
}

struct AliasRow {
    const char* type;
    const char* sub;
    const char* newType;
    const char* newSub;
};

class KindAliases : public Flows, public ::testing::WithParamInterface<AliasRow> {};

// The kind is matched as a pair of type and subtype, and the stored task carries just the new
// pair. Code that runs tasks needs to know no alias.
TEST_P(KindAliases, AreRewrittenWhenTheTaskIsAdded) {
    const AliasRow& r = GetParam();
    const Task* t = Add("T", r.type, r.sub, "");
    EXPECT_EQ(t->Type, r.newType);
    EXPECT_EQ(t->SubType, r.newSub);
}

// Some aliases apply to one subtype only: RESUME_SCENE_SOUND changes when its subtype is empty and
// stays as it is with "X". INV with SLOTS_VISIBLE turns into VISIBLE, but INVENTORY with
// SLOTS_VISIBLE is left alone, so the old type name is what triggers it.
INSTANTIATE_TEST_SUITE_P(
    Table, KindAliases,
    ::testing::Values(AliasRow{"INV", "ITEM", "INVENTORY", "ITEM"}, AliasRow{"INV", "SLOTS_VISIBLE", "INVENTORY", "VISIBLE"},
                      AliasRow{"INV_MENU", "", "INVENTORY_MENU", ""}, AliasRow{"MOVIE_ITEM", "VISIBLE", "ITEM", "VISIBLE"},
                      AliasRow{"CHANGE_SCENE_SOUND", "X", "SCENE", "CHANGE_SOUND"}, AliasRow{"SCENE", "", "SCENE", "CHANGE"},
                      AliasRow{"SCENE", "CHANGE_FAMILY", "SCENE", "CHANGE_FAMILY"}, AliasRow{"DIALOG", "TALK", "TALK", ""},
                      AliasRow{"DIALOG", "OTHER", "DIALOG", "OTHER"},
                      AliasRow{"RESUME_SCENE_SOUND", "", "SCENE", "RESUME_SOUND"},
                      AliasRow{"RESUME_SCENE_SOUND", "X", "RESUME_SCENE_SOUND", "X"},
                      AliasRow{"ORIENTATION", "", "ORIENT", ""}, AliasRow{"ORIENTATION", "X", "ORIENTATION", "X"},
                      AliasRow{"OBJECT", "GOTOANDSTOP", "ITEM", "GOTOANDSTOP"},
                      AliasRow{"RELOCATE", "", "FINISH_GAME", ""}, AliasRow{"INVENTORY", "SLOTS_VISIBLE", "INVENTORY", "SLOTS_VISIBLE"},
                      AliasRow{"PANEL", "30", "PANEL", "30"}));

TEST_F(Flows, AnAliasedOrientationTakesItsPosition) {
    // The rewrite has to come before the argument is spread over the fields. Otherwise the task
    // would end as ORIENT with an empty Position.
    EXPECT_EQ(Add("T", "ORIENTATION", "", "RIGHT")->Position, "RIGHT");
}

TEST_F(Flows, TasksAreRegisteredGloballyAndSoundAndEventTasksInTheirLists) {
    const int before = E().nTasks();
    Task* sound = Add("S", "SOUND", "PLAY", "puerta_cruje");
    // A task has a number in the global registry, which spans all flows, besides its place in the
    // flow's own list, which holds one task at this point.
    EXPECT_EQ(sound->Index, before + 1);
    EXPECT_EQ(E().Tasks[before + 1], sound);
    ASSERT_EQ(E().nSoundFriends(), 1);
    EXPECT_EQ(E().SoundFriends[1], sound);
    EXPECT_EQ(flow->nTasks, 1);
    EXPECT_EQ(flow->Tasks, TaskList{sound});

    Friend* watch = delays->AddFriend("VIGILA");
    Task* timer = watch->AddTask("RELOJ", "EVENT", "TIMER", "", "START");
    Task* zone = watch->AddTask("ZONA", "EVENT", "HIT_CHAR", "", "START_INV");
    EXPECT_FALSE(timer->Waiting);
    EXPECT_EQ(timer->TimerState, "S");
    EXPECT_EQ(timer->ParentScene, scene);
    // The flow has a single slot for its watcher and the last one added takes it. The scene's list
    // keeps both, in the order added and numbered from 1.
    EXPECT_EQ(watch->EventTask, zone);  // the last one added
    EXPECT_EQ(scene->nEventTasks, 2);
    EXPECT_EQ(scene->EventTasks[1], timer);
    EXPECT_EQ(scene->EventTasks[2], zone);
}

TEST_F(Flows, LookUpsByNameSeeTheFirstTaskOfThatName) {
    Task* first = Add("DUMMY", "DUMMY", "", "");
    // This task shares its parent's name on purpose: the look-up must stop at the first DUMMY, or
    // the task would wait for itself and not start.
    Add("DUMMY", "ACTION", "", "", "DUMMY");
    Add("INV_1", "INVENTORY", "ADD", "", "DUMMY");
    EXPECT_EQ(flow->FindTask("DUMMY"), first);
    EXPECT_EQ(flow->FindTask("dummy"), nullptr);
    EXPECT_TRUE(flow->HasTaskKind("INVENTORY"));
    // Without a subtype any task of the type counts; with one, both must match, so DROP is not
    // found although an INVENTORY task exists.
    EXPECT_TRUE(flow->HasTaskKind("INVENTORY", std::string("ADD")));
    EXPECT_FALSE(flow->HasTaskKind("INVENTORY", std::string("DROP")));
    EXPECT_FALSE(flow->HasTaskKind("WALK"));
    ASSERT_EQ(flow->PrepareTasks(), 0);
    // The second DUMMY waits for the first one, not for itself.
    EXPECT_EQ(flow->Tasks[1]->Parents, TaskList{first});
}

TEST_F(Flows, LinkingLogsMissingParentsWithTheWatchersSceneAndStopsOnDecisionParents) {
    Friend* watch = delays->AddFriend("VIGILA");
    watch->AddTask("E", "EVENT", "", "", "NADA");
    ClearLog();
    // A parent that cannot be found is logged but does not stop the linking: the result is 0. The
    // second log line names the scene.
    ASSERT_EQ(watch->PrepareTasks(), 0);
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "No se encontró la tarea padre : NADA para la tarea: E del flujo: VIGILA sobre: DELAY_CUARTO_HALL",
                            "CUARTO_HALL"}));

    for (const char* kind : {"DECIDE", "SCENE_MENU", "INVENTORY_MENU"}) {
        // Each round ends with GameOver set and tasks registered, so the engine is reset and the
        // scene rebuilt before the next kind is tried. SetUp also renews flow, which would
        // otherwise point to a record of the old round.
        Engine::Reset();
        SetUp();
        Add("ELEGIR", kind, "", "");
        Task* child = Add("DESPUES", "ACTION", "", "", "ELEGIR");
        Task* later = Add("LUEGO", "ACTION", "", "", "DESPUES");
        EXPECT_EQ(flow->PrepareTasks(), -2) << kind;
        // The offending parent leaves an empty entry in the list, and -2 tells the caller that
        // linking stopped there. Tasks behind it in the flow have no parents linked at all.
        EXPECT_EQ(child->Parents, TaskList{nullptr});
        EXPECT_TRUE(later->Parents.empty());  // never reached
        EXPECT_TRUE(E().GameOver);
        EXPECT_EQ(Logged().back(), "CRITICAL ERROR!!!!! ESCENA: CUARTO_HALL La tarea: DESPUES del flujo: MOUSECUARTOHALL "
                                   "sobre: PUERTA tiene como padre a una tarea que no puede ser padre: ELEGIR por ser de "
                                   "tipo : " + std::string(kind));
    }
}

TEST_F(Flows, FinishParentsResolveInTheFlowOrStayEmpty) {
    Add("A", "ACTION", "", "");
    Task* t = Add("T", "ACTION", "", "", "");
    t->AddFinishParent("A");
    t->AddFinishParent("NO_ESTA");
    flow->PrepareTasks();
    // A name that is not found keeps its place as null, so the links still line up with
    // FinishParentNames. Code that reads the list must expect nulls.
    EXPECT_EQ(t->FinishParents, (TaskList{flow->FindTask("A"), nullptr}));
}

TEST_F(Flows, PreparingFillsWalkDefaultsFromTheSceneAndSettlesWatchers) {
    scene->ReleaseNearBases = true;
    scene->FreeTargetPointIfBlocked = false;
    Task* walk = Add("IR", "WALK", "", "");
    Task* walkSet = Add("IR2", "WALK", "", "", "IR");
    // An explicit false has to survive although the scene says true. The walk fields therefore
    // need a "not set" state besides true and false, and just that state takes the scene's value.
    walkSet->ReleaseNearBases = false;
    Friend* watch = delays->AddFriend("VIGILA");
    Task* own = watch->AddTask("E1", "EVENT", "", "", "START");
    // The keyword stands for the item that carries the watcher. An empty name, as in E2, ends up
    // the same way, while an explicit name like PUERTA is kept.
    own->ItemName = "CURRENT_DELAY";
    Task* blank = watch->AddTask("E2", "EVENT", "", "", "START_INV");
    Task* named = watch->AddTask("E3", "EVENT", "", "", "");
    named->ItemName = "PUERTA";
    blank->AutoStart = true;
    blank->EnableAction = "ARMA_E2";
    Clip* timerClip = Child(*root, "mcTimer");
    // Linking also writes the way back from the clip to its watcher, into the clip's WaitingTask.
    blank->mcTimer = timerClip->ref();
    E().EventScenes.Add(scene);  // collected at loader step 3, before the links

    flow->PrepareTasks();
    watch->PrepareTasks();
    EXPECT_EQ(walk->ReleaseNearBases, true);
    EXPECT_EQ(walk->FreeTargetPointIfBlocked, false);
    EXPECT_EQ(walkSet->ReleaseNearBases, false);
    EXPECT_EQ(own->ItemName, "DELAY_CUARTO_HALL");
    EXPECT_EQ(blank->ItemName, "DELAY_CUARTO_HALL");
    EXPECT_EQ(named->ItemName, "PUERTA");
    // AutoStart offers the enable action as a story flag, which arms the watcher instead.
    EXPECT_TRUE(blank->HasEnableAction);
    EXPECT_FALSE(Engine::HaveAction("ARMA_E2"));
    EXPECT_EQ(ClipFieldsOf(*timerClip).WaitingTask, blank);
}

TEST_F(Flows, TriggerNamesFollowTheScenesHolders) {
    // "MOUSE" was replaced by the ID of the scene's mouse holder, and INVENTORY is treated alike.
    // Other names, such as "llave", are simply upper-cased.
    EXPECT_EQ(flow->Name, "MOUSECUARTOHALL");
    EXPECT_EQ(prop->AddFriend("INVENTORY")->Name, "INVENTORYCUARTOHALL");
    EXPECT_EQ(prop->AddFriend("llave")->Name, "LLAVE");
    EXPECT_FALSE(prop->HasAnyFriend);
    EXPECT_EQ(prop->AddFriend("ANY")->Name, "ANY");
    EXPECT_TRUE(prop->HasAnyFriend);
    Friend* skip = delays->AddFriend("SKIP_INTRO");
    Friend* none = delays->AddFriend("NOFRIEND_HANDLE");
    // These two names are enough to set the engine's links at once, before any InitFriends call.
    EXPECT_EQ(E().PendingFriend, skip);
    EXPECT_EQ(E().NoFriendHandle, none);
    // Item 2 is INIT, the start item added first in SetUp after the scene made ANY. A flow on it
    // becomes the scene's own flow.
    Friend* startFlow = scene->Items[2]->AddFriend("INICIO");
    EXPECT_EQ(scene->SceneFlow, startFlow);
    EXPECT_TRUE(scene->HasSceneFlow);
    EXPECT_EQ(prop->nFriends, 4);
    // Four flows on the prop, counting the one from SetUp, two on the delay item and one on INIT
    // make 7. The refused flow below must leave that number as it is.
    EXPECT_EQ(E().nFriends(), 7);

    // A click flow before the scene has its mouse holder is refused.
    Scene* other = MakeScene("CUARTO_ZOMBIE");
    Item* early = Main::AddItem(Child(*other->Movie.get(), "mcTumba"), "TUMBA", "W");
    ClearLog();
    EXPECT_EQ(early->AddFriend("MOUSE"), nullptr);
    EXPECT_EQ(Logged(), std::vector<std::string>{"Se intentó agregar como amigo al item :TUMBA MOUSE ... y el item Mouse "
                                                 "aun no está definido"});
    EXPECT_EQ(E().nFriends(), 7);
}

TEST_F(Flows, MarkedFlowsBecomeTheEnginesSkipIntroAndNoFriendFlows) {
    Friend* a = delays->AddFriend("DELAY_INTRO");
    Friend* b = delays->AddFriend("DELAY_OTRO");
    // These names have no meaning to AddFriend, so the marks alone decide, and they take effect
    // when InitFriends runs.
    a->IsSkipIntro = true;
    b->NoFriendHandle = true;
    Task* t = Add("T", "ACTION", "", "");
    t->EndDelay = 12;
    Task* u = Add("U", "ACTION", "", "", "T");
    u->WaitFramesAtEnd = 5;
    delays->InitFriends();
    prop->InitFriends();
    EXPECT_EQ(E().PendingFriend, a);
    EXPECT_EQ(E().NoFriendHandle, b);
    // The two delay fields are kept equal: whichever one the script set is copied to the other, 12
    // in one direction and 5 in the other.
    EXPECT_EQ(t->WaitFramesAtEnd, 12);
    EXPECT_EQ(u->EndDelay, 5);
}

struct LabelRow {
    int languageIndex;
    const char* label;
};

class FlowLabels : public Flows, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(FlowLabels, ReadTheLanguageWhenTranslatedElseSpanishAndWriteTheEntryRead) {
    E().LanguageIndex = GetParam().languageIndex;
    // Adds one language with its two labels, the flow's own and the one for the inventory. With
    // "Abrir" from SetUp as entry 1, English becomes 2 and the next 3.
    flow->AddMessage("Open", "Open (inv)");
    flow->AddMessage("Abrir pt", "Abrir pt (inv)");
    EXPECT_EQ(flow->nMessages, 3);
    EXPECT_EQ(flow->FlowLabel(), GetParam().label);
    // The write goes to the entry that the read came from. In language 4, which has no entry, that
    // is the Spanish one, so the list does not grow and the new label can be read back.
    flow->SetFlowLabel("Nuevo");
    EXPECT_EQ(flow->FlowLabel(), "Nuevo");
    // Only that entry changed.
    int changed = 0;
    const char* before[] = {"Abrir", "Open", "Abrir pt"};
    for (int k = 1; k <= 3; ++k) changed += flow->Messages.at(static_cast<size_t>(k)) != before[k - 1];
    EXPECT_EQ(changed, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, FlowLabels,
                         ::testing::Values(LabelRow{1, "Abrir"}, LabelRow{2, "Open"}, LabelRow{3, "Abrir pt"},
                                           LabelRow{4, "Abrir"}));

TEST_F(Flows, ACountLargerThanTheListReadsOnlyWhatTheListHolds) {
    E().LanguageIndex = 5;
    // The count claims an entry for language 5, but the list holds one. The reader must check the
    // list itself and fall back to entry 1; for the prop, which has no text at all, the result is
    // empty.
    flow->nMessages = 9;  // as a saved game might restore it
    EXPECT_EQ(flow->FlowLabel(), "Abrir");
    prop->nMessages = 3;
    EXPECT_EQ(prop->InfoText(), "");
}

TEST_F(Flows, InventoryLabelsFollowTheSameRule) {
    E().LanguageIndex = 2;
    // The flow's own label is empty and the third argument is its inventory label. The two are
    // chosen separately, so "Use" can replace "Usar" while FlowLabel stays empty.
    Friend* f = prop->AddFriend("llave", "", "Usar");
    EXPECT_EQ(f->FlowInvLabel(), "Usar");
    f->AddMessage("", "Use");
    EXPECT_EQ(f->FlowInvLabel(), "Use");
    EXPECT_EQ(f->FlowLabel(), "");  // no label of its own
}

TEST_F(Flows, PausingAnimationsStopsOnlyTheClipsThatRunningTasksPlay) {
    SymbolDef anim;
    anim.name = "Anim";
    anim.totalFrames = 10;
    struct Case {
        const char* sub;
        int state;
        bool animating;
        bool pauses;
    };
    // A clip is paused when three things hold: the subtype plays an animation, the task is
    // running, and the clip is marked as animating. Each of the last four rows breaks a single one
    // of them.
    const Case cases[] = {{"GOTOANDPLAY", TASK_STARTED, true, true},  {"GOTOANDPLAYMC", TASK_PER_FRAME, true, true},
                          {"PLAY", TASK_END_WAIT, true, true},        {"GOTOANDPLAY", TASK_FINISHED, true, false},
                          {"GOTOANDPLAY", TASK_WAITING, true, false}, {"GOTOANDPLAY", TASK_STARTED, false, false},
                          {"GOTOANDSTOP", TASK_STARTED, true, false}};
    std::vector<ClipPtr> clips;
    for (const Case& c : cases) {
        ClipPtr clip = Clip::fromSymbol(anim, "mcAnim");
        // The clip must be playing beforehand, or a stopped clip would say nothing about whether
        // the pause did it.
        clip->play();
        ClipFieldsOf(*clip).Animating = c.animating;
        Task* t = Add("T", "ITEM", c.sub, "");
        t->State = c.state;
        t->AniMovieTarget = clip->ref();
        // The clips hang under no parent, so this list keeps them alive while the tasks refer to
        // them.
        clips.push_back(clip);
    }
    flow->PauseAnimations(true);
    for (size_t k = 0; k < clips.size(); ++k) EXPECT_EQ(clips[k]->isPlaying(), !cases[k].pauses) << k;
    // Resuming must start the three paused clips again and leave the other four running.
    flow->PauseAnimations(false);
    for (const ClipPtr& c : clips) EXPECT_TRUE(c->isPlaying());
}

}  // namespace
}  // namespace wag
