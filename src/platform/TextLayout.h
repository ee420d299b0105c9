#pragma once
// The Pango layout of a text field, shared by measurement and drawing so both agree.
#include <pango/pango.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/TextField.h"

namespace wag {

// A Pango context on the default cairo font map; needs no display. Owned by the layer.
PangoContext* textContext();
// Sets text, font (size in pixels), weight, wrapping and alignment of `layout` for `field`.
void configureTextLayout(PangoLayout* layout, const TextField& field);
// Left of the laid-out text relative to the box's left edge: the gutter, plus the alignment
// offset of an unwrapped field (a wrapped field is aligned by the layout itself).
double textOffsetX(const TextField& field);
// Everything that decides how a field looks, as one comparable string.
std::string textSignature(const TextField& field);
// The same, appended to `out`.
void appendTextSignature(const TextField& field, std::string& out);

// Layouts of the text fields drawn lately, each remade when its field's signature changes. A
// field is known by its address; the signature guards against a new field at an old address.
class TextLayoutCache {
public:
    // Layouts not used for this many frames are dropped.
    static constexpr uint64_t kIdleFrames = 120;

    TextLayoutCache() = default;
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // The field's layout (owned by the cache, valid until the next endFrame or get of the field).
    PangoLayout* get(const TextField& field, std::string_view signature);
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string signature;
        PangoLayout* layout = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const TextField*, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace wag
