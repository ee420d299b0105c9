// Case mapping of UTF-8 IDs, clip instance names and the class names of room scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/TextCase.h"

namespace wag {
namespace {

struct CaseRow {
    const char* text;
    const char* upper;
    const char* lower;
    const char* camel;
};

class CaseMapping : public ::testing::TestWithParam<CaseRow> {};

TEST_P(CaseMapping, MapsEveryLetterNotOnlyAsciiAndKeepsOtherBytes) {
    const CaseRow& r = GetParam();
    EXPECT_EQ(ToUpper(r.text), r.upper);
    EXPECT_EQ(ToLower(r.text), r.lower);
    EXPECT_EQ(ToCamelCase(r.text), r.camel);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, CaseMapping,
    ::testing::Values(CaseRow{"CUARTO_ZOMBIE", "CUARTO_ZOMBIE", "cuarto_zombie", "CuartoZombie"},
                      CaseRow{"cuarto_baño", "CUARTO_BAÑO", "cuarto_baño", "CuartoBaño"},
                      CaseRow{"ñandú_árbol", "ÑANDÚ_ÁRBOL", "ñandú_árbol", "ÑandúÁrbol"},
                      CaseRow{"ключ_дверь", "КЛЮЧ_ДВЕРЬ", "ключ_дверь", "КлючДверь"},
                      CaseRow{"œuvre_čaj", "ŒUVRE_ČAJ", "œuvre_čaj", "ŒuvreČaj"},
                      CaseRow{"A__B_", "A__B_", "a__b_", "AB"},
                      CaseRow{"", "", "", ""},
                      // A lone byte that is no UTF-8 sequence comes back as it was.
                      CaseRow{"x\xff" "y", "X\xff" "Y", "x\xff" "y", "X\xff" "y"}));

TEST(SplitText, GivesThePiecesBetweenSeparatorsOfAnyLength) {
    struct Row {
        std::string text, sep;
        std::vector<std::string> pieces;
    } rows[] = {
        {"Ruso;0.5;true", ";", {"Ruso", "0.5", "true"}},
        {";a;;", ";", {"", "a", "", ""}},
        {"", ";", {""}},
        {"_$#|_A_$|#_1_$#|_B_$|#_2_$#|_", "_$#|_", {"", "A_$|#_1", "B_$|#_2", ""}},
        {"a%&%%&%b%&%", "%&%", {"a", "", "b", ""}},
        {"x%%y", "%%%", {"x%%y"}},
        {"abc", "", {"abc"}},  // an empty separator cuts nothing
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SplitText(r.text, r.sep), r.pieces) << r.text << " at " << r.sep;
        const std::vector<std::string_view> views = SplitView(r.text, r.sep);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), r.pieces) << "views: " << r.text << " at " << r.sep;
    }
    EXPECT_EQ(SplitText("a_b", '_'), (std::vector<std::string>{"a", "b"}));
}

TEST(Capitalize, FirstCharacterUpperRestLower) {
    EXPECT_EQ(Capitalize("éSCENA"), "Éscena");
    EXPECT_EQ(Capitalize("a"), "A");
    EXPECT_EQ(Capitalize(""), "");
}

TEST(SceneMovieName, IsMcAndTheCamelCaseOfTheId) {
    EXPECT_EQ(Engine::SceneMovieName("CUARTO_POSTERIOR_HYDE"), "mcCuartoPosteriorHyde");
    EXPECT_EQ(Engine::SceneMovieName("CUARTO_ZOMBIE"), "mcCuartoZombie");
    EXPECT_EQ(Engine::SceneMovieName("CUARTO_BAÑO"), "mcCuartoBaño");
}

struct ClassNameRow {
    const char* sceneId;
    const char* className;
};

class RoomScriptClassName : public ::testing::TestWithParam<ClassNameRow> {};

TEST_P(RoomScriptClassName, FollowsTheSceneId) {
    EXPECT_EQ(Engine::RoomScriptClassName(GetParam().sceneId), GetParam().className);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, RoomScriptClassName,
    ::testing::Values(
        // Rooms of the house: every piece capitalised.
        ClassNameRow{"CUARTO_ZOMBIE", "SF_CuartoZombieTasks"},
        ClassNameRow{"CUARTO_PREVIO_JINETE", "SF_CuartoPrevioJineteTasks"},
        ClassNameRow{"CUARTO_BAÑO", "SF_CuartoBañoTasks"},
        ClassNameRow{"OTRO_CUARTO_X", "SF_OtroCuartoXTasks"},
        // "_ROOM" after the first character wins over "CUARTO_": first character kept, rest lower.
        ClassNameRow{"TEST_ROOM", "SF_Test_roomTasks"},
        ClassNameRow{"CUARTO_ROOM", "SF_Cuarto_roomTasks"},
        ClassNameRow{"ÑU_ROOM", "SF_Ñu_roomTasks"},
        // "_ROOM" at the very start does not count.
        ClassNameRow{"_ROOMS", "SF__roomsTasks"},
        ClassNameRow{"_ROOM_CUARTO_A", "SF_RoomCuartoATasks"},
        // Anything else: first character kept as it is, rest lower.
        ClassNameRow{"HALL", "SF_HallTasks"},
        ClassNameRow{"hALL_GRANDE", "SF_hall_grandeTasks"},
        ClassNameRow{"ÉTAGE", "SF_ÉtageTasks"}));

}  // namespace
}  // namespace wag
