// Timeline children: built on entering their span, kept with their state while the playhead
// stays inside it, destroyed on leaving; their scripts run before the parent's.
#include "TimelineFixture.h"

namespace wag::test {
namespace {

class KeyframeChildrenTest : public TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        lib.add(symbolDef("Kid", 2));
        SymbolDef parent = symbolDef("Parent", 5);
        ChildPlacement kid = placement("kid", "Kid", 2, 3);
        kid.x = 10;
        PlacementKey key;
        key.frame = 3;
        key.x = 30;
        kid.keys.push_back(key);
        parent.children.push_back(placement("back", "Kid", 1, 5));
        parent.children.push_back(kid);
        parent.children.push_back(placement("front", "Kid", 1, 5));
        lib.add(parent);
    }
};

TEST_F(KeyframeChildrenTest, ChildExistsOnItsSpanWithIdentityKept) {
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Parent"), "parent"));
    Clip* parent = stage.root();
    ClipPtr extra = Clip::create("extra");  // added by code: the timeline never removes it
    parent->addChild(extra);
    ASSERT_EQ(parent->getChildByName("kid"), nullptr);
    stage.step();  // frame 1 scripts
    EXPECT_EQ(takeLog(), (Log{"back:1", "front:1", "parent:1"}));
    ClipRef back = parent->getChildByName("back")->ref();

    stage.step();  // frame 2: kid built between back and front, its script before the parent's
    EXPECT_EQ(takeLog(), (Log{"kid:1", "parent:2", "back:2", "front:2"}));
    Clip* kid = parent->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(parent->getChildIndex(kid), 1);
    EXPECT_EQ(parent->getChildAt(2)->name, "front");
    EXPECT_EQ(kid->x, 10);
    ClipRef kidRef = kid->ref();
    kid->setProp("mark", 7);
    kid->scaleY = 3;

    stage.step();  // frame 3: same object, state kept, the frame-3 key applied
    EXPECT_EQ(takeLog(), (Log{"parent:3", "back:1", "kid:2", "front:1"}));
    ASSERT_TRUE(kidRef);
    EXPECT_EQ(parent->getChildByName("kid"), kidRef.get());
    EXPECT_EQ(kidRef->getProp("mark"), Value(7));
    EXPECT_EQ(kidRef->scaleY, 3);
    EXPECT_EQ(kidRef->x, 30);

    stage.step();  // frame 4: gone, and the handle says so
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(kidRef.get(), nullptr);
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
    EXPECT_EQ(parent->getChildByName("extra"), extra.get());
    EXPECT_EQ(parent->getChildByName("back"), back.get());  // spans [1,5] survive the loop too

    stage.step();  // 5
    stage.step();  // 1
    stage.step();  // 2: a new kid, without the old one's state
    Clip* again = parent->getChildByName("kid");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->hasProp("mark"));
    EXPECT_EQ(again->x, 10);
    EXPECT_EQ(parent->getChildByName("back"), back.get());
    EXPECT_EQ(parent->getChildByName("extra"), extra.get());
}

TEST_F(KeyframeChildrenTest, JumpIntoTheSpanBuildsTheChildAndRunsItsScriptFirst) {
    ClipPtr parent = Clip::fromSymbol(*lib.find("Parent"), "parent");
    parent->runFirstFrame();
    takeLog();
    parent->gotoAndStop(3);  // skips frame 2: built here, with the keys up to frame 3 applied
    EXPECT_EQ(takeLog(), (Log{"kid:1", "parent:3"}));
    Clip* kid = parent->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->x, 30);
    EXPECT_EQ(kid->currentFrame(), 1);

    parent->gotoAndStop(2);  // still inside the span: kept
    EXPECT_EQ(parent->getChildByName("kid"), kid);
    parent->gotoAndStop(5);
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
    parent->gotoAndStop(1);
    parent->gotoAndStop(5);  // jumping over the span builds nothing
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
}

TEST_F(KeyframeChildrenTest, ScriptThatDestroysClipsDuringTheStepIsSurvived) {
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Parent"), "parent"));
    Clip* parent = stage.root();
    stage.step();
    takeLog();
    // On frame 2 the new kid's own script removes its parent's other children and itself; the
    // queued scripts of the destroyed clips are dropped.
    scriptHooks()["kid:1"] = [](Clip& kid) {
        Clip* p = kid.parent();
        p->removeChild(p->getChildByName("front"));
        p->removeChild(&kid);
    };
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"kid:1", "parent:2", "back:2"}));
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
    // The kid was removed by code, so the timeline does not rebuild it inside the same span.
    stage.step();
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
    EXPECT_EQ(takeLog(), (Log{"parent:3", "back:1"}));
}

TEST_F(KeyframeChildrenTest, ChildBuiltByAParentWithoutScriptRunsItsFirstFrameInThatStep) {
    SymbolDef holder = symbolDef("Holder", 3, "");
    holder.children.push_back(placement("kid", "Kid", 2, 3));
    lib.add(holder);
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Holder"), "holder"));
    stage.step();
    EXPECT_EQ(takeLog(), Log{});
    stage.step();  // enters frame 2, building the kid
    EXPECT_EQ(takeLog(), Log{"kid:1"});
    stage.step();
    EXPECT_EQ(takeLog(), Log{"kid:2"});
}

TEST_F(KeyframeChildrenTest, ChildMovedAwayByCodeIsNotTakenBackByTheTimeline) {
    ClipPtr parent = Clip::fromSymbol(*lib.find("Parent"), "parent");
    ClipPtr holder = Clip::create("holder");
    parent->gotoAndStop(2);
    Clip* kid = parent->getChildByName("kid");
    holder->addChild(kid->shared());
    EXPECT_EQ(kid->parent(), holder.get());
    parent->gotoAndStop(4);
    EXPECT_EQ(holder->getChildByName("kid"), kid);
}

TEST_F(KeyframeChildrenTest, KeysOnAFrameApplyInTheirOrderToEachPlacementKeyedThere) {
    SymbolDef s = symbolDef("Tween", 4, "");
    ChildPlacement a = placement("a", "Kid", 1, 4), b = placement("b", "Kid", 1, 4);
    for (int f = 1; f <= 4; ++f) {  // a tween: a key on every frame
        PlacementKey k;
        k.frame = f;
        k.x = f * 10.0;
        a.keys.push_back(k);
    }
    PlacementKey first, second;  // two keys on one frame: the later one wins where both set
    first.frame = second.frame = 3;
    first.x = 1, first.y = 2;
    second.x = 5;
    b.keys = {first, second};
    s.children = {a, placement("still", "Kid", 1, 4), b};
    lib.add(s);
    ClipPtr c = Clip::fromSymbol(*lib.find("Tween"), "t");
    const double expectedAX[] = {0, 0, 20, 30, 40};  // the frame-1 key is not applied at build
    for (int f = 2; f <= 4; ++f) {
        c->gotoAndStop(f);
        EXPECT_EQ(c->getChildByName("a")->x, expectedAX[f]) << "frame " << f;
    }
    EXPECT_EQ(c->getChildByName("b")->x, 5);
    EXPECT_EQ(c->getChildByName("b")->y, 2);
    EXPECT_EQ(c->getChildByName("still")->x, 0);
}

// The frame clock keeps the spans and keys of a symbol's placements packed; what it keeps must
// follow a symbol the library replaces with an edited copy, and placements added to a symbol.
TEST_F(KeyframeChildrenTest, TimelineFollowsAReplacedOrGrownSymbol) {
    ClipPtr parent = Clip::fromSymbol(*lib.find("Parent"), "parent");
    parent->gotoAndStop(2);  // the packed placements are worked out
    SymbolDef edited = *lib.find("Parent");
    edited.children[1].keys[0].frame = 4;  // kid's key moves from frame 3 to frame 4
    lib.add(edited);  // same placements by number: only the copy's own record tells
    parent->gotoAndStop(3);
    EXPECT_EQ(parent->getChildByName("kid")->x, 10);
    parent->gotoAndStop(1);
    parent->gotoAndStop(2);
    SymbolDef moved = *lib.find("Parent");
    moved.children[1].firstFrame = 4, moved.children[1].lastFrame = 5;  // kid's span moves on
    lib.add(moved);
    parent->gotoAndStop(3);  // one frame on: kid has left its span, as the replaced symbol has it
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);

    SymbolDef grown = symbolDef("Grown", 3);
    grown.library = &lib;
    grown.children.push_back(placement("back", "Kid", 1, 3));
    ClipPtr g = Clip::fromSymbol(grown, "g");
    g->gotoAndStop(2);
    grown.children.push_back(placement("late", "Kid", 1, 3));  // added in place
    PlacementKey k;
    k.frame = 3;
    k.x = 7;
    grown.children.back().keys.push_back(k);
    g->gotoAndStop(3);
    ASSERT_NE(g->getChildByName("late"), nullptr);
    EXPECT_EQ(g->getChildByName("late")->x, 7);
}

TEST_F(KeyframeChildrenTest, UnknownChildSymbolWarnsAndLeavesAnEmptyClip) {
    SymbolDef broken = symbolDef("Broken", 1);
    broken.children.push_back(placement("ghost", "NoSuchSymbol", 1, 1));
    lib.add(broken);
    ClipPtr c = Clip::fromSymbol(*lib.find("Broken"), "b");
    ASSERT_NE(c->getChildByName("ghost"), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchSymbol"), std::string::npos);
}

TEST_F(KeyframeChildrenTest, AChildSymbolIsLookedUpWhereTheSymbolNowLives) {
    SymbolDef host = symbolDef("Host", 3, "");
    host.children.push_back(placement("late", "Later", 2, 2));
    lib.add(host);
    ClipPtr c = Clip::fromSymbol(*lib.find("Host"), "h");
    c->gotoAndStop(2);  // not in the library yet: an empty clip stands in
    ASSERT_NE(c->getChildByName("late"), nullptr);
    EXPECT_EQ(c->getChildByName("late")->totalFrames(), 1);
    EXPECT_EQ(warnings.size(), 1u);
    lib.add(symbolDef("Later", 4));
    c->gotoAndStop(3);
    c->gotoAndStop(2);
    ASSERT_NE(c->getChildByName("late"), nullptr);
    EXPECT_EQ(c->getChildByName("late")->totalFrames(), 4);
    EXPECT_EQ(warnings.size(), 1u);

    // A symbol moved to another library takes its children's symbols from there.
    SymbolLibrary other;
    other.add(symbolDef("Kid", 6));
    SymbolDef moved = symbolDef("Moved", 3, "");
    moved.library = &lib;
    moved.children.push_back(placement("k", "Kid", 2, 2));
    ClipPtr m = Clip::fromSymbol(moved, "m");
    m->gotoAndStop(2);
    EXPECT_EQ(m->getChildByName("k")->totalFrames(), 2);
    m->gotoAndStop(3);
    moved.library = &other;
    m->gotoAndStop(2);
    EXPECT_EQ(m->getChildByName("k")->totalFrames(), 6);
}

// While the timeline plays on frame by frame, every frame shows exactly the placements whose
// span holds it, in placement order, each with its base fields and then every key up to that
// frame: spans that begin and end on neighbouring frames, single frames, the first and the last
// frame, an empty span, keys before a span and several on one frame; around the loop back to 1
// and again. A child that code takes away stays away until its span is entered again.
TEST_F(KeyframeChildrenTest, PlayingOnShowsEachFramesPlacementsWithTheirKeys) {
    struct Key {
        int frame;
        double x;
    };
    struct Row {
        const char* name;
        int first, last;
        std::vector<Key> keys;
    };
    const std::vector<Row> rows = {
        {"whole", 1, 8, {{1, 1}, {4, 4}, {4, 44}, {8, 8}}},
        {"opening", 1, 1, {}},
        {"early", 1, 3, {{2, 2}}},
        {"after", 4, 6, {{2, 20}, {5, 5}}},  // a key before the span is in place when it is built
        {"single", 5, 5, {{5, 50}}},
        {"closing", 8, 8, {}},
        {"never", 6, 5, {}},
        {"late", 7, 8, {{8, 80}}},
        {"gap", 2, 2, {}},
        {"back", 3, 8, {{3, 3}, {6, 6}}},
    };
    constexpr int kFrames = 8;
    SymbolDef s = symbolDef("Play", kFrames, "");
    for (const Row& r : rows) {
        ChildPlacement p = placement(r.name, "Kid", r.first, r.last);
        for (const Key& k : r.keys) {
            PlacementKey key;
            key.frame = k.frame;
            key.x = k.x;
            p.keys.push_back(key);
        }
        s.children.push_back(p);
    }
    lib.add(s);
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Play"), "play"));
    Clip* play = stage.root();
    ASSERT_TRUE(play->isPlaying());
    bool takenAway = false;
    for (int step = 0; step < 2 * kFrames + 3; ++step) {
        if (step > 0) stage.step();
        const int f = play->currentFrame();
        ASSERT_EQ(f, step == 0 ? 1 : (step - 1) % kFrames + 1) << "step " << step;
        if (step == 4) {  // frame 4: code takes "back" away in the middle of its span
            ASSERT_NE(play->getChildByName("back"), nullptr);
            play->removeChild(play->getChildByName("back"));
            takenAway = true;
        }
        if (f == 3) takenAway = false;  // its span is entered again on the next lap
        std::vector<std::string> shown, expected;
        for (int n = 0; n < play->numChildren(); ++n) shown.push_back(play->getChildAt(n)->name);
        for (const Row& r : rows) {
            if (f < r.first || f > r.last || (takenAway && std::string(r.name) == "back")) continue;
            expected.push_back(r.name);
            double x = 0;
            for (const Key& k : r.keys)
                if (k.frame <= f) x = k.x;
            Clip* c = play->getChildByName(r.name);
            ASSERT_NE(c, nullptr) << r.name << " on frame " << f;
            EXPECT_EQ(c->x, x) << r.name << " on frame " << f;
        }
        EXPECT_EQ(shown, expected) << "frame " << f;
    }
}

TEST_F(KeyframeChildrenTest, SymbolContainingItselfStopsInsteadOfRecursingForever) {
    SymbolDef loop = symbolDef("Loop", 1);
    loop.children.push_back(placement("inner", "Loop", 1, 1));
    lib.add(loop);
    ClipPtr c = Clip::fromSymbol(*lib.find("Loop"), "outer");
    EXPECT_NE(c->getChildByName("inner"), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

class LabelTest : public TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        SymbolDef s = symbolDef("Movie", 10);
        s.labels = {{"Intro", 1}, {"Normal", 3}, {"Open", 6}, {"Ganaste", 9}};
        s.scenes = {{"Scene 1", 1, 7}, {"Scene 2", 8, 10}};
        lib.add(s);
    }
};

TEST_F(LabelTest, LabelsAndScenesFollowThePlayhead) {
    ClipPtr m = Clip::fromSymbol(*lib.find("Movie"), "m");
    struct Case {
        int frame;
        const char* label;
        const char* frameLabel;
        const char* scene;
    };
    const Case cases[] = {
        {1, "Intro", "Intro", "Scene 1"}, {2, "Intro", "", "Scene 1"},  {3, "Normal", "Normal", "Scene 1"},
        {7, "Open", "", "Scene 1"},       {9, "Ganaste", "Ganaste", "Scene 2"}, {10, "Ganaste", "", "Scene 2"},
    };
    for (const Case& c : cases) {
        m->gotoAndStop(c.frame);
        EXPECT_EQ(m->currentLabel(), c.label) << c.frame;
        EXPECT_EQ(m->currentFrameLabel(), c.frameLabel) << c.frame;
        EXPECT_EQ(m->currentSceneName(), c.scene) << c.frame;
    }
}

TEST_F(LabelTest, JumpByLabelAndMissingLabel) {
    ClipPtr m = Clip::fromSymbol(*lib.find("Movie"), "m");
    m->runFirstFrame();
    takeLog();
    EXPECT_TRUE(m->gotoAndPlay("Open"));
    EXPECT_EQ(m->currentFrame(), 6);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_EQ(takeLog(), Log{"m:6"});

    EXPECT_FALSE(m->gotoAndStop("Cerrado"));
    EXPECT_FALSE(m->gotoAndPlay("normal"));  // labels are case-sensitive
    EXPECT_EQ(m->currentFrame(), 6);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_EQ(takeLog(), Log{});
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"Cerrado\""), std::string::npos);
    EXPECT_NE(warnings[0].find("\"m\""), std::string::npos);

    EXPECT_TRUE(m->gotoAndStop("Ganaste"));
    EXPECT_EQ(m->currentSceneName(), "Scene 2");
    EXPECT_FALSE(m->isPlaying());
}

}  // namespace
}  // namespace wag::test
