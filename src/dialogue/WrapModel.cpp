#include "dialogue/WrapModel.h"

#include <pango/pango.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/TextField.h"
#include "platform/TextLayout.h"

namespace wag {

namespace {

// The hyphen's width depends on the font alone (one font map for the process), and every
// balloon of a font asks it: it is laid out once for each font, size and weight.
long HyphenWidth(PangoLayout* layout, const TextFormat& format) {
    static std::unordered_map<std::string, long> known;
    std::string key = format.font;
    key += '\0';
    key.append(reinterpret_cast<const char*>(&format.size), sizeof format.size);
    key += format.bold ? 'b' : 'n';
    if (auto it = known.find(key); it != known.end()) return it->second;
    pango_layout_set_text(layout, "-", 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    if (known.size() >= 256) known.clear();  // only ever the content's few fonts
    known.emplace(std::move(key), logical.width);
    return logical.width;
}

}  // namespace

WrapModel::WrapModel(const TextField& field) {
    TextField unwrapped;
    unwrapped.text = field.text;
    unwrapped.format = field.format;
    unwrapped.wordWrap = false;
    PangoLayout* layout = pango_layout_new(textContext());
    configureTextLayout(layout, unwrapped);

    const std::string& text = field.text;
    int nAttrs = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &nAttrs);
    const int n = nAttrs > 0 ? nAttrs - 1 : 0;
    // Character index of each byte that starts a character.
    std::vector<int> charOfByte(text.size() + 1, -1);
    for (int b = 0, c = 0; b <= static_cast<int>(text.size()); ++b)
        if (b == static_cast<int>(text.size()) || (static_cast<unsigned char>(text[static_cast<size_t>(b)]) & 0xC0) != 0x80)
            charOfByte[static_cast<size_t>(b)] = c++;

    std::vector<long> advance(static_cast<size_t>(n), 0);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        const int index = pango_layout_iter_get_index(it);
        if (index < 0 || index >= static_cast<int>(text.size())) continue;
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(it, nullptr, &logical);
        const int c = charOfByte[static_cast<size_t>(index)];
        if (c >= 0 && c < n) advance[static_cast<size_t>(c)] += logical.width;
    } while (pango_layout_iter_next_cluster(it));
    pango_layout_iter_free(it);

    prefix_.assign(static_cast<size_t>(n) + 1, 0);
    lineBreak_.assign(static_cast<size_t>(n) + 1, 0);
    charBreak_.assign(static_cast<size_t>(n) + 1, 0);
    white_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        prefix_[static_cast<size_t>(i) + 1] = prefix_[static_cast<size_t>(i)] + advance[static_cast<size_t>(i)];
        white_[static_cast<size_t>(i)] = attrs[i].is_white;
    }
    for (int i = 0; i <= n; ++i) {
        lineBreak_[static_cast<size_t>(i)] = attrs[i].is_line_break;
        charBreak_[static_cast<size_t>(i)] = attrs[i].is_char_break;
    }
    // Only the logical extents are read: the ink ones would ask every glyph for its outline.
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    lineHeight_ = logical.height;
    hyphen_ = HyphenWidth(layout, field.format);
    g_object_unref(layout);
}

long WrapModel::Width(int from, int to) const {
    // White space at the end of a line does not need room.
    while (to > from && white_[static_cast<size_t>(to) - 1]) --to;
    return prefix_[static_cast<size_t>(to)] - prefix_[static_cast<size_t>(from)];
}

int WrapModel::Lines(double fieldWidth) const {
    const int n = static_cast<int>(white_.size());
    const long room = static_cast<long>(std::max(1.0, fieldWidth - 2 * TextField::kGutter) * PANGO_SCALE);
    int lines = 1;
    int start = 0;
    while (Width(start, n) > room) {
        int best = -1;
        for (int b = start + 1; b < n; ++b) {
            if (prefix_[static_cast<size_t>(b)] - prefix_[static_cast<size_t>(start)] > room && !white_[static_cast<size_t>(b) - 1])
                break;
            if (lineBreak_[static_cast<size_t>(b)] && Width(start, b) <= room) best = b;
        }
        if (best < 0) {
            for (int b = start + 1; b < n; ++b) {
                if (Width(start, b) + hyphen_ > room) break;
                if (charBreak_[static_cast<size_t>(b)]) best = b;
            }
        }
        if (best < 0) best = start + 1;
        start = best;
        ++lines;
    }
    return lines;
}

double WrapModel::BoxHeight(int lines) const {
    // The layout's logical extents in whole pixels, rounded outwards.
    const long units = lines * lineHeight_;
    return static_cast<double>((units + PANGO_SCALE - 1) / PANGO_SCALE) + 2 * TextField::kGutter;
}

}  // namespace wag
