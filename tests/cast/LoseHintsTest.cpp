// Every lose case of the game has one hint, and the hint points at what lost it: for each lose
// screen label the way it is lost and a word of that cause that its hint must hold, in English and
// in Spanish.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/LoseHints.h"

namespace wag {
namespace {

struct Cause {
    const char* label;
    const char* how;      // how the room is lost
    const char* english;  // a word of the cause that the hint holds
    const char* spanish;
};

const Cause kCauses[] = {
    {"ZombiePiso", "the zombie reaches the hero: no trap hangs it up", "hanging", "colgando"},
    {"Hyde1", "entering without the antidote made", "antidote", "antídoto"},
    {"bano1", "the hero does the tub's job himself", "someone", "alguien"},
    {"Momia1", "countdown 1 runs out without the mask on", "disguise", "disfrázate"},
    {"Momia2", "countdown 2 runs out while the mummy kneels", "Hurry", "prisa"},
    {"Momia3", "the mummy clicked while it kneels", "kneeling", "arrodillada"},
    {"Pirata", "the chest taken before the pirate is dealt with", "treasure", "tesoro"},
    {"Cuervo", "the crow's nest searched while the crow is awake", "crow", "cuervo"},
    {"monje1", "a danger zone entered: the monk pushes the hero into the pit", "pushes", "empuja"},
    {"monje2", "countdown 1 runs out and the winner was not set down", "winner", "ganador"},
    {"monje3", "countdown 2 runs out: the anvil was not set on the trapdoor", "final touch", "toque final"},
    {"monje4", "countdown 1 runs out with the winner set down", "very fast", "muy rápido"},
    {"Calabaza1", "countdown 1 runs out", "quickly", "rápido"},
    {"Calabaza2", "the crow in stage 1", "team", "equipo"},
    {"Calabaza3", "the honey in stage 1", "team", "equipo"},
    {"Calabaza4", "countdown 2 runs out", "quickly", "rápido"},
    {"Calabaza5", "the crow in stage 2", "team", "equipo"},
    {"Calabaza6", "countdown 3 runs out", "quickly", "rápido"},
    {"Payaso", "spellbound, no dynamite: the clown fires the cannon", "trick", "engañarlo"},
    {"PayasoLentes", "glasses on and obeyed, no dynamite in the cannon", "trap", "trampa"},
    {"PayasoGolpe", "glasses on, the cannon not clicked during the order", "spell", "hipnotizado"},
    {"PayasoExplota", "dynamite in the cannon and the hero spellbound", "spell", "hipnotizar"},
    {"PayasoExplotaLentes", "all set, the exit arrow not clicked in time", "in time", "a tiempo"},
    {"Grumete", "the cabin boy's ambush: no girl to charm the sailor", "pretty girls", "chicas lindas"},
    {"MunecoNieve", "the snowman's panic finds water: no hot trap", "hot trap", "trampa caliente"},
    {"Congelado", "the fridge opened from outside", "fridge", "refrigerador"},
    {"Caballero", "the armour shuts the hero in the chest", "shut the ghost in", "encerrar"},
    {"Ojo", "the eye falls while the unglued dome is on", "hold the dome", "mantener la cúpula"},
    {"CaballeroAgua", "the dome breaks on a dry floor", "water", "agua"},
    {"Jinete1", "the rider reaches the hero in the dark", "see in the dark", "ver en la oscuridad"},
    {"Jinete2", "a throw in total darkness misses", "Throwing", "Lanzar"},
};

TEST(LoseHintsTest, EachOfTheThirtyOneLoseCasesHasOneHintThatNamesItsCause) {
    ASSERT_EQ(std::size(kCauses), 31u);
    ASSERT_EQ(LoseCases().size(), std::size(kCauses));
    std::set<std::string> seen;
    for (const LoseCase& c : LoseCases()) EXPECT_TRUE(seen.insert(c.label).second) << c.label << " twice";
    for (const Cause& cause : kCauses) {
        SCOPED_TRACE(cause.label);
        const LoseCase* found = nullptr;
        for (const LoseCase& c : LoseCases())
            if (c.label == cause.label) found = &c;
        ASSERT_NE(found, nullptr) << "no hint for the lose case";
        EXPECT_NE(found->hint[0].find(cause.spanish), std::string::npos) << cause.how << ": " << found->hint[0];
        EXPECT_NE(found->hint[1].find(cause.english), std::string::npos) << cause.how << ": " << found->hint[1];
        for (const std::string& text : found->hint) EXPECT_FALSE(text.empty());
    }
}

// The first lose case of the monk room is the pit the monk pushes whoever he sees into; the second
// is the plan begun without the winner. Their hints must not say the same thing.
TEST(LoseHintsTest, TheMonkRoomsHintsDifferByCase) {
    std::set<std::string> hints;
    int monk = 0;
    for (const LoseCase& c : LoseCases())
        if (c.room == "CUARTO_MONJE") {
            ++monk;
            hints.insert(c.hint[1]);
        }
    EXPECT_EQ(monk, 4);
    EXPECT_EQ(hints.size(), 4u);
}

}  // namespace
}  // namespace wag
