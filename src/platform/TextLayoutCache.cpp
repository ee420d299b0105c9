/*
 * Keeps one Pango layout per text field, keyed by the field's address. A layout is configured
 * again only when the signature passed to get() differs from the stored one. get() also stamps the
 * current frame, which endFrame() checks for idleness before advancing the count.
 */
#include <pango/pangocairo.h>

#include <cstring>

#include "platform/TextLayout.h"

namespace wag {

std::string textSignature(const TextField& f) {
    std::string s;
    appendTextSignature(f, s);
    return s;
}

void appendTextSignature(const TextField& f, std::string& s) {
    auto put = [&s](const auto& v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(f.format.size), put(f.width), put(f.height), put(f.format.rgb);
    put(uint8_t(f.format.bold)), put(uint8_t(f.format.align)), put(uint8_t(f.wordWrap));
    put(uint8_t(f.multiline)), put(uint8_t(f.autoSize));
    s += f.format.font;
    // Without this byte, font "A" with text "BC" would match "AB" with "C".
    s += '\0';
    s += f.text;
}

TextLayoutCache::~TextLayoutCache() {
    for (auto& [field, e] : entries_) g_object_unref(e.layout);
}

// The cache keeps ownership: the pointer is good only until endFrame() drops the idle entry or the
// cache dies.
PangoLayout* TextLayoutCache::get(const TextField& field, std::string_view signature) {
    Entry& e = entries_[&field];
    e.lastUsed = frame_;
    if (e.layout && e.signature == signature) return e.layout;
    if (!e.layout) e.layout = pango_layout_new(textContext());
    configureTextLayout(e.layout, field);
    e.signature = signature;
    return e.layout;
}

void TextLayoutCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kIdleFrames <= frame_) {
            g_object_unref(it->second.layout);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace wag
