// Scene groups, item groups and comment pools with the repeat tracker.
#include "engine/Lifecycle.h"
#include "LifecycleFixture.h"
#include "world/Comments.h"
#include "world/Groups.h"
#include "world/SceneChangeLinks.h"

namespace wag::test {
namespace {

// Checks the registries that scene changes, collected items and spoken comments rely on. Scene
// groups tie a character's clip to the rooms it may be in and remember the current and previous
// room, which later lookups use when a room has no character. Item groups count members against
// those collected. Comment pools speak in turn, but a fail pool first asks the repeat tracker, so
// a try has to be processed before the pool is asked for its comment.
class GroupsTest : public LifecycleTest {
protected:
    // The two heroes' groups as the game registers them.
    void RegisterHeroes() {
        for (const char* room : {"CUARTO_HALL", "CUARTO_MONJE", "CUARTO_CALABAZA"})
            Main::AddSceneGroup("WAGBERT", room, "mcWagbert");
        // The same room may stand in a group twice, once for each clip; both entries count.
        Main::AddSceneGroup("WAGBERT", "CUARTO_HALL", "mcLanko");
        for (const char* room : {"CUARTO_BOTELLA", "CUARTO_JINETE"}) Main::AddSceneGroup("LANKO", room, "mcLanko");
        // Comes after LANKO's entries on purpose: it joins the existing WAGBERT group as its fifth
        // entry and makes no third group.
        Main::AddSceneGroup("WAGBERT", "CUARTO_CALABAZA", "mcLanko");
    }
};

TEST_F(GroupsTest, GroupsAreFoundByCharacterAndRoomInListOrder) {
    RegisterHeroes();
    EXPECT_EQ(E().nSceneGroups, 2);
    SceneGroup* dog = Groups::FindSceneGroup("WAGBERT");
    SceneGroup* friendGroup = Groups::FindSceneGroup("LANKO");
    ASSERT_TRUE(dog && friendGroup);
    // Three rooms for mcWagbert and two for mcLanko.
    EXPECT_EQ(dog->nScenes, 5);
    EXPECT_EQ(dog->CurrentScene, "CUARTO_HALL") << "the first entry's room";
    EXPECT_EQ(friendGroup->CurrentScene, "CUARTO_BOTELLA");
    EXPECT_TRUE(dog->PreviousScene.empty());

    struct Case {
        const char* movie;
        const char* room;
        SceneGroup* expected;
    } cases[] = {
        {"mcWagbert", "CUARTO_MONJE", dog},
        {"mcLanko", "CUARTO_HALL", dog},
        {"mcLanko", "CUARTO_CALABAZA", dog},
        {"mcLanko", "CUARTO_JINETE", friendGroup},
        {"mcWagbert", "CUARTO_JINETE", nullptr},
    };
    // Clip and room must match in one and the same entry: mcWagbert and CUARTO_JINETE are both
    // registered, but not together, so that pair gives null.
    for (const Case& c : cases)
        EXPECT_EQ(Groups::FindGroupOfCharacterScene(c.movie, c.room), c.expected) << c.movie << " " << c.room;
    // mcLanko has entries in both groups, and WAGBERT was registered first.
    EXPECT_EQ(Groups::FindGroupOfCharacter("mcLanko"), dog) << "the first group with any entry";
    EXPECT_EQ(Groups::FindGroupWithScene("CUARTO_JINETE"), friendGroup);
    EXPECT_EQ(Groups::FindSceneGroup("NADIE"), nullptr);
}

TEST_F(GroupsTest, AChangeOfSceneRecordsTheRoomInTheGroupOfTheControlledCharacter) {
    RegisterHeroes();
    EXPECT_EQ(Groups::FindGroupOfScene("CUARTO_MONJE"), nullptr) << "no character and no group used yet";

    Clip* lanko = Child(*sceneClip, "mcLanko");
    scene->Personaje = lanko->ref();
    // The room's character and the new room pick the group: mcLanko with CUARTO_JINETE is found in
    // LANKO only. Its first room, CUARTO_BOTELLA, becomes the previous one.
    SceneLinks::RecordGroupScene("CUARTO_JINETE");
    SceneGroup* friendGroup = Groups::FindSceneGroup("LANKO");
    EXPECT_EQ(friendGroup->CurrentScene, "CUARTO_JINETE");
    EXPECT_EQ(friendGroup->PreviousScene, "CUARTO_BOTELLA");
    EXPECT_EQ(E().LastSceneGroupUsed, "LANKO");
    EXPECT_EQ(SceneLinks::GetGroupScene("LANKO"), "CUARTO_JINETE");

    scene->Personaje = ClipRef();  // without a character: the group used last, when it has the room
    EXPECT_EQ(Groups::FindGroupOfScene("CUARTO_BOTELLA"), friendGroup);
    // WAGBERT does have this room, but without a character only the group used last is looked at.
    EXPECT_EQ(Groups::FindGroupOfScene("CUARTO_HALL"), nullptr);

    // Setting a room moves the current one to previous without comparing them, so a repeat loses
    // the room before it.
    friendGroup->SetCurrentScene("CUARTO_JINETE");
    EXPECT_EQ(friendGroup->PreviousScene, friendGroup->CurrentScene) << "the same room twice";
    // An unknown group gives an empty name and a log line, not a failure.
    EXPECT_EQ(SceneLinks::GetGroupScene("NADIE"), "");
    EXPECT_EQ(CountLogged("No existe la familia:NADIE"), 1);
}

TEST_F(GroupsTest, TheStartOfPlaySetsTheStartRoomWithoutCountingAChange) {
    RegisterHeroes();
    Scene* monk = Engine::AddScene("CUARTO_MONJE", Child(*root, "mcCuartoMonje"), "");
    // The start room needs its character, since the group to update is found through it.
    monk->Personaje = Child(*monk->Movie.get(), "mcWagbert")->ref();
    E().StartSceneName = "CUARTO_MONJE";
    Lifecycle::StartGame();
    SceneGroup* dog = Groups::FindSceneGroup("WAGBERT");
    EXPECT_EQ(E().curScene, monk);
    EXPECT_EQ(dog->CurrentScene, "CUARTO_MONJE");
    // Empty because the start is not a change: CUARTO_HALL, the group's first room, must not look
    // like a room the player came from.
    EXPECT_TRUE(dog->PreviousScene.empty());
    EXPECT_TRUE(E().LastSceneGroupUsed.empty());
    EXPECT_FALSE(E().MouseBlocked) << "no start flow: the pointer is free";

    // A name that matches no scene is reported in the log in the same way as a missing one.
    E().StartSceneName = "CUARTO_NINGUNO";
    Lifecycle::StartGame();
    EXPECT_EQ(CountLogged("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!"), 1);
}

TEST_F(GroupsTest, AnItemGroupIsCompleteWhenEveryMemberWasCollected) {
    // The first call makes the group and each call adds one expected member; the empty name makes
    // no group.
    for (int i = 0; i < 3; ++i) Engine::Services().IncrementCounter("HUESOS");
    Engine::Services().IncrementCounter("");
    ItemGroup* bones = Groups::FindItemGroup("HUESOS");
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(E().nItemGroups, 1) << "an item without a family belongs to none";
    EXPECT_EQ(bones->nItems, 3);
    EXPECT_EQ(bones->Counter, 1);
    for (int i = 0; i < 3; ++i) {
        // Asked before each collection, so the answer is false after 0, 1 and 2 of the three
        // members and turns true only after the third.
        EXPECT_EQ(FlowHooks::itemGroupComplete("HUESOS"), std::optional<bool>(false));
        Groups::CountCollected("HUESOS");
    }
    EXPECT_EQ(FlowHooks::itemGroupComplete("HUESOS"), std::optional<bool>(true));
    // An empty optional tells an unknown group apart from one that is merely incomplete.
    EXPECT_EQ(FlowHooks::itemGroupComplete("NADA"), std::nullopt);
}

// Sets up a fail pool that points by name to a repeat pool, with the tracker on, and three items
// to pair up.
class CommentPoolTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        fails = Main::GetCommentGroup("FALLOS");
        fails->IsFailGroup = true;
        // Only the name is stored here; the pool it names is made two lines further down.
        fails->RepeatGroup = "REPETIDOS";
        for (const char* t : {"No funciona", "Eso no sirve"}) fails->AddComment(t);
        repeats = Main::GetCommentGroup("REPETIDOS");
        repeats->AddComment("Ya lo intenté", "Enojado", "Back");
        // With CounterStateMode off the fail pool would speak on the first try, so the silent
        // tries below need it on.
        E().StateMode = E().CounterStateMode = true;
        key = Engine::AddItem(Child(*sceneClip, "mcLlave"), "LLAVE", "W");
        bone = Engine::AddItem(Child(*sceneClip, "mcHueso"), "HUESO", "W");
    }
    // One try followed by the pool's answer ("" for the blank message, "-" for none).
    std::string Try(Item* dragged, Item* target, bool failed) {
        // The tracker must count the try first, because NextComment decides from its counts
        // whether to stay silent.
        E().Repeats.Process(dragged, target, failed);
        const Message* m = fails->NextComment();
        return m ? m->Text : "-";
    }

    CommentGroup* fails = nullptr;
    CommentGroup* repeats = nullptr;
    Item* key = nullptr;
    Item* bone = nullptr;
};

TEST_F(CommentPoolTest, APoolSpeaksInTurn) {
    CommentGroup* pool = Main::GetCommentGroup("SALUDOS");
    EXPECT_EQ(Main::GetCommentGroup("SALUDOS"), pool) << "found, not made again";
    EXPECT_EQ(CommentPools::FindCommentGroup("NINGUNO"), nullptr);
    EXPECT_EQ(CommentPools::FindCommentGroup("NINGUNO"), nullptr) << "a lookup never makes one";
    EXPECT_EQ(pool->NextComment(), nullptr) << "an empty pool gives nothing";
    for (const char* t : {"Hola", "Buenas", "Que tal"}) pool->AddComment(t);
    std::vector<std::string> said;
    // Four turns over three comments, so the fourth wraps round to the first.
    for (int i = 0; i < 4; ++i) said.push_back(pool->NextComment()->Text);
    EXPECT_EQ(said, (std::vector<std::string>{"Hola", "Buenas", "Que tal", "Hola"}));
    EXPECT_EQ(pool->Comments[0]->Expresion, "Normal");
    EXPECT_EQ(pool->Comments[0]->Position, "Front");
    pool->RandomStart();
    // Any start is allowed as long as it is a valid index, here 0 to 2.
    EXPECT_GE(pool->Counter, 0);
    EXPECT_LT(pool->Counter, 3);
}

TEST_F(CommentPoolTest, AFailPoolSpeaksOnEveryFourthFailedTry) {
    struct Case {
        Item* dragged;
        Item* target;
        bool failed;
        const char* answer;
    };
    // Different pairs: silent three times, then the pool's next comment, and the count starts over.
    const std::vector<Case> tries = {
        {key, bone, true, ""},   {bone, key, true, ""},  {key, prop, true, ""}, {bone, prop, true, "No funciona"},
        {key, bone, true, ""},   {bone, key, true, ""},  {key, prop, true, ""}, {bone, prop, true, "Eso no sirve"},
        {key, bone, true, ""},   {key, bone, false, ""},  // a try that found its flow starts both counts over
        {key, bone, true, ""},   {key, prop, true, ""},  {bone, prop, true, ""}, {key, bone, true, "No funciona"},
    };
    // The successful tenth try clears the counts, so tries 11 to 13 are silent and 14 speaks. It
    // says the first comment again because the pool's two comments were used up at tries 4 and 8.
    for (size_t i = 0; i < tries.size(); ++i)
        EXPECT_EQ(Try(tries[i].dragged, tries[i].target, tries[i].failed), tries[i].answer) << "try " << i + 1;
}

TEST_F(CommentPoolTest, TheSamePairFailingAgainAndAgainHearsTheRepeatPool) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Try(key, bone, true), "") << "try " << i + 1;
    // The comma makes the order certain: the fourth failure is counted before the pool is asked.
    const Message* m = (E().Repeats.Process(key, bone, true), fails->NextComment());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text, "Ya lo intenté");
    EXPECT_EQ(m->Expresion, "Enojado");
    EXPECT_EQ(fails->Counter, 0) << "the fail pool's own turn does not move";
    // Only the fail pool's own answer starts the count over.
    EXPECT_EQ(E().Repeats.FailCount, 4) << "nor is the fail count reset by the repeat pool";
}

TEST_F(CommentPoolTest, AChainOfRepeatPoolsBackToOneAlreadyAskedStops) {
    // Closes a circle, FALLOS to REPETIDOS and back to FALLOS, which would never end if a pool
    // could be asked twice in one search.
    repeats->IsFailGroup = true;
    repeats->RepeatGroup = "FALLOS";
    for (int i = 0; i < 4; ++i) E().Repeats.Process(key, bone, true);
    const Message* m = fails->NextComment();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text, "Ya lo intenté") << "the last pool of the chain speaks";
}

TEST_F(CommentPoolTest, WithTheTrackerOffAFailPoolSpeaksAtOnce) {
    E().CounterStateMode = false;
    EXPECT_EQ(Try(key, bone, true), "No funciona");
}

TEST_F(CommentPoolTest, TheMessageTakesTheTextOfTheCurrentLanguage) {
    // The index counts from 1 and the text given to AddComment is the first, so 3 picks Ola out of
    // Hola, Hello, Ola, Salut.
    E().LanguageIndex = 3;
    Message* m = fails->AddComment("Hola");
    for (const char* t : {"Hello", "Ola", "Salut"}) m->AddMessage(t);
    EXPECT_EQ(m->Text, "Ola");
    EXPECT_EQ(m->nMessages, 4);
    // The blank message is what a silent pool hands out, so it must stay empty whatever the other
    // messages hold.
    EXPECT_TRUE(E().BlankMessage.Text.empty());
    EXPECT_TRUE(E().BlankMessage.Expresion.empty());
}

}  // namespace
}  // namespace wag::test
