#pragma once
// The file codec: a text is shifted unit by unit with a 5-character key, stored as UTF-8 bytes
// and compressed as one zlib stream; reading undoes the three steps.
//
// The shift works on 16-bit units, so a shifted unit may land in the surrogate range. Such a
// unit is stored as its own 3-byte sequence (a pair that happens to be valid as 4 bytes), and
// the reader takes the bytes back unit by unit, so every text of valid UTF-8 comes back
// unchanged whatever its code points.
#include <optional>
#include <string>
#include <string_view>

namespace wag {

namespace FileCodec {

// Built into the engine; files written under one key cannot be read under another.
inline constexpr std::string_view CODEC_KEY = "WgBrt";
// A decoded file larger than this is taken as damaged (no saved text comes near it).
inline constexpr size_t MAX_DECODED_BYTES = 16u << 20;

// The keyed shift over 16-bit units and its inverse.
std::u16string EncodeText(std::u16string_view units);
std::u16string DecodeText(std::u16string_view units);

// UTF-8 text to 16-bit units; bytes that are not UTF-8 become U+FFFD.
std::u16string ToUnits(std::string_view utf8);
// Units to bytes: pairs as 4-byte sequences, lone surrogates as 3-byte ones.
std::string UnitsToBytes(std::u16string_view units);
// The reverse of UnitsToBytes; nothing when the bytes are no such sequence.
std::optional<std::u16string> BytesToUnits(std::string_view bytes);
// Units to UTF-8 text; nothing when a lone surrogate is left (no valid text gives one).
std::optional<std::string> ToUtf8(std::u16string_view units);

// One zlib stream of the bytes, and its inverse (nothing when the data is not one whole zlib
// stream, has bytes after it, or inflates beyond MAX_DECODED_BYTES).
std::string Compress(std::string_view bytes);
std::optional<std::string> Inflate(std::string_view data);

// The whole codec: text to file bytes, and file bytes to text (nothing when damaged). A text of
// at least two PIECE_BYTES is packed as one stream of pieces, encoded on up to `threads`
// threads (by default as many as the machine has, at most four) to the same bytes whatever
// their number; a smaller one is one deflate of the whole.
inline constexpr size_t PIECE_BYTES = 64u << 10;
std::string EncodeFile(std::string_view text);
std::string EncodeFile(std::string_view text, size_t threads);
std::optional<std::string> DecodeFile(std::string_view data);

}  // namespace FileCodec

}  // namespace wag
