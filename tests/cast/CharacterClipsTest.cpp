// The character clips of the game's document under their scripts: the frame-1 rule, the cue
// frames, the walk cycles that loop while the character walks, and pictures of the heroes
// walking and standing in each view.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CastGameFixture.h"
#include "clips/CastLabels.h"
#include "clips/CharacterClips.h"
#include "core/CastGenerator.h"
#include "core/ToolsCommand.h"
#include "engine/ClipFields.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"
#include "world/Costume.h"

namespace wag::test {
namespace {

class CharacterClipsTest : public CastGameTest {
protected:
    void SetUp() override {
        CastGameTest::SetUp();
        // A bare stage: the rooms step aside for the clips under test.
        for (int i = 0; i < Root()->numChildren(); ++i) Root()->getChildAt(i)->visible = false;
        shelf = Root()->addChild(Clip::create("mcPrueba"));
    }
    ClipPtr Build(const std::string& className, const std::string& instance) {
        const SymbolDef* def = Root()->symbol()->library->find(className);
        EXPECT_NE(def, nullptr) << className;
        return def ? Clip::fromSymbol(*def, instance) : nullptr;
    }
    Clip* Place(const std::string& className, const std::string& instance, double x, double y) {
        ClipPtr c = Build(className, instance);
        c->x = x;
        c->y = y;
        return shelf->addChild(c);
    }
    static int LabelFrame(const Clip& c, const std::string& label) {
        const FrameLabel* l = c.symbol()->findLabel(label);
        return l ? l->frame : 0;
    }
    Clip* shelf = nullptr;
};

TEST_F(CharacterClipsTest, FrameOneStopsAnIdleClipAndTheRidersAlwaysWhileNoGameLoads) {
    for (const clips::CharacterClipClass& cls : clips::CharacterClipClasses()) {
        SCOPED_TRACE(cls.className);
        struct Case {
            const char* name;
            bool waiting, loading, stops;
        } cases[] = {{"idle", false, false, true},
                     {"a task waits", true, false, cls.stopAlways},
                     {"idle while a game loads", false, true, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Clip* clip = Place(cls.className, cls.instanceName, 0, 0);
            Task waiting("ANIMA", "DUMMY", "", Value(""), nullptr, "");
            ClipFieldsOf(*clip).WaitingTask = c.waiting ? &waiting : nullptr;
            clip->gotoAndStop(2);
            Engine::S().LoadingGame = c.loading;
            clip->gotoAndPlay(1);
            Engine::S().LoadingGame = false;
            EXPECT_EQ(clip->currentFrame(), 1);
            EXPECT_EQ(clip->isPlaying(), !c.stops);
            shelf->removeChild(clip);
        }
    }
}

TEST_F(CharacterClipsTest, EachCueFrameFinishesTheWaitingTaskUnlessAGameLoads) {
    for (const clips::CharacterClipClass& cls : clips::CharacterClipClasses()) {
        SCOPED_TRACE(cls.className);
        Clip* clip = Place(cls.className, cls.instanceName, 0, 0);
        for (int cue : cls.cueFrames) {
            SCOPED_TRACE(cue);
            Task waiting("ANIMA", "DUMMY", "", Value(""), nullptr, "");
            waiting.State = TASK_STARTED;
            ClipFieldsOf(*clip).WaitingTask = &waiting;
            const bool before = std::find(cls.cueFrames.begin(), cls.cueFrames.end(), cue - 1) != cls.cueFrames.end();
            if (!before) {
                clip->gotoAndStop(cue - 1);
                EXPECT_EQ(waiting.State, TASK_STARTED) << "the frame before the cue calls nothing";
            }
            Engine::S().LoadingGame = true;
            clip->gotoAndStop(cue);
            Engine::S().LoadingGame = false;
            EXPECT_EQ(waiting.State, TASK_STARTED) << "no cue while a saved game loads";
            clip->gotoAndStop(clip->totalFrames());  // a still pose, away from every cue
            clip->gotoAndStop(cue);
            EXPECT_EQ(waiting.State, TASK_FINISHED);
            ClipFieldsOf(*clip).WaitingTask = nullptr;
        }
        shelf->removeChild(clip);
    }
}

TEST_F(CharacterClipsTest, ACycleEndRestartsItsWalkOnlyWhileTheCharacterWalks) {
    for (const clips::CharacterClipClass& cls : clips::CharacterClipClasses()) {
        SCOPED_TRACE(cls.className);
        Clip* clip = Place(cls.className, cls.instanceName, 0, 0);
        Item item(clip->ref(), "PRUEBA_" + cls.instanceName, "W");
        MovieCharacter* character = LinkMovieCharacter(item);
        ASSERT_NE(character, nullptr);
        const std::pair<int, const char*> ends[] = {{cls.frontEnd, "Walk_Front"}, {cls.lateralEnd, "Walk_Lateral"},
                                                    {cls.backEnd, "Walk_Back"}};
        for (auto [end, walk] : ends) {
            if (!end) continue;
            SCOPED_TRACE(walk);
            character->swWalking = false;
            clip->gotoAndPlay(end);
            EXPECT_EQ(clip->currentFrame(), end) << "a standing character's clip plays on";
            character->swWalking = true;
            ClipFieldsOf(*clip).Animating = false;
            clip->gotoAndStop(clip->totalFrames());
            clip->gotoAndPlay(end);
            EXPECT_EQ(clip->currentFrame(), LabelFrame(*clip, walk));
            EXPECT_TRUE(clip->isPlaying());
            EXPECT_TRUE(ClipFieldsOf(*clip).Animating);
        }
        character->swWalking = false;
        shelf->removeChild(clip);
    }
}

TEST_F(CharacterClipsTest, EveryCycleRestartPutsTheFlagBoundPartsRight) {
    Clip* clip = Place("mcWagbert_135", "mcWagbert", 0, 0);
    Item item(clip->ref(), "PRUEBA_WAGBERT", "W");
    MovieCharacter* character = LinkMovieCharacter(item);
    ASSERT_NE(character, nullptr);
    character->CurMovie = clip->ref();
    Costume::AddDisfraz(*character, "mcCabeza.mcLentes", "PUSO_LENTES_PAYASO");
    character->swWalking = true;
    for (bool flag : {false, true, false}) {
        SCOPED_TRACE(flag ? "flag held" : "flag not held");
        if (flag)
            Engine::AddAction("PUSO_LENTES_PAYASO");
        else
            Engine::RemoveAction("PUSO_LENTES_PAYASO");
        Clip* glasses = clip->getChildByName("mcCabeza")->getChildByName("mcLentes");
        ASSERT_NE(glasses, nullptr);
        glasses->visible = !flag;  // shown against its flag
        clip->gotoAndStop(clip->totalFrames());
        clip->gotoAndPlay(50);  // the end of the side cycle
        EXPECT_EQ(glasses->visible, flag);
    }
    character->swWalking = false;
}

TEST_F(CharacterClipsTest, AWalkingHeroLoopsItsCycleFrameByFrame) {
    Clip* clip = Place("mcLanko_274", "mcLanko", 320, 300);
    Item item(clip->ref(), "PRUEBA_LANKO", "W");
    MovieCharacter* character = LinkMovieCharacter(item);
    ASSERT_NE(character, nullptr);
    character->swWalking = true;
    clip->gotoAndPlay("Walk_Back");
    std::vector<int> seen;
    for (int n = 0; n < 60; ++n) {
        Frames();
        seen.push_back(clip->currentFrame());
    }
    character->swWalking = false;
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), LabelFrame(*clip, "Walk_Back"));
    // Frame 73 ends the back cycle: its script sends the clip back to the label within the frame.
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 72);
    int restarts = 0;
    for (size_t i = 1; i < seen.size(); ++i) restarts += seen[i - 1] == 72 && seen[i] == LabelFrame(*clip, "Walk_Back");
    EXPECT_GE(restarts, 2);
}

// Pictures of the heroes: a row per view (the lateral one also mirrored), six frames of each
// walk cycle along it, and a last row of stand poses.
TEST_F(CharacterClipsTest, HeroPicturesWalkingAndStanding) {
    struct Hero {
        const char* className;
        const char* instance;
    } heroes[] = {{"mcWagbert_135", "mcWagbert"}, {"mcLanko_274", "mcLanko"}, {"mcLankoCelular_367", "mcLankoCelular"}};
    for (const Hero& h : heroes) {
        while (shelf->numChildren()) shelf->removeChild(shelf->getChildAt(0));
        const char* walks[] = {"Walk_Front", "Walk_Lateral", "Walk_Lateral", "Walk_Back"};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                Clip* c = Place(h.className, h.instance, 60 + 100 * col, 80 + 68 * row);
                c->scaleX = c->scaleY = 0.7;
                if (row == 2) c->scaleX = -0.7;
                c->gotoAndStop(LabelFrame(*c, walks[row]) + col * 4);
            }
        const char* stands[] = {"Stand_Front", "Stand_Lateral", "Stand_Back", "AgachaPerfil", "EstiraManoEspalda", "PoneSalvavidas"};
        for (int col = 0; col < 6; ++col) {
            Clip* c = Place(h.className, h.instance, 60 + 100 * col, 350);
            c->scaleX = c->scaleY = 0.7;
            const int frame = LabelFrame(*c, stands[col]);
            c->gotoAndStop(frame ? frame : LabelFrame(*c, "Stand_Front"));
        }
        std::cout << h.className << ": " << Snapshot(std::string("cast_") + h.instance) << '\n';
    }
}

// The other characters side by side: walking (two frames of their one cycle) and standing.
TEST_F(CharacterClipsTest, OtherCharacterPictures) {
    int col = 0;
    for (const clips::CharacterClipClass& cls : clips::CharacterClipClasses()) {
        if (cls.lateralEnd || cls.className == "mcLankoCelular_367") continue;
        const double x = 40 + 70 * col++;
        Place(cls.className, cls.instanceName, x, 110)->gotoAndStop(LabelFrame(*shelf->getChildAt(shelf->numChildren() - 1), "Walk_Front") + 3);
        Place(cls.className, cls.instanceName, x, 220)->gotoAndStop(cls.frontEnd - 4);
        Place(cls.className, cls.instanceName, x, 340)->gotoAndStop(LabelFrame(*shelf->getChildAt(shelf->numChildren() - 1), "Stand_Front"));
    }
    std::cout << "others: " << Snapshot("cast_others") << '\n';
}

// The doctor changes size as he changes form: a boy at the antidote's labels, a brute at the
// potion's, drawn from the same feet; every other animation keeps his own size.
TEST_F(CharacterClipsTest, TheDoctorShrinksIntoTheBoyAndGrowsIntoTheBrute) {
    struct Case {
        const char* label;
        double factor;
    } cases[] = {{"ConvierteNino", 0.6}, {"NinoMira", 0.6}, {"NinoCorre", 0.6}, {"ConvierteTrok", 1.5},
                 {"Golpea1", 1.5},       {"Golpea2", 1.5},  {"TomaPocima", 1},  {"AgarraAntidoto", 1}};
    Clip* doctor = Place("mcHyde_503", "mcHyde", 320, 300);
    doctor->gotoAndStop(LabelFrame(*doctor, "Stand_Front"));
    const double standing = doctor->getChildByName("mcCabeza")->y;
    ASSERT_LT(standing, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(doctor->gotoAndStop(LabelFrame(*doctor, c.label)));
        Clip* head = doctor->getChildByName("mcCabeza");
        EXPECT_NEAR(head->scaleX, c.factor, 0.01);
        EXPECT_NEAR(head->y / standing, c.factor, 0.25 * c.factor);
    }
}

// Props that belong to some animations only: each shows on the first frames of its labels (the
// fraction given) and on no other frame of the clip, whichever frame the timeline jumps to.
TEST_F(CharacterClipsTest, EachPropShowsOnlyOnItsLabelsFrames) {
    struct Span {
        const char* label;
        double part;
    };
    struct Case {
        const char* className;
        const char* instance;
        const char* symbol;
        std::vector<Span> spans;
    } cases[] = {
        {"mcCalabaza_255", "mcCalabaza", "CalabazaSalvavidas",
         {{"ConSalvadidas", 1}, {"CaeMielConSalvavidas", 1}, {"PierdeConSalvadidas", 1}, {"SacaSalvavidas", 0.5}}},
        {"mcCalabaza_255", "mcCalabaza", "CalabazaHechizo", {{"ConvierteWagbert", 1}, {"ConvierteLanko", 1}}},
        {"mcLanko_274", "mcLanko", "CastSalvavidasMano", {{"PoneSalvavidas", 0.6}}},
        {"mcWagbert_135", "mcWagbert", "CastSalvavidasMano", {{"PoneSalvavidas", 0.6}}},
        {"mcLanko_274", "mcLanko", "LankoCalabaza", {{"ConvierteCalabaza", 1}}},
        {"mcWagbert_135", "mcWagbert", "WagbertCalabaza", {{"Calabaza", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.symbol);
        Clip* clip = Place(c.className, c.instance, 320, 300);
        // The frame range of each label: its first frame to the frame before the next label.
        std::vector<std::pair<int, int>> shown;
        for (const Span& sp : c.spans) {
            const int first = LabelFrame(*clip, sp.label);
            ASSERT_GT(first, 0) << sp.label;
            int next = clip->totalFrames() + 1;
            for (const FrameLabel& l : clip->symbol()->labels)
                if (l.frame > first) next = std::min(next, l.frame);
            shown.emplace_back(first, first + static_cast<int>(std::lround(sp.part * (next - 1 - first))));
        }
        int framesWithProp = 0;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            int count = 0;
            for (int i = 0; i < clip->numChildren(); ++i)
                if (clip->getChildAt(i)->symbol() && clip->getChildAt(i)->symbol()->name == c.symbol) ++count;
            const bool expected = std::any_of(shown.begin(), shown.end(), [f](auto r) { return f >= r.first && f <= r.second; });
            EXPECT_EQ(count, expected ? 1 : 0) << "frame " << f;
            framesWithProp += count;
        }
        EXPECT_GT(framesWithProp, 0);
        shelf->removeChild(clip);
    }
}

// A hero turned into a pumpkin ends hidden behind it: the figure shrinks about its feet while
// the pumpkin grows to full size over it, and the label's last frame, where the clip stays,
// shows the pumpkin alone.
TEST_F(CharacterClipsTest, TheHeroesEndTheirTurnIntoPumpkinsHiddenBehindThem) {
    struct Case {
        const char* className;
        const char* instance;
        const char* label;
        const char* pumpkin;
    } cases[] = {{"mcLanko_274", "mcLanko", "ConvierteCalabaza", "LankoCalabaza"},
                 {"mcWagbert_135", "mcWagbert", "Calabaza", "WagbertCalabaza"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Clip* hero = Place(c.className, c.instance, 320, 300);
        const int first = LabelFrame(*hero, c.label);
        int last = hero->totalFrames();
        for (const FrameLabel& l : hero->symbol()->labels)
            if (l.frame > first) last = std::min(last, l.frame - 1);
        ASSERT_GT(last, first);
        const auto pumpkinOf = [&]() -> Clip* {
            for (int i = 0; i < hero->numChildren(); ++i)
                if (hero->getChildAt(i)->symbol() && hero->getChildAt(i)->symbol()->name == c.pumpkin) return hero->getChildAt(i);
            return nullptr;
        };
        hero->gotoAndStop(first);
        EXPECT_NEAR(hero->getChildByName("mcCabeza")->scaleY, 1, 0.01) << "the turn starts from the hero's own size";
        hero->gotoAndStop(last);
        Clip* pumpkin = pumpkinOf();
        ASSERT_NE(pumpkin, nullptr);
        EXPECT_NEAR(pumpkin->scaleX, 1, 0.01);
        // Every drawn part of the hero lies inside the pumpkin's outline.
        const Rect cover = pumpkin->getBounds(shelf);
        for (int i = 0; i < hero->numChildren(); ++i) {
            Clip* part = hero->getChildAt(i);
            // The helper parts and the shadow on the floor are no part of the figure.
            const bool helper = part->name.rfind("mc", 0) == 0 && part->name != "mcCabeza";
            const bool shadow = part->symbol() && part->symbol()->name == "CastSombra";
            if (part == pumpkin || !part->visible || part->alpha == 0 || helper || shadow) continue;
            const Rect b = part->getBounds(shelf);
            if (b.isEmpty()) continue;
            EXPECT_TRUE(b.x >= cover.x && b.right() <= cover.right() && b.y >= cover.y && b.bottom() <= cover.bottom())
                << "part " << i << " " << (part->symbol() ? part->symbol()->name : "");
        }
        shelf->removeChild(hero);
    }
}

// The mummy's kneel goes down and stays down: its cue frame, where the clip stops while the
// second countdown runs, is lower than its standing pose, and the kneel begins standing.
TEST_F(CharacterClipsTest, TheMummysKneelEndsKneeling) {
    Clip* mummy = Place("mcMomia_565", "mcMomia", 320, 300);
    mummy->gotoAndStop(LabelFrame(*mummy, "Stand_Front"));
    const double standing = mummy->getChildByName("mcCabeza")->y;
    const int first = LabelFrame(*mummy, "Arrodilla");
    ASSERT_GT(first, 0);
    int last = mummy->totalFrames();
    for (const FrameLabel& l : mummy->symbol()->labels)
        if (l.frame > first) last = std::min(last, l.frame - 1);
    mummy->gotoAndStop(first);
    EXPECT_NEAR(mummy->getChildByName("mcCabeza")->y, standing, 1);
    mummy->gotoAndStop(last);
    EXPECT_GT(mummy->getChildByName("mcCabeza")->y - standing, 12) << "the head is down on the kneel's last frame";
}

// The rider's night-vision part lies on his body on every frame: nothing of it floats above his
// neck, where a head would be.
TEST_F(CharacterClipsTest, TheRidersNightVisionPartStaysOnHisBody) {
    Clip* rider = Place("mcJinete_391", "mcJinete", 320, 300);
    for (int f = 1; f <= rider->totalFrames(); ++f) {
        rider->gotoAndStop(f);
        Clip* part = rider->getChildByName("mcLentes");
        ASSERT_NE(part, nullptr) << "frame " << f;
        Clip* neck = rider->getChildByName("mcCabeza");
        const Rect body = neck->getBounds(shelf);
        part->visible = true;
        const Rect glow = part->getBounds(shelf);
        part->visible = false;
        EXPECT_GE(glow.y, body.y - 1) << "frame " << f;
        EXPECT_GT(glow.bottom(), body.bottom() + 20) << "frame " << f << ": it covers the body below the neck";
    }
}

TEST(CastDocument, TheCommittedDocumentsAreTheGeneratorsOutput) {
    std::vector<std::string> args = {"cast", "--check"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    EXPECT_EQ(runToolsCommand(static_cast<int>(argv.size()), argv.data(), out, err), 0)
        << out.str() << err.str() << "run `wagbert tools cast` and commit content/game";
}

}  // namespace
}  // namespace wag::test
