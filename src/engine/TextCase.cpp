/*
 * Changes the case of UTF-8 text and cuts text into pieces. Case mapping runs one character at a
 * time: Decode turns bytes into a code point, Upper or Lower maps it, and Encode writes bytes
 * again. Decode and Encode share a marker range for stray bytes, so the two must be changed
 * together. The mapping is one code point to one, without regard to language or neighbouring
 * letters. ToCamelCase joins both halves, splitting first and then capitalising each piece.
 */
#include "engine/TextCase.h"

#include <vector>

namespace wag {

namespace {

// Decodes one code point at i (advancing i); malformed bytes pass through as themselves.
char32_t Decode(const std::string& s, size_t& i) {
    // i must lie inside the text. Each path moves i on by at least one byte, which is what ends
    // the loop in MapText.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The bounds test comes first, so a sequence cut off by the end of the text is treated as
    // stray bytes instead of being read past the end.
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
        // For "ñ", bytes C3 B1: 0x03 shifted left by 6 is 0xC0, and with 0x31 that makes 0xF1.
        char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t cp = ((c & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    // Only the first byte of a broken sequence is consumed; the next call looks at the following
    // byte afresh.
    ++i;
    return 0xDC00 + c;  // a lone byte: kept as a private marker and written back unchanged
}

void Encode(char32_t cp, std::string& out) {
    // Has to be tested first, as the three-byte branch would also accept these values. A stray
    // byte E9 arrives as 0xDCE9 and leaves as E9.
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
        out += static_cast<char>(cp - 0xDC00);
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For 0xD1, "Ñ": 0xC0 | 3 is C3 and 0x80 | 0x11 is 91.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Ranges where upper and lower case alternate: even code point upper, odd lower (or the other
// way round when upperOdd).
struct PairRange {
    char32_t first, last;
    bool upperOdd;
};
// Each range must begin with an upper-case letter and hold whole pairs, or the step of one would
// leave it. The gaps are deliberate: 0x130, 0x131 and 0x178, for example, have partners elsewhere
// and are mapped one by one.
constexpr PairRange kPairRanges[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x03D8, 0x03EF, false},
    {0x0460, 0x0481, false}, {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},
    {0x04D0, 0x052F, false},
};

char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, not a letter. 0xDF, "ß", lies below the range and stays, having
    // no single upper-case partner in Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // Not reversible: dotless i becomes a plain I, which Lower turns into a dotted i.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    for (const auto& r : kPairRanges)
        if (c >= r.first && c <= r.last) {
            // 0x101 is odd in a range with even capitals, so it is lower case and gives 0x100.
            // 0x13A is even in a range with odd capitals and gives 0x139.
            const bool isUpper = ((c & 1) != 0) == r.upperOdd;
            return isUpper ? c : c - 1;
        }
    // 0x3C2 is left out because 32 below it there is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3AC && c <= 0x3AF) {
        // A table, because the distances differ: 38 for the first letter and 37 for the other
        // three.
        static constexpr char32_t t[] = {0x386, 0x388, 0x389, 0x38A};
        return t[c - 0x3AC];
    }
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD) return 0x38E;
    if (c == 0x3CE) return 0x38F;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // This row lies 80 above its capitals, not 32: 0x451 gives 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c == 0x4CF) return 0x4C0;
    return c;
}

char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, the counterpart of the gap in Upper.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    for (const auto& r : kPairRanges)
        if (c >= r.first && c <= r.last) {
            const bool isUpper = ((c & 1) != 0) == r.upperOdd;
            return isUpper ? c + 1 : c;
        }
    // Capital sigma becomes 0x3C3 even at the end of a word, so a final sigma does not survive a
    // trip through Upper and back.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E) return 0x3CD;
    if (c == 0x38F) return 0x3CE;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c == 0x4C0) return 0x4CF;
    return c;
}

template <class F>
std::string MapText(const std::string& s, F f) {
    std::string out;
    out.reserve(s.size());
    // No increment here, since Decode moves i on. The reserved size is only an estimate: dotless i
    // shrinks from two bytes to one.
    for (size_t i = 0; i < s.size();) Encode(f(Decode(s, i)), out);
    return out;
}

}  // namespace

std::string ToUpper(const std::string& text) { return MapText(text, Upper); }
std::string ToLower(const std::string& text) { return MapText(text, Lower); }

std::string Capitalize(const std::string& text) {
    // Without this test Decode would move i to 1 and substr would throw on the empty text.
    if (text.empty()) return text;
    size_t i = 0;
    const char32_t first = Decode(text, i);
    std::string out;
    Encode(Upper(first), out);
    // The cut falls after the whole first character, so "ñANDÚ" gives "Ñandú" with no split bytes.
    return out + ToLower(text.substr(i));
}

// Runs the decoder on a copy of the position and measures how far it moved: 2 for "ñ", 3 for "€".
// `at` must be inside the text.
size_t CharLength(const std::string& text, size_t at) {
    size_t next = at;
    Decode(text, next);
    return next - at;
}

std::vector<std::string> SplitText(const std::string& text, std::string_view sep) {
    // An empty separator would be found at start each time and the loop would never end.
    if (sep.empty()) return {text};
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t p = text.find(sep, start);
        // There is one piece more than there are separators, empty ones included: "a,,b," gives
        // "a", "", "b" and "".
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + sep.size();
    }
}

// The views borrow the memory of `text`, which must outlive them and stay unchanged.
std::vector<std::string_view> SplitView(std::string_view text, std::string_view sep) {
    if (sep.empty()) return {text};
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t p = text.find(sep, start);
        out.push_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return out;
        start = p + sep.size();
    }
}

std::vector<std::string> SplitText(const std::string& text, char sep) {
    // The view covers the single byte of the parameter, which lives until the call returns; the
    // pieces are copies.
    return SplitText(text, std::string_view(&sep, 1));
}

std::string ToCamelCase(const std::string& text) {
    std::string out;
    // Empty pieces add nothing, so "_a__b" gives "AB".
    for (const std::string& piece : SplitText(text, '_')) out += Capitalize(piece);
    return out;
}

}  // namespace wag
