// The rooms' depth order through the program: in a game begun in each room, the hero put down in
// front of a prop (his feet below the line where it stands on the floor) and behind it (feet
// above that line, his body over it) is drawn above, respectively below, the prop after the
// game's own depth refresh; a hero standing on an exit arrow, a lid on the floor or at a wall is
// drawn above it. One prop or more of every room's sort rule (the multi-character rooms' default
// rule among them), and every exit arrow shown in every room (the house front, which plays its
// opening and moves on to the hall, has none).
#include "RoomGameFixture.h"

#include <algorithm>
#include <vector>

namespace wag::test {
namespace {

struct Room {
    const char* scene;
    const char* hero;  // the clip of the room's controlled character
};

const Room kRooms[] = {
    {"CUARTO_HALL", "mcLanko"},
    {"CUARTO_DUMMY", "mcWagbert"},      {"CUARTO_BAÑO", "mcWagbert"},
    {"CUARTO_ZOMBIE", "mcWagbert"},     {"CUARTO_GANADOR", "mcWagbert"},
    {"CUARTO_MONJE", "mcWagbert"},      {"CUARTO_CABALLERO", "mcWagbert"},
    {"CUARTO_PAYASO", "mcWagbert"},     {"CUARTO_BOTELLA", "mcLanko"},
    {"CUARTO_PIRATA", "mcLanko"},       {"CUARTO_SOTANO", "mcLanko"},
    {"CUARTO_HYDE", "mcLanko"},         {"CUARTO_POSTERIOR_HYDE", "mcLanko"},
    {"CUARTO_NEGOCIOS", "mcLanko"},     {"CUARTO_MOMIA", "mcLanko"},
    {"CUARTO_COCINA", "mcLanko"},       {"CUARTO_PREVIO_JINETE", "mcLanko"},
    {"CUARTO_JINETE", "mcLanko"},       {"CUARTO_CUADRO", "mcLanko"},
    {"CUARTO_CALABAZA", "mcLanko"},
};

enum class Where {
    Stands,   // on the floor: the hero gets in front of it and behind it
    AtWall,   // against a wall: whoever reaches it stands in front of it
    OnFloor,  // lies on the floor: whoever stands on it is in front of it
    Front,    // only in front of it: see the row
};

struct PropCase {
    const char* scene;
    const char* prop;
    Where where;
    double standsAt = 0;  // Stands, Front: the line where the prop stands on the floor
};

const PropCase kProps[] = {
    {"CUARTO_CABALLERO", "COFRE", Where::Stands, 262},
    {"CUARTO_CABALLERO", "CABALLERO", Where::Stands, 268},
    {"CUARTO_BOTELLA", "MESA_BOTELLA", Where::Stands, 288},
    {"CUARTO_COCINA", "FRIGIDER", Where::Stands, 262},
    {"CUARTO_CUADRO", "PUERTA_CUADRO", Where::AtWall},
    {"CUARTO_GANADOR", "PUERTA_GANADOR_DERECHA", Where::AtWall},
    {"CUARTO_HALL", "PUERTA2", Where::AtWall},
    {"CUARTO_HYDE", "MESA_HYDE", Where::Stands, 292},
    {"CUARTO_JINETE", "ANTIDOTO_INV", Where::Stands, 309},
    {"CUARTO_MOMIA", "SARCOFAGO_MOMIA", Where::Stands, 248},  // on its plinth
    {"CUARTO_MONJE", "MONJE", Where::Stands, 270},
    {"CUARTO_MONJE", "PUERTA_MONJE", Where::OnFloor},
    // The rule puts the trapdoor in front of the bucket: whoever stands below the trapdoor's
    // edge is drawn above both.
    {"CUARTO_MONJE", "OBJETO_MONJE", Where::Front, 330},
    {"CUARTO_PAYASO", "CANON", Where::Stands, 306},
    {"CUARTO_PAYASO", "LUPA", Where::Stands, 318},
    {"CUARTO_PIRATA", "COFRE_PIRATA", Where::Stands, 292},
    {"CUARTO_POSTERIOR_HYDE", "PUERTA_POSTERIOR_HYDE", Where::AtWall},
    {"CUARTO_SOTANO", "ESCALERA_SOTANO", Where::AtWall},
    {"CUARTO_ZOMBIE", "TUMBA_ZOMBIE", Where::Stands, 295},
};

// Arrows nobody stands on: the one up the ship's mast lifts the hero from the deck into the
// crow's nest.
bool StoodOn(const Item& arrow) { return arrow.ID != "FLECHA_MASTIL"; }

class DepthOrderTest : public RoomGameTest {
protected:
    // Puts the hero's feet at (x, y) of the room and lets one game step refresh the order; true
    // when he is then drawn above the prop.
    bool HeroDrawnAbove(Item& hero, Item& prop, double x, double y) {
        Clip* k = hero.Movie.get();
        k->x = x;
        k->y = y;
        Engine::S().CheckVisibilityEnterFrame = true;
        runner->step(1);
        Clip* room = k->parent();
        return room->getChildIndex(k) > room->getChildIndex(prop.Movie.get());
    }
    // The hero standing inside the piece, near its lower edge and at its middle.
    void ExpectAboveWhenStandingOn(Item& hero, Item& piece) {
        const Rect r = *piece.GraphRect;
        const double x = r.x + r.width / 2;
        for (double feet : {r.bottom() - std::min(4.0, r.height / 4), r.y + r.height / 2})
            EXPECT_TRUE(HeroDrawnAbove(hero, piece, x, feet)) << piece.ID << ", feet at " << feet;
    }
};

TEST_F(DepthOrderTest, TheHeroIsDrawnInFrontOfWhatHeStandsInFrontOfAndBehindWhatHeStandsBehind) {
    int arrows = 0;
    for (const Room& room : kRooms) {
        SCOPED_TRACE(room.scene);
        StartIn(room.hero, room.scene);
        ASSERT_EQ(NewGame(), "");
        ASSERT_EQ(More("idle\n"), "");
        Scene* scene = Engine::S().curScene;
        ASSERT_EQ(scene->Name, room.scene);
        Item* hero = scene->CurCharacterItem;
        ASSERT_TRUE(hero && hero->Movie);
        for (const PropCase& c : kProps) {
            if (std::string(c.scene) != room.scene) continue;
            Item* prop = Find(c.prop);
            ASSERT_TRUE(prop && prop->Movie && prop->GraphRect) << c.prop;
            ASSERT_TRUE(prop->Movie->visible) << c.prop;
            const Rect r = *prop->GraphRect;
            const double x = r.x + r.width / 2;
            if (c.where == Where::OnFloor) {
                ExpectAboveWhenStandingOn(*hero, *prop);
                continue;
            }
            const double line = c.where == Where::AtWall ? r.bottom() : c.standsAt;
            for (double feet : {line + 8, line + 2})
                EXPECT_TRUE(HeroDrawnAbove(*hero, *prop, x, feet)) << c.prop << ", feet at " << feet;
            if (c.where != Where::Stands) continue;
            for (double feet : {line - 8, line - 2})
                EXPECT_FALSE(HeroDrawnAbove(*hero, *prop, x, feet)) << c.prop << ", feet at " << feet;
        }
        for (Item* item : scene->Items)
            if (item->ID.starts_with("FLECHA") && StoodOn(*item) && item->Movie && item->Movie->visible && item->GraphRect)
            {
                ExpectAboveWhenStandingOn(*hero, *item);
                ++arrows;
            }
    }
    EXPECT_GE(arrows, 30) << "the exits shown when the rooms begin";
}

// The clown's pole stands below the inventory bar: the bar, drawn over the room, is not quite
// opaque, and a pole reaching into it would show through it as if drawn over the bar.
TEST_F(DepthOrderTest, TheClownsPoleStaysBelowTheInventoryBar) {
    StartIn("mcWagbert", "CUARTO_PAYASO");
    ASSERT_EQ(NewGame(), "");
    Clip* bar = Main::Root()->getChildByName("mcFondoInventario");
    Item* pole = Find("PALO_PAYASO");
    ASSERT_TRUE(bar && bar->visible && pole && pole->Movie && pole->Movie->visible);
    const Rect barOnStage = bar->getBounds(Main::Root());
    const Rect poleOnStage = pole->Movie->getBounds(Main::Root());
    EXPECT_GE(poleOnStage.y, barOnStage.bottom());
    EXPECT_GT(poleOnStage.height, 200) << "still a tall pole";
}

}  // namespace
}  // namespace wag::test
