/*
 * Builds JSON values bottom up: geometry and colours become shapes, shapes and children go into
 * symbols, and the finished symbols are written out as one text. The builders share no state and
 * return new values, so calls can be nested freely. Keys keep the order in which they are assigned
 * here, so reordering assignments changes the text produced.
 */
#pragma once
// Small builders of the content document's JSON (shapes, children, texts, symbols), shared by the
// generators of the game's clips.
#include <initializer_list>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wag::docjson {

using json = nlohmann::ordered_json;
constexpr double kPi = 3.14159265358979323846;

// Rounds to two decimals, halves away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
inline double R2(double v) { return std::round(v * 100) / 100; }

inline json Pt(double x, double y) { return json::array({R2(x), R2(y)}); }

// An empty fill or outline leaves its key out. A width counts only with an outline, and zero or
// less is not written.
inline json Shape(const char* kind, json geometry, const std::string& fill, const std::string& outline = "", double width = 0) {
    json s;
    s[kind] = std::move(geometry);
    if (!fill.empty()) s["fill"] = fill;
    if (!outline.empty()) {
        s["outline"] = outline;
        if (width > 0) s["outlineWidth"] = width;
    }
    return s;
}
inline json Rect(double x, double y, double w, double h, const std::string& fill, const std::string& outline = "", double width = 0) {
    return Shape("rect", json::array({R2(x), R2(y), R2(w), R2(h)}), fill, outline, width);
}
inline json Ellipse(double x, double y, double w, double h, const std::string& fill, const std::string& outline = "", double width = 0) {
    return Shape("ellipse", json::array({R2(x), R2(y), R2(w), R2(h)}), fill, outline, width);
}
inline json Poly(std::initializer_list<std::pair<double, double>> pts, const std::string& fill, const std::string& outline = "", double width = 0) {
    json a = json::array();
    for (auto [x, y] : pts) a.push_back(Pt(x, y));
    return Shape("polygon", a, fill, outline, width);
}
inline json Line(double x1, double y1, double x2, double y2, const std::string& colour, double width) {
    json s;
    s["line"] = json::array({Pt(x1, y1), Pt(x2, y2)});
    s["outline"] = colour;
    s["outlineWidth"] = width;
    return s;
}
// Works on its own copy, so one shape can be given several frame ranges; an earlier range is
// replaced.
inline json OnFrames(json shape, int first, int last) {
    shape["frames"] = json::array({first, last});
    return shape;
}

inline json Symbol(const std::string& name, json shapes = json::array(), json children = json::array()) {
    json s;
    s["name"] = name;
    if (!shapes.empty()) s["shapes"] = std::move(shapes);
    if (!children.empty()) s["children"] = std::move(children);
    return s;
}

// Zero offsets are left out, but the test precedes rounding: 0.001 is still written, as 0.0.
inline json Child(const std::string& name, const std::string& symbol, double x = 0, double y = 0) {
    json c;
    if (!name.empty()) c["name"] = name;
    c["symbol"] = symbol;
    if (x != 0) c["x"] = R2(x);
    if (y != 0) c["y"] = R2(y);
    return c;
}

inline json Text(const std::string& name, const std::string& text, double x, double y, double w, double h, double size,
          const std::string& colour, const std::string& align = "center") {
    json c;
    c["name"] = name;
    c["x"] = R2(x);
    c["y"] = R2(y);
    // Each inner pair starts with a string, so the braces make an object; the box needs
    // json::array for its two numbers.
    c["text"] = {{"text", text}, {"size", size}, {"color", colour}, {"bold", true}, {"align", align},
                 {"wrap", true}, {"multiline", true}, {"box", json::array({R2(w), R2(h)})}};
    return c;
}

// One document: its symbols one a line, so that a change shows as a change of the symbols it
// touches.
inline std::string Document(const std::string& comment, const std::vector<json>& symbols) {
    std::ostringstream out;
    // Going through json quotes and escapes the comment.
    out << "{\"comment\": " << json(comment).dump() << ",\n \"symbols\": [\n";
    // dump() without an indent escapes line breaks inside strings, which keeps a symbol on one
    // line; the last one takes no comma.
    for (size_t i = 0; i < symbols.size(); ++i) out << "  " << symbols[i].dump() << (i + 1 < symbols.size() ? ",\n" : "\n");
    out << " ]\n}\n";
    return out.str();
}


}  // namespace wag::docjson
