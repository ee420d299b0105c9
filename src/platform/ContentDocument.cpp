#include "platform/ContentDocument.h"

#include "platform/ContentPack.h"
#include "platform/JsonTree.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace wag {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Thrown inside the loader only; load() turns it into error().
struct LoadError {
    std::string message;
};

// Characters that saved paths use as separators, so an instance name must not hold them.
constexpr std::string_view kForbiddenNameChars[] = {".", "|", "%", "@", "$", "\xC2\xB0"};

// The file and symbol being read, for messages.
struct Context {
    std::string file;
    std::string symbol;

    [[noreturn]] void fail(const std::string& field, const std::string& reason) const {
        std::string msg = file + ": ";
        if (!symbol.empty()) msg += "symbol \"" + symbol + "\": ";
        if (!field.empty()) msg += field + ": ";
        throw LoadError{msg + reason};
    }
};

std::string typeName(const JsonNode& j) {
    switch (j.kind()) {
        case JsonNode::Kind::Null: return "null";
        case JsonNode::Kind::Boolean: return "a truth value";
        case JsonNode::Kind::String: return "text";
        case JsonNode::Kind::Array: return "a list";
        case JsonNode::Kind::Object: return "an object";
        default: return "a number";
    }
}

// Where a value lies in its symbol or file ("children[3].keys[0]"), spelt out only for a message:
// the document holds tens of thousands of objects, and nearly all of them are fine.
struct Path {
    const Path* parent = nullptr;  // outlives this one: the caller's
    std::string_view name;         // a field's name; empty for an item of the list `parent`
    size_t index = 0;

    Path field(std::string_view key) const { return {this, key, 0}; }
    Path item(size_t i) const { return {this, {}, i}; }
    std::string str() const {
        if (!parent) return std::string(name);
        std::string s = parent->str();
        if (name.empty()) return s + "[" + std::to_string(index) + "]";
        return s.empty() ? std::string(name) : s + "." + std::string(name);
    }
};

// The top of a file or symbol.
const Path kTop{};

// One JSON object of the document: typed field access that refuses wrong types and unknown keys.
class Obj {
public:
    Obj(const JsonNode& j, const Path& path, const Context& ctx, std::initializer_list<std::string_view> known)
        : j_(j), path_(path), ctx_(ctx) {
        if (!j.isObject()) ctx.fail(path_.str(), "must be an object, not " + typeName(j));
        knownCount_ = known.size() <= kMostKnown ? known.size() : 0;
        for (size_t i = 0; i < knownCount_; ++i) known_[i] = known.begin()[i];
        for (const JsonNode& member : j) {
            std::string_view key = member.key();
            if (key == "comment") continue;  // free text for authors, anywhere
            auto it = std::find_if(known.begin(), known.end(), [&](std::string_view k) {
                return k.size() == key.size() && k[0] == key[0] && k == key;
            });
            if (it == known.end()) ctx.fail(field(key), "unknown field");
            if (knownCount_) members_[it - known.begin()] = &member;
        }
    }

    std::string field(std::string_view key) const { return at(key).str(); }
    // The place of a field's value, for the objects in it.
    Path at(std::string_view key) const { return path_.field(key); }
    [[noreturn]] void fail(std::string_view key, const std::string& reason) const {
        ctx_.fail(field(key), reason);
    }
    const JsonNode* get(std::string_view key) const {
        // The readers ask by the very texts they list as known, so the member found for each
        // while checking is at hand; any other text is looked up.
        for (size_t i = 0; i < knownCount_; ++i)
            if (known_[i].data() == key.data() && known_[i].size() == key.size()) return members_[i];
        return j_.find(key);
    }
    bool has(std::string_view key) const { return get(key) != nullptr; }

    std::optional<double> optNumber(std::string_view key) const {
        const JsonNode* v = get(key);
        if (!v) return std::nullopt;
        if (!v->isNumber()) fail(key, "must be a number, not " + typeName(*v));
        double d = v->number();
        if (!std::isfinite(d)) fail(key, "must be a finite number");
        return d;
    }
    double number(std::string_view key, double def) const { return optNumber(key).value_or(def); }
    double number(std::string_view key, double def, double min, double max) const {
        double d = number(key, def);
        if (d < min || d > max) {
            std::ostringstream s;
            s << "must lie between " << min << " and " << max << ", not " << d;
            fail(key, s.str());
        }
        return d;
    }
    std::optional<int> optInteger(std::string_view key, int min, int max) const {
        const JsonNode* v = get(key);
        if (!v) return std::nullopt;
        return integerValue(*v, [&] { return field(key); }, min, max);
    }
    // `fieldName` makes the field's name for a message only: most numbers are fine.
    template <class FieldName>
    int integerValue(const JsonNode& v, const FieldName& fieldName, int min, int max) const {
        if (!v.isInteger()) ctx_.fail(fieldName(), "must be a whole number, not " + describe(v));
        long long n = v.integer();
        if (n < min || n > max)
            ctx_.fail(fieldName(), "must lie between " + std::to_string(min) + " and " + std::to_string(max) +
                                     ", not " + std::to_string(n));
        return static_cast<int>(n);
    }
    std::optional<bool> optBool(std::string_view key) const {
        const JsonNode* v = get(key);
        if (!v) return std::nullopt;
        if (!v->isBoolean()) fail(key, "must be true or false, not " + typeName(*v));
        return v->boolean();
    }
    bool boolean(std::string_view key, bool def) const { return optBool(key).value_or(def); }
    std::optional<std::string> optString(std::string_view key) const {
        const JsonNode* v = get(key);
        if (!v) return std::nullopt;
        if (!v->isString()) fail(key, "must be text, not " + typeName(*v));
        return std::string(v->text());
    }
    std::string string(std::string_view key, const std::string& def) const { return optString(key).value_or(def); }
    std::string requiredString(std::string_view key) const {
        auto s = optString(key);
        if (!s) fail(key, "is missing");
        return *s;
    }
    const JsonNode& list(std::string_view key) const {
        static const JsonNode empty{};
        const JsonNode* v = get(key);
        if (!v) return empty;
        if (!v->isArray()) fail(key, "must be a list, not " + typeName(*v));
        return *v;
    }
    // "#rrggbb", "#rgb" or a number 0..0xFFFFFF.
    std::optional<uint32_t> optColour(std::string_view key) const {
        const JsonNode* v = get(key);
        if (!v) return std::nullopt;
        if (v->isInteger()) return static_cast<uint32_t>(integerValue(*v, [&] { return field(key); }, 0, 0xFFFFFF));
        if (v->isString()) {
            const std::string_view s = v->text();
            bool hex = s.size() > 1 && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
            auto digit = [](char c) -> uint32_t {
                return c <= '9' ? uint32_t(c - '0') : uint32_t(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            };
            if (hex && s.size() == 7) {
                uint32_t rgb = 0;
                for (size_t i = 1; i < 7; ++i) rgb = (rgb << 4) | digit(s[i]);
                return rgb;
            }
            if (hex && s.size() == 4) {
                uint32_t rgb = 0;
                for (size_t i = 1; i <= 3; ++i) rgb = (rgb << 8) | (digit(s[i]) * 17);
                return rgb;
            }
        }
        fail(key, "must be a colour (\"#rrggbb\", \"#rgb\" or a number), not " + describe(*v));
    }
    // A choice of words, looked up in a table.
    template <class T>
    T choice(std::string_view key, const std::map<std::string, T, std::less<>>& table, T def) const {
        auto s = optString(key);
        if (!s) return def;
        auto it = table.find(*s);
        if (it != table.end()) return it->second;
        std::string words;
        for (const auto& [w, value] : table) {
            (void)value;
            words += (words.empty() ? "" : ", ") + w;
        }
        fail(key, "\"" + *s + "\" is not one of " + words);
    }

    const Context& ctx() const { return ctx_; }
    const Path& path() const { return path_; }

private:
    static std::string describe(const JsonNode& v) {
        if (v.isString()) return "\"" + std::string(v.text()) + "\"";
        if (v.isNumber()) return v.numberText();
        return typeName(v);
    }
    const JsonNode& j_;
    Path path_;
    const Context& ctx_;
    static constexpr size_t kMostKnown = 12;
    size_t knownCount_ = 0;
    std::array<std::string_view, kMostKnown> known_{};
    std::array<const JsonNode*, kMostKnown> members_{};  // by known field; null when absent
};

std::string indexed(const std::string& listField, size_t i) { return listField + "[" + std::to_string(i) + "]"; }

// "frames": N (one frame), [first, last], or absent (the whole timeline).
std::pair<int, int> readSpan(const Obj& o, int totalFrames) {
    const JsonNode* v = o.get("frames");
    if (!v) return {1, totalFrames};
    if (v->isInteger()) {
        int f = o.integerValue(*v, [&] { return o.field("frames"); }, 1, totalFrames);
        return {f, f};
    }
    if (!v->isArray() || v->size() != 2)
        o.fail("frames", "must be a frame number or a list [first, last]");
    int first = o.integerValue((*v)[0], [&] { return o.field("frames") + "[0]"; }, 1, totalFrames);
    int last = o.integerValue((*v)[1], [&] { return o.field("frames") + "[1]"; }, 1, totalFrames);
    if (last < first) o.fail("frames", "the last frame " + std::to_string(last) + " comes before the first " +
                                           std::to_string(first));
    return {first, last};
}

template <size_t count>
std::array<double, count> readNumbers(const Obj& o, std::string_view key) {
    const JsonNode* v = o.get(key);
    if (!v || !v->isArray() || v->size() != count)
        o.fail(key, "must be a list of " + std::to_string(count) + " numbers");
    std::array<double, count> out;
    for (size_t i = 0; i < count; ++i) {
        const JsonNode& n = (*v)[i];
        if (!n.isNumber() || !std::isfinite(n.number()))
            o.fail(key, "must be a list of " + std::to_string(count) + " numbers");
        out[i] = n.number();
    }
    return out;
}

std::vector<Point> readPoints(const Obj& o, std::string_view key, size_t minCount) {
    const JsonNode* v = o.get(key);
    auto bad = [&] { o.fail(key, "must be a list of at least " + std::to_string(minCount) + " points [x, y]"); };
    if (!v || !v->isArray() || v->size() < minCount) bad();
    std::vector<Point> pts;
    for (const JsonNode& p : *v) {
        if (!p.isArray() || p.size() != 2 || !p[0].isNumber() || !p[1].isNumber()) bad();
        Point pt{p[0].number(), p[1].number()};
        if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) bad();
        pts.push_back(pt);
    }
    return pts;
}

// --- shapes ---

// The outline and fill a shape asks for.
struct Paint {
    std::optional<uint32_t> fill;
    double fillAlpha = 1;
    std::optional<uint32_t> outline;
    double outlineWidth = 1, outlineAlpha = 1;
};

using ShapeDraw = void (*)(const Obj& o, const std::string& kind, Graphics& g);

void drawRectShape(const Obj& o, const std::string& kind, Graphics& g) {
    auto r = readNumbers<4>(o, kind);
    if (r[2] < 0 || r[3] < 0) o.fail(kind, "width and height must not be negative");
    double radius = o.number("radius", 0, 0, 1e6);
    if (radius > 0)
        g.drawRoundRect(r[0], r[1], r[2], r[3], radius);
    else
        g.drawRect(r[0], r[1], r[2], r[3]);
}

void drawEllipseShape(const Obj& o, const std::string& kind, Graphics& g) {
    auto r = readNumbers<4>(o, kind);
    if (r[2] < 0 || r[3] < 0) o.fail(kind, "width and height must not be negative");
    g.drawEllipse(r[0], r[1], r[2], r[3]);
}

void drawPolygonShape(const Obj& o, const std::string& kind, Graphics& g) {
    g.drawPolygon(readPoints(o, kind, 3));
}

void drawLineShape(const Obj& o, const std::string& kind, Graphics& g) {
    auto pts = readPoints(o, kind, 2);
    g.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
}

struct ShapeKind {
    ShapeDraw draw;
    bool fillable;
};

const std::map<std::string, ShapeKind, std::less<>> kShapeKinds = {
    {"rect", {drawRectShape, true}},
    {"ellipse", {drawEllipseShape, true}},
    {"polygon", {drawPolygonShape, true}},
    {"line", {drawLineShape, false}},
};

ShapeSpan readShape(const JsonNode& j, const Path& path, const Context& ctx, int totalFrames) {
    Obj o(j, path, ctx,
          {"rect", "ellipse", "polygon", "line", "radius", "frames", "fill", "fillAlpha", "outline", "outlineWidth",
           "outlineAlpha"});
    std::string kindName;
    for (const auto& [name, kind] : kShapeKinds) {
        (void)kind;
        if (!o.has(name)) continue;
        if (!kindName.empty()) ctx.fail(path.str(), "holds both \"" + kindName + "\" and \"" + name + "\"; one shape each");
        kindName = name;
    }
    if (kindName.empty()) ctx.fail(path.str(), "needs one of \"rect\", \"ellipse\", \"polygon\" or \"line\"");
    const ShapeKind& kind = kShapeKinds.find(kindName)->second;
    if (o.has("radius") && kindName != "rect") o.fail("radius", "only a rect has a radius");

    Paint p;
    p.fill = o.optColour("fill");
    p.fillAlpha = o.number("fillAlpha", 1, 0, 1);
    p.outline = o.optColour("outline");
    p.outlineWidth = o.number("outlineWidth", 1, 0, 1000);
    p.outlineAlpha = o.number("outlineAlpha", 1, 0, 1);
    if (p.fill && !kind.fillable) o.fail("fill", "a " + kindName + " has no fill");
    if (!kind.fillable && !p.outline) p.outline = 0x000000;  // a line is always stroked
    if (!p.fill && !p.outline) ctx.fail(path.str(), "has neither \"fill\" nor \"outline\", so nothing would show");

    ShapeSpan span;
    std::tie(span.firstFrame, span.lastFrame) = readSpan(o, totalFrames);
    Graphics& g = span.graphics;
    // Each shape sets its own styles, so merged spans do not inherit a neighbour's outline.
    if (p.outline)
        g.lineStyle(p.outlineWidth, *p.outline, p.outlineAlpha);
    else
        g.lineStyle(0);
    if (p.fill) g.beginFill(*p.fill, p.fillAlpha);
    kind.draw(o, kindName, g);
    if (p.fill) g.endFill();
    return span;
}

// --- children ---

const std::map<std::string, TextFormat::Align, std::less<>> kAligns = {
    {"left", TextFormat::Left}, {"center", TextFormat::Center}, {"right", TextFormat::Right}};
const std::map<std::string, TextField::AutoSize, std::less<>> kAutoSizes = {{"none", TextField::None},
                                                                            {"left", TextField::AutoLeft},
                                                                            {"center", TextField::AutoCenter},
                                                                            {"right", TextField::AutoRight}};

TextField readText(const JsonNode& j, const Path& path, const Context& ctx) {
    Obj o(j, path, ctx,
          {"text", "font", "size", "color", "bold", "align", "wrap", "multiline", "autoSize", "box", "selectable"});
    TextField t;
    t.text = o.string("text", "");
    t.format.font = o.string("font", t.format.font);
    t.format.size = o.number("size", t.format.size, 1, 1000);
    t.format.rgb = o.optColour("color").value_or(t.format.rgb);
    t.format.bold = o.boolean("bold", false);
    t.format.align = o.choice("align", kAligns, TextFormat::Left);
    t.wordWrap = o.boolean("wrap", false);
    t.multiline = o.boolean("multiline", false);
    t.selectable = o.boolean("selectable", false);
    t.autoSize = o.choice("autoSize", kAutoSizes, TextField::None);
    if (o.has("box")) {
        auto box = readNumbers<2>(o, "box");
        if (box[0] < 0 || box[1] < 0) o.fail("box", "width and height must not be negative");
        t.width = box[0];
        t.height = box[1];
    }
    return t;
}

void checkInstanceName(const Obj& o, const std::string& name) {
    for (std::string_view bad : kForbiddenNameChars)
        if (name.find(bad) != std::string::npos)
            o.fail("name", "\"" + name + "\" holds \"" + std::string(bad) +
                               "\", which saved paths use as a separator");
}

PlacementKey readKey(const JsonNode& j, const Path& path, const Context& ctx, int first, int last) {
    Obj o(j, path, ctx, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible"});
    PlacementKey k;
    auto frame = o.optInteger("frame", 1, 1 << 30);
    if (!frame) o.fail("frame", "is missing");
    if (*frame < first || *frame > last)
        o.fail("frame", "frame " + std::to_string(*frame) + " lies outside the child's frames " +
                            std::to_string(first) + " to " + std::to_string(last));
    k.frame = *frame;
    k.x = o.optNumber("x");
    k.y = o.optNumber("y");
    k.scaleX = o.optNumber("scaleX");
    k.scaleY = o.optNumber("scaleY");
    k.rotation = o.optNumber("rotation");
    if (o.has("alpha")) k.alpha = o.number("alpha", 1, 0, 1);
    k.visible = o.optBool("visible");
    return k;
}

ChildPlacement readChild(const JsonNode& j, const Path& path, const Context& ctx, int totalFrames) {
    Obj o(j, path, ctx,
          {"name", "symbol", "text", "frames", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "keys"});
    ChildPlacement c;
    c.name = o.string("name", "");
    checkInstanceName(o, c.name);
    bool isSymbol = o.has("symbol"), isText = o.has("text");
    if (isSymbol == isText) ctx.fail(path.str(), "needs exactly one of \"symbol\" and \"text\"");
    if (isSymbol) {
        c.symbol = o.requiredString("symbol");
        if (c.symbol.empty()) o.fail("symbol", "is empty");
    } else {
        c.isText = true;
        c.text = readText(*o.get("text"), o.at("text"), ctx);
    }
    std::tie(c.firstFrame, c.lastFrame) = readSpan(o, totalFrames);
    c.x = o.number("x", 0);
    c.y = o.number("y", 0);
    c.scaleX = o.number("scaleX", 1);
    c.scaleY = o.number("scaleY", 1);
    c.rotation = o.number("rotation", 0);
    c.alpha = o.number("alpha", 1, 0, 1);
    c.visible = o.boolean("visible", true);
    const JsonNode& keys = o.list("keys");
    const Path keysPath = o.at("keys");
    c.keys.reserve(keys.size());
    int latest = 0;  // keys mostly come in frame order: a later frame needs no search
    for (size_t i = 0; i < keys.size(); ++i) {
        const Path kp = keysPath.item(i);
        PlacementKey k = readKey(keys[i], kp, ctx, c.firstFrame, c.lastFrame);
        auto sameFrame = [&](const PlacementKey& e) { return e.frame == k.frame; };
        const bool repeated = k.frame <= latest && std::any_of(c.keys.begin(), c.keys.end(), sameFrame);
        if (repeated) ctx.fail(kp.field("frame").str(), "a second key on frame " + std::to_string(k.frame));
        latest = std::max(latest, k.frame);
        c.keys.push_back(k);
    }
    std::sort(c.keys.begin(), c.keys.end(), [](const PlacementKey& a, const PlacementKey& b) { return a.frame < b.frame; });
    return c;
}

// --- symbols ---

constexpr int kMaxFrames = 100000;

SymbolDef readSymbol(const JsonNode& j, const Path& path, Context& ctx) {
    // The name first, so that every later message names the symbol.
    if (j.isObject()) {
        const JsonNode* it = j.find("name");
        if (it && it->isString()) ctx.symbol = std::string(it->text());
    }
    Obj o(j, kTop, ctx, {"name", "class", "frames", "labels", "scenes", "shapes", "children", "fields"});
    SymbolDef s;
    s.name = o.optString("name").value_or("");
    if (s.name.empty()) ctx.fail(path.field("name").str(), "a symbol needs a name");
    s.className = o.string("class", "");

    // Scenes split the timeline into consecutive runs of frames.
    const JsonNode& scenes = o.list("scenes");
    const Path scenesPath = o.at("scenes");
    int sceneFrames = 0;
    std::set<std::string> sceneNames;
    for (size_t i = 0; i < scenes.size(); ++i) {
        Obj so(scenes[i], scenesPath.item(i), ctx, {"name", "frames"});
        TimelineScene sc;
        sc.name = so.requiredString("name");
        if (sc.name.empty()) so.fail("name", "is empty");
        if (!sceneNames.insert(sc.name).second) so.fail("name", "a second scene named \"" + sc.name + "\"");
        auto n = so.optInteger("frames", 1, kMaxFrames);
        if (!n) so.fail("frames", "is missing");
        sc.firstFrame = sceneFrames + 1;
        sc.lastFrame = sceneFrames + *n;
        sceneFrames += *n;
        s.scenes.push_back(sc);
    }
    auto frames = o.optInteger("frames", 1, kMaxFrames);
    if (frames && !scenes.empty() && *frames != sceneFrames)
        o.fail("frames", std::to_string(*frames) + " frames, but the scenes hold " + std::to_string(sceneFrames));
    s.totalFrames = frames.value_or(scenes.empty() ? 1 : sceneFrames);

    const JsonNode& labels = o.list("labels");
    const Path labelsPath = o.at("labels");
    for (size_t i = 0; i < labels.size(); ++i) {
        Obj lo(labels[i], labelsPath.item(i), ctx, {"name", "frame"});
        FrameLabel l;
        l.name = lo.requiredString("name");
        if (l.name.empty()) lo.fail("name", "is empty");
        auto f = lo.optInteger("frame", 1, 1 << 30);
        if (!f) lo.fail("frame", "is missing");
        if (*f > s.totalFrames)
            lo.fail("frame", "label \"" + l.name + "\" is on frame " + std::to_string(*f) + ", past the last frame " +
                                 std::to_string(s.totalFrames));
        l.frame = *f;
        if (s.findLabel(l.name)) lo.fail("name", "a second label \"" + l.name + "\"");
        s.labels.push_back(l);
    }

    const JsonNode& shapes = o.list("shapes");
    const Path shapesPath = o.at("shapes");
    std::vector<ShapeSpan> spans;
    spans.reserve(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) spans.push_back(readShape(shapes[i], shapesPath.item(i), ctx, s.totalFrames));
    // Neighbouring shapes of the same frames always show together, one after the other: they are
    // kept as one drawing, the very commands that a frame's merge would make of them, so that
    // their frames share one drawing instead of each making its own.
    for (size_t first = 0, end; first < spans.size(); first = end) {
        size_t commands = spans[first].graphics.commands().size();
        for (end = first + 1; end < spans.size() && spans[end].firstFrame == spans[first].firstFrame &&
                              spans[end].lastFrame == spans[first].lastFrame;
             ++end)
            commands += 1 + spans[end].graphics.commands().size();  // the fill closed between them
        ShapeSpan& kept = s.shapes.emplace_back(std::move(spans[first]));
        if (end == first + 1) continue;
        Graphics merged;
        merged.reserve(commands);
        for (size_t k = first; k < end; ++k) merged.append(k == first ? kept.graphics : spans[k].graphics);
        kept.graphics = std::move(merged);
    }

    const JsonNode& children = o.list("children");
    const Path childrenPath = o.at("children");
    for (size_t i = 0; i < children.size(); ++i) {
        const Path cp = childrenPath.item(i);
        ChildPlacement c = readChild(children[i], cp, ctx, s.totalFrames);
        // Two siblings of one name on a common frame would make look-ups by name ambiguous.
        if (!c.name.empty()) {
            for (size_t k = 0; k < s.children.size(); ++k) {
                const ChildPlacement& other = s.children[k];
                if (other.name == c.name && other.firstFrame <= c.lastFrame && c.firstFrame <= other.lastFrame)
                    ctx.fail(cp.field("name").str(), "\"" + c.name + "\" is also the name of " + indexed("children", k) +
                                               " on frames " + std::to_string(std::max(c.firstFrame, other.firstFrame)) +
                                               " to " + std::to_string(std::min(c.lastFrame, other.lastFrame)));
            }
        }
        s.children.push_back(std::move(c));
    }

    // Fields that every instance carries from its creation on: plain text, number or truth value.
    if (const JsonNode* fields = o.get("fields")) {
        if (!fields->isObject()) o.fail("fields", "must be an object, not " + typeName(*fields));
        for (const JsonNode& v : *fields) {
            const std::string key(v.key());
            auto fp = [&] { return o.field("fields") + "." + key; };
            if (key.empty()) ctx.fail(fp(), "a field needs a name");
            if (v.isString())
                s.fields.emplace_back(key, Value(std::string(v.text())));
            else if (v.isBoolean())
                s.fields.emplace_back(key, Value(v.boolean()));
            else if (v.isNumber() && std::isfinite(v.number()))
                s.fields.emplace_back(key, Value(v.number()));
            else
                ctx.fail(fp(), "must be text, a finite number or true or false, not " + typeName(v));
        }
    }
    return s;
}

// "texts": { ROOM: { KEY: [text, ...] } }, every entry a list of texts. How many languages a
// list holds is the content checker's business, so that one finding names each short entry.
TextTable readTexts(const JsonNode& j, const Context& ctx) {
    TextTable table;
    if (!j.isObject()) ctx.fail("texts", "must be an object, not " + typeName(j));
    for (const JsonNode& keys : j) {
        const std::string room(keys.key());
        if (room == "comment") continue;
        const std::string roomPath = "texts." + room;
        if (!keys.isObject()) ctx.fail(roomPath, "must be an object, not " + typeName(keys));
        for (const JsonNode& list : keys) {
            const std::string key(list.key());
            if (key == "comment") continue;
            const std::string keyPath = roomPath + "." + key;
            if (!list.isArray()) ctx.fail(keyPath, "must be a list of texts, not " + typeName(list));
            std::vector<std::string>& out = table[room][key];
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].isString()) ctx.fail(indexed(keyPath, i), "must be text, not " + typeName(list[i]));
                out.push_back(std::string(list[i].text()));
            }
        }
    }
    return table;
}

// What one file contributes, kept apart until the whole document checks out.
struct FileSymbols {
    std::string file;
    std::vector<SymbolDef> symbols;
    TextTable texts;
};

struct DocumentHeader {
    std::string root, rootFile, stageFile;
    double width = 800, height = 600, frameRate = 24;
    uint32_t background = 0xFFFFFF;
};

std::pair<int, int> lineAndColumn(std::string_view text, size_t byte) {
    int line = 1, col = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

// One file's text as the reader sees it: the fileName only names it in messages.
struct SourceText {
    const std::string& fileName;
    std::string_view text;
};

void readWithTheGeneralParser(const SourceText& src, JsonTree& tree) {
    json doc;
    try {
        doc = json::parse(src.text.begin(), src.text.end());
    } catch (const json::parse_error& e) {
        auto [line, col] = lineAndColumn(src.text, e.byte);
        std::string reason = e.what();
        // Keep the parser's reason, without its own prefix and position.
        size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw LoadError{src.fileName + ":" + std::to_string(line) + ":" + std::to_string(col) +
                        ": bad JSON: " + reason};
    }
    if (!tree.copyFrom(doc))
        throw LoadError{src.fileName + ": bad JSON: nested deeper than " + std::to_string(JsonTree::kMaxDepth) +
                        " lists and objects"};
}

// One file read on its own, or the first mistake in it. A file's reading checks the header
// against the files before it at two points, so a mistake records which of them come first.
struct FileResult {
    FileSymbols symbols;
    // What the file sets of the document's header; whether another file set it already is
    // checked once the files are read, in their order.
    FileHeader header;
    enum Gate { BeforeRootCheck, BeforeStageCheck, AfterStageCheck };
    Gate errorAt = BeforeRootCheck;  // how far the reading got
    std::optional<std::string> error;
    std::exception_ptr failure;  // anything else that went wrong, passed on as it came
};

// `tree` is kept from file to file so that its memory is reused.
void readFile(const SourceText& src, JsonTree& tree, FileResult& out) {
    Context ctx{src.fileName, ""};
    // The fast strict reader first; the general parser for what it is not sure of, and for the
    // position and reason of a mistake.
    if (!tree.readStrict(src.text)) readWithTheGeneralParser(src, tree);
    const JsonNode& doc = tree.root();
    Obj top(doc, kTop, ctx, {"root", "stage", "symbols", "texts"});
    auto root = top.optString("root");
    out.errorAt = FileResult::BeforeStageCheck;
    out.header.root = root;  // told before a mistake in it: the check across files comes first
    if (root && root->empty()) top.fail("root", "is empty");
    const JsonNode* st = top.get("stage");
    out.errorAt = FileResult::AfterStageCheck;
    out.header.hasStage = st != nullptr;
    if (st) {
        FileHeader& h = out.header;
        Obj so(*st, top.at("stage"), ctx, {"width", "height", "frameRate", "background"});
        h.width = so.number("width", h.width, 1, 10000);
        h.height = so.number("height", h.height, 1, 10000);
        h.frameRate = so.number("frameRate", h.frameRate, 1, 250);
        h.background = so.optColour("background").value_or(h.background);
    }
    FileSymbols& symbolsOut = out.symbols;
    const JsonNode& symbols = top.list("symbols");
    const Path symbolsPath = top.at("symbols");
    for (size_t i = 0; i < symbols.size(); ++i) {
        ctx.symbol.clear();
        symbolsOut.symbols.push_back(readSymbol(symbols[i], symbolsPath.item(i), ctx));
    }
    ctx.symbol.clear();
    if (const JsonNode* texts = top.get("texts")) symbolsOut.texts = readTexts(*texts, ctx);
}

void readFileCaught(const SourceText& src, JsonTree& tree, FileResult& out) {
    out.symbols.file = src.fileName;
    try {
        readFile(src, tree, out);
    } catch (const LoadError& e) {
        out.error = e.message;
    } catch (const nlohmann::json::exception& e) {
        // Every access is type-checked first; this is a last guard, never a crash.
        out.error = src.fileName + ": " + e.what();
    } catch (...) {
        out.failure = std::current_exception();
    }
}

// Reads the files on a few threads at once, the largest first: they are independent until
// their headers and symbols meet, which the caller checks in file order.
std::vector<FileResult> readFiles(const std::vector<SourceText>& sources) {
    std::vector<FileResult> results(sources.size());
    std::vector<size_t> order(sources.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sources[a].text.size() > sources[b].text.size(); });
    std::atomic<size_t> next{0};
    auto work = [&] {
        JsonTree tree;
        for (size_t k; (k = next.fetch_add(1)) < order.size();) readFileCaught(sources[order[k]], tree, results[order[k]]);
    };
    constexpr unsigned kMostThreads = 4;
    const size_t helpers = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads) - 1,
                                            sources.size() > 0 ? sources.size() - 1 : 0);
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others share the files
        }
    }
    work();
    for (std::thread& t : pool) t.join();
    return results;
}

// Checks that hold across files: unique names, known child symbols, no symbol inside itself.
void checkDocument(const std::vector<FileSymbols>& files, const DocumentHeader& header, const SymbolLibrary& library,
                   const std::string& firstFile) {
    // Keyed by the names in `files`, which outlive the check; `state` is 1 while the symbol is on
    // the current path of the search for a symbol inside itself, 2 when done.
    struct Entry {
        const SymbolDef* symbol;
        const std::string* file;
        int state = 0;
    };
    std::unordered_map<std::string_view, Entry> all;
    size_t count = 0;
    for (const FileSymbols& f : files) count += f.symbols.size();
    all.reserve(count);
    for (const FileSymbols& f : files) {
        for (const SymbolDef& s : f.symbols) {
            auto [it, added] = all.emplace(s.name, Entry{&s, &f.file});
            if (!added)
                Context{f.file, s.name}.fail("name", "a second symbol of this name (the first is in " +
                                                         *it->second.file + ")");
            if (library.has(s.name)) Context{f.file, s.name}.fail("name", "a symbol of this name is already loaded");
        }
    }
    auto known = [&](const std::string& name) { return all.count(name) || library.has(name); };
    for (const FileSymbols& f : files) {
        for (const SymbolDef& s : f.symbols) {
            for (size_t i = 0; i < s.children.size(); ++i) {
                const ChildPlacement& c = s.children[i];
                if (!c.isText && !known(c.symbol))
                    Context{f.file, s.name}.fail(indexed("children", i) + ".symbol", "no symbol \"" + c.symbol + "\"");
            }
        }
    }
    if (header.root.empty()) throw LoadError{firstFile + ": root: no file of the document names the root symbol"};
    if (!known(header.root)) Context{header.rootFile, ""}.fail("root", "no symbol \"" + header.root + "\"");

    // A symbol that contains itself would build instances without end.
    std::vector<std::string_view> trail;
    std::function<void(Entry&)> visit = [&](Entry& e) {
        const SymbolDef& s = *e.symbol;
        e.state = 1;
        trail.push_back(s.name);
        for (const ChildPlacement& c : s.children) {
            if (c.isText) continue;
            auto it = all.find(c.symbol);
            if (it == all.end()) continue;  // already in the library, checked when it was loaded
            if (it->second.state == 1) {
                std::string chain;
                auto from = std::find(trail.begin(), trail.end(), std::string_view(c.symbol));
                for (auto t = from; t != trail.end(); ++t) chain += std::string(*t) + " > ";
                Context{*e.file, s.name}.fail("children", "the symbol contains itself: " + chain + c.symbol);
            }
            if (it->second.state == 0) visit(it->second);
        }
        trail.pop_back();
        e.state = 2;
    };
    // Searched from each symbol in name order, so that the loop told is the same whatever the
    // table's order.
    std::vector<Entry*> byName;
    byName.reserve(all.size());
    for (auto& [name, entry] : all) byName.push_back(&entry);
    std::sort(byName.begin(), byName.end(), [](const Entry* a, const Entry* b) { return a->symbol->name < b->symbol->name; });
    for (Entry* entry : byName)
        if (entry->state == 0) visit(*entry);
}

std::vector<fs::path> expandPaths(const std::vector<fs::path>& paths) {
    std::vector<fs::path> files;
    for (const fs::path& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> inFolder;
            for (const auto& entry : fs::directory_iterator(p, ec))
                if (entry.path().extension() == ".json" && !fs::is_directory(entry.path(), ec))
                    inFolder.push_back(entry.path());
            if (ec) throw LoadError{p.string() + ": cannot read the folder: " + ec.message()};
            if (inFolder.empty()) throw LoadError{p.string() + ": the folder holds no .json file"};
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::exists(p, ec)) {
            files.push_back(p);
        } else {
            throw LoadError{p.string() + ": no such file or folder"};
        }
    }
    return files;
}

// The files' symbols into the library and the header and texts into `doc`, once every check
// across the files holds; the first mistake, in file order, is thrown.
void takeFiles(std::vector<FileResult>& results, const std::string& firstFile, SymbolLibrary& library,
               ContentDocument& doc) {
    // The files in order, as if each were read after the ones before it: the first mistake
    // is the one told.
    DocumentHeader header;
    std::vector<FileSymbols> files;
    files.reserve(results.size());
    for (FileResult& r : results) {
        auto stopAt = [&](FileResult::Gate gate) {
            if (r.errorAt != gate) return;
            if (r.failure) std::rethrow_exception(r.failure);
            if (r.error) throw LoadError{*r.error};
        };
        const std::string& file = r.symbols.file;
        stopAt(FileResult::BeforeRootCheck);
        if (r.header.root && !header.rootFile.empty())
            Context{file, ""}.fail("root", "the root is already named in " + header.rootFile);
        stopAt(FileResult::BeforeStageCheck);
        if (r.header.root) {
            header.root = *r.header.root;
            header.rootFile = file;
        }
        if (r.header.hasStage && !header.stageFile.empty())
            Context{file, ""}.fail("stage", "the stage is already set in " + header.stageFile);
        stopAt(FileResult::AfterStageCheck);
        if (r.header.hasStage) {
            const FileHeader& st = r.header;
            header.width = st.width;
            header.height = st.height;
            header.frameRate = st.frameRate;
            header.background = st.background;
            header.stageFile = file;
        }
        files.push_back(std::move(r.symbols));
    }
    checkDocument(files, header, library, firstFile);
    TextTable merged;
    // The file that holds each merged text, by the text's place in `merged` (a map's entries keep
    // their address).
    std::unordered_map<const std::vector<std::string>*, const std::string*> keyFile;
    for (FileSymbols& f : files)
        for (auto& [room, keys] : f.texts) {
            RoomTexts& into = merged[room];
            for (auto& [key, list] : keys) {
                auto [it, added] = into.try_emplace(key);
                if (!added)
                    Context{f.file, ""}.fail("texts." + room + "." + key,
                                             "a second text of this key (the first is in " + *keyFile.at(&it->second) + ")");
                it->second = std::move(list);
                keyFile.emplace(&it->second, &f.file);
            }
        }
    for (FileSymbols& f : files)
        for (SymbolDef& s : f.symbols) library.add(std::move(s));
    doc.texts = std::move(merged);
    doc.rootSymbol = header.root;
    doc.stageWidth = header.width;
    doc.stageHeight = header.height;
    doc.frameRate = header.frameRate;
    doc.background = header.background;
}

// takeFiles, with its mistake as the answer.
std::optional<std::string> taken(std::vector<FileResult>& results, const std::string& firstFile, SymbolLibrary& library,
                                 ContentDocument& doc) {
    try {
        takeFiles(results, firstFile, library, doc);
        return std::nullopt;
    } catch (const LoadError& e) {
        return e.message;
    }
}

// The whole of a file, or false when it is no plain file or cannot be read to its end (it was
// cut short while read, say). One open, one status of the open file and plain reads: the
// document is read again at every restart.
bool readWhole(const fs::path& file, std::string& text) {
    // Not blocking: a pipe or a device named as content must not hang the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);  // a folder's size is no size
    if (whole) {
        text.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        whole = got == text.size();
    }
    ::close(fd);
    return whole;
}

// The files of the document in order, each in one piece, before any is parsed. Read, not mapped:
// a file cut short while the game reads it gives a clear message, not a bus error.
std::vector<ContentDocument::Source> readSources(const std::vector<fs::path>& paths) {
    if (paths.empty()) throw LoadError{"no content document given"};
    std::vector<ContentDocument::Source> sources;
    for (const fs::path& file : expandPaths(paths)) {
        std::string text;
        if (!readWhole(file, text)) throw LoadError{file.string() + ": cannot read the file"};
        sources.push_back({file.string(), std::move(text)});
    }
    return sources;
}

// What the compact form holds of these very files, or nothing when it does not stand for them
// all, byte for byte, or cannot be read whole.
std::optional<std::vector<FileResult>> readPack(const fs::path& pack, const std::vector<ContentDocument::Source>& sources) {
    std::string bytes;
    if (!readWhole(pack, bytes)) return std::nullopt;
    std::optional<std::vector<PackedFile>> packed = decodeContentPack(bytes);
    if (!packed || packed->size() != sources.size()) return std::nullopt;
    for (size_t i = 0; i < sources.size(); ++i) {
        const PackedFile& f = (*packed)[i];
        const std::string& text = sources[i].text;
        if (f.name != fs::path(sources[i].fileName).filename().string() || f.size != text.size() ||
            f.stamp != contentStamp(text))
            return std::nullopt;
    }
    std::vector<FileResult> results(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        PackedFile& f = (*packed)[i];
        FileResult& r = results[i];
        r.symbols.file = sources[i].fileName;
        r.symbols.symbols = std::move(f.symbols);
        r.symbols.texts = std::move(f.texts);
        r.header = std::move(f.header);
        r.errorAt = FileResult::AfterStageCheck;
    }
    return results;
}

std::vector<FileResult> readJson(const std::vector<ContentDocument::Source>& sources) {
    std::vector<SourceText> fileTexts;
    fileTexts.reserve(sources.size());
    for (const ContentDocument::Source& src : sources) fileTexts.push_back({src.fileName, src.text});
    return readFiles(fileTexts);
}

}  // namespace

bool ContentDocument::load(const fs::path& path, SymbolLibrary& library) {
    return load(std::vector<fs::path>{path}, library);
}

bool ContentDocument::load(const std::vector<fs::path>& paths, SymbolLibrary& library) {
    std::vector<Source> sources;
    error_.clear();
    readCompactForm_ = false;
    try {
        sources = readSources(paths);
    } catch (const LoadError& e) {
        error_ = e.message;
        return false;
    } catch (const std::exception& e) {
        error_ = std::string("cannot read the content document: ") + e.what();
        return false;
    }
    if (!compactForm.empty()) {
        if (std::optional<std::vector<FileResult>> results = readPack(compactForm, sources)) {
            readCompactForm_ = true;
            error_ = taken(*results, sources.front().fileName, library, *this).value_or("");
            return error_.empty();
        }
    }
    return loadSources(sources, library);
}

bool ContentDocument::loadSources(const std::vector<Source>& sources, SymbolLibrary& library) {
    error_.clear();
    if (sources.empty()) {
        error_ = "no content document given";
        return false;
    }
    std::vector<FileResult> results = readJson(sources);
    error_ = taken(results, sources.front().fileName, library, *this).value_or("");
    return error_.empty();
}

bool ContentDocument::writeCompactForm(const std::vector<fs::path>& paths, const fs::path& out) {
    error_.clear();
    std::vector<PackedFile> packed;
    bool loaded = false;
    try {
        std::vector<Source> sources = readSources(paths);
        std::vector<FileResult> results = readJson(sources);
        if (std::none_of(results.begin(), results.end(), [](const FileResult& r) { return r.error || r.failure; })) {
            for (size_t i = 0; i < results.size(); ++i) {
                const FileResult& r = results[i];
                const std::string& text = sources[i].text;
                packed.push_back({fs::path(sources[i].fileName).filename().string(), text.size(), contentStamp(text),
                                  r.header, r.symbols.symbols, r.symbols.texts});
            }
        }
        // The whole document must load, as the game would load it, for its files to be kept.
        SymbolLibrary library;
        ContentDocument check;
        error_ = taken(results, sources.front().fileName, library, check).value_or("");
        loaded = error_.empty();
    } catch (const LoadError& e) {
        error_ = e.message;
    } catch (const std::exception& e) {
        error_ = std::string("cannot read the content document: ") + e.what();
    }
    if (!loaded) packed.clear();  // a pack of no files stands for no document
    // Written aside and renamed into place, so that no reader finds half a pack.
    const fs::path aside = out.string() + ".part";
    {
        std::ofstream file(aside, std::ios::binary | std::ios::trunc);
        const std::string bytes = encodeContentPack(packed);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file.flush()) {
            error_ = aside.string() + ": cannot write the file";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(aside, out, ec);
    if (ec) {
        error_ = out.string() + ": cannot write the file: " + ec.message();
        return false;
    }
    return loaded;
}

}  // namespace wag
