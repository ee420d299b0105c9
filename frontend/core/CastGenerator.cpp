// The generator of the cast's and the screens' clips. Every figure is a small rig of body parts
// (legs, arms, torso per view, head) whose placements carry a key on every frame, so that any
// jump into the timeline finds each part where its frame puts it.
#include "core/CastGenerator.h"

#include "core/DocumentJson.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "clips/CastLabels.h"
#include "clips/CharacterClips.h"
#include "clips/CodeClips.h"

namespace wag {

namespace {

using namespace docjson;

// --- the cast ---

enum class Figure { Dog, Human };
enum class View { Front, Lateral, Back };
enum class Motion { Walk, Rest, Reach, Crouch, Kneel, Throw, Hop, Turn };

struct Look {
    std::string key;        // prefix of the part symbols
    std::string className;
    Figure figure = Figure::Human;
    double scale = 1;
    std::string skin, shirt, pants, hair, outline = "#241a10";
    bool armsForward = false;  // the zombie's and the mummy's outstretched arms
    bool headless = false;
    bool heroViews = false;    // three walk cycles and turned poses; others walk in one view
    // Extra shapes over the head (hats, bandages, carved faces) and over the torso.
    std::function<void(json& head)> headExtras;
    std::function<void(json& torso, View view)> torsoExtras;
    std::vector<std::string> headParts;  // flag-bound children of the head (hidden until refreshed)
    // Things carried in the near hand: `symbol` from the first frame of label `from` to `toPart`
    // of the segment of label `to` (the rider's candle, lit and then blown out).
    struct Held {
        std::string symbol, from, to;
        double toPart = 1;
    };
    std::vector<Held> held;
    // Things worn over the body, keyed with the torso: `symbol` on the first `part` of each label.
    struct Worn {
        std::string symbol;
        std::vector<std::pair<std::string, double>> labels;
    };
    std::vector<Worn> worn;
    // Labels at which the figure shrinks away behind a pumpkin that grows in its place and stays
    // to the label's last frame.
    std::vector<std::string> intoPumpkin;
    // Animations in which the figure changes size (the doctor's boy and brute), by label.
    std::vector<std::pair<std::string, double>> forms;
};

struct FramePose {
    View view = View::Front;
    Motion motion = Motion::Rest;
    double t = 0;  // walk phase in radians, or the progress of an animation from 0 to 1
    double travel = 0;  // how far the figure has moved away from its origin by the segment's end
};

View ViewOf(const std::string& label, bool hero) {
    if (label.find("Espalda") != std::string::npos || label.find("Trepa") != std::string::npos || label == "Boton")
        return View::Back;
    if (label.find("Perfil") != std::string::npos) return View::Lateral;
    if (label.find("Diagonal") != std::string::npos || label.rfind("Mira", 0) == 0) return View::Front;
    return hero ? View::Lateral : View::Front;
}

Motion MotionOf(const std::string& label) {
    static const std::vector<std::pair<const char*, Motion>> words = {
        {"Agacha", Motion::Crouch}, {"Baja", Motion::Crouch}, {"Mete", Motion::Crouch}, {"Sentado", Motion::Crouch},
        {"Arrodilla", Motion::Kneel}, {"Cae", Motion::Crouch}, {"Atrapa", Motion::Crouch}, {"Pierde", Motion::Crouch},
        {"Salta", Motion::Hop}, {"Sube", Motion::Hop}, {"Subido", Motion::Hop}, {"Trepa", Motion::Hop},
        {"Empina", Motion::Hop}, {"Sale", Motion::Hop}, {"Empujado", Motion::Hop}, {"Alegra", Motion::Hop},
        {"Lanza", Motion::Throw}, {"Tira", Motion::Throw}, {"Dispara", Motion::Throw}, {"Golpe", Motion::Throw},
        {"Ataca", Motion::Throw}, {"Echa", Motion::Throw}, {"Voltea", Motion::Turn}, {"Gira", Motion::Turn},
        {"ConvierteWagbert", Motion::Throw}, {"ConvierteLanko", Motion::Throw}, {"Calabaza", Motion::Turn},
        {"Convierte", Motion::Turn}, {"Sorprende", Motion::Turn}, {"SePara", Motion::Hop}};
    for (auto [word, motion] : words)
        if (label.find(word) != std::string::npos) return motion;
    return Motion::Reach;
}

struct Timeline {
    int total = 1;
    std::vector<FramePose> poses;  // index 0 unused
    json labels = json::array();
};

void AddLabel(Timeline& tl, const std::string& name, int frame) { tl.labels.push_back({{"name", name}, {"frame", frame}}); }

// The first frame of a label and the last of its segment (the frame before the next label); 0, 0
// when the timeline has no such label.
std::pair<int, int> Segment(const Timeline& tl, const std::string& name) {
    int first = 0;
    for (const auto& l : tl.labels)
        if (l["name"] == name) first = l["frame"].get<int>();
    if (first == 0) return {0, 0};
    int last = tl.total;
    for (const auto& l : tl.labels) {
        const int f = l["frame"].get<int>();
        if (f > first && f - 1 < last) last = f - 1;
    }
    return {first, last};
}

Timeline Layout(const clips::CharacterClipClass& cls, const clips::CastNeeds& needs, bool heroViews) {
    Timeline tl;
    const int lastCue = cls.cueFrames.empty() ? std::max({cls.frontEnd, cls.lateralEnd, cls.backEnd}) : cls.cueFrames.back();
    std::vector<std::string> stills = needs.stills;
    tl.total = lastCue + 3 + static_cast<int>(stills.size());
    tl.poses.resize(static_cast<size_t>(tl.total) + 1);
    tl.poses[1] = {View::Front, Motion::Rest, 0};
    const auto cycle = [&](int first, int last, View view) {
        for (int f = first; f <= last; ++f)
            tl.poses[static_cast<size_t>(f)] = {view, Motion::Walk, 2 * kPi * (f - first + 1) / (last - first + 1)};
    };
    int prev = cls.frontEnd;
    if (cls.lateralEnd) {
        cycle(2, cls.frontEnd, View::Front);
        cycle(cls.frontEnd + 1, cls.lateralEnd, View::Lateral);
        cycle(cls.lateralEnd + 1, cls.backEnd, View::Back);
        AddLabel(tl, "Walk_Front", 2);
        AddLabel(tl, "Walk_Lateral", cls.frontEnd + 1);
        AddLabel(tl, "Walk_Back", cls.lateralEnd + 1);
        prev = cls.backEnd;
    } else {
        // One cycle serves every view; the engine mirrors it for the side.
        cycle(2, cls.frontEnd, View::Lateral);
        for (const char* walk : {"Walk_Front", "Walk_Lateral", "Walk_Back"}) AddLabel(tl, walk, 2);
    }
    for (size_t i = 0; i < cls.cueFrames.size(); ++i) {
        const int first = prev + 1, last = cls.cueFrames[i];
        const std::string label = i < needs.played.size() ? needs.played[i] : std::string();
        if (!label.empty()) AddLabel(tl, label, first);
        const View view = label.empty() ? View::Front : ViewOf(label, heroViews);
        const Motion motion = label.empty() ? Motion::Reach : MotionOf(label);
        // The pirate's jump lands away from where it took off; its landing marker follows.
        const bool lands = label == "Salta" && std::find(needs.parts.begin(), needs.parts.end(), "mcSincro") != needs.parts.end();
        for (int f = first; f <= last; ++f)
            tl.poses[static_cast<size_t>(f)] = {view, motion, last == first ? 1.0 : double(f - first) / (last - first), lands ? 60.0 : 0.0};
        prev = last;
    }
    int f = lastCue + 1;
    for (auto [label, view] : {std::pair{"Stand_Front", View::Front}, {"Stand_Lateral", View::Lateral}, {"Stand_Back", View::Back}}) {
        AddLabel(tl, label, f);
        tl.poses[static_cast<size_t>(f++)] = {view, Motion::Rest, 0};
    }
    for (const std::string& still : stills) {
        AddLabel(tl, still, f);
        tl.poses[static_cast<size_t>(f++)] = {ViewOf(still, heroViews), MotionOf(still), 0.5};
    }
    return tl;
}

// Where one part stands on a frame.
struct Place {
    double x = 0, y = 0, rotation = 0, scaleY = 1, scaleX = 1;
};

struct RigPose {
    Place legFar, legNear, armFar, armNear, head, torso, tail;
    bool headCover = false;
};

RigPose Pose(const Look& look, const FramePose& p) {
    RigPose r;
    const double s = look.scale;
    const double walk = p.motion == Motion::Walk ? std::sin(p.t) : 0;
    const double e = p.motion == Motion::Walk || p.motion == Motion::Rest ? 0 : std::sin(kPi * p.t);
    double dx = p.travel * p.t, dy = p.motion == Motion::Walk ? -1.5 * std::abs(walk) : 0;
    if (p.motion == Motion::Crouch) dy = 9 * e * s;
    // A kneel goes down and stays down: its last frame is the pose the figure holds.
    const double down = p.motion == Motion::Kneel ? std::sin(0.5 * kPi * std::min(1.0, p.t / 0.6)) : 0;
    if (p.motion == Motion::Kneel) dy = 15 * down * s;
    if (p.motion == Motion::Hop) dy = -14 * e * s;
    double reach = 0;
    if (p.motion == Motion::Reach) reach = -140 * e;
    if (p.motion == Motion::Throw) reach = p.t < 0.5 ? 150 * p.t / 0.5 : 150 - 230 * (p.t - 0.5) / 0.5;
    const bool side = p.view == View::Lateral;
    r.headCover = p.view == View::Back;
    if (look.figure == Figure::Dog) {
        const double hip = -14 * s, len = 14 * s;
        const double legScale = (len - std::max(0.0, dy)) / len;
        if (side) {
            r.torso = {dx, dy};
            r.legFar = {dx - 14 * s, hip + dy, -30 * walk, legScale};
            r.armFar = {dx + 13 * s, hip + dy, 30 * walk, legScale};
            r.legNear = {dx - 12 * s, hip + dy, 30 * walk, legScale};
            r.armNear = {dx + 15 * s, hip + dy, -30 * walk + reach * 0.5, legScale};
            r.head = {dx + 25 * s, -34 * s + dy, p.motion == Motion::Turn ? 25 * e : 0};
            r.tail = {dx - 24 * s, -24 * s + dy, -40 + 20 * std::sin(2 * p.t)};
        } else {
            const double liftN = 4 * std::max(0.0, walk), liftF = 4 * std::max(0.0, -walk);
            r.torso = {dx, dy};
            r.legFar = {dx - 6 * s, hip + dy - liftF, 0, legScale - liftF / len};
            r.legNear = {dx + 6 * s, hip + dy - liftN, 0, legScale - liftN / len};
            r.armFar = {dx - 9 * s, hip + dy, 0, legScale * 0.6};
            r.armNear = {dx + 9 * s, hip + dy, reach * 0.4, legScale * 0.6};
            r.head = {dx, -40 * s + dy, p.motion == Motion::Turn ? 20 * e : 0};
            r.tail = {dx, -28 * s + dy, p.view == View::Back ? 180 + 25 * std::sin(2 * p.t) : 180};
        }
        return r;
    }
    const double hip = -26 * s, len = 26 * s, shoulder = -52 * s;
    const double legScale = (len - std::max(0.0, dy)) / len;
    const double forward = look.armsForward ? -80 : 0;
    r.torso = {dx, dy};
    r.head = {dx, -66 * s + dy, p.motion == Motion::Turn ? 20 * e : 18 * down};
    if (side) {
        r.legFar = {dx, hip + dy, -28 * walk, legScale};
        r.legNear = {dx, hip + dy, 28 * walk, legScale};
        r.armFar = {dx, shoulder + dy, forward + 22 * walk};
        r.armNear = {dx, shoulder + dy, forward - 22 * walk + reach};
    } else {
        const double liftN = 6 * s * std::max(0.0, walk), liftF = 6 * s * std::max(0.0, -walk);
        const double mirror = p.view == View::Back ? -1 : 1;
        r.legFar = {dx - 6 * s * mirror, hip + dy - liftF, 0, legScale - liftF / len};
        r.legNear = {dx + 6 * s * mirror, hip + dy - liftN, 0, legScale - liftN / len};
        // Kneeling, the arms go up in a V, in worship.
        r.armFar = {dx - 14 * s * mirror, shoulder + dy, 10 + 12 * walk + (look.armsForward ? 25 : 0) + 120 * down};
        r.armNear = {dx + 14 * s * mirror, shoulder + dy, -10 - 12 * walk - (look.armsForward ? 25 : 0) + reach * mirror - 120 * down};
    }
    return r;
}

// A figure that changes size keys its width on every frame, so that each frame sets its own.
json Key(int frame, const Place& p, bool sized) {
    json k = {{"frame", frame}, {"x", R2(p.x)}, {"y", R2(p.y)}, {"rotation", R2(p.rotation)}, {"scaleY", R2(p.scaleY)}};
    if (sized) k["scaleX"] = R2(p.scaleX);
    return k;
}

// A part on every frame of the timeline, keyed on each.
json KeyedPart(const std::string& name, const std::string& symbol, const Timeline& tl,
               const std::function<Place(const RigPose&)>& pick, const std::vector<RigPose>& poses, bool sized) {
    json c = Child(name, symbol);
    json keys = json::array();
    for (int f = 1; f <= tl.total; ++f) keys.push_back(Key(f, pick(poses[static_cast<size_t>(f)]), sized));
    const Place& first = pick(poses[1]);
    c["x"] = R2(first.x);
    c["y"] = R2(first.y);
    c["keys"] = std::move(keys);
    return c;
}

// A part shown on the runs of frames that are in one view, keyed on each of them.
void ViewRuns(json& children, const std::string& name, const std::string& symbol, View view, const Timeline& tl,
              const std::function<Place(const RigPose&)>& pick, const std::vector<RigPose>& poses, bool sized) {
    for (int f = 1; f <= tl.total;) {
        if (tl.poses[static_cast<size_t>(f)].view != view) {
            ++f;
            continue;
        }
        int last = f;
        while (last + 1 <= tl.total && tl.poses[static_cast<size_t>(last + 1)].view == view) ++last;
        json c = Child(name, symbol);
        c["frames"] = json::array({f, last});
        const Place& first = pick(poses[static_cast<size_t>(f)]);
        c["x"] = R2(first.x);
        c["y"] = R2(first.y);
        json keys = json::array();
        for (int k = f; k <= last; ++k) {
            const Place& p = pick(poses[static_cast<size_t>(k)]);
            keys.push_back({{"frame", k}, {"x", R2(p.x)}, {"y", R2(p.y)}});
            if (sized) {
                keys.back()["scaleX"] = R2(p.scaleX);
                keys.back()["scaleY"] = R2(p.scaleY);
            }
        }
        c["keys"] = std::move(keys);
        children.push_back(std::move(c));
        f = last + 1;
    }
}

const char* ViewName(View v) { return v == View::Front ? "Front" : v == View::Lateral ? "Lateral" : "Back"; }

json Hidden(json child) {
    child["visible"] = false;
    return child;
}

// The head clip: its frames are the expressions.
json HeadSymbol(const Look& look) {
    const double s = look.scale;
    json shapes = json::array();
    json children = json::array();
    const std::string ink = "#1a1008";
    if (look.headless) {
        shapes.push_back(Ellipse(-7 * s, 2 * s, 14 * s, 7 * s, "#3a1010", look.outline, 1.5));
    } else if (look.figure == Figure::Dog) {
        shapes.push_back(Poly({{-11 * s, -8 * s}, {-17 * s, 6 * s}, {-7 * s, 2 * s}}, "#7a4a20", look.outline, 1.5));
        shapes.push_back(Ellipse(-11 * s, -11 * s, 22 * s, 20 * s, look.skin, look.outline, 2));
        shapes.push_back(Ellipse(2 * s, -1 * s, 14 * s, 9 * s, "#e8c490", look.outline, 1.5));
        shapes.push_back(Ellipse(11 * s, -1 * s, 5 * s, 4 * s, ink));
    } else {
        shapes.push_back(Ellipse(-10 * s, -11 * s, 20 * s, 22 * s, look.skin, look.outline, 2));
        if (!look.hair.empty()) shapes.push_back(Poly({{-10 * s, -3 * s}, {-9 * s, -12 * s}, {0, -15 * s}, {9 * s, -12 * s}, {10 * s, -3 * s}, {6 * s, -8 * s}, {-6 * s, -8 * s}}, look.hair));
    }
    const std::vector<std::string>& faces = clips::HeadExpressions();
    const int nFaces = static_cast<int>(faces.size());
    if (!look.headless) {
        // One frame per expression: eyes, brows and mouth.
        const double ex = look.figure == Figure::Dog ? 4 * s : -5 * s, ey = -4 * s, my = 5 * s;
        for (int f = 1; f <= nFaces; ++f) {
            const std::string& face = faces[static_cast<size_t>(f - 1)];
            const bool wide = face == "Asustado" || face == "Asombrado" || face == "Arrochado2";
            for (double dx : {0.0, 7 * s}) {
                if (wide)
                    shapes.push_back(OnFrames(Ellipse(ex + dx - 0.5 * s, ey - 1 * s, 5 * s, 5 * s, "#ffffff", ink, 1), f, f));
                else
                    shapes.push_back(OnFrames(Ellipse(ex + dx, ey, 3.5 * s, 3.5 * s, ink), f, f));
            }
            const double bx = ex, by = ey - 2.5 * s;
            if (face == "Triste") {
                shapes.push_back(OnFrames(Line(bx, by, bx + 3.5 * s, by - 1.5 * s, ink, 1.2), f, f));
                shapes.push_back(OnFrames(Line(bx + 7 * s, by - 1.5 * s, bx + 10.5 * s, by, ink, 1.2), f, f));
            } else if (face == "Malevolo") {
                shapes.push_back(OnFrames(Line(bx, by - 1.5 * s, bx + 3.5 * s, by + 0.5 * s, ink, 1.5), f, f));
                shapes.push_back(OnFrames(Line(bx + 7 * s, by + 0.5 * s, bx + 10.5 * s, by - 1.5 * s, ink, 1.5), f, f));
            } else if (face == "Serio") {
                shapes.push_back(OnFrames(Line(bx, by, bx + 10.5 * s, by, ink, 1.2), f, f));
            }
            if (face == "Arrochado2") {
                // Flushed and cornered: red cheeks and a wavering mouth.
                shapes.push_back(OnFrames(Ellipse(ex - 3 * s, my - 2 * s, 4 * s, 3 * s, "#e05050"), f, f));
                shapes.push_back(OnFrames(Ellipse(ex + 9 * s, my - 2 * s, 4 * s, 3 * s, "#e05050"), f, f));
                shapes.push_back(OnFrames(Line(-3 * s, my, -1 * s, my - 1.5 * s, ink, 1.2), f, f));
                shapes.push_back(OnFrames(Line(-1 * s, my - 1.5 * s, 1.5 * s, my, ink, 1.2), f, f));
                shapes.push_back(OnFrames(Line(1.5 * s, my, 4 * s, my - 1.5 * s, ink, 1.2), f, f));
            } else if (face == "Alegre" || face == "Malevolo")
                shapes.push_back(OnFrames(Poly({{-4 * s, my - 1}, {5 * s, my - 1}, {0.5 * s, my + 3 * s}}, "#801818"), f, f));
            else if (face == "Triste")
                shapes.push_back(OnFrames(Poly({{-3 * s, my + 2 * s}, {4 * s, my + 2 * s}, {0.5 * s, my - 1 * s}}, "#801818"), f, f));
            else if (face == "Asustado")
                shapes.push_back(OnFrames(Ellipse(-2 * s, my - 1, 4 * s, 4 * s, "#300808"), f, f));
            else if (face == "Asombrado")
                shapes.push_back(OnFrames(Ellipse(-1 * s, my - 0.5, 2.5 * s, 2.5 * s, "#300808"), f, f));
            else
                shapes.push_back(OnFrames(Line(-3 * s, my, 4 * s, my, ink, 1.5), f, f));
        }
    }
    json head = Symbol(look.key + "Cabeza", shapes, children);
    head["class"] = "CastCabeza";
    head["frames"] = nFaces;
    head["labels"] = json::array();
    for (int f = 1; f <= nFaces; ++f) head["labels"].push_back({{"name", faces[static_cast<size_t>(f - 1)]}, {"frame", f}});
    if (look.headExtras) look.headExtras(head);
    for (const std::string& part : look.headParts) {
        if (!head.contains("children")) head["children"] = json::array();
        head["children"].push_back(Hidden(Child(part, look.key + part.substr(2))));
    }
    return head;
}

// Scales the rig about the feet on the frames of the look's forms: a label's frames run up to the
// next label.
void Resize(const Look& look, const Timeline& tl, std::vector<RigPose>& poses) {
    std::vector<std::pair<int, std::string>> starts;
    for (const json& l : tl.labels) starts.emplace_back(l["frame"].get<int>(), l["name"].get<std::string>());
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < starts.size(); ++i)
        for (const auto& [label, factor] : look.forms) {
            if (starts[i].second != label) continue;
            const int last = i + 1 < starts.size() ? starts[i + 1].first - 1 : tl.total;
            for (int f = starts[i].first; f <= last; ++f) {
                RigPose& r = poses[static_cast<size_t>(f)];
                for (Place* p : {&r.legFar, &r.legNear, &r.armFar, &r.armNear, &r.head, &r.torso, &r.tail}) {
                    p->x *= factor;
                    p->y *= factor;
                    p->scaleX *= factor;
                    p->scaleY *= factor;
                }
            }
        }
}

// How far a figure that turns into a pumpkin has gone on frame `f` of its segment: 0 at the
// start, 1 from 70% of the way on, so that the last frames hold the pumpkin alone.
double PumpkinProgress(int f, int first, int last) {
    const double t = last == first ? 1.0 : double(f - first) / (last - first);
    const double u = std::min(1.0, t / 0.7);
    return u * u * (3 - 2 * u);
}

// A hero turned into a pumpkin: ribbed, with a stem and the hero's frightened eyes; it stands on
// the feet.
json HeroPumpkinSymbol(const std::string& key, double s) {
    const std::string line = "#803a08";
    return Symbol(key + "Calabaza",
                  json::array({Ellipse(-24 * s, -38 * s, 48 * s, 38 * s, "#f08a20", line, 2),
                               Ellipse(-12 * s, -38 * s, 24 * s, 38 * s, "#f4a040", line, 1.5),
                               Rect(-3 * s, -45 * s, 6 * s, 9 * s, "#3a7028", "#203a10", 1),
                               Ellipse(-10 * s, -26 * s, 7 * s, 7 * s, "#ffffff", "#1a1008", 1),
                               Ellipse(3 * s, -26 * s, 7 * s, 7 * s, "#ffffff", "#1a1008", 1),
                               Ellipse(-8 * s, -24 * s, 3 * s, 3 * s, "#1a1008"),
                               Ellipse(5 * s, -24 * s, 3 * s, 3 * s, "#1a1008"),
                               Ellipse(-3 * s, -14 * s, 6 * s, 5 * s, "#401808")}));
}

// Scales the rig about the feet down to a fifth of its size as the pumpkin grows over it.
void ShrinkIntoPumpkin(const Look& look, const Timeline& tl, std::vector<RigPose>& poses) {
    for (const std::string& label : look.intoPumpkin) {
        const auto [first, last] = Segment(tl, label);
        for (int f = first; f != 0 && f <= last; ++f) {
            const double factor = 1 - 0.8 * PumpkinProgress(f, first, last);
            RigPose& r = poses[static_cast<size_t>(f)];
            for (Place* p : {&r.legFar, &r.legNear, &r.armFar, &r.armNear, &r.head, &r.torso, &r.tail}) {
                p->x *= factor;
                p->y *= factor;
                p->scaleX *= factor;
                p->scaleY *= factor;
            }
        }
    }
}

void CharacterSymbols(const Look& look, std::vector<json>& out) {
    const clips::CharacterClipClass* cls = clips::FindCharacterClipClass(look.className);
    const clips::CastNeeds* needs = clips::FindCastNeeds(look.className);
    if (!cls || !needs) return;
    const Timeline tl = Layout(*cls, *needs, look.heroViews);
    std::vector<RigPose> poses(static_cast<size_t>(tl.total) + 1);
    for (int f = 1; f <= tl.total; ++f) poses[static_cast<size_t>(f)] = Pose(look, tl.poses[static_cast<size_t>(f)]);
    const bool sized = !look.forms.empty() || !look.intoPumpkin.empty();
    if (sized) Resize(look, tl, poses);
    ShrinkIntoPumpkin(look, tl, poses);
    const double s = look.scale;
    const std::string& k = look.key;
    const bool dog = look.figure == Figure::Dog;
    const double height = dog ? 52 * s : 80 * s, width = dog ? 60 * s : 34 * s;

    // Part symbols.
    const double legLen = dog ? 14 * s : 26 * s, legW = dog ? 6 * s : 7 * s;
    out.push_back(Symbol(k + "Pierna", json::array({Rect(-legW / 2, 0, legW, legLen, look.pants, look.outline, 1.5),
                                                     Ellipse(-legW / 2 - 1, legLen - 3 * s, legW + 5 * s, 5 * s, look.outline)})));
    if (dog) {
        out.push_back(Symbol(k + "PiernaAtras", json::array({Rect(-legW / 2, 0, legW, legLen, "#7a4a20", look.outline, 1.5)})));
        out.push_back(Symbol(k + "Cola", json::array({Poly({{-2 * s, 0}, {2 * s, 0}, {1 * s, 16 * s}, {-1 * s, 16 * s}}, look.skin, look.outline, 1.5)})));
        for (View v : {View::Front, View::Lateral, View::Back}) {
            json shapes = json::array();
            if (v == View::Lateral)
                shapes.push_back(Ellipse(-26 * s, -30 * s, 52 * s, 20 * s, look.skin, look.outline, 2));
            else
                shapes.push_back(Ellipse(-13 * s, -34 * s, 26 * s, 24 * s, look.skin, look.outline, 2));
            if (v == View::Front) shapes.push_back(Ellipse(-6 * s, -28 * s, 12 * s, 12 * s, "#e8c490"));
            out.push_back(Symbol(k + "Cuerpo" + ViewName(v), shapes));
        }
    } else {
        out.push_back(Symbol(k + "Brazo", json::array({Rect(-2.5 * s, 0, 5 * s, 24 * s, look.shirt, look.outline, 1.5),
                                                        Ellipse(-3 * s, 22 * s, 6 * s, 6 * s, look.skin, look.outline, 1)})));
        for (View v : {View::Front, View::Lateral, View::Back}) {
            const double w = v == View::Lateral ? 14 * s : 24 * s;
            json torso = Symbol(k + "Cuerpo" + ViewName(v),
                                json::array({Rect(-w / 2, -56 * s, w, 32 * s, look.shirt, look.outline, 2),
                                             Rect(-w / 2, -28 * s, w, 4 * s, look.outline)}));
            if (look.torsoExtras) look.torsoExtras(torso, v);
            out.push_back(std::move(torso));
        }
    }
    out.push_back(Symbol(k + "Nuca", json::array({Ellipse(-10 * s, -12 * s, 20 * s, 20 * s, dog ? look.skin : (look.hair.empty() ? look.skin : look.hair), look.outline, 1.5)})));
    out.push_back(HeadSymbol(look));

    json children = json::array();
    children.push_back(Child("", "CastSombra", 0, 0));
    children.back()["scaleX"] = R2(width / 40);
    const auto legFar = [](const RigPose& r) { return r.legFar; };
    const auto legNear = [](const RigPose& r) { return r.legNear; };
    const auto armFar = [](const RigPose& r) { return r.armFar; };
    const auto armNear = [](const RigPose& r) { return r.armNear; };
    const auto torso = [](const RigPose& r) { return r.torso; };
    const auto head = [](const RigPose& r) { return r.head; };
    const auto tail = [](const RigPose& r) { return r.tail; };
    // Depth order: far limbs, torso, near limbs, head, near arm (the dog's near front leg).
    if (dog) {
        children.push_back(KeyedPart("", k + "Cola", tl, tail, poses, sized));
        children.push_back(KeyedPart("", k + "PiernaAtras", tl, legFar, poses, sized));
        children.push_back(KeyedPart("", k + "PiernaAtras", tl, armFar, poses, sized));
    } else {
        children.push_back(KeyedPart("", k + "Pierna", tl, legFar, poses, sized));
        children.push_back(KeyedPart("", k + "Brazo", tl, armFar, poses, sized));
    }
    for (View v : {View::Front, View::Lateral, View::Back}) ViewRuns(children, "", k + "Cuerpo" + ViewName(v), v, tl, torso, poses, sized);
    children.push_back(KeyedPart("", k + "Pierna", tl, legNear, poses, sized));
    if (dog) children.push_back(KeyedPart("", k + "Pierna", tl, armNear, poses, sized));
    children.push_back(KeyedPart("mcCabeza", k + "Cabeza", tl, head, poses, sized));
    // The back of the head covers the face while the figure turns its back.
    for (int f = 1; f <= tl.total;) {
        if (!poses[static_cast<size_t>(f)].headCover) {
            ++f;
            continue;
        }
        int last = f;
        while (last + 1 <= tl.total && poses[static_cast<size_t>(last + 1)].headCover) ++last;
        if (!look.headless) {
            json c = Child("", k + "Nuca");
            c["frames"] = json::array({f, last});
            json keys = json::array();
            for (int q = f; q <= last; ++q)
                keys.push_back({{"frame", q}, {"x", R2(poses[static_cast<size_t>(q)].head.x)}, {"y", R2(poses[static_cast<size_t>(q)].head.y)}});
            c["x"] = keys[0]["x"];
            c["y"] = keys[0]["y"];
            c["keys"] = std::move(keys);
            children.push_back(std::move(c));
        }
        f = last + 1;
    }
    if (!dog) children.push_back(KeyedPart("", k + "Brazo", tl, armNear, poses, sized));
    for (const Look::Held& h : look.held) {
        const int first = Segment(tl, h.from).first;
        const auto [toFirst, toLast] = Segment(tl, h.to);
        if (first == 0 || toFirst == 0) continue;
        const int last = toFirst + static_cast<int>(std::lround(h.toPart * (toLast - toFirst)));
        json c = Child("", h.symbol);
        c["frames"] = json::array({first, last});
        json keys = json::array();
        for (int q = first; q <= last; ++q) keys.push_back(Key(q, armNear(poses[static_cast<size_t>(q)]), sized));
        c["x"] = keys[0]["x"];
        c["y"] = keys[0]["y"];
        c["keys"] = std::move(keys);
        children.push_back(std::move(c));
    }
    for (const Look::Worn& w : look.worn)
        for (const auto& [label, part] : w.labels) {
            const auto [first, segLast] = Segment(tl, label);
            if (first == 0) continue;
            const int last = first + static_cast<int>(std::lround(part * (segLast - first)));
            json c = Child("", w.symbol);
            c["frames"] = json::array({first, last});
            json keys = json::array();
            for (int q = first; q <= last; ++q) keys.push_back(Key(q, torso(poses[static_cast<size_t>(q)]), sized));
            c["x"] = keys[0]["x"];
            c["y"] = keys[0]["y"];
            c["keys"] = std::move(keys);
            children.push_back(std::move(c));
        }
    if (!look.intoPumpkin.empty()) out.push_back(HeroPumpkinSymbol(k, dog ? 0.9 : 1.0));
    for (const std::string& label : look.intoPumpkin) {
        const auto [first, last] = Segment(tl, label);
        if (first == 0) continue;
        json c = Child("", k + "Calabaza");
        c["frames"] = json::array({first, last});
        json keys = json::array();
        for (int q = first; q <= last; ++q) {
            const double g = std::max(0.05, PumpkinProgress(q, first, last));
            keys.push_back(Key(q, Place{0, 0, 0, g, g}, true));
        }
        c["scaleX"] = c["scaleY"] = keys[0]["scaleY"];
        c["keys"] = std::move(keys);
        children.push_back(std::move(c));
    }

    // Helper parts: the engine hides or clears them when the item is made.
    json block = Child("mcBlock", "CastCaja", -width / 2, -height);
    block["scaleX"] = R2(width / 10);
    block["scaleY"] = R2(height / 10);
    block["alpha"] = 0;
    children.push_back(block);
    json graph = block;
    graph["name"] = "mcGraph";
    children.push_back(graph);
    json base = Child("mcBase", "CastBase", 0, 0);
    base["scaleX"] = R2(width / 40);
    children.push_back(Hidden(base));
    json front = Child("mcFront", "CastFrente", -width / 2, 0);
    front["scaleX"] = R2(width / 10);
    children.push_back(Hidden(front));
    json drag = block;
    drag["name"] = "mcDrag";
    drag.erase("alpha");
    children.push_back(Hidden(drag));
    for (const std::string& part : needs->parts) {
        if (part == "mcPanel") children.push_back(Hidden(Child("mcPanel", "CastPanel", 0, -height - 6)));
        if (part == "mcSincro") {
            json sync = Child("mcSincro", "CastMarca", 0, 0);
            json keys = json::array();
            for (int f = 1; f <= tl.total; ++f) {
                const FramePose& fp = tl.poses[static_cast<size_t>(f)];
                keys.push_back({{"frame", f}, {"x", fp.t == 1.0 ? R2(fp.travel) : 0.0}});
            }
            sync["keys"] = std::move(keys);
            children.push_back(sync);
        }
        // The headless rider's part is how the night-vision goggles show him: it follows his body.
        if (part == "mcLentes") children.push_back(Hidden(KeyedPart("mcLentes", k + "Lentes", tl, torso, poses, sized)));
        if (part.rfind("mcGuia", 0) == 0) children.push_back(Child(part, "CastGuia", dog ? 46 * s : 40 * s, 0));
    }
    children.push_back(Child("mcTarget", "CastTarget", dog ? -50 * s : -40 * s, 0));
    // The shadow named where the flows show and hide it.
    for (const std::string& part : needs->parts)
        if (part == "mcSombra") children[0]["name"] = "mcSombra";

    json clip = Symbol(look.className, json::array(), children);
    clip["class"] = look.className;
    clip["frames"] = tl.total;
    clip["labels"] = tl.labels;
    out.push_back(std::move(clip));
}

std::vector<Look> Looks() {
    std::vector<Look> looks;
    Look wag;
    wag.key = "Wagbert";
    wag.className = "mcWagbert_135";
    wag.figure = Figure::Dog;
    wag.skin = "#c08040";
    wag.pants = "#b07038";
    wag.heroViews = true;
    wag.headParts = {"mcLentes"};
    wag.held = {{"CastSalvavidasMano", "PoneSalvavidas", "PoneSalvavidas", 0.6}};
    wag.intoPumpkin = {"Calabaza"};
    looks.push_back(wag);

    Look lanko;
    lanko.key = "Lanko";
    lanko.className = "mcLanko_274";
    lanko.skin = "#f0c8a0";
    lanko.shirt = "#3070c0";
    lanko.pants = "#404858";
    lanko.hair = "#5a3418";
    lanko.heroViews = true;
    lanko.headParts = {"mcMascara", "mcLentes"};
    lanko.held = {{"CastSalvavidasMano", "PoneSalvavidas", "PoneSalvavidas", 0.6}};
    lanko.intoPumpkin = {"ConvierteCalabaza"};
    looks.push_back(lanko);

    Look phone = lanko;
    phone.key = "LankoCelular";
    phone.className = "mcLankoCelular_367";
    phone.headParts = {};
    phone.held = {};
    phone.intoPumpkin = {};
    phone.heroViews = false;
    phone.torsoExtras = [](json& torso, View v) {
        if (v != View::Back) torso["shapes"].push_back(Rect(6, -50, 6, 10, "#202020", "#a0a0a0", 1));
    };
    looks.push_back(phone);

    Look zombie;
    zombie.key = "Zombie";
    zombie.className = "mcZombie_773";
    zombie.skin = "#7aa060";
    zombie.shirt = "#6a5a48";
    zombie.pants = "#3a3a50";
    zombie.hair = "#2a2a20";
    zombie.armsForward = true;
    zombie.headExtras = [](json& head) { head["shapes"].push_back(Line(-6, -8, 2, -2, "#3a2020", 1.5)); };
    zombie.torsoExtras = [](json& torso, View) {
        torso["shapes"].push_back(Poly({{-12, -28}, {-8, -22}, {-4, -28}, {0, -22}, {4, -28}, {8, -22}, {12, -28}}, "#6a5a48"));
    };
    looks.push_back(zombie);

    Look pirate;
    pirate.key = "Pirata";
    pirate.className = "mcPirata_684";
    pirate.scale = 1.1;
    pirate.skin = "#c8e8e0";
    pirate.shirt = "#7090a8";
    pirate.pants = "#506878";
    pirate.outline = "#304858";
    pirate.headExtras = [](json& head) {
        head["shapes"].push_back(Poly({{-18, -10}, {18, -10}, {10, -24}, {0, -20}, {-10, -24}}, "#202028", "#101010", 1));
        head["shapes"].push_back(Ellipse(-2, -18, 4, 4, "#f0f0f0"));
        head["shapes"].push_back(Rect(-7, -6, 6, 5, "#101010"));
    };
    pirate.torsoExtras = [](json& torso, View v) {
        torso["shapes"].push_back(Line(-12, -44, 12, -34, "#d8c060", 2));
        if (v != View::Back) torso["shapes"].push_back(Line(10, -30, 24, -8, "#d0d0e0", 2));
    };
    looks.push_back(pirate);

    Look boy;
    boy.key = "Grumete";
    boy.className = "mcGrumete_625";
    boy.scale = 0.8;
    boy.skin = "#d0ece4";
    boy.shirt = "#f0f0f0";
    boy.pants = "#6080a0";
    boy.outline = "#304858";
    boy.headExtras = [](json& head) { head["shapes"].push_back(Poly({{-9, -8}, {9, -8}, {8, -12}, {-8, -12}}, "#c02020")); };
    boy.torsoExtras = [](json& torso, View v) {
        const double w = v == View::Lateral ? 5.6 : 9.6;
        for (int i = 0; i < 4; ++i) torso["shapes"].push_back(Rect(-w, -42 + 7 * i, 2 * w, 3, "#c02020"));
    };
    looks.push_back(boy);

    Look mummy;
    mummy.key = "Momia";
    mummy.className = "mcMomia_565";
    mummy.skin = "#e0d4a8";
    mummy.shirt = "#e0d4a8";
    mummy.pants = "#d4c898";
    mummy.outline = "#6a5a38";
    mummy.armsForward = true;
    mummy.headExtras = [](json& head) {
        for (int i = 0; i < 3; ++i) head["shapes"].push_back(Line(-10, -8 + 6 * i, 10, -10 + 6 * i, "#a89868", 1.5));
    };
    mummy.torsoExtras = [](json& torso, View v) {
        const double w = v == View::Lateral ? 7 : 12;
        for (int i = 0; i < 5; ++i) torso["shapes"].push_back(Line(-w, -52 + 6 * i, w, -49 + 6 * i, "#a89868", 1.5));
    };
    looks.push_back(mummy);

    Look hyde;
    hyde.key = "Hyde";
    hyde.className = "mcHyde_503";
    hyde.scale = 1.2;
    hyde.skin = "#a8b890";
    hyde.shirt = "#5a2a6a";
    hyde.pants = "#302838";
    hyde.hair = "#181818";
    // The boy he turns into with the antidote, the brute without it.
    hyde.forms = {{"ConvierteNino", 0.6}, {"NinoMira", 0.6}, {"NinoCorre", 0.6},
                  {"ConvierteTrok", 1.5}, {"Golpea1", 1.5}, {"Golpea2", 1.5}};
    hyde.torsoExtras = [](json& torso, View v) {
        if (v != View::Lateral) torso["shapes"].push_back(Poly({{-16, -56}, {16, -56}, {20, -48}, {-20, -48}}, "#5a2a6a", "#241a10", 1.5));
    };
    looks.push_back(hyde);

    Look winner;
    winner.key = "Ganador";
    winner.className = "mcGanador_435";
    winner.skin = "#f0c8a0";
    winner.shirt = "#203a80";
    winner.pants = "#182848";
    winner.hair = "#d8b040";
    winner.torsoExtras = [](json& torso, View v) {
        if (v == View::Back) return;
        torso["shapes"].push_back(Line(-6, -56, 0, -44, "#c02020", 2));
        torso["shapes"].push_back(Line(6, -56, 0, -44, "#c02020", 2));
        torso["shapes"].push_back(Ellipse(-4, -46, 8, 8, "#f0c020", "#806010", 1));
    };
    looks.push_back(winner);
    Look winner2 = winner;
    winner2.key = "Ganador2";
    winner2.className = "mcGanador2_472";
    looks.push_back(winner2);

    Look rider;
    rider.key = "Jinete";
    rider.className = "mcJinete_391";
    rider.scale = 1.1;
    rider.skin = "#d0b0a0";
    rider.shirt = "#282030";
    rider.pants = "#181420";
    rider.headless = true;
    rider.torsoExtras = [](json& torso, View) {
        torso["shapes"].push_back(Poly({{-14, -56}, {14, -56}, {18, -20}, {-18, -20}}, "#601818", "#301010", 1.5));
    };
    rider.held = {{"JineteVela", "ConVela", "ApagaVela", 0.5}, {"JineteVelaApagada", "ApagaVela", "DejaVela", 0.6}};
    looks.push_back(rider);

    Look pumpkin;
    pumpkin.key = "Calabaza";
    pumpkin.className = "mcCalabaza_255";
    pumpkin.scale = 1.2;
    pumpkin.skin = "#f08020";
    pumpkin.shirt = "#3a7028";
    pumpkin.pants = "#2a5020";
    pumpkin.outline = "#503010";
    pumpkin.headParts = {"mcMiel"};
    // The lifebuoy put over it stays on until it tears it off halfway through "SacaSalvavidas".
    pumpkin.worn = {{"CalabazaSalvavidas",
                     {{"ConSalvadidas", 1}, {"CaeMielConSalvavidas", 1}, {"PierdeConSalvadidas", 1}, {"SacaSalvavidas", 0.5}}}};
    // The spell it casts at each hero flies from its hand.
    pumpkin.held = {{"CalabazaHechizo", "ConvierteWagbert", "ConvierteWagbert", 1}, {"CalabazaHechizo", "ConvierteLanko", "ConvierteLanko", 1}};
    pumpkin.headExtras = [](json& head) {
        head["shapes"].push_back(Rect(-2, -18, 4, 7, "#3a7028"));
        head["shapes"].push_back(Poly({{-8, -5}, {-2, -5}, {-5, -10}}, "#ffe040"));
        head["shapes"].push_back(Poly({{2, -5}, {8, -5}, {5, -10}}, "#ffe040"));
        head["shapes"].push_back(Poly({{-8, 3}, {8, 3}, {5, 8}, {2, 5}, {-2, 8}, {-5, 5}}, "#ffe040"));
    };
    looks.push_back(pumpkin);
    return looks;
}

// Shared helper and flag-bound parts.
void SharedSymbols(std::vector<json>& out) {
    out.push_back(Symbol("CastSombra", json::array({Ellipse(-20, -4, 40, 8, "#000000")})));
    out.back()["shapes"][0]["fillAlpha"] = 0.3;
    out.push_back(Symbol("CastCaja", json::array({Rect(0, 0, 10, 10, "#ff00ff")})));
    out.push_back(Symbol("CastBase", json::array({Ellipse(-20, -5, 40, 10, "#00ff00")})));
    out.push_back(Symbol("CastFrente", json::array({Line(0, 0, 10, 0, "#00ffff", 1)})));
    out.push_back(Symbol("CastPanel", json::array({Rect(-10, -6, 20, 6, "#ffff00")})));
    out.push_back(Symbol("CastMarca", json::array({Ellipse(-3, -3, 6, 6, "#ff8000")})));
    json target = Symbol("CastTarget", json::array({Ellipse(-4, -4, 8, 8, "#ff0000")}));
    target["class"] = "mcTarget_136";
    out.push_back(target);
    json guide = Symbol("CastGuia", json::array({Rect(-3, -3, 6, 6, "#0080ff")}));
    guide["class"] = "mcGuia_143";
    out.push_back(guide);
    const auto glasses = [](const std::string& name, double s) {
        return Symbol(name, json::array({Ellipse(-9 * s, -5 * s, 8 * s, 6 * s, "#202020", "#000000", 1),
                                         Ellipse(1 * s, -5 * s, 8 * s, 6 * s, "#202020", "#000000", 1),
                                         Line(-1 * s, -2 * s, 1 * s, -2 * s, "#000000", 1.5)}));
    };
    out.push_back(glasses("WagbertLentes", 1));
    out.push_back(glasses("LankoLentes", 1));
    // The headless rider as night vision shows him: a green glow over his cloak and neck.
    out.push_back(Symbol("JineteLentes", json::array({Poly({{-17, -63}, {17, -63}, {21, -20}, {-21, -20}}, "#40ff60", "#a0ffb0", 2),
                                                      Ellipse(-9, -68, 18, 9, "#a0ffb0", "#e0ffe0", 1.5)})));
    out.back()["shapes"][0]["fillAlpha"] = 0.25;
    // A lifebuoy: a red ring with four white bands. In the hand, at the end of the arm; on the
    // pumpkin, round its middle, seen a little from above.
    const auto buoy = [](const std::string& name, double cx, double cy, double w, double h) {
        json shapes = json::array({Ellipse(cx - w / 2, cy - h / 2, w, h, "", "#e02020", 5)});
        for (double a : {0.8, 2.4, 3.9, 5.5})
            shapes.push_back(Line(cx + 0.5 * w * std::cos(a - 0.2), cy + 0.5 * h * std::sin(a - 0.2), cx + 0.5 * w * std::cos(a + 0.2),
                                  cy + 0.5 * h * std::sin(a + 0.2), "#f8f8f8", 5));
        return Symbol(name, shapes);
    };
    out.push_back(buoy("CastSalvavidasMano", 0, 32, 22, 22));
    out.push_back(buoy("CalabazaSalvavidas", 0, -46, 42, 16));
    out.push_back(Symbol("CalabazaHechizo", json::array({Ellipse(-8, 22, 16, 16, "#a040ff", "#e0a0ff", 1.5),
                                                         Poly({{0, 18}, {3, 27}, {0, 36}, {-3, 27}}, "#f0e0ff"),
                                                         Poly({{-9, 30}, {0, 27}, {9, 30}, {0, 33}}, "#f0e0ff")})));
    out.back()["shapes"][0]["fillAlpha"] = 0.6;
    // The rider's candle in his hand, at the end of his arm (whose origin is the shoulder).
    const json candle = Rect(2, 6, 6, 20, "#f0e8d0", "#8a8070", 1);
    out.push_back(Symbol("JineteVelaApagada", json::array({candle, Line(5, 6, 5, 2, "#202020", 1.5)})));
    out.push_back(Symbol("JineteVela", json::array({candle, Ellipse(-3, -8, 16, 16, "#ffe080"),
                                                    Poly({{5, -6}, {1, 5}, {9, 5}}, "#ffa020")})));
    out.back()["shapes"][1]["fillAlpha"] = 0.4;
    // The black and gold jackal mask of Anubis, ears up, snout forward.
    out.push_back(Symbol("LankoMascara", json::array({Poly({{-9, -8}, {-8, -22}, {-3, -10}}, "#1a1410", "#e4b434", 1),
                                                      Poly({{3, -10}, {8, -22}, {9, -8}}, "#1a1410", "#e4b434", 1),
                                                      Rect(-10, -10, 20, 14, "#1a1410", "#e4b434", 1),
                                                      Poly({{9, -5}, {17, -1}, {9, 3}}, "#1a1410", "#e4b434", 1),
                                                      Ellipse(-6, -6, 4, 3, "#e4b434"), Ellipse(2, -6, 4, 3, "#e4b434")})));
    out.push_back(Symbol("CalabazaMiel", json::array({Poly({{-12, -14}, {12, -14}, {10, -6}, {6, -2}, {3, -8}, {-2, 0}, {-5, -8}, {-9, -3}}, "#e8b020")})));
}

}  // namespace

std::string GenerateCastDocument() {
    std::vector<json> symbols;
    SharedSymbols(symbols);
    for (const Look& look : Looks()) CharacterSymbols(look, symbols);
    return Document("Made by `wagbert tools cast`; do not edit. The heroes and the other characters: walk cycles, "
                    "stand poses, one segment per animation ending on its cue frame, and the parts the engine reads.",
                    symbols);
}

}  // namespace wag
