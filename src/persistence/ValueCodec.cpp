/*
 * Turns single values into tagged text and back, and translates between clips and dotted paths.
 * AppendValue picks the tag and leaves the payload to AppendNumber, AppendText or GetClipPath,
 * calling itself for list elements; DecodeValue parts tag from payload and reverses this through
 * ReadNumber and UnescapeText. Decoding looks up no clip and no object: it leaves a path or a
 * position in the SavedValue, for ResolveDotPath and Position to resolve or check. Nothing is
 * remembered between calls, so a reader must pass the same separator as the writer.
 */
#include "persistence/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Clip.h"
#include "platform/Value.h"
#include "shell/Main.h"

namespace wag {

namespace Serializer {

namespace {

// NeedsEscape and AppendEscaped both ask this test, so they agree on what is reserved. The "_" of
// the section markers can stay out of it, because neither marker can form without "$", "#" and
// "|".
bool Reserved(unsigned char c) {
    switch (c) {
    case '%': case '&': case '#': case '|': case '@': case '$': case '\r': case '\n': case '~': return true;
    default: return false;
    }
}

// "°" (C2 B0) is the clip sections' key separator.
bool DegreeAt(std::string_view t, size_t i) {
    // Both bytes are compared because C2 also starts other UTF-8 characters, which pass unescaped.
    // The length test comes first so that a text ending in C2 is not read past its end.
    return i + 1 < t.size() && static_cast<unsigned char>(t[i]) == 0xC2 && static_cast<unsigned char>(t[i + 1]) == 0xB0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool NeedsEscape(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (Reserved(static_cast<unsigned char>(text[i])) || DegreeAt(text, i)) return true;
    return false;
}

namespace {
void AppendEscaped(std::string& out, std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    out.reserve(out.size() + text.size() + 8);
    auto put = [&](unsigned char c) {
        out += '~';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (DegreeAt(text, i)) {
            put(0xC2);
            put(0xB0);
            // Steps over B0, which was written together with C2: "5°" becomes "5~C2~B0".
            ++i;
        } else if (Reserved(c)) {
            put(c);
        } else {
            out += static_cast<char>(c);
        }
    }
}
}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        int hi = -1, lo = -1;
        // Both digits must be present: "~25" gives "%", while "~2" and "~zz" are copied as they
        // stand. A decoded byte is not looked at again, so "~7E25" gives "~25" and not "%".
        if (text[i] == '~' && i + 2 < text.size()) {
            hi = HexDigit(text[i + 1]);
            lo = HexDigit(text[i + 2]);
        }
        if (hi >= 0 && lo >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];  // a lone mark stands for itself
        }
    }
    return out;
}

void AppendNumber(std::string& out, double n) {
    if (std::isnan(n)) return void(out += "NaN");
    if (std::isinf(n)) return void(out += n > 0 ? "Infinity" : "-Infinity");
    // Negative zero compares equal to 0 as well, so its sign is not written.
    if (n == 0) return void(out += '0');
    char buf[400];
    const double size = std::fabs(n);
    // Whole numbers of a safe size, the saved game's usual case: their digits are the fixed form's.
    if (size < 9007199254740992.0 && n == std::trunc(n)) {
        // The cast loses nothing: the limit above is 2^53, well inside the range of long long.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n));
        return void(out.append(buf, r.ptr));
    }
    if (size >= 1e21 || size < 1e-6) {
        const auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
        // "1e+21" and "1e-7": no leading zeros in the exponent.
        const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
        // The index just past "e" and the exponent's sign. For "1e-07" it is 3, zeros moves on to
        // 4 and the result is "1e-7"; the loop's bound always leaves one exponent digit.
        const size_t digits = s.find('e') + 2;
        size_t zeros = digits;
        while (zeros + 1 < s.size() && s[zeros] == '0') ++zeros;
        out.append(s.substr(0, digits));
        out.append(s.substr(zeros));
        return;
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
    out.append(buf, r.ptr);
}

std::string NumberText(double n) {
    std::string out;
    AppendNumber(out, n);
    return out;
}

double ReadNumber(std::string_view s) {
    // The saved form of a number (no spaces, no word, no hex) goes straight to the parser.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!s.empty() && (digit(s[0]) || s[0] == '-') && digit(s.back()) &&
        !(s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))) {
        double d = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        // The parser has to use up the whole text: "12a4" passes the test above, but parsing stops
        // after "12", so the result is NaN and not 12.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() ? d : std::numeric_limits<double>::quiet_NaN();
    }
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t b = s.find_first_not_of(kSpace);
    // Empty or blank text reads as 0, not NaN. An object with an empty payload therefore gets
    // position 0, which Position also returns for an invalid one.
    if (b == std::string_view::npos) return 0.0;
    const std::string_view t = s.substr(b, s.find_last_not_of(kSpace) - b + 1);
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    const char* first = t.data();
    const char* last = first + t.size();
    // from_chars accepts neither a leading "+" nor a "0x" prefix, so the sign is stepped over here
    // and the prefix below: "0x1F" is parsed as "1F" and gives 31.
    if (*first == '+') ++first;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        unsigned long long u = 0;
        const auto r = std::from_chars(first + 2, last, u, 16);
        if (r.ec != std::errc() || r.ptr != last) return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(u);
    }
    double d = 0;
    const auto r = std::from_chars(first, last, d);
    if (r.ec != std::errc() || r.ptr != last) return std::numeric_limits<double>::quiet_NaN();
    return d;
}

void AppendText(std::string& out, std::string_view text, std::string_view separator) {
    if (NeedsEscape(text)) {
        out += 'X';
        out += separator;
        AppendEscaped(out, text);
    } else {
        out += 'S';
        out += separator;
        out += text;
    }
}

int Position(const SavedValue& value, int count) {
    const double n = value.number;
    // The range is tested on the double, before the cast, because converting a double that does
    // not fit an int is undefined. With a count of 5, position 3 gives 3, while 2.5, 0, 6 and NaN
    // give 0.
    if (value.kind != SavedValue::Object || std::isnan(n) || n != std::floor(n) || n < 1 || n > count) return 0;
    return static_cast<int>(n);
}

bool AppendValue(std::string& out, const SavedValue& v, std::string_view name, std::string_view sep) {
    switch (v.kind) {
    case SavedValue::None: return out += 'U', out += sep, true;
    case SavedValue::Number: return out += 'N', out += sep, AppendNumber(out, v.number), true;
    case SavedValue::Text: return AppendText(out, v.text, sep), true;
    case SavedValue::Flag: return out += 'B', out += sep, out += v.flag ? 't' : 'f', true;
    case SavedValue::Object: return out += v.tag, out += sep, AppendNumber(out, v.number), true;
    case SavedValue::ClipPath: {
        // A clip that bears the name it is saved under is written as the bare word, with no
        // separator or path. List elements are passed an empty name, so they never take this
        // branch.
        if (v.clip && !name.empty() && v.clip->name == name) return out += "DESIGN", true;
        const std::string path = GetClipPath(v.clip);
        if (path == "U") out += 'U', out += sep;
        else out += 'M', out += sep, out += path;
        return true;
    }
    case SavedValue::List: {
        const size_t start = out.size();
        // With the default separator a list of 1 and "a" becomes "A%N&1#S&a": the field's
        // separator appears once, after the tag, and the elements use their own two.
        out += 'A';
        out += sep;
        bool first = true;
        for (const SavedValue& element : v.list) {
            if (!first) out += ARRAY_SEP;
            first = false;
            const size_t at = out.size();
            // An element written as "ERROR" makes the whole list one.
            if (!AppendValue(out, element, "", ARRAY_TYPE_SEP) || std::string_view(out).substr(at) == "ERROR") {
                Main::Log("No se pudo conseguir el elemento del arreglo:" + std::string(name));
                // Takes back the tag and the elements already appended, so the buffer keeps what
                // stood before this list and gains only the one word.
                out.resize(start);
                out += "ERROR";
                return false;
            }
        }
        return true;
    }
    case SavedValue::Design: return out += "DESIGN", true;
    case SavedValue::Function: return out += "FUNCTION", true;
    case SavedValue::Error: break;
    }
    out += "ERROR";
    return false;
}

std::string EncodeValue(const SavedValue& v, const std::string& name, std::string_view separator) {
    std::string out;
    AppendValue(out, v, name, separator);
    return out;
}

SavedValue DecodeValue(std::string_view text, std::string_view separator) {
    // Mostly a one-letter tag: the separator's place is known without a search.
    const bool oneLetter = separator.size() == 1 && text.size() >= 2 && text[1] == separator[0] && text[0] != separator[0];
    const size_t at = oneLetter ? 1 : text.find(separator);
    const std::string_view tag = text.substr(0, at);
    std::string_view payload;
    if (at != std::string_view::npos) {
        payload = text.substr(at + separator.size());
        // Whatever follows a second separator is dropped: "N%5%x" gives 5. The list case takes its
        // text afresh, without this cut.
        payload = payload.substr(0, payload.find(separator));
    }
    // With no separator found, the tag is the entire text, so these words come back as None, just
    // like "U". A caller that must tell them apart has to compare the raw text.
    if (tag.size() != 1) return {};  // "DESIGN", "ERROR", "FUNCTION" and unknown words
    switch (tag[0]) {
    case 'N': return SavedValue::of(ReadNumber(payload));
    case 'S': return SavedValue::of(std::string(payload));
    case 'X': return SavedValue::of(UnescapeText(payload));
    // Any payload other than "f" counts as true, the empty one included.
    case 'B': return SavedValue::ofFlag(payload != "f");
    case 'I': case 'E': case 'T': case 'F': case 'V': case 'L': case 'D': case 'G': case 'Z': case 'O': case 'K': {
        SavedValue v = SavedValue::object(tag[0], 0);
        // Set after construction because object() takes an int: the number stays a double exactly
        // as read, fractions and NaN included, until Position checks it against a count.
        v.number = ReadNumber(payload);
        return v;
    }
    case 'M': {
        SavedValue v;
        v.kind = SavedValue::ClipPath;
        v.text = std::string(payload);
        return v;
    }
    case 'A': {
        // The whole rest of the line: elements use "&", never the field's separator.
        std::string_view all = at == std::string_view::npos ? std::string_view() : text.substr(at + separator.size());
        SavedValue v = SavedValue::ofList({});
        // An empty list is written as tag and separator alone; without this return the loop would
        // add one None element to it.
        if (all.empty()) return v;
        size_t begin = 0;
        while (true) {
            size_t end = all.find(ARRAY_SEP, begin);
            v.list.push_back(DecodeValue(all.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin),
                                         ARRAY_TYPE_SEP));
            if (end == std::string_view::npos) break;
            begin = end + ARRAY_SEP.size();
        }
        return v;
    }
    default: return {};
    }
}

}  // namespace Serializer

std::string GetClipPath(const Clip* clip) {
    const Clip* root = Main::Root();
    if (!clip || !root || clip == root) return "U";
    std::string path = clip->name;
    // Climbs towards the root and puts each parent's name in front: a clip b inside a, itself
    // directly below the root, gives "a.b". The root's own name is left out, which suits
    // ResolveDotPath starting from the root.
    for (const Clip* p = clip->parent(); p != root; p = p->parent()) {
        if (!p) return "U";  // not below the root clip
        path = p->name + "." + path;
    }
    return path;
}

Clip* ResolveDotPath(Clip* base, const std::string& path) {
    Clip* current = base ? base : Main::Root();
    size_t begin = 0;
    while (current) {
        size_t end = path.find('.', begin);
        const std::string_view piece(path.data() + begin, (end == std::string::npos ? path.size() : end) - begin);
        Clip* next = current->getChildByName(piece);
        // This test must come before the null test below. For "a.b.c" a missing c is returned as
        // null, while a missing a or b throws.
        if (end == std::string::npos) return next;
        if (!next) throw BrokenPath("La ruta " + path + " no existe");
        current = next;
        begin = end + 1;
    }
    return nullptr;
}

}  // namespace wag
