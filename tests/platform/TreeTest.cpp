// Child lists, handles, the property table and typed extension data.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clip.h"
#include "platform/Diagnostics.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"

namespace wag {
namespace {

// Joins the child names with commas, bottom child first, so one string comparison checks both
// order and count; no children give an empty string.
std::string names(const Clip& c) {
    std::string out;
    for (int i = 0; i < c.numChildren(); ++i) out += (i ? "," : "") + c.getChildAt(i)->name;
    return out;
}

TEST(Tree, ChildListOperations) {
    ClipPtr p = Clip::create("p");
    Clip* a = p->addChild(Clip::create("a"));
    Clip* b = p->addChild(Clip::create("b"));
    // A second "a" goes in below the first, so the lookup by name shows that child order decides,
    // not the order of adding.
    Clip* a2 = p->addChildAt(Clip::create("a"), 0);
    EXPECT_EQ(names(*p), "a,a,b");
    EXPECT_EQ(p->getChildByName("a"), a2);  // first match in child order
    EXPECT_EQ(p->getChildByName("zzz"), nullptr);
    EXPECT_EQ(p->getChildIndex(b), 2);
    EXPECT_EQ(p->getChildAt(3), nullptr);
    EXPECT_EQ(p->getChildAt(-1), nullptr);

    // The list goes from a2,a,b to a,b,a2: the child leaves its old place before it is appended,
    // so the count stays three.
    p->addChild(a2->shared());  // re-adding moves it on top
    EXPECT_EQ(names(*p), "a,b,a");
    EXPECT_EQ(p->getChildByName("a"), a);
    EXPECT_TRUE(p->setChildIndex(b, 0));
    EXPECT_EQ(p->getChildAt(0), b);
    // Before this the order is b,a,a2, so the swap gives a2,a,b.
    EXPECT_TRUE(p->swapChildren(b, a2));
    EXPECT_EQ(p->getChildAt(0), a2);
    EXPECT_EQ(p->getChildAt(2), b);
    // With three children, index 5 is out of range: the call reports false and the order stays.
    EXPECT_FALSE(p->swapChildrenAt(0, 5));
    EXPECT_TRUE(p->addChildAt(Clip::create("c"), 99));  // a far index means on top
    EXPECT_EQ(p->getChildAt(3)->name, "c");

    // The returned pointer owns the clip and keeps b alive for the checks below, among them a
    // second removal that finds nothing to remove.
    ClipPtr owned = p->removeChild(b);
    ASSERT_EQ(owned.get(), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(p->removeChild(b), nullptr);
    EXPECT_EQ(p->numChildren(), 3);
}

TEST(Tree, AddingMovesFromTheOldParentAndRefusesCycles) {
    ClipPtr p = Clip::create("p");
    ClipPtr q = Clip::create("q");
    Clip* kid = p->addChild(Clip::create("kid"));
    Clip* grandkid = kid->addChild(Clip::create("grandkid"));
    // The whole subtree moves with kid, so grandkid now counts as inside q and no longer inside p.
    q->addChild(kid->shared());
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_EQ(kid->parent(), q.get());
    EXPECT_TRUE(q->contains(grandkid));
    EXPECT_FALSE(p->contains(grandkid));

    std::vector<std::string> warnings;
    // The handler writes to a local vector, so the old one must be back in place before the test
    // returns.
    auto old = setPlatformWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    // The chain is q, kid, grandkid, so this would close a loop. A refusal returns null, warns
    // once and leaves both parents as they were.
    EXPECT_EQ(grandkid->addChild(q), nullptr);  // q holds grandkid: refused
    EXPECT_EQ(kid->addChild(kid->shared()), nullptr);
    setPlatformWarningHandler(std::move(old));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(kid->parent(), q.get());
    EXPECT_EQ(q->parent(), nullptr);
}

// A long child list that has been asked for names already answers each change to the list:
// every lookup gives the first child of that name in child order now, or none.
TEST(Tree, NameLookupsOfALongListFollowEveryChange) {
    struct Case {
        const char* change;
        std::function<void(Clip& list)> apply;
        const char* asked;
        // A form such as "k3@0" also gives the index expected; a bare name only says that some
        // child must be found.
        const char* firstOfThatName;  // as getChildAt finds it; "" for none
    };
    auto at = [](Clip& l, int i) { return l.getChildAt(i); };
    const Case cases[] = {
        {"a child of a name asked before is added", [](Clip& l) { l.addChild(Clip::create("late")); }, "late", "late"},
        {"the same name is put in front", [](Clip& l) { l.addChildAt(Clip::create("k3"), 0); }, "k3", "k3@0"},
        {"the child found is removed", [&](Clip& l) { l.removeChild(at(l, 3)); }, "k3", ""},
        {"a later namesake is moved in front",
         [](Clip& l) {
             // The new k5 lands at index 12 and then moves to 0, ahead of the older one, which
             // shifts to 6.
             l.addChild(Clip::create("k5"));
             l.setChildIndex(l.getChildAt(l.numChildren() - 1), 0);
         },
         "k5", "k5@0"},
        {"two children change places",
         [](Clip& l) {
             // The new k7 at 0 pushes the old one from 7 to 8. The swap then sends the new one to
             // index 12, so the old one at 8 comes first again.
             l.addChildAt(Clip::create("k7"), 0);
             l.swapChildrenAt(0, l.numChildren() - 1);
         },
         "k7", "k7@8"},
        {"the child found moves to another parent",
         [](Clip& l) { Clip::create("elsewhere")->addChild(l.getChildAt(2)->shared()); }, "k2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ClipPtr list = Clip::create("list");
        for (int i = 0; i < 12; ++i) list->addChild(Clip::create('k' + std::to_string(i)));
        // Asking before the change matters: "late" and "missing" are asked while absent, so a
        // remembered miss is tested as well as a remembered child.
        for (const char* n : {"late", "k3", "k5", "k7", "k2", "missing"}) list->getChildByName(n);  // remembered
        c.apply(*list);
        // A plain scan gives the reference answer, without using the lookup under test.
        Clip* expected = nullptr;
        for (int i = 0; i < list->numChildren() && !expected; ++i)
            if (list->getChildAt(i)->name == c.asked) expected = list->getChildAt(i);
        EXPECT_EQ(list->getChildByName(c.asked), expected);
        // Checks the table row itself, so a change that did not do what its row says cannot pass
        // unnoticed.
        EXPECT_EQ(expected != nullptr, std::string(c.firstOfThatName) != "");
        if (std::string f = c.firstOfThatName; f.find('@') != std::string::npos) {
            EXPECT_EQ(list->getChildIndex(expected), std::stoi(f.substr(f.find('@') + 1)));
        }
        EXPECT_EQ(list->getChildByName("missing"), nullptr);
    }
    // More names than a list keeps answers for: the oldest give way, none is answered wrong.
    ClipPtr list = Clip::create("list");
    for (int i = 0; i < 30; ++i) list->addChild(Clip::create('k' + std::to_string(i)));
    // Names are unique here, so index i is the only right answer. Rounds two and three ask again
    // for names whose answers may have been dropped meanwhile.
    for (int round = 0; round < 3; ++round)
        for (int i = 29; i >= 0; --i) ASSERT_EQ(list->getChildByName('k' + std::to_string(i)), list->getChildAt(i));
}

TEST(Tree, StageIsFoundThroughTheTopClip) {
    Stage stage(800, 600);
    ClipPtr root = Clip::create("root");
    Clip* kid = root->addChild(Clip::create("kid"));
    EXPECT_EQ(kid->stage(), nullptr);
    stage.setRoot(root);
    EXPECT_EQ(stage.root(), root.get());
    EXPECT_EQ(kid->stage(), &stage);
    EXPECT_EQ(root->parent(), &stage.top());
    // The local root pointer keeps the old tree alive after it is replaced, so kid can still be
    // asked for its stage. The top clip must end with one child, not two.
    ClipPtr other = Clip::create("other");
    stage.setRoot(other);
    EXPECT_EQ(kid->stage(), nullptr);
    EXPECT_EQ(stage.top().numChildren(), 1);
}

TEST(Handles, ReportDestroyedClipsAsMissing) {
    ClipPtr p = Clip::create("p");
    ClipRef kid = p->addChild(Clip::create("kid"))->ref();
    ClipRef none;
    EXPECT_TRUE(kid);
    EXPECT_FALSE(none);
    EXPECT_EQ(kid->name, "kid");

    // The handle does not own the clip; once it leaves the parent, held is the owner that keeps it
    // alive until the reset.
    ClipPtr held = p->removeChild(kid.get());
    EXPECT_TRUE(kid);  // still owned by `held`
    held.reset();
    EXPECT_FALSE(kid);
    EXPECT_EQ(kid.get(), nullptr);
    EXPECT_EQ(kid.lock(), nullptr);

    // A child outliving its parent is left parentless, not pointing at freed memory.
    ClipPtr survivor;
    {
        ClipPtr q = Clip::create("q");
        // The shared pointer outlives q, which dies at the closing brace and has to clear the
        // child's parent pointer on the way.
        survivor = q->addChild(Clip::create("s"))->shared();
    }
    EXPECT_EQ(survivor->parent(), nullptr);
    EXPECT_EQ(ClipRef(static_cast<Clip*>(nullptr)).get(), nullptr);
}

// A clip's hot fields are laid out by cache line: every clip made, of every kind, starts on one,
// and outlives the handles that watch it no longer than its last owner.
TEST(Handles, ClipsStartOnACacheLine) {
    SymbolLibrary lib;
    SymbolDef kid;
    kid.name = "kid";
    lib.add(kid);
    SymbolDef outer;
    outer.name = "outer";
    outer.children.push_back({.name = "a", .symbol = "kid"});
    const SymbolDef& def = lib.add(outer);
    std::vector<ClipPtr> made;
    // Three kinds in fifty rounds make 150 clips, because a single address could be a multiple of
    // 64 by luck.
    for (int i = 0; i < 50; ++i) {
        made.push_back(Clip::create("c"));
        made.push_back(Clip::createText("t"));
        made.push_back(Clip::fromSymbol(def, "s"));
    }
    for (const ClipPtr& c : made) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(c.get()) % 64, 0u) << c->name;
        // Children built from the symbol's placements are not in the list of made clips, so they
        // are checked through their parents.
        for (int n = 0; n < c->numChildren(); ++n)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(c->getChildAt(n)) % 64, 0u) << c->getChildAt(n)->name;
    }
    ClipRef watched = made.back()->ref();
    made.clear();
    EXPECT_FALSE(watched);
}

TEST(Props, InsertionOrderReplaceAndDelete) {
    ClipPtr c = Clip::create("c");
    EXPECT_TRUE(c->getProp("x").isUndefined());
    c->setProp("zeta", 1);
    c->setProp("alpha", "two");
    c->setProp("mid", true);
    // A replaced value keeps its first position, so zeta stays ahead of alpha although it was
    // written last.
    c->setProp("zeta", 3);  // replaced in place
    c->deleteProp("mid");
    // Deleting a name that was never set changes nothing.
    c->deleteProp("absent");
    ASSERT_EQ(c->props().size(), 2u);
    EXPECT_EQ(c->props()[0].first, "zeta");
    EXPECT_EQ(c->props()[0].second, Value(3));
    EXPECT_EQ(c->props()[1].first, "alpha");
    EXPECT_TRUE(c->hasProp("alpha"));
    EXPECT_FALSE(c->hasProp("mid"));
}

// Two unrelated extension types, so the test can tell that storing one leaves the other alone.
struct Walker : ClipExtension {
    int steps = 0;
};
struct Other : ClipExtension {
    std::string tag;
};

TEST(Ext, OneTypedObjectPerType) {
    ClipPtr c = Clip::create("c");
    // findExt only looks and gives null when there is none, while ext creates the object on first
    // use and returns the same one later, which is why steps still reads 4 below.
    EXPECT_EQ(c->findExt<Walker>(), nullptr);
    c->ext<Walker>().steps = 4;
    c->ext<Other>().tag = "t";
    EXPECT_EQ(c->ext<Walker>().steps, 4);
    ASSERT_NE(c->findExt<Other>(), nullptr);
    EXPECT_EQ(c->findExt<Other>()->tag, "t");
}

}  // namespace
}  // namespace wag
