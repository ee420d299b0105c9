/*
 * Computes the shape of a popup's text field and then its place on the stage. ShapeToRatio must
 * run before Place, because the placement reads the popup's finished width and height. Place
 * starts from a position at the anchor and applies corrections for the kind of text, each working
 * on the coordinates the one before left behind. It reads its inputs from the Placement and moves
 * only the popup.
 */
#include "dialogue/PopUpLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogue/WrapModel.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Hover.h"

namespace wag::PopUpLayout {

void ShapeToRatio(TextField& f, double ratio, double maxWidth) {
    if (!f.wordWrap) return;
    const double w0 = f.width;
    // A field already wider than maxWidth gives 0 and keeps its width. With w0 200 and maxWidth
    // 470.5 the search covers 0 to 270 extra pixels.
    const int maxK = std::max(0, static_cast<int>(std::floor(maxWidth - w0)));
    // The loop's answer is the least k for which the field w0 + k reaches the ratio. A wider
    // field never has more lines, so the test is monotone in k and can be searched; the wrap
    // model answers it for each width without laying the text out again.
    const WrapModel model(f);
    auto modelFits = [&](int k) {
        const double w = w0 + k;
        return w / model.BoxHeight(model.Lines(w)) >= ratio;
    };
    int k = 0;
    if (!modelFits(0)) {
        int lo = 0, hi = maxK;
        if (!modelFits(hi)) {
            // The ratio is out of reach on the stage: keep the widest shape that fits.
            f.width = w0 + maxK;
            return;
        }
        // Throughout the search lo fails the ratio and hi reaches it, so when they are neighbours
        // hi is the least width that does. A range of 270 takes at most nine probes.
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (modelFits(mid))
                hi = mid;
            else
                lo = mid;
        }
        k = hi;
    }
    // The layout has the last word: where it disagrees with the model, widen on to its answer.
    auto layoutFits = [&](int step) {
        // Each probe really resizes the field, so the width left behind is that of the last call.
        f.width = w0 + step;
        const double h = f.boxHeight();
        return h <= 0 || f.width / h >= ratio;
    };
    if (layoutFits(k)) return;
    int lo = k, hi = maxK;
    if (!layoutFits(hi)) return;  // the widest shape that fits
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (layoutFits(mid))
            hi = mid;
        else
            lo = mid;
    }
    // The last probe may have been a failing width; this sets the field back to the answer.
    layoutFits(hi);
}

namespace {

Rect Bounds(const Clip& c) { return Rect{c.x, c.y, c.width(), c.height()}; }

double CentreX(const Rect& r) { return r.x + r.width / 2; }
double CentreY(const Rect& r) { return r.y + r.height / 2; }

// Empty parts are kept: "TOP;" gives "TOP" and "", while a text without the separator gives one
// part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

void FirstPosition(Clip& popup, const Placement& p) {
    const Rect& a = p.anchor;
    const double w = popup.width(), h = popup.height();
    if (!p.onPanel) {
        popup.x = CentreX(a) - w / 2;
        // Labels hang lower, over their box or thing; speech stands above its speaker.
        const bool label = p.source == "INV" || p.source == "USED_ITEM";
        // With the anchor's top at 200 and a popup 60 high, a label gets y 150 and overlaps the
        // anchor by 10, while speech gets y 130 and ends 10 above it.
        popup.y = a.y + (label ? 10 : -10) - h;
        return;
    }
    if (!p.touchLayoutSet) {
        popup.x = CentreX(a) - w / 2;
        popup.y = CentreY(a) - h / 2;
        return;
    }
    const std::vector<std::string> parts = Split(p.alignment.empty() ? "BOTTOM;CENTER" : p.alignment, ';');
    if (parts.size() != 2) {
        Main::Log(
            "FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;   EJEMPLO: "
            "'BOTTOM;CENTER'");
        Engine::StopEngine();
    }
    const std::string vertical = parts.empty() ? "" : parts[0];
    const std::string horizontal = parts.size() > 1 ? parts[1] : "";
    if (vertical == "BOTTOM")
        popup.y = a.bottom() - h + 1.1;
    else if (vertical == "TOP")
        popup.y = a.y + 1.1;
    else if (vertical == "MID")
        popup.y = CentreY(a) - h / 2;
    if (horizontal == "CENTER")
        popup.x = CentreX(a) - w / 2;
    else if (horizontal == "LEFT")
        popup.x = a.x;
    else if (horizontal == "RIGHT")
        popup.x = a.right() - w;
}

void ConversationSideStep(Clip& popup, const Placement& p) {
    const Rect& a = p.anchor;
    const double w = popup.width(), h = popup.height();
    const bool own = p.fondo == "A";
    if (p.lineSide == "RIGHT" || p.lineSide == "LEFT") {
        // The step is two thirds of the popup's width, so a popup 150 wide moves by 100.
        popup.x += (p.lineSide == "RIGHT" ? 1 : -1) * w / 1.5;
        popup.y += 40;
        return;
    }
    if (p.lineSide != "NONE") return;
    if (p.facing == "RIGHT" || p.facing == "LEFT") {
        // Half of both widths brings a popup centred on the anchor edge to edge with it: 200 and
        // 80 give 140. Without an overlap 200 / 2.5 = 80 is enough.
        const double shift = Bounds(popup).intersects(a) ? w / 2 + a.width / 2 : w / 2.5;
        // Own words go behind the character, the other speaker's in front of it.
        const double behind = p.facing == "RIGHT" ? -1 : 1;
        popup.x += (own ? behind : -behind) * shift;
    }
    if (p.facing == "FRONT" || p.facing == "BACK") {
        const std::string left = own ? "CHAR_LEFT" : "OTHER_LEFT";
        const std::string right = own ? "CHAR_RIGHT" : "OTHER_RIGHT";
        if (p.placement == left) {
            popup.x = a.x - 20 - w;
            popup.y = CentreY(a) - h / 2;
        } else if (p.placement == right) {
            popup.x = a.right() + 20;
            popup.y = CentreY(a) - h / 2;
        }
    }
}

void CommentSideStep(Clip& popup, const Placement& p) {
    const Rect& a = p.anchor;
    const double w = popup.width(), h = popup.height();
    const double half = Hover::StageWidth() / 2;
    if (p.taskSide == "RIGHT") {
        popup.x = a.right() + 20;
        popup.y += 40;
        return;
    }
    if (p.taskSide == "LEFT") {
        popup.x = a.x - 20 - w;
        popup.y += 40;
        return;
    }
    // The first position ends 10 above the anchor, so the popup reaches past the anchor's top only
    // when keeping it on the stage pushed it down.
    if (p.taskSide != "NONE" || popup.y + h <= a.y) return;  // it fits above the anchor
    bool right;
    // The controlled character's own comment goes behind its back; when it faces neither side, or
    // the comment is not its own, the half of the stage decides.
    if (p.fondo == "A" && !p.taskNamesClip) {
        if (p.facing == "LEFT")
            right = true;
        else if (p.facing == "RIGHT")
            right = false;
        else
            right = CentreX(a) < half;
    } else {
        right = a.x < half;
    }
    popup.x = right ? a.right() : a.x - w;
}

void InventoryRow(Clip& popup, const Placement& p) {
    if (p.anchorPosition == "UP") popup.y = p.anchorPlain.y - 35;
    if (p.anchorPosition == "DOWN") popup.y = p.anchorPlain.y - 25;
}

void AvoidSpeaker(Clip& popup, const Placement& p) {
    const Rect& s = *p.speaker;
    // The guard adds 25 on both sides and 10 above; its lower edge stays the speaker's.
    const Rect guard{s.x - 25, s.y - 10, s.width + 50, s.height + 10};
    Rect b = Bounds(popup);
    if (!b.intersects(guard)) return;
    // Depth is how far the popup reaches below the speaker's top, breadth how far it lies across
    // the speaker. The smaller one picks the direction of the move.
    const double depth = b.bottom() - s.y;
    double breadth;
    if (b.x > guard.x && b.x < guard.right())
        breadth = s.right() - b.x;
    else if (b.right() > guard.x && b.right() < guard.right())
        breadth = b.right() - s.x;
    else if (b.x <= guard.x && b.right() >= guard.right())
        breadth = s.width;
    else
        breadth = b.width;
    bool overlaps = true;
    if (depth <= breadth) {
        // The limit of 10 can stop the move short: with the speaker's top at 100 and a height of
        // 120 the popup wants -30, gets 10 and ends at 130. The overlap is therefore measured
        // again, and a remaining one leads to the sideways step.
        popup.y = std::max(s.y - 10 - b.height, 10.0);
        b = Bounds(popup);
        overlaps = p.visibleBounds
                       ? b.x <= s.right() && s.x <= b.right() && b.y <= s.bottom() && s.y <= b.bottom()
                       : b.intersects(s);
    }
    if (depth > breadth || overlaps) {
        if (p.anchor.right() > s.right())
            popup.x = std::max<double>(popup.x, s.right() + 25);
        else
            popup.x = std::min<double>(popup.x, s.x - 25 - b.width);
    }
}

}  // namespace

void Place(Clip& popup, const Placement& p) {
    // This sets both coordinates from the anchor and has to come first, since later steps add to
    // them or test them.
    FirstPosition(popup, p);
    Hover::KeepOnStage(popup);
    if (p.source == "TALK" && p.adjustPosition && !p.onPanel) {
        ConversationSideStep(popup, p);
        Hover::KeepOnStage(popup);
    }
    if (p.source == "PANEL" && p.adjustPosition && !p.onPanel) {
        CommentSideStep(popup, p);
        Hover::KeepOnStage(popup);
    }
    if (!p.anchorPosition.empty()) {
        InventoryRow(popup, p);
        Hover::KeepOnStage(popup);
    }
    if (p.adjustPosition && p.onPanel && p.speaker) {
        AvoidSpeaker(popup, p);
        Hover::KeepOnStage(popup);
    }
}

}  // namespace wag::PopUpLayout
