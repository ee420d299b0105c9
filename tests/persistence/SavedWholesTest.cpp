// The whole numbers of the saved clip sections (here the walk runs of terrain.txt): plain digits
// take a short way, every other form the number parser's, and both must agree on what is a
// whole and what refuses the load.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "PersistFixture.h"
#include "persistence/ClipSections.h"
#include "world/Scene.h"

namespace wag {
namespace {

struct WholeCase {
    const char* saved;           // the one room's runs as terrain.txt keeps them
    std::vector<int> runs;       // what the room's walk runs become; empty when refused
    const char* refusal = "";    // a piece of the refusal's message
};

class SavedWholes : public test::PersistTest {};

TEST_F(SavedWholes, ReadAsTheNumberParserReadsThem) {
    const WholeCase cases[] = {
        {"3,5,-1", {3, 5, -1}},
        {"0,007,-1", {0, 7, -1}},
        {"-0,12,-1", {0, 12, -1}},
        {"999999999,-1", {999999999, -1}},
        {"-999999999,-1", {-999999999, -1}},
        {"1e1,12,-1", {10, 12, -1}},
        {"4.0,6,-1", {4, 6, -1}},
        {"+4,6,-1", {4, 6, -1}},
        {"2.5,6,-1", {}, "\"2.5\" no es entero"},
        {"1234567890,-1", {}, "\"1234567890\" no es entero"},
        {"4a,-1", {}, "\"4a\" no es un numero"},
        {"--4,-1", {}, "\"--4\" no es un numero"},
        {"-,-1", {}, "\"-\" no es un numero"},
        {"3,5", {}, "no termina en -1"},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.saved);
        scene->WalkRuns = {42};
        std::string refused;
        try {
            ClipSections::LoadTerrain(c.saved, false);
            ClipSections::LoadTerrain(c.saved, true);
        } catch (const std::exception& ex) {
            refused = ex.what();
        }
        if (c.runs.empty()) {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
            EXPECT_EQ(scene->WalkRuns, std::vector<int>{42}) << "a refused section changes nothing";
        } else {
            EXPECT_EQ(refused, "");
            EXPECT_EQ(scene->WalkRuns, c.runs);
        }
    }
}

}  // namespace
}  // namespace wag
