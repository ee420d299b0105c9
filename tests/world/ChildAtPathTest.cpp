// Costume parts name their clip by a path of child names: each step is looked up in the clip the
// last one found, and a path that finds nothing gives no clip rather than a clip elsewhere.
#include <gtest/gtest.h>

#include "world/ClipUtil.h"

namespace wag {
namespace {

struct PathCase {
    const char* path;
    const char* found;  // the name of the clip found, null for none
};

TEST(ChildAtPath, FollowsEachNameFromTheClipTheLastOneFound) {
    ClipPtr base = Clip::create("mcBase");
    Clip* head = base->addChild(Clip::create("mcCabeza"));
    head->addChild(Clip::create("mcLentes"));
    base->addChild(Clip::create("mcLentes"));  // the same name one level up: not a match below
    Clip* hat = head->addChild(Clip::create("mcSombrero"));
    hat->addChild(Clip::create("mcPluma"));

    const PathCase cases[] = {
        {"mcCabeza", "mcCabeza"},
        {"mcCabeza/mcLentes", "mcLentes"},
        {"mcCabeza/mcSombrero/mcPluma", "mcPluma"},
        {"mcCabeza//mcLentes", "mcLentes"},  // empty names are skipped
        {"/mcCabeza/", "mcCabeza"},
        {"mcCabeza/mcNoHay", nullptr},
        {"mcNoHay/mcLentes", nullptr},  // a missing step is not looked past
        {"mcCabeza/mcPluma", nullptr},  // only children, not deeper clips
        {"", nullptr},                  // names no child: not the clip itself
        {"/", nullptr},
    };
    for (const PathCase& c : cases) {
        Clip* got = ChildAtPath(*base, c.path);
        if (!c.found) {
            EXPECT_EQ(got, nullptr) << "\"" << c.path << "\"";
            continue;
        }
        ASSERT_NE(got, nullptr) << "\"" << c.path << "\"";
        EXPECT_EQ(got->name, c.found) << "\"" << c.path << "\"";
    }
    // The nested match is the one under the head, not the namesake beside it.
    EXPECT_EQ(ChildAtPath(*base, "mcCabeza/mcLentes")->parent(), head);
}

}  // namespace
}  // namespace wag
