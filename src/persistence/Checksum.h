#pragma once
// The checksum that closes a zlib stream, for the pieces the file codec packs apart and joins.
#include <cstdint>
#include <string_view>

namespace wag {

// The Adler-32 of `bytes` continued from `adler` (1 for none yet), as zlib defines it.
uint32_t Adler32(uint32_t adler, std::string_view bytes);

}  // namespace wag
