// A kept path answer is the answer a fresh walk gives, whatever changed in the tree since it was
// kept: each change to a child list along the path is seen, and so are a new base and a base
// that was destroyed and replaced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/ClipUtil.h"
#include "world/KeptChildPath.h"

namespace wag {
namespace {

// mcBase > mcCabeza > mcSombrero > mcPluma, with mcCabeza > mcLentes and a namesake mcLentes
// beside the head.
struct Tree {
    ClipPtr base = Clip::create("mcBase");
    Clip* head;
    Clip* hat;
    Tree() {
        head = base->addChild(Clip::create("mcCabeza"));
        head->addChild(Clip::create("mcLentes"));
        base->addChild(Clip::create("mcLentes"));
        hat = head->addChild(Clip::create("mcSombrero"));
        hat->addChild(Clip::create("mcPluma"));
    }
};

struct Change {
    const char* what;
    const char* path;
    std::function<void(Tree&)> change;
    std::function<void(Tree&)> before = [](Tree&) {};  // done before the answer is kept
};

TEST(KeptChildPath, GivesWhatAFreshWalkGivesAfterEachChangeAlongThePath) {
    const Change changes[] = {
        {"nothing", "mcCabeza/mcSombrero/mcPluma", [](Tree&) {}},
        {"a namesake put first under the base", "mcCabeza/mcLentes",
         [](Tree& t) { t.base->addChildAt(Clip::create("mcCabeza"), 0); }},
        {"a namesake put first under the head", "mcCabeza/mcLentes",
         [](Tree& t) { t.head->addChildAt(Clip::create("mcLentes"), 0); }},
        {"a namesake put first two levels down", "mcCabeza/mcSombrero/mcPluma",
         [](Tree& t) { t.hat->addChildAt(Clip::create("mcPluma"), 0); }},
        {"the found clip removed", "mcCabeza/mcSombrero/mcPluma",
         [](Tree& t) { t.hat->removeChildAt(0); }},
        {"a step of the path removed", "mcCabeza/mcSombrero/mcPluma",
         [](Tree& t) { t.head->removeChild(t.hat); }},
        {"a step moved to another parent", "mcCabeza/mcSombrero",
         [](Tree& t) { t.base->addChild(t.hat->shared()); }},
        {"a namesake moved in front", "mcCabeza",
         [](Tree& t) {
             Clip* other = t.base->addChild(Clip::create("mcCabeza"));
             t.base->setChildIndex(other, 0);
         }},
        {"namesakes swapped", "mcLentes",
         [](Tree& t) { ASSERT_TRUE(t.base->swapChildrenAt(1, 2)); },
         [](Tree& t) { t.base->addChild(Clip::create("mcLentes")); }},
        {"a namesake moved in front by index", "mcLentes",
         [](Tree& t) { t.base->setChildIndex(t.base->getChildAt(t.base->numChildren() - 1), 0); },
         [](Tree& t) { t.base->addChild(Clip::create("mcLentes")); }},
        {"a missing step added", "mcCabeza/mcBarba",
         [](Tree& t) { t.head->addChild(Clip::create("mcBarba")); }},
        {"a missing first step added", "mcCuerpo/mcBrazo",
         [](Tree& t) { t.base->addChild(Clip::create("mcCuerpo"))->addChild(Clip::create("mcBrazo")); }},
        {"a change beside the path", "mcCabeza/mcLentes",
         [](Tree& t) { t.hat->addChild(Clip::create("mcLentes")); }},
        {"a path longer than is kept", "a/b/c/d/e",
         [](Tree& t) {
             Clip* at = t.base.get();
             for (const char* n : {"a", "b", "c", "d", "e"}) at = at->addChild(Clip::create(n));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tree t;
        c.before(t);
        KeptChildPath kept;
        EXPECT_EQ(kept.find(*t.base, c.path), ChildAtPath(*t.base, c.path));
        EXPECT_EQ(kept.find(*t.base, c.path), ChildAtPath(*t.base, c.path)) << "asked again";
        c.change(t);
        EXPECT_EQ(kept.find(*t.base, c.path), ChildAtPath(*t.base, c.path)) << "after the change";
        c.change(t);
        EXPECT_EQ(kept.find(*t.base, c.path), ChildAtPath(*t.base, c.path)) << "after it again";
    }
}

TEST(KeptChildPath, AnotherBaseOrAReplacedOneIsWalkedAfresh) {
    KeptChildPath kept;
    auto one = std::make_unique<Tree>();
    Tree two;
    EXPECT_EQ(kept.find(*one->base, "mcCabeza/mcSombrero"), one->hat);
    EXPECT_EQ(kept.find(*two.base, "mcCabeza/mcSombrero"), two.hat);
    EXPECT_EQ(kept.find(*one->base, "mcCabeza/mcSombrero"), one->hat);
    // Destroyed and replaced, perhaps at the same address, with a tree of its own.
    one.reset();
    std::vector<std::unique_ptr<Tree>> fresh;
    for (int n = 0; n < 8; ++n) fresh.push_back(std::make_unique<Tree>());
    for (auto& t : fresh) {
        t->head->removeChild(t->hat);
        EXPECT_EQ(kept.find(*t->base, "mcCabeza/mcSombrero"), nullptr);
    }
}

}  // namespace
}  // namespace wag
