#include "persistence/ValueCodec.h"

#include <charconv>
#include <cmath>

#include "platform/Clip.h"
#include "platform/Value.h"
#include "shell/Main.h"

namespace wag {

namespace Serializer {

namespace {

bool Reserved(unsigned char c) {
    switch (c) {
    case '%': case '&': case '#': case '|': case '@': case '$': case '\r': case '\n': case '~': return true;
    default: return false;
    }
}

// "°" (C2 B0) is the clip sections' key separator.
bool DegreeAt(std::string_view t, size_t i) {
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

std::string EscapeText(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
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
            ++i;
        } else if (Reserved(c)) {
            put(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        int hi = -1, lo = -1;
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

std::string NumberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0) return "0";
    char buf[400];
    const double size = std::fabs(n);
    std::to_chars_result r;
    if (size >= 1e21 || size < 1e-6) {
        r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
        // "1e+21" and "1e-7": no leading zeros in the exponent.
        std::string s(buf, r.ptr);
        auto e = s.find('e');
        size_t digits = e + 2;
        while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
        return s;
    }
    r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

int Position(const SavedValue& value, int count) {
    const double n = value.number;
    if (value.kind != SavedValue::Object || std::isnan(n) || n != std::floor(n) || n < 1 || n > count) return 0;
    return static_cast<int>(n);
}

std::string EncodeValue(const SavedValue& v, const std::string& name, std::string_view separator) {
    const std::string sep(separator);
    switch (v.kind) {
    case SavedValue::None: return "U" + sep;
    case SavedValue::Number: return "N" + sep + NumberText(v.number);
    case SavedValue::Text: return NeedsEscape(v.text) ? "X" + sep + EscapeText(v.text) : "S" + sep + v.text;
    case SavedValue::Flag: return "B" + sep + (v.flag ? "t" : "f");
    case SavedValue::Object: return std::string(1, v.tag) + sep + NumberText(v.number);
    case SavedValue::ClipPath: {
        if (v.clip && !name.empty() && v.clip->name == name) return "DESIGN";
        const std::string path = GetClipPath(v.clip);
        return path == "U" ? "U" + sep : "M" + sep + path;
    }
    case SavedValue::List: {
        std::string out = "A" + sep;
        bool first = true;
        for (const SavedValue& element : v.list) {
            const std::string text = EncodeValue(element, "", ARRAY_TYPE_SEP);
            if (text == "ERROR") {
                Main::Log("No se pudo conseguir el elemento del arreglo:" + name);
                return "ERROR";
            }
            if (!first) out += ARRAY_SEP;
            out += text;
            first = false;
        }
        return out;
    }
    case SavedValue::Design: return "DESIGN";
    case SavedValue::Function: return "FUNCTION";
    case SavedValue::Error: break;
    }
    return "ERROR";
}

SavedValue DecodeValue(std::string_view text, std::string_view separator) {
    const size_t at = text.find(separator);
    const std::string_view tag = text.substr(0, at);
    std::string_view payload;
    if (at != std::string_view::npos) {
        payload = text.substr(at + separator.size());
        payload = payload.substr(0, payload.find(separator));
    }
    if (tag.size() != 1) return {};  // "DESIGN", "ERROR", "FUNCTION" and unknown words
    switch (tag[0]) {
    case 'N': return SavedValue::of(Value::stringToNumber(std::string(payload)));
    case 'S': return SavedValue::of(std::string(payload));
    case 'X': return SavedValue::of(UnescapeText(payload));
    case 'B': return SavedValue::ofFlag(payload != "f");
    case 'I': case 'E': case 'T': case 'F': case 'V': case 'L': case 'D': case 'G': case 'Z': case 'O': case 'K': {
        SavedValue v = SavedValue::object(tag[0], 0);
        v.number = Value::stringToNumber(std::string(payload));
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
        if (end == std::string::npos) return next;
        if (!next) throw BrokenPath("La ruta " + path + " no existe");
        current = next;
        begin = end + 1;
    }
    return nullptr;
}

}  // namespace wag
