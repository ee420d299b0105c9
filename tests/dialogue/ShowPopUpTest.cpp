// ShowPopUp on the test document's popups: the shaping to the ratio, the bars, the placement at
// the anchor, over and in the speaker's panel, the inventory rows, the stage margins, and which
// text may replace which.
#include <cmath>

#include "PopUpFixture.h"

namespace wag::test {
namespace {

const std::string kLong =
    "Este fantasma lleva tres siglos en la casa y todavía no encuentra la llave del sótano; dice que "
    "la escondió el jardinero debajo de la calabaza más grande, junto a la puerta que nunca se abre.";
const std::string kRussian =
    "Этот призрак живёт в доме уже триста лет и всё ещё не нашёл ключ от подвала; говорит, что садовник "
    "спрятал его под самой большой тыквой у двери, которая никогда не открывается.";

class ShowPopUpTest : public PopUpTest {
protected:
    // A comment of the ghost, shown in popup 1 through its task.
    Task& Say(const std::string& text, const std::string& fondo = "", Clip* anchor = nullptr) {
        Task& t = NewTask();
        PopUps::ShowPopUp(text, anchor ? anchor : Graph(), "PANEL", fondo, &t);
        return t;
    }
    Clip* Thing(double x, double y, double w, double h, const std::string& position = "") {
        ClipPtr c = Clip::create("mcCosa");
        c->graphics.beginFill(0x808080);
        c->graphics.drawRect(0, 0, w, h);
        c->graphics.endFill();
        c->x = x;
        c->y = y;
        if (!position.empty()) c->setProp("Position", position);
        return root->addChildAt(c, 0);
    }
    // The literal widening loop: one pixel at a time until the ratio or no growth.
    static double OnePixelLoop(const TextField& shaped, double designWidth, double ratio) {
        TextField f;
        f.text = shaped.text;
        f.format = shaped.format;
        f.wordWrap = f.multiline = true;
        f.autoSize = TextField::AutoLeft;
        f.width = designWidth;
        while (f.boxWidth() / f.boxHeight() < ratio) {
            const double before = f.boxWidth();
            f.width += 1;
            if (f.boxWidth() == before) break;
        }
        return f.width;
    }
};

TEST_F(ShowPopUpTest, AWrappedTextGrowsToTheLeastWidthThatReachesTheRatio) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<bool> touchLayout;
        double ratio;
        bool grows;
    };
    const std::vector<Case> cases = {
        {"Spanish, ratio 2", kLong, std::nullopt, 2, true},
        {"Spanish, touch layout", kLong, true, 2.5, true},
        {"Russian, touch layout", kRussian, true, 2.5, true},
        {"touch layout set false", kLong, false, 2, true},
        {"two lines, wide enough", "Aquí no hay nada más que polvo y telarañas viejas.", true, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.touchLayout)
            root->setProp("TouchPopupLayout", *c.touchLayout);
        else
            root->deleteProp("TouchPopupLayout");
        Inventario::HidePopUp("PANEL");
        Say(c.text);
        const TextField& f = Field();
        EXPECT_GE(f.boxWidth() / f.boxHeight(), c.ratio);
        EXPECT_EQ(f.width, OnePixelLoop(f, 200, c.ratio));
        EXPECT_EQ(f.width > 200, c.grows);
    }
}

TEST_F(ShowPopUpTest, AShortTextKeepsTheDesignWidthAndTheBarsAre20Larger) {
    Say("Hola.");
    EXPECT_EQ(Field().width, 200);
    for (const char* bar : {"mcBarFondo", "mcBarFondo2"}) {
        EXPECT_DOUBLE_EQ(Child(bar)->width(), Field().boxWidth() + 20) << bar;
        EXPECT_DOUBLE_EQ(Child(bar)->height(), Field().boxHeight() + 20) << bar;
        EXPECT_FALSE(Child(bar)->visible) << bar;
    }
}

TEST_F(ShowPopUpTest, PopupWidthIsAddedAfterTheShaping) {
    Say(kLong);
    const double shaped = Field().width;
    Inventario::HidePopUp("PANEL");
    Task& t = NewTask();
    t.PopupWidth = 100;
    PopUps::ShowPopUp(kLong, Graph(), "PANEL", "", &t);
    EXPECT_EQ(Field().width, shaped + 100);
    EXPECT_DOUBLE_EQ(Child("mcBarFondo2")->width(), shaped + 120);
}

TEST_F(ShowPopUpTest, AShadowLabelIsOneLineAsWideAsItsText) {
    PopUps::ShowPopUp("Calabaza gigante", Graph(), "USED_ITEM", "A");
    const TextField& f = Field();
    EXPECT_FALSE(f.wordWrap);
    EXPECT_EQ(f.numLines(), 1);
    EXPECT_DOUBLE_EQ(f.boxWidth(), f.textWidth() + 2 * TextField::kGutter);
    EXPECT_EQ(PopUp()->filters.size(), 1u) << "labels outside a conversation take the shadow style";
    EXPECT_TRUE(Child("mc_globe_mcx")->graphics.empty());
}

// A text that cannot fit on the stage however it is shaped keeps the widest shape that still
// fits; a label longer than the stage wraps at the stage's width.
TEST_F(ShowPopUpTest, ABalloonNeverGrowsPastTheStage) {
    std::string huge;
    while (huge.size() < 1500) huge += "Bla bla bla del fantasma parlanchin. ";
    Task& t = NewTask();
    t.PopupFontSize = 11;
    PopUps::ShowPopUp(huge, Graph(), "PANEL", "", &t);
    const double widest = 640 - 2 * 10 - 20;
    EXPECT_LE(Field().width, widest);
    if (Field().boxWidth() / Field().boxHeight() < 2.0) EXPECT_EQ(Field().width, widest);
    EXPECT_GE(Box().x, 10 - 3);
    EXPECT_LE(Box().right(), 640);

    Inventario::HidePopUp("PANEL");
    PopUps::ShowPopUp(huge.substr(0, 300), Graph(), "USED_ITEM", "A");
    EXPECT_TRUE(Field().wordWrap);
    EXPECT_EQ(Field().width, widest);
    EXPECT_GE(Box().x, 10 - 3);
    EXPECT_LE(Box().right(), 640);
}

TEST_F(ShowPopUpTest, FirstPositionOverTheAnchorOrInItsPanel) {
    struct Case {
        const char* name;
        bool usePanel;
        std::optional<bool> touchLayout;
        std::string alignment;
        // Expected left and top from the popup's own size w and h.
        double (*x)(double w);
        double (*y)(double h);
    };
    // The art spans (279, 199)-(361, 321) with its outline; the panel (220, 110)-(420, 190).
    const std::vector<Case> cases = {
        {"over the art", false, true, "", [](double w) { return 320 - w / 2; }, [](double h) { return 189 - h; }},
        {"panel, default alignment", true, true, "", [](double w) { return 320 - w / 2; },
         [](double h) { return 190 - h + 1.1; }},
        {"panel, no touch layout", true, std::nullopt, "", [](double w) { return 320 - w / 2; },
         [](double h) { return 150 - h / 2; }},
        {"panel, TOP;LEFT", true, true, "TOP;LEFT", [](double) { return 220.0; }, [](double) { return 111.1; }},
        {"panel, MID;RIGHT", true, false, "MID;RIGHT", [](double w) { return 420 - w; },
         [](double h) { return 150 - h / 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.touchLayout)
            root->setProp("TouchPopupLayout", *c.touchLayout);
        else
            root->deleteProp("TouchPopupLayout");
        Inventario::HidePopUp("PANEL");
        Task& t = NewTask();
        t.UsePanel = c.usePanel;
        PopUps::ShowPopUp("¡Buuu!", Graph(), "PANEL", "", &t, std::nullopt, false, c.alignment);
        const Rect b = Box();
        EXPECT_NEAR(b.x, c.x(b.width), 1e-9);
        EXPECT_NEAR(b.y, c.y(b.height), 1e-9);
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

TEST_F(ShowPopUpTest, AnAlignmentWithoutTwoPartsStopsTheEngineButTheTextShows) {
    root->setProp("TouchPopupLayout", true);
    Task& t = NewTask();
    PopUps::ShowPopUp("¡Buuu!", Graph(), "PANEL", "", &t, std::nullopt, false, "TOP");
    EXPECT_TRUE(LoggedLine("FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;"));
    EXPECT_TRUE(Engine::S().GameOver);
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_NEAR(Box().y, 111.1, 1e-9) << "the part that is there still places the popup";
}

TEST_F(ShowPopUpTest, LabelsSitOverTheirInventoryRowAndEveryPopupStaysInsideTheStage) {
    struct Case {
        const char* name;
        Rect anchor;
        std::string position;
        // Expected left and top from the popup's own size w and h (NAN: not checked).
        double (*x)(double w);
        double (*y)(double h);
    };
    const std::vector<Case> cases = {
        {"upper row", {100, 200, 70, 50}, "UP", nullptr, [](double) { return 165.0; }},
        {"lower row", {100, 200, 70, 50}, "DOWN", nullptr, [](double) { return 175.0; }},
        {"label under a thing's top", {100, 200, 70, 50}, "", nullptr, [](double h) { return 210 - h; }},
        {"right edge", {600, 200, 40, 40}, "", [](double w) { return 630 - w; }, nullptr},
        {"left edge", {0, 200, 40, 40}, "", [](double) { return 10.0; }, nullptr},
        {"top edge", {300, 5, 40, 40}, "", nullptr, [](double) { return 10.0; }},
        {"bottom edge", {300, 355, 40, 40}, "", nullptr, [](double h) { return 350 - h; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clip* anchor = Thing(c.anchor.x, c.anchor.y, c.anchor.width, c.anchor.height, c.position);
        PopUps::ShowPopUp("Llave oxidada", anchor, "INV", "A");
        const Rect b = Box();
        if (c.x) EXPECT_NEAR(b.x, c.x(b.width), 1e-9);
        if (c.y) EXPECT_NEAR(b.y, c.y(b.height), 1e-9);
        EXPECT_GE(b.x, 10);
        EXPECT_GE(b.y, 10);
        EXPECT_LE(b.right(), 630 + 1e-9);
        EXPECT_LE(b.bottom(), 350 + 1e-9);
    }
}

TEST_F(ShowPopUpTest, ACommentThatDoesNotFitAboveItsSpeakerGoesBesideIt) {
    // The ghost's art stands near the top, so the balloon is pushed down over it by the stage
    // margin; with the side steps on it moves beside the art, on the side with more stage.
    speaker->y = 15;
    struct Case {
        double speakerX;
        bool right;
    };
    for (const Case& c : {Case{100, true}, Case{450, false}}) {
        speaker->x = c.speakerX;
        Inventario::HidePopUp("PANEL");
        Task& t = NewTask();
        t.UsePanel = false;
        t.SetAdjustPanelPosition(true);
        t.ItemName = "FANTASMA";
        PopUps::ShowPopUp(kLong, Graph(), "PANEL", "", &t);
        const Rect b = Box();
        const Rect art = Graph()->getBounds(root);
        if (c.right)
            EXPECT_NEAR(b.x, art.right(), 1e-9);
        else
            EXPECT_NEAR(b.right(), art.x, 1e-9);
    }
}

TEST_F(ShowPopUpTest, ACommentIsNeverReplacedByALabelButByTheNextComment) {
    Say("Primer comentario");
    for (const char* source : {"INV", "USED_ITEM", "TALK"}) {
        PopUps::ShowPopUp("Etiqueta", Graph(), source, "A");
        EXPECT_EQ(Field().text, "Primer comentario") << source;
    }
    EXPECT_EQ(Inventario::HidePopUp("ROLLOUT_ITEM"), 0);
    EXPECT_TRUE(PopUp()->visible);
    Say("Segundo comentario");
    EXPECT_EQ(Field().text, "Segundo comentario");
}

TEST_F(ShowPopUpTest, AFreeFlowCommentHidesALabelInPopupOneButNotAComment) {
    PopUps::ShowPopUp("Etiqueta", Graph(), "USED_ITEM", "A");
    ASSERT_TRUE(PopUp()->visible);
    Task& free1 = NewTask();
    Engine::S().PanelTaskFreeFlow = &free1;
    PopUps::ShowPopUp("En el flujo libre", Graph(), "PANEL", "", &free1, std::nullopt, true);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_TRUE(PopUp(true)->visible);
    EXPECT_EQ(Field(true).text, "En el flujo libre");
    EXPECT_EQ(Engine::S().LastPopUpSourceFreeFlow, "PANEL");

    Say("Comentario principal");
    PopUps::ShowPopUp("Otra vez libre", Graph(), "PANEL", "", &free1, std::nullopt, true);
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_EQ(Field().text, "Comentario principal");
}

TEST_F(ShowPopUpTest, NothingShowsForAnEmptyTextAMissingAnchorOrABlockedPointer) {
    PopUps::ShowPopUp("", Graph(), "PANEL", "", &NewTask());
    EXPECT_FALSE(PopUp()->visible);
    PopUps::ShowPopUp("Hola", nullptr, "PANEL", "", &NewTask());
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_TRUE(LoggedLine("ShowPopUp .. el movie debe existir"));
    EngineState& e = Engine::S();
    e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = true;
    PopUps::ShowPopUp("Cofre", Graph(), "USED_ITEM", "A");
    EXPECT_FALSE(PopUp()->visible);
    e.WalkBlocked = false;
    PopUps::ShowPopUp("Cofre", Graph(), "USED_ITEM", "A");
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_FALSE(e.mcPopUp2_visible);
}

TEST_F(ShowPopUpTest, TheSnapshotHoldsWhatThePopupShows) {
    Inventario::S().LabelFromDragHit = true;
    Task& t = NewTask();
    t.UsePanel = false;
    PopUps::ShowPopUp("Soy el fantasma", Graph(), "PANEL", "A", &t);
    const EngineState& e = Engine::S();
    EXPECT_TRUE(e.mcPopUp_visible);
    EXPECT_EQ(e.mcPopUp_x.toNumber(), PopUp()->x);
    EXPECT_EQ(e.mcPopUp_y.toNumber(), PopUp()->y);
    EXPECT_EQ(e.mcPopUp_width.toNumber(), Field().boxWidth());
    EXPECT_EQ(e.mcPopUp_height.toNumber(), Field().boxHeight());
    EXPECT_EQ(e.mcPopUp_fondo.toString(), "A");
    EXPECT_TRUE(e.mcPopUp_rounded.toBool()) << "a comment on the art is a rounded balloon";
    EXPECT_FALSE(e.mcPopUp_shadow.toBool());
    EXPECT_EQ(e.mcPopUp_texto.toString(), "Soy el fantasma");
    EXPECT_EQ(e.mcPopUp_font_size.toNumber(), 15);
    EXPECT_EQ(PopUp()->getProp("Source").toString(), "PANEL");
    EXPECT_FALSE(Inventario::S().LabelFromDragHit);
    EXPECT_FALSE(e.mcPopUp2_visible);

    // Popup 2, of a free flow, keeps its own snapshot and leaves popup 1's alone.
    Task& free1 = NewTask();
    free1.UsePanel = false;
    Engine::S().PanelTaskFreeFlow = &free1;
    PopUps::ShowPopUp("En el flujo libre", Graph(), "PANEL", "B", &free1, std::nullopt, true);
    EXPECT_TRUE(e.mcPopUp2_visible);
    EXPECT_EQ(e.mcPopUp2_x.toNumber(), PopUp(true)->x);
    EXPECT_EQ(e.mcPopUp2_y.toNumber(), PopUp(true)->y);
    EXPECT_EQ(e.mcPopUp2_width.toNumber(), Field(true).boxWidth());
    EXPECT_EQ(e.mcPopUp2_height.toNumber(), Field(true).boxHeight());
    EXPECT_EQ(e.mcPopUp2_fondo.toString(), "B");
    EXPECT_TRUE(e.mcPopUp2_rounded.toBool());
    EXPECT_FALSE(e.mcPopUp2_shadow.toBool());
    EXPECT_EQ(e.mcPopUp2_texto.toString(), "En el flujo libre");
    EXPECT_EQ(e.mcPopUp2_font_size.toNumber(), Field(true).format.size);
    EXPECT_EQ(e.mcPopUp_texto.toString(), "Soy el fantasma");
}

}  // namespace
}  // namespace wag::test
