// Balloons as the player sees them: golden images (tests/golden/balloons_*.png; a share of at
// most 1 % of the pixels may differ by more than a few levels; WAG_UPDATE_GOLDEN=1 rewrites
// them), and a popup rebuilt from its snapshot in a fresh engine drawing the same pixels.
#include <unistd.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fixtures/GoldenImage.h"
#include "fixtures/ScratchFolder.h"
#include "PopUpFixture.h"
#include "engine/Lifecycle.h"

namespace wag::test {
namespace {

// Draws whole popups through ShowPopUp and compares the rendered stage with stored images or with
// a second rendering. The golden tests place one or two speakers, show a balloon in popup 1 and
// another in popup 2, and leave the comparison to ExpectGolden. The snapshot test needs no stored
// image: it renders a popup, copies its saved values out of the engine, rebuilds everything and
// renders again. Each Build replaces the root and the speaker, so positions and layout flags have
// to be set after it.
const char* const kShortEs = "¡Buuu! ¿Te asusté?";
const char* const kLongEs =
    "Llevo trescientos años en esta casa y todavía no encuentro la llave del sótano. El jardinero dice que "
    "la escondió debajo de la calabaza más grande.";
const char* const kShortRu = "Бууу! Испугался?";
const char* const kLongRu =
    "Я живу в этом доме уже триста лет и всё ещё не нашёл ключ от подвала. Садовник говорит, что спрятал "
    "его под самой большой тыквой.";

// The renderer's image against a golden one, as the golden-image helper counts it.
double DifferingShare(const Renderer& a, cairo_surface_t* b, int tolerance) {
    // Cairo wraps the renderer's own pixels here without copying them, so the renderer has to
    // outlive this surface. The cast is needed because cairo takes a writable pointer.
    cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(a.pixels()),
                                                                 CAIRO_FORMAT_ARGB32, a.width(), a.height(), a.stride());
    // Cairo asks for a flush before a surface's pixels are read directly.
    cairo_surface_flush(b);
    // The full name is needed: a plain call would find only this function, which hides the helper
    // of the same name in the enclosing namespace.
    const double share = wag::test::DifferingShare(image, b, tolerance);
    cairo_surface_destroy(image);
    return share;
}

class BalloonImagesTest : public PopUpTest {
protected:
    // A second test character, on the right of the first.
    Clip* SecondSpeaker(double x, double y) {
        ClipPtr c = Clip::fromSymbol(*library->find("TestSpeaker"), "mcFantasma2");
        c->x = x;
        c->y = y;
        // Directly above the first speaker, which the fixture puts below both popups, so the
        // balloons still cover both characters.
        return root->addChildAt(c, root->getChildIndex(speaker) + 1);
    }
    Task& CommentTask(bool rounded = true) {
        Task& t = NewTask();
        // Without the panel the balloon stands over the speaker's art.
        t.UsePanel = false;
        t.PopupRounded = rounded;
        return t;
    }
    void ExpectGolden(const std::string& name) {
        const std::unique_ptr<Renderer> image = Render();
        const std::filesystem::path png = ScratchFolder() / (name + ".png");
        // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
        ASSERT_TRUE(image->writePng(png.string()));
        const std::string golden = std::string(WAG_TEST_DIR) + "/golden/" + name + ".png";
        // In update mode the golden file is replaced before it is read, so the comparison below
        // runs against the image just drawn.
        if (std::getenv("WAG_UPDATE_GOLDEN"))
            std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);
        cairo_surface_t* want = cairo_image_surface_create_from_png(golden.c_str());
        // For a missing or unreadable file cairo returns a surface in an error state, not a null
        // pointer, so the status is what tells.
        ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << golden;
        // On the 640 x 360 stage, 1 % is 2304 of the 230400 pixels. The tolerance of 8 levels
        // keeps small differences in edge smoothing out of that count.
        const double share = DifferingShare(*image, want, 8);
        EXPECT_LT(share, 0.01) << "the image differs from " << golden << " in " << share * 100 << "% of its pixels; see "
                               << png;
        cairo_surface_destroy(want);
    }
};

TEST_F(BalloonImagesTest, ShortAndLongBalloonsInSpanishAndRussian) {
    struct Case {
        const char* language;
        const char* shortText;
        const char* longText;
        const char* golden;
    };
    for (const Case& c : {Case{"Spanish", kShortEs, kLongEs, "balloons_spanish"},
                          Case{"Ruso", kShortRu, kLongRu, "balloons_russian"}}) {
        SCOPED_TRACE(c.language);
        Build(c.language);
        // The property belongs to the root just built, so it is set again for each language.
        root->setProp("TouchPopupLayout", true);
        speaker->x = 90;
        Clip* other = SecondSpeaker(470, 200);
        stage->step();
        // The controlled character's own words in popup 1, another speaker's in popup 2.
        PopUps::ShowPopUp(c.shortText, Graph(), "PANEL", "A", &CommentTask());
        Task& free = CommentTask();
        // ShowPopUp is called directly here, so the test fills the free-flow slot itself; in the
        // comment tests Balloons::ShowPanel does that.
        Engine::S().PanelTaskFreeFlow = &free;
        PopUps::ShowPopUp(c.longText, other->getChildByName("mcGraph"), "PANEL", "", &free, std::nullopt, true);
        ExpectGolden(c.golden);
    }
}

TEST_F(BalloonImagesTest, RectangularPanelAndShadowLabel) {
    speaker->x = 90;
    Clip* other = SecondSpeaker(470, 200);
    PopUps::ShowPopUp(kLongEs, Graph(), "PANEL", "", &CommentTask(false));
    // The last argument sends the label to popup 2, so both styles fit in one image. It has no
    // task and no conversation is running, which gives it the shadow style in spite of its kind
    // "A".
    PopUps::ShowPopUp("Calabaza gigante", other->getChildByName("mcGraph"), "USED_ITEM", "A", nullptr, std::nullopt,
                      true);
    ExpectGolden("balloons_styles");
}

TEST_F(BalloonImagesTest, BalloonsPushedInAtTheStageEdges) {
    struct Case {
        double x1, y1, x2, y2, dy2;
        const char* golden;
    };
    // Left and right: characters half off the stage; top and bottom: a character at the top
    // (its balloon cannot stand above it) and a balloon moved down past the bottom edge.
    for (const Case& c : {Case{-40, 150, 600, 150, 0, "balloons_edges_left_right"},
                          Case{300, -20, 60, 200, 300, "balloons_edges_top_bottom"}}) {
        Build("Spanish");
        speaker->x = c.x1;
        speaker->y = c.y1;
        Clip* other = SecondSpeaker(c.x2, c.y2);
        PopUps::ShowPopUp(kLongEs, Graph(), "PANEL", "A", &CommentTask());
        Task& free = CommentTask();
        // Zero in the left and right case, where it moves nothing; 300 in the other pushes the
        // balloon below the stage before the margin brings it back.
        free.DeltaY = c.dy2;
        Engine::S().PanelTaskFreeFlow = &free;
        PopUps::ShowPopUp(kLongEs, other->getChildByName("mcGraph"), "PANEL", "", &free, std::nullopt, true);
        // Both popups keep a margin of 10 on the 640 x 360 stage, hence the limits 630 and 350.
        // The right and bottom edges are sums of a position and a size, so they get a little room
        // for rounding.
        for (bool second : {false, true}) {
            const Rect b = Box(second);
            EXPECT_GE(b.x, 10);
            EXPECT_GE(b.y, 10);
            EXPECT_LE(b.right(), 630 + 1e-9);
            EXPECT_LE(b.bottom(), 350 + 1e-9);
        }
        ExpectGolden(c.golden);
    }
}

TEST_F(BalloonImagesTest, APopupRebuiltFromItsSnapshotInAFreshEngineLooksTheSame) {
    struct Case {
        const char* name;
        const char* text;
        const char* fondo;
        bool rounded;
        const char* source;
    };
    for (const Case& c : {Case{"rounded own words", kLongEs, "A", true, "PANEL"},
                          Case{"rectangular", kShortRu, "", false, "PANEL"},
                          Case{"shadow label", "Calabaza gigante", "A", false, "USED_ITEM"}}) {
        SCOPED_TRACE(c.name);
        Build("Spanish");
        Task& t = CommentTask(c.rounded);
        // The source is compared as a string because comparing two char pointers would compare
        // addresses. The label goes without a task, the comments with theirs.
        PopUps::ShowPopUp(c.text, Graph(), c.source, c.fondo, c.source == std::string("PANEL") ? &t : nullptr);
        // Rendered before the second Build, which destroys the stage; the pixels stay in the
        // renderer.
        const std::unique_ptr<Renderer> shown = Render();
        const EngineState& e = Engine::S();
        ASSERT_TRUE(e.mcPopUp_visible);
        // Copied out of the engine now, because the next Build resets the state that e refers to.
        Lifecycle::PopupState saved{e.mcPopUp_texto.toString(), e.mcPopUp_fondo.toString(), e.mcPopUp_shadow.toBool(),
                                    e.mcPopUp_rounded.toBool(), false,
                                    e.mcPopUp_width.toNumber(), e.mcPopUp_height.toNumber(),
                                    e.mcPopUp_x.toNumber(), e.mcPopUp_y.toNumber(), e.mcPopUp_font_size.toNumber()};

        Build("Spanish");
        // Makes sure that nothing of the first popup is left, so what is drawn below comes from
        // the saved values alone.
        ASSERT_FALSE(Engine::S().mcPopUp_visible);
        Lifecycle::LoadPopup(*PopUp(), saved);
        // The test shows the popup itself, so the comparison does not depend on LoadPopup doing
        // it.
        PopUp()->visible = true;
        const std::unique_ptr<Renderer> rebuilt = Render();
        const size_t bytes = static_cast<size_t>(shown->stride()) * static_cast<size_t>(shown->height());
        // Both images come from the same renderer in the same run, so every byte has to match,
        // without the tolerance of the golden images.
        EXPECT_EQ(std::memcmp(shown->pixels(), rebuilt->pixels(), bytes), 0);
    }
}

}  // namespace
}  // namespace wag::test
