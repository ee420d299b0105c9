// The compact text of record fields: every change a field sees gives the text a plain string
// would hold after the same change; shared defaults are never written through; a reference to
// a field's text stays good while the field changes, as a plain string's does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/FieldText.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag {
namespace {

static_assert(sizeof(FieldText) == sizeof(void*), "one pointer wide");

// One change, applied alike to a field and to a plain string.
struct Change {
    const char* name;
    // Must do to both arguments what a plain string would see. The three self-assignment entries
    // leave the string alone, because giving a field its own text may not change it.
    std::function<void(FieldText&, std::string&)> apply;
};

// Used by each pair that copies it, so a copy followed by an append must leave this text alone:
// the field then reads "propio;MAS", and the next copy still has to read "propio".
const FieldText kOwned("propio");
const std::string kLong(40, 'x');  // past any in-place buffer

// The 19 entries refer to kOwned and kLong without capturing them and keep nothing between calls,
// so one list can be applied again and again. The comma in most entries joins the change to the
// field and the change to the string.
std::vector<Change> Changes() {
    return {
        {"literal", [](FieldText& f, std::string& s) { f = "CUARTO_HALL", s = "CUARTO_HALL"; }},
        {"empty literal", [](FieldText& f, std::string& s) { f = "", s = ""; }},
        {"long text", [](FieldText& f, std::string& s) { f = kLong, s = kLong; }},
        {"moved text", [](FieldText& f, std::string& s) { f = std::string("movido"), s = std::string("movido"); }},
        {"moved empty text", [](FieldText& f, std::string& s) { f = std::string(), s = std::string(); }},
        {"view", [](FieldText& f, std::string& s) { f = std::string_view("vista"), s = "vista"; }},
        {"one letter", [](FieldText& f, std::string& s) { f = 'E', s = 'E'; }},
        {"append", [](FieldText& f, std::string& s) { f += ";MAS", s += ";MAS"; }},
        {"append nothing", [](FieldText& f, std::string& s) { f += "", s += ""; }},
        {"append letter", [](FieldText& f, std::string& s) { f += '#', s += '#'; }},
        {"clear", [](FieldText& f, std::string& s) { f.clear(), s.clear(); }},
        {"shared default", [](FieldText& f, std::string& s) { f = FieldText::Fixed<"NORMAL">(), s = "NORMAL"; }},
        {"copy of an owned text", [](FieldText& f, std::string& s) { f = kOwned, s = "propio"; }},
        {"copy of an empty field", [](FieldText& f, std::string& s) { f = FieldText(), s.clear(); }},
        {"move of an owned text", [](FieldText& f, std::string& s) { f = FieldText("otro"), s = "otro"; }},
        {"move of a shared default",
         [](FieldText& f, std::string& s) { f = FieldText::Fixed<"DIRECT">(), s = "DIRECT"; }},
        {"itself", [](FieldText& f, std::string&) {
             FieldText& same = f;
             f = same;
         }},
        {"itself moved", [](FieldText& f, std::string&) {
             // The string is left as it was, so a self-move must keep the text. That is stricter
             // than std::string, which promises only a valid value afterwards.
             FieldText& same = f;
             f = std::move(same);
         }},
        {"its own text", [](FieldText& f, std::string&) { f = f.str(); }},
    };
}

// Compares f with s through its accessors and operators. f is const and only its copy is moved
// from, so the check leaves f ready for the next change.
void ExpectSame(const FieldText& f, const std::string& s, const std::string& where) {
    EXPECT_EQ(f.str(), s) << where;
    EXPECT_EQ(f.empty(), s.empty()) << where;
    EXPECT_EQ(f.size(), s.size()) << where;
    EXPECT_STREQ(f.c_str(), s.c_str()) << where;
    EXPECT_TRUE(f == s && s == f && f == s.c_str() && f == std::string_view(s)) << where;
    // A copy and a move carry the text.
    FieldText copy(f);
    EXPECT_EQ(copy.str(), s) << where << " (copy)";
    FieldText moved(std::move(copy));
    EXPECT_EQ(moved.str(), s) << where << " (move)";
}

// Every pair of changes, from each starting state, against the plain string.
TEST(FieldText, EveryChangeLeavesTheTextAPlainStringWouldHold) {
    const std::vector<Change> changes = Changes();
    for (const Change& first : changes)
        for (const Change& second : changes) {
            // A fresh empty pair for each combination, 19 times 19 or 361 in all, so the first
            // change sets the state that the second one meets: "append" and then "clear" goes from
            // empty to ";MAS" and back to empty.
            FieldText f;
            std::string s;
            first.apply(f, s);
            ExpectSame(f, s, first.name);
            second.apply(f, s);
            ExpectSame(f, s, std::string(first.name) + ", then " + second.name);
        }
}

TEST(FieldText, ASharedDefaultIsNeverWrittenThrough) {
    FieldText a = FieldText::Fixed<"NORMAL">();
    FieldText b = a;
    // Both sides are const char*, so this compares addresses and not letters: a and b must point
    // at the same characters.
    EXPECT_EQ(a.c_str(), b.c_str()) << "one text for every record";
    // The append has to give a its own copy first; written in place it would also change b and
    // later uses of the same default.
    a += "_MAS";
    b = "MANUAL";
    FieldText c = FieldText::Fixed<"NORMAL">();
    c.clear();
    EXPECT_EQ(a, "NORMAL_MAS");
    EXPECT_EQ(b, "MANUAL");
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(FieldText::Fixed<"NORMAL">(), "NORMAL");
    FieldText d = FieldText::Fixed<"S">();
    d = std::string("S");
    EXPECT_EQ(d.c_str(), FieldText::Fixed<"S">().c_str()) << "the same text again keeps sharing";
}

TEST(FieldText, AReferenceToAFieldsOwnTextFollowsItsChanges) {
    FieldText f("PUERTA");
    // The conversion has to yield a reference to the field's own string. A returned value would be
    // bound as a temporary that keeps "PUERTA", and the check after clear() would fail.
    const std::string& seen = f;
    f.clear();
    EXPECT_EQ(seen, "");
    f = "COFRE";
    EXPECT_EQ(seen, "COFRE");
    // Here the default's text must be written into the string that seen refers to; pointing the
    // field at the shared text instead would leave seen behind.
    f = FieldText::Fixed<"NORMAL">();
    EXPECT_EQ(seen, "NORMAL");
    f = FieldText();
    EXPECT_EQ(seen, "");
    // The source dies at the end of this statement, so seen must not end up referring to anything
    // it owned.
    f = FieldText(kLong);
    EXPECT_EQ(seen, kLong);
}

TEST(FieldText, ComparesOrdersAndJoinsAsText) {
    const FieldText a("ABRIR"), b("CERRAR");
    EXPECT_TRUE(a < b && b > a && a != b && a == FieldText("ABRIR"));
    EXPECT_TRUE("ABRIR" == a && std::string("CERRAR") != a);
    EXPECT_EQ(a + "_" + b, "ABRIR_CERRAR");
    EXPECT_EQ("<" + a + '>', "<ABRIR>");
    EXPECT_EQ(std::string("x") + b, "xCERRAR");
    EXPECT_EQ(a + b, "ABRIRCERRAR");
    EXPECT_EQ(Value(a.str()), static_cast<Value>(a));
    EXPECT_TRUE(static_cast<Value>(FieldText()).isString()) << "an empty field is empty text, not undefined";
    EXPECT_EQ(a.find('R'), 2u);
    // With position 0, rfind can match only at the start, so this is a prefix test.
    EXPECT_EQ(b.rfind("CER", 0), 0u);
}

// The fixed defaults of a task's table start every record, and one record's change of them
// reaches no other record.
using TaskTexts = test::EngineTest;

TEST_F(TaskTexts, StartFromTheTablesDefaultsAndChangeInOneRecordAlone) {
    Friend flow("MOUSE");
    Task a("A", "WALK", "ITEM", Value(), &flow, "START");
    Task b("B", "WALK", "ITEM", Value(), &flow, "START");
    for (Task* t : {&a, &b}) {
        EXPECT_EQ(t->LaunchMode, "NORMAL");
        EXPECT_EQ(t->CompletionMode, "NO_WAIT");
        EXPECT_EQ(t->WalkSpeed, "NORMAL");
        EXPECT_EQ(t->TimerState, "S");
        EXPECT_EQ(t->EndScene, END_SCENE);
        EXPECT_EQ(t->PopupPlacement, "none");
        EXPECT_TRUE(t->BlockingFriends.empty());
    }
    a.WalkSpeed = "FAST";
    a.TimerState = 'E';
    a.BlockingFriends = "UNO;DOS";
    // Made after a was changed, so c shows whether those changes reached the defaults themselves
    // and not just b.
    Task c("C", "WALK", "ITEM", Value(), &flow, "");
    EXPECT_EQ(b.WalkSpeed, "NORMAL");
    EXPECT_EQ(c.WalkSpeed, "NORMAL");
    EXPECT_EQ(b.TimerState, "S");
    EXPECT_TRUE(b.BlockingFriends.empty());
    EXPECT_EQ(c.LaunchMode, "MANUAL") << "a task without a predecessor starts only by name";
}

}  // namespace
}  // namespace wag
