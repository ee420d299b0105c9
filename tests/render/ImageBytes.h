#pragma once
// A renderer's image as bytes, row after row without the stride's padding, to compare images.
#include <cstdint>
#include <vector>

#include "platform/Renderer.h"

namespace wag::test {

inline std::vector<uint8_t> imageBytes(const Renderer& r) {
    std::vector<uint8_t> out;
    for (int y = 0; y < r.height(); ++y)
        out.insert(out.end(), r.pixels() + y * r.stride(), r.pixels() + y * r.stride() + r.width() * 4);
    return out;
}

}  // namespace wag::test
