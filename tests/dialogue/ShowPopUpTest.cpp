// ShowPopUp on the test document's popups: the shaping to the ratio, the bars, the placement at
// the anchor, over and in the speaker's panel, the inventory rows, the stage margins, and which
// text may replace which.
#include <cmath>

#include "PopUpFixture.h"

namespace wag::test {
namespace {

// Calls PopUps::ShowPopUp with chosen anchors, sources and task flags, then measures the text
// field, the bars and the popup's box. Expected positions are computed from the popup's own size,
// because the size depends on the font, while the place relative to the anchor does not. Many
// tests run their cases on one document, so each case first hides the comment before it with
// HidePopUp and sets or deletes the layout property again. The later tests cover which text may
// replace which, what blocks a popup, and the snapshot kept in the engine.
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
        // Each call makes a new task, so a second Say is a new comment and not the old one shown
        // again.
        Task& t = NewTask();
        PopUps::ShowPopUp(text, anchor ? anchor : Graph(), "PANEL", fondo, &t);
        return t;
    }
    // A grey rectangle drawn from its own origin, so its bounds on the root are exactly x, y, w
    // and h. It goes in at index 0, beneath everything else, and stays on the root until the next
    // Build.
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
        // Starts from the shown field's text and format, so the lines break as they do in the
        // popup. Its result is the reference for the shaped width, however ShowPopUp finds it.
        TextField f;
        f.text = shaped.text;
        f.format = shaped.format;
        f.wordWrap = f.multiline = true;
        f.autoSize = TextField::AutoLeft;
        f.width = designWidth;
        while (f.boxWidth() / f.boxHeight() < ratio) {
            const double before = f.boxWidth();
            f.width += 1;
            // If the box stops growing with the width, the ratio can no longer change and the loop
            // would never end.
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
    // The ratio is 2.5 only when TouchPopupLayout is true; unset and false both give 2. A text of
    // 200 x 120 at the design width has a ratio of 1.67 and would have to widen, while one of 200
    // x 40 has a ratio of 5 and would stay. The last case is of the second sort.
    const std::vector<Case> cases = {
        {"Spanish, ratio 2", kLong, std::nullopt, 2, true},
        {"Spanish, touch layout", kLong, true, 2.5, true},
        {"Russian, touch layout", kRussian, true, 2.5, true},
        {"touch layout set false", kLong, false, 2, true},
        {"two lines, wide enough", "Aquí no hay nada más que polvo y telarañas viejas.", true, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unset value means that the property is absent, which is not the same as false. It has
        // to be deleted because the root still carries the value of the case before.
        if (c.touchLayout)
            root->setProp("TouchPopupLayout", *c.touchLayout);
        else
            root->deleteProp("TouchPopupLayout");
        Inventario::HidePopUp("PANEL");
        Say(c.text);
        const TextField& f = Field();
        EXPECT_GE(f.boxWidth() / f.boxHeight(), c.ratio);
        // Reaching the ratio is not enough: the width has to be the first one that does, so an
        // overshoot by a single pixel fails.
        EXPECT_EQ(f.width, OnePixelLoop(f, 200, c.ratio));
        EXPECT_EQ(f.width > 200, c.grows);
    }
}

TEST_F(ShowPopUpTest, AShortTextKeepsTheDesignWidthAndTheBarsAre20Larger) {
    Say("Hola.");
    EXPECT_EQ(Field().width, 200);
    for (const char* bar : {"mcBarFondo", "mcBarFondo2"}) {
        // The bars are 20 larger than the text box in both directions. They stay hidden and only
        // give the drawn frame its measures.
        EXPECT_DOUBLE_EQ(Child(bar)->width(), Field().boxWidth() + 20) << bar;
        EXPECT_DOUBLE_EQ(Child(bar)->height(), Field().boxHeight() + 20) << bar;
        EXPECT_FALSE(Child(bar)->visible) << bar;
    }
}

TEST_F(ShowPopUpTest, PopupWidthIsAddedAfterTheShaping) {
    Say(kLong);
    // The width without the extra serves as the base, since it depends on the font.
    const double shaped = Field().width;
    Inventario::HidePopUp("PANEL");
    Task& t = NewTask();
    t.PopupWidth = 100;
    PopUps::ShowPopUp(kLong, Graph(), "PANEL", "", &t);
    EXPECT_EQ(Field().width, shaped + 100);
    // The task's 100 and the bar's usual 20. Had the 100 gone into the starting width, the growth
    // to the ratio could have swallowed it.
    EXPECT_DOUBLE_EQ(Child("mcBarFondo2")->width(), shaped + 120);
}

TEST_F(ShowPopUpTest, AShadowLabelIsOneLineAsWideAsItsText) {
    PopUps::ShowPopUp("Calabaza gigante", Graph(), "USED_ITEM", "A");
    const TextField& f = Field();
    EXPECT_FALSE(f.wordWrap);
    EXPECT_EQ(f.numLines(), 1);
    // An unwrapped field is its text plus one gutter on each side, with no design width behind it.
    EXPECT_DOUBLE_EQ(f.boxWidth(), f.textWidth() + 2 * TextField::kGutter);
    EXPECT_EQ(PopUp()->filters.size(), 1u) << "labels outside a conversation take the shadow style";
    EXPECT_TRUE(Child("mc_globe_mcx")->graphics.empty());
}

// A text that cannot fit on the stage however it is shaped keeps the widest shape that still
// fits; a label longer than the stage wraps at the stage's width.
TEST_F(ShowPopUpTest, ABalloonNeverGrowsPastTheStage) {
    // Plain ASCII, so the cut to 300 bytes further down cannot split a character.
    std::string huge;
    while (huge.size() < 1500) huge += "Bla bla bla del fantasma parlanchin. ";
    Task& t = NewTask();
    t.PopupFontSize = 11;
    PopUps::ShowPopUp(huge, Graph(), "PANEL", "", &t);
    // The stage's 640 less a margin of 10 on each side and the 20 that the bar adds to the text:
    // 600.
    const double widest = 640 - 2 * 10 - 20;
    EXPECT_LE(Field().width, widest);
    // A text that misses the ratio must have been stopped by the limit; one that reaches it
    // earlier may be narrower.
    if (Field().boxWidth() / Field().boxHeight() < 2.0) { EXPECT_EQ(Field().width, widest); }
    EXPECT_GE(Box().x, 10 - 3);
    EXPECT_LE(Box().right(), 640);

    Inventario::HidePopUp("PANEL");
    // Labels outside a conversation are normally one unwrapped line. This one is far wider than
    // the stage, so it wraps at the same 600 as a balloon.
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
        // Functions without captures, so they fit in plain pointers; each gets the size measured
        // after the popup is shown.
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
    // The middle of both the art (279 to 361) and the panel (220 to 420) is 320. Over the art the
    // popup's bottom lies 10 above the top at 199, hence 189. With no alignment given, the panel
    // places it at the bottom centre with the touch layout, 1.1 below the edge at 190, and in the
    // middle at 150 without it.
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
        // An empty alignment counts as no alignment and does not raise the fatal error that a half
        // one does in the next test.
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

TEST_F(ShowPopUpTest, AnAlignmentWithoutTwoPartsStopsTheEngineButTheTextShows) {
    root->setProp("TouchPopupLayout", true);
    Task& t = NewTask();
    PopUps::ShowPopUp("¡Buuu!", Graph(), "PANEL", "", &t, std::nullopt, false, "TOP");
    EXPECT_TRUE(LoggedLine("FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;"));
    // The error ends the game but does not cut ShowPopUp short: the popup is still placed and
    // shown.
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
    // The rows fix the label's top: 200 - 35 = 165 for the upper and 200 - 25 = 175 for the lower.
    // Without a row the label's bottom lies 10 below the thing's top, so 200 gives 210. The edge
    // cases then run into the margin: for the thing at y = 5 the bottom would be at 15 and the top
    // above the stage, so the top becomes 10; for the one at y = 355 the bottom would be at 365
    // and becomes 350.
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
        // Nothing is hidden between the cases, since a label gives way to the next label.
        PopUps::ShowPopUp("Llave oxidada", anchor, "INV", "A");
        const Rect b = Box();
        // A null function leaves that axis unchecked; the limits below hold for every case.
        if (c.x) { EXPECT_NEAR(b.x, c.x(b.width), 1e-9); }
        if (c.y) { EXPECT_NEAR(b.y, c.y(b.height), 1e-9); }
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
    // The art is 82 wide with its outline. At x = 100 it ends at 181 and leaves 459 of the stage
    // on its right; at x = 450 it starts at 449 and leaves only 109 on the right, so the balloon
    // goes left.
    for (const Case& c : {Case{100, true}, Case{450, false}}) {
        speaker->x = c.speakerX;
        Inventario::HidePopUp("PANEL");
        Task& t = NewTask();
        t.UsePanel = false;
        // Turns on the steps that may move a balloon away from its speaker; without them it would
        // stay pushed down over the art.
        t.SetAdjustPanelPosition(true);
        t.ItemName = "FANTASMA";
        PopUps::ShowPopUp(kLong, Graph(), "PANEL", "", &t);
        const Rect b = Box();
        const Rect art = Graph()->getBounds(root);
        // Beside the art the balloon touches it, with no gap between them.
        if (c.right)
            EXPECT_NEAR(b.x, art.right(), 1e-9);
        else
            EXPECT_NEAR(b.right(), art.x, 1e-9);
    }
}

TEST_F(ShowPopUpTest, TheRoundedShapeByTaskSpeakingItemSourceAndAnchor) {
    struct Case {
        const char* name;
        const char* source;
        bool onArt;                     // anchored on the art mcGraph, else on a thing
        bool withTask;
        // Three states: true and false settle the shape unless the argument overrides them, while
        // an unset flag leaves it to the speaking item or the anchor. That is why false on the art
        // gives a rectangle and unset on the art a rounded balloon.
        std::optional<bool> taskRounded;
        bool speakingItem;              // the task names ItemCharacter
        std::optional<bool> argument;   // the rounded argument
        bool rounded;
    };
    // The argument comes first: its false beats a task that says true. Without a task the source
    // decides: a conversation line is rounded even on a thing, a hover label is not rounded even
    // on the art, and a box label is rounded only on the art.
    const std::vector<Case> cases = {
        {"comment, the task's default", "PANEL", false, true, true, false, std::nullopt, true},
        {"comment, task cleared", "PANEL", false, true, std::nullopt, false, std::nullopt, false},
        {"comment, task says no", "PANEL", true, true, false, false, std::nullopt, false},
        {"comment of a speaking item", "PANEL", false, true, std::nullopt, true, std::nullopt, true},
        {"comment on the art", "PANEL", true, true, std::nullopt, false, std::nullopt, true},
        {"the argument wins", "PANEL", false, true, true, false, false, false},
        {"conversation line", "TALK", false, false, std::nullopt, false, std::nullopt, true},
        {"hover label on the art", "USED_ITEM", true, false, std::nullopt, false, std::nullopt, false},
        {"box label on the art", "INV", true, false, std::nullopt, false, std::nullopt, true},
        {"box label on a thing", "INV", false, false, std::nullopt, false, std::nullopt, false},
    };
    Clip* thing = Thing(100, 250, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventario::HidePopUp("PANEL");
        Task* t = nullptr;
        if (c.withTask) {
            t = &NewTask();
            t->UsePanel = false;
            t->PopupRounded = c.taskRounded;
            if (c.speakingItem) t->ItemCharacter = ghost.get();
        }
        PopUps::ShowPopUp("¿Hay alguien?", c.onArt ? Graph() : thing, c.source, "", t, c.argument);
        // If nothing were shown, the engine would still hold the shape of the case before, and the
        // comparison below would say nothing.
        ASSERT_TRUE(PopUp()->visible);
        EXPECT_EQ(Engine::S().mcPopUp_rounded.toBool(), c.rounded);
    }
}

TEST_F(ShowPopUpTest, ShapingFollowsTheSpeakersFlagFirstThenTheTaskOrTheKind) {
    struct Case {
        const char* name;
        const char* source;
        bool speakerFlag;   // the ghost item's AdjustPanelWidth
        bool taskFlag;      // the comment task's AdjustPanelWidth
        bool onArt;         // a speaker is found (anchored on its art)
        bool shaped;
    };
    // A cleared flag on the speaker means that the text is always shaped, even when the task says
    // no. With the flag set, the task decides for a comment. A label during a conversation stays
    // at the design width when it has a speaker, and is shaped on a thing, where there is none.
    const std::vector<Case> cases = {
        {"comment, task shapes", "PANEL", true, true, true, true},
        {"comment, task does not", "PANEL", true, false, true, false},
        {"speaker never adjusts: always shaped", "PANEL", false, false, true, true},
        {"label of a speaker during a conversation", "USED_ITEM", true, true, true, false},
        {"label of a thing during a conversation", "USED_ITEM", true, true, false, true},
    };
    Task dialog{"CHARLA", "TALK", "", Value(), nullptr, ""};
    Clip* thing = Thing(100, 250, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventario::HidePopUp("PANEL");
        ghost->AdjustPanelWidth = c.speakerFlag;
        Task* t = nullptr;
        // A label takes its style from the running conversation, which wraps it in a balloon.
        Engine::S().DialogTask = c.source == std::string("PANEL") ? nullptr : &dialog;
        if (c.source == std::string("PANEL")) {
            t = &NewTask();
            t->UsePanel = false;
            t->AdjustPanelWidth = c.taskFlag;
        }
        PopUps::ShowPopUp(kLong, c.onArt ? Graph() : thing, c.source, "", t);
        // An unwrapped line can be wider than 200 without any shaping, so the width below only
        // counts for a wrapped field.
        ASSERT_TRUE(Field().wordWrap);
        // 200 is the design width of the text field, so anything above it is growth.
        EXPECT_EQ(Field().width > 200, c.shaped) << Field().width;
    }
    // The task is a local variable, and the engine must not keep a pointer to it after the test.
    Engine::S().DialogTask = nullptr;
}

TEST_F(ShowPopUpTest, ACommentsOwnSideAndOffsetMoveItFromItsFirstPlace) {
    struct Case {
        const char* name;
        const char* side;
        double dx, dy;
        double (*x)(const Rect& art, double w);
        double (*y)(const Rect& art, double h);
    };
    // The first place is centred over the art with the bottom 10 above it. A side puts the balloon
    // 20 beside the art and 40 lower. With the art from 279 to 361 and its top at 199, RIGHT gives
    // x = 381, and a balloon 50 high gets y = 199 - 10 - 50 + 40 = 179. An offset of -400 would
    // lead far above the stage and ends at the margin of 10.
    const std::vector<Case> cases = {
        {"right of the art, 40 lower", "RIGHT", 0, 0, [](const Rect& a, double) { return a.right() + 20; },
         [](const Rect& a, double h) { return a.y - 10 - h + 40; }},
        {"left of the art, 40 lower", "LEFT", 0, 0, [](const Rect& a, double w) { return a.x - 20 - w; },
         [](const Rect& a, double h) { return a.y - 10 - h + 40; }},
        {"offset last", "NONE", -30, 15, [](const Rect& a, double w) { return a.x + a.width / 2 - w / 2 - 30; },
         [](const Rect& a, double h) { return a.y - 10 - h + 15; }},
        {"offset clamped to the stage", "NONE", 0, -400, [](const Rect& a, double w) { return a.x + a.width / 2 - w / 2; },
         [](const Rect&, double) { return 10.0; }},
    };
    // Measured once, since the speaker stays where it is in all the cases.
    const Rect art = *Hover::GetVisibleBounds(*Graph());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventario::HidePopUp("PANEL");
        Task& t = NewTask();
        t.UsePanel = false;
        t.SetAdjustPanelPosition(true);
        t.PopupSide = c.side;
        t.DeltaX = c.dx;
        t.DeltaY = c.dy;
        PopUps::ShowPopUp("¡Buuu!", Graph(), "PANEL", "", &t);
        const Rect b = Box();
        EXPECT_NEAR(b.x, c.x(art, b.width), 1e-9);
        EXPECT_NEAR(b.y, c.y(art, b.height), 1e-9);
    }
}

// A balloon placed in a panel that falls on the speaker's art moves above the art when it
// reaches only a little into it, else beside it, away from the anchor's side.
TEST_F(ShowPopUpTest, ABalloonOnAPanelThatCoversTheSpeakerMovesAboveOrBesideIt) {
    root->setProp("TouchPopupLayout", true);
    struct Case {
        const char* name;
        double speakerX;
        bool anchorRightOfArt;  // a panel child right of the art, else the art itself
        const char* alignment;
        const char* expect;     // "above", "left" or "right"
    };
    // The gap is 10 above the art and 25 beside it. With the speaker at 280 the balloon's bottom
    // comes to 199 - 10 = 189. At 400 the art starts at 399, so the right edge goes to 374. At 20
    // the art ends at 101, so the left edge goes to 126.
    const std::vector<Case> cases = {
        {"shallow: above the art", 280, false, "TOP;CENTER", "above"},
        {"deep, anchor on the art: to its left", 400, false, "BOTTOM;LEFT", "left"},
        {"deep, anchor right of the art: to its right", 20, true, "BOTTOM;LEFT", "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventario::HidePopUp("PANEL");
        speaker->x = c.speakerX;
        Clip* anchor = Graph();
        // The zone is filled with zero opacity: it has bounds to anchor on but paints nothing. It
        // starts 100 right of the speaker's origin, past the art, which ends at 81. As a child of
        // the speaker clip it still leads to the same speaker.
        if (c.anchorRightOfArt) {
            ClipPtr zone = Clip::create("mcZona");
            zone->graphics.beginFill(0x00FF00, 0);
            zone->graphics.drawRect(0, 0, 60, 120);
            zone->graphics.endFill();
            zone->x = 100;
            anchor = speaker->addChild(zone);
        }
        Task& t = NewTask();
        t.UsePanel = false;
        t.PopupOnPanel = true;
        t.SetAdjustPanelPosition(true);
        PopUps::ShowPopUp("¡Buuu! ¿Quién anda ahí?", anchor, "PANEL", "", &t, std::nullopt, false, c.alignment);
        const Rect art = *Hover::GetVisibleBounds(*Graph());
        const Rect b = Box();
        const std::string expect = c.expect;
        if (expect == "above") { EXPECT_NEAR(b.bottom(), art.y - 10, 1e-9); }
        if (expect == "left") { EXPECT_NEAR(b.right(), art.x - 25, 1e-9); }
        if (expect == "right") { EXPECT_NEAR(b.x, art.right() + 25, 1e-9); }
        // The zone has to go before the next case, or it would remain a part of the speaker. From
        // here on anchor must not be used, and the second half anchors on the art.
        if (c.anchorRightOfArt) speaker->removeChild(anchor);
        // Without the side steps the balloon stays where the panel put it, over the art.
        Inventario::HidePopUp("PANEL");
        // The same task is shown again with the steps off.
        t.SetAdjustPanelPosition(false);
        PopUps::ShowPopUp("¡Buuu! ¿Quién anda ahí?", Graph(), "PANEL", "", &t, std::nullopt, false, c.alignment);
        // Shows that the first place really covers the art, so the move checked above was a needed
        // one.
        EXPECT_TRUE(Box().intersects(art));
    }
}

TEST_F(ShowPopUpTest, ALabelOfASpaceItemHangsFromItsRollOrItsHead) {
    struct Case {
        const char* name;
        bool spaceItem;
        const char* children[2];  // extra children of the speaker clip
        const char* anchoredOn;
    };
    // In the first case the head is added before the roll, so taking the first child that matches
    // would give the wrong anchor.
    const std::vector<Case> cases = {
        {"roll first", true, {"mcCabeza", "mcRoll"}, "mcRoll"},
        {"else the head", true, {"mcCabeza", nullptr}, "mcCabeza"},
        {"neither: the art", true, {nullptr, nullptr}, "mcGraph"},
        {"not a space item: the art", false, {"mcCabeza", "mcRoll"}, "mcGraph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document per case drops the parts added for the case before. The ghost is new as
        // well, so its flag is set afterwards.
        Build("Spanish");
        ghost->IsSpaceMovie = c.spaceItem;
        // The parts stand 60 apart, and neither shares its middle with the art, so a label on the
        // wrong anchor misses the expected x. With the speaker at (280, 200) a second part spans
        // 360 to 390 and starts at y = 160, which puts the label's middle at 375 and its bottom at
        // 170.
        double x = 20;
        for (const char* child : c.children) {
            if (!child) continue;
            ClipPtr part = Clip::create(child);
            part->graphics.beginFill(0x0000FF);
            part->graphics.drawRect(0, 0, 30, 20);
            part->graphics.endFill();
            part->x = x;
            part->y = -40;
            x += 60;
            speaker->addChild(part);
        }
        PopUps::ShowPopUp("Fantasma", Graph(), "USED_ITEM", "A");
        const Rect a = *Hover::GetVisibleBounds(*speaker->getChildByName(c.anchoredOn));
        const Rect b = Box();
        EXPECT_NEAR(b.x + b.width / 2, a.x + a.width / 2, 1e-9);
        // The same overlap of 10 as for a label on a thing without a row.
        EXPECT_NEAR(b.bottom(), a.y + 10, 1e-9);
    }
}

TEST_F(ShowPopUpTest, ACommentIsNeverReplacedByALabelButByTheNextComment) {
    Say("Primer comentario");
    // These three sources are refused while a comment is up: the call returns without touching the
    // text.
    for (const char* source : {"INV", "USED_ITEM", "TALK"}) {
        PopUps::ShowPopUp("Etiqueta", Graph(), source, "A");
        EXPECT_EQ(Field().text, "Primer comentario") << source;
    }
    // Leaving an item asks for its label to be hidden. The comment is not that label, so the call
    // returns 0 and the popup stays.
    EXPECT_EQ(Inventario::HidePopUp("ROLLOUT_ITEM"), 0);
    EXPECT_TRUE(PopUp()->visible);
    // No HidePopUp in between: a comment replaces a comment directly.
    Say("Segundo comentario");
    EXPECT_EQ(Field().text, "Segundo comentario");
}

TEST_F(ShowPopUpTest, AFreeFlowCommentHidesALabelInPopupOneButNotAComment) {
    PopUps::ShowPopUp("Etiqueta", Graph(), "USED_ITEM", "A");
    ASSERT_TRUE(PopUp()->visible);
    Task& free1 = NewTask();
    Engine::S().PanelTaskFreeFlow = &free1;
    // The comment itself goes to popup 2, yet it clears popup 1 too when that holds a mere label.
    PopUps::ShowPopUp("En el flujo libre", Graph(), "PANEL", "", &free1, std::nullopt, true);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_TRUE(PopUp(true)->visible);
    EXPECT_EQ(Field(true).text, "En el flujo libre");
    EXPECT_EQ(Engine::S().LastPopUpSourceFreeFlow, "PANEL");

    Say("Comentario principal");
    // The same call again, this time with a comment in popup 1, which has to stay.
    PopUps::ShowPopUp("Otra vez libre", Graph(), "PANEL", "", &free1, std::nullopt, true);
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_EQ(Field().text, "Comentario principal");
}

TEST_F(ShowPopUpTest, NothingShowsForAnEmptyTextAMissingAnchorOrABlockedPointer) {
    PopUps::ShowPopUp("", Graph(), "PANEL", "", &NewTask());
    EXPECT_FALSE(PopUp()->visible);
    // A missing anchor is logged and shows nothing; the test goes on, so the null pointer is not
    // followed.
    PopUps::ShowPopUp("Hola", nullptr, "PANEL", "", &NewTask());
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_TRUE(LoggedLine("ShowPopUp .. el movie debe existir"));
    EngineState& e = Engine::S();
    // The label is held back with all three flags set. Clearing WalkBlocked alone is enough to let
    // it through, although the other two remain.
    e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = true;
    PopUps::ShowPopUp("Cofre", Graph(), "USED_ITEM", "A");
    EXPECT_FALSE(PopUp()->visible);
    e.WalkBlocked = false;
    PopUps::ShowPopUp("Cofre", Graph(), "USED_ITEM", "A");
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_FALSE(e.mcPopUp2_visible);
}

TEST_F(ShowPopUpTest, TheSnapshotHoldsWhatThePopupShows) {
    // Set beforehand so that the check further down proves that showing a popup clears it.
    Inventario::S().LabelFromDragHit = true;
    Task& t = NewTask();
    t.UsePanel = false;
    PopUps::ShowPopUp("Soy el fantasma", Graph(), "PANEL", "A", &t);
    // A reference, so the checks after the second ShowPopUp read the new state through it.
    const EngineState& e = Engine::S();
    EXPECT_TRUE(e.mcPopUp_visible);
    EXPECT_EQ(e.mcPopUp_x.toNumber(), PopUp()->x);
    EXPECT_EQ(e.mcPopUp_y.toNumber(), PopUp()->y);
    // The snapshot holds the size of the text box, not that of the bars, which are 20 larger.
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
    // Another text and another kind than in popup 1, so values written to the wrong snapshot would
    // show.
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
    // Read again after popup 2 was shown: the first snapshot still has its own text.
    EXPECT_EQ(e.mcPopUp_texto.toString(), "Soy el fantasma");
}

}  // namespace
}  // namespace wag::test
