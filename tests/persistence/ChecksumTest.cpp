#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <string_view>

#include "persistence/Checksum.h"

namespace wag {
namespace {

uint32_t ZlibAdler(uint32_t adler, std::string_view bytes) {
    return static_cast<uint32_t>(adler32(adler, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The checksum of the saved pieces must be zlib's to the bit, or the joined stream reads as
// damaged: every length around the block and modulo boundaries, from unaligned starts, over
// bytes that push the sums hardest (all 0xFF) and over mixed ones, also continued from a sum.
TEST(Checksum, IsZlibsAdlerForEveryLengthAndStart) {
    std::mt19937 random(7);
    std::string mixed(3 * 5552 + 100, '\0');
    for (char& c : mixed) c = static_cast<char>(random());
    const std::string full(mixed.size(), '\xFF');
    const size_t lengths[] = {0, 1, 15, 16, 17, 31, 32, 33, 255, 5551, 5552, 5553, 5552 + 16, 2 * 5552 - 1, 3 * 5552 + 7};
    const std::string* inputs[] = {&mixed, &full};
    for (const std::string* bytes : inputs)
        for (size_t start : {0, 1, 7, 15})
            for (size_t n : lengths) {
                const std::string_view piece = std::string_view(*bytes).substr(start, n);
                EXPECT_EQ(Adler32(1, piece), ZlibAdler(1, piece)) << "start " << start << ", " << n << " bytes";
                const uint32_t before = ZlibAdler(1, std::string_view(*bytes).substr(0, 40));
                EXPECT_EQ(Adler32(before, piece), ZlibAdler(before, piece)) << "continued, start " << start << ", " << n;
            }
}

}  // namespace
}  // namespace wag
