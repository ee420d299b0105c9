/*
 * Gives a text popup its look, either white glowing text without a balloon or black text on a
 * drawn one. The engine calls SetStyle through a hook set by Install; for a balloon the path runs
 * on through DrawBalloon, which picks colour and surface, and DrawFrame, which sizes the shape
 * from the popup's bar, to DrawRoundRect, which draws it. The popup's clip script separately picks
 * the frame that suits the language.
 */
#include "shell/BalloonDrawing.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::BalloonDrawing {

namespace {

constexpr const char* kRoundSurface = "mc_globe_mcx";
constexpr const char* kRectSurface = "mc_globe_mcx2";

// A popup that lacks one of the surfaces is accepted; only those found are cleared.
void ClearSurfaces(Clip& popup) {
    for (const char* name : {kRoundSurface, kRectSurface})
        if (Clip* s = popup.getChildByName(name)) s->graphics.clear();
}

void SetTextColor(Clip& popup, uint32_t rgb) {
    if (Clip* field = popup.getChildByName("txtPopUp"))
        if (TextField* tf = field->textField()) tf->format.rgb = rgb;
}

// Spanish and English keep the first frame; the other languages use the second one's font.
class PopUpScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        // The choice is made once per clip, so a later return to the first frame does not repeat
        // it.
        if (frame != 1 || started_) return;
        started_ = true;
        const std::string language = Main::RootSetting("Language").toString();
        if (language == "Spanish" || language == "English")
            self.stop();
        else
            self.gotoAndStop(2);
    }

private:
    bool started_ = false;
};

}  // namespace

void SetStyle(Clip& popup, const std::string& fondo, bool rounded, bool shadow, bool freeFlow) {
    if (shadow) {
        // A clip that has its glow keeps it: repeated calls never stack glows.
        if (popup.filters.empty()) popup.filters.push_back(GlowFilter{0x000000, 1, 8, 8, 20});
        // In this style the background, rounding and flow arguments play no part, and any balloon
        // drawn earlier is wiped.
        SetTextColor(popup, 0xFFFFFF);
        ClearSurfaces(popup);
        return;
    }
    popup.filters.clear();
    SetTextColor(popup, 0x000000);
    DrawBalloon(popup, fondo, rounded, freeFlow);
}

void DrawBalloon(Clip& popup, const std::string& fondo, bool rounded, bool) {
    const uint32_t fill = fondo == "A" ? kOwnWordsFill : kOtherFill;
    Clip* surface = popup.getChildByName(rounded ? kRoundSurface : kRectSurface);
    Clip* bar = popup.getChildByName("mcBarFondo2");
    if (!surface || !bar) {
        // The message names the surface first if both are missing. The old drawing is cleared too,
        // so no stale balloon stays behind the new text.
        Main::Log("WARNING el popup " + popup.name + " no tiene " + (surface ? "mcBarFondo2" : "superficie de dibujo"));
        ClearSurfaces(popup);
        return;
    }
    DrawFrame(*surface, *bar, rounded, 0x000000, fill);
}

// Worked example with a bar of 100 by 40 at (10, 10): rounded gives 104 by 41.8 at (8, 7.6),
// square gives 100 by 40 at (7, 5).
void DrawFrame(Clip& surface, const Clip& bar, bool rounded, uint32_t lineColor, uint32_t fillColor) {
    double w, h, r;
    if (rounded) {
        r = 20;
        const double margin = 2;  // the radius times 0.1, rounded
        w = bar.width() + 2 * margin;
        h = (bar.height() + 2 * margin) * 0.95;
        surface.x = bar.x - margin;
        surface.y = bar.y - margin * 1.2;
    } else {
        r = 0;
        w = bar.width();
        h = bar.height();
        surface.x = bar.x - 3;
        surface.y = bar.y - 5;
    }
    DrawRoundRect(surface, w, h, r, 2, lineColor, 1, fillColor, 1);
}

void DrawRoundRect(Clip& surface, double w, double h, double r, double thickness, uint32_t lineColor,
                   double lineAlpha, uint32_t fillColor, double fillAlpha) {
    // Only one surface holds a drawing at a time.
    if (Clip* popup = surface.parent())
        ClearSurfaces(*popup);
    else
        surface.graphics.clear();
    Graphics& g = surface.graphics;
    g.beginFill(fillColor, std::min(fillAlpha, 1.0));
    g.lineStyle(thickness, lineColor, std::min(lineAlpha, 1.0));
    // Runs clockwise from the end of the top left corner, each curve using the corner itself as
    // control point. With r at 0 the curves shrink to points and leave a plain rectangle; w and h
    // should be at least twice r, or the straight edges run backwards.
    g.moveTo(r, 0);
    g.lineTo(w - r, 0);
    g.curveTo(w, 0, w, r);
    g.lineTo(w, h - r);
    g.curveTo(w, h, w - r, h);
    g.lineTo(r, h);
    g.curveTo(0, h, 0, h - r);
    g.lineTo(0, r);
    g.curveTo(0, 0, r, 0);
    g.endFill();
}

void BindClipScript() {
    // The plus turns the lambda into a plain function pointer.
    ScriptRegistry::add("mcPopUp_1137", +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<PopUpScript>(); });
}

void Install() {
    BindClipScript();
    Engine::S().Life.Hooks.SetPopupStyle = SetStyle;
}

}  // namespace wag::BalloonDrawing
