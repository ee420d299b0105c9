/*
 * Measures text fields with Pango and derives their boxes from the result. The box methods ask for
 * the text's size, which measure takes from the field's last result, else from a table shared by
 * all fields, and only then from a new layout. That table has no lock, so measuring must stay on
 * one thread.
 */
#include "platform/TextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/TextLayout.h"

namespace wag {

PangoContext* textContext() {
    static PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    return ctx;
}

void configureTextLayout(PangoLayout* layout, const TextField& f) {
    pango_layout_set_text(layout, f.text.c_str(), static_cast<int>(f.text.size()));
    PangoFontDescription* desc = pango_font_description_from_string(f.format.font.c_str());
    // Sizes below 1 pixel are raised to 1. Pango counts 1024 units to the pixel, so size 16
    // becomes 16384.
    pango_font_description_set_absolute_size(desc, std::max<double>(1.0, f.format.size) * PANGO_SCALE);
    pango_font_description_set_weight(desc, f.format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (f.wordWrap) {
        // A width of 100 leaves 96 for the text after both gutters. The floor of 1 matters for
        // narrow boxes: a negative width would tell Pango not to wrap.
        double w = std::max(1.0, f.width - 2 * TextField::kGutter);
        pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout, -1);
    }
    static const PangoAlignment kAlign[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    // The table is indexed by the enum's value, so its order must follow TextFormat::Align.
    pango_layout_set_alignment(layout, kAlign[f.format.align]);
}

double textOffsetX(const TextField& f) {
    double off = TextField::kGutter;
    if (f.wordWrap) return off;
    // For a fixed box of 100 and text 40 wide, room is 56: centred text starts at 30,
    // right-aligned at 58. Text wider than the box makes room negative and starts further left.
    double room = f.boxWidth() - 2 * TextField::kGutter - f.textWidth();
    if (f.format.align == TextFormat::Center) off += room / 2;
    if (f.format.align == TextFormat::Right) off += room;
    return off;
}

const TextField::Measure& TextField::measure() const {
    Measure& m = measure_;
    // The wrap width counts only when wrapping, so resizing an unwrapped field keeps its
    // measurement.
    if (m.valid && m.text == text && m.font == format.font && m.size == format.size &&
        m.bold == format.bold && m.wordWrap == wordWrap && (!wordWrap || m.wrapWidth == width))
        return m;
    // The layout depends on these inputs alone (one font map for the process): fields that take
    // turns showing the same few texts, as the labels of the boxes under the pointer do, are
    // laid out once for each.
    struct Extents {
        double width, height;
        int lines;
    };
    static std::unordered_map<std::string, Extents> known;
    std::string key = text;
    key += '\0';
    key += format.font;
    char numbers[64];
    // Hexadecimal floats are exact, so close sizes never share a key. Bold adds 1 and wrapping 2;
    // an unwrapped field writes width 0, so fields of different widths share an entry.
    std::snprintf(numbers, sizeof numbers, "|%a|%d|%d|%a", format.size.get(), static_cast<int>(format.align),
                  (format.bold ? 1 : 0) | (wordWrap ? 2 : 0), wordWrap ? width : 0.0);
    key += numbers;
    m.valid = true;
    m.text = text;
    m.font = format.font;
    m.size = format.size;
    m.bold = format.bold;
    m.wordWrap = wordWrap;
    m.wrapWidth = width;
    if (auto it = known.find(key); it != known.end()) {
        m.width = it->second.width;
        m.height = it->second.height;
        m.lines = it->second.lines;
        return m;
    }
    PangoLayout* layout = pango_layout_new(textContext());
    configureTextLayout(layout, *this);
    // The logical extents alone: the ink ones would ask every glyph for its outline.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // An unwrapped line's logical width; a wrapped layout reports the widest line.
    m.width = text.empty() ? 0 : logical.width;
    // Pango gives an empty layout the height of one line, so an empty field keeps its height
    // though its width is 0.
    m.height = logical.height;
    m.lines = pango_layout_get_line_count(layout);
    g_object_unref(layout);
    // Emptying the table loses nothing in use, since each field holds its own copy of the numbers.
    if (known.size() >= 8192) known.clear();  // dialogue lines are many; the labels come back soon
    known.emplace(std::move(key), Extents{m.width, m.height, m.lines});
    return m;
}

double TextField::textWidth() const { return measure().width; }
double TextField::textHeight() const { return measure().height; }
int TextField::numLines() const { return measure().lines; }

double TextField::boxWidth() const {
    if (autoSize == None || wordWrap) return width;
    return textWidth() + 2 * kGutter;
}

double TextField::boxHeight() const {
    // Wrapping is not tested here, unlike in boxWidth: a wrapped autoSize field keeps its width
    // but still follows its text in height.
    if (autoSize == None) return height;
    return textHeight() + 2 * kGutter;
}

double TextField::boxX() const {
    if (autoSize == None || wordWrap) return 0;
    // With width 100 and text 150 the box is 154, so grow is 54: x is -27 when centred, -54 when
    // right. Shorter text makes grow negative and moves the box right.
    double grow = boxWidth() - width;
    if (autoSize == AutoCenter) return -grow / 2;
    if (autoSize == AutoRight) return -grow;
    return 0;
}

}  // namespace wag
