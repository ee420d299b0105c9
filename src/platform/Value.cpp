/*
 * Converts a script value to a number, an integer, text or a truth value by visiting the variant
 * with one overload per alternative. The integer conversion runs on top of toNumber(), so text
 * passes through stringToNumber() first. Nothing here reports an error: text that cannot be read
 * becomes NaN, which toInt() turns into 0.
 */
#include "platform/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wag {

std::string Value::numberToString(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 and is caught here; to_chars would write it as "-0".
    if (n == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, n);  // shortest round trip
    return std::string(buf, res.ptr);
}

double Value::stringToNumber(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return 0.0;
    size_t e = s.find_last_not_of(" \t\r\n");
    std::string t = s.substr(b, e - b + 1);
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    const char* first = t.c_str();
    const char* last = first + t.size();
    // from_chars accepts no leading plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    // "0x1F" gives 31. A bare "0x" has no digits and falls through to the decimal parser, which
    // stops at the "x" and so gives NaN.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        unsigned long long u = 0;
        auto r = std::from_chars(first + 2, last, u, 16);
        if (r.ec != std::errc() || r.ptr != last) return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(u);
    }
    double d = 0;
    auto r = std::from_chars(first, last, d);
    // The whole trimmed text must be consumed: "12px" stops at "p" and gives NaN, not 12.
    if (r.ec != std::errc() || r.ptr != last) return std::numeric_limits<double>::quiet_NaN();
    return d;
}

double Value::toNumber() const {
    struct V {
        double operator()(std::monostate) const { return std::numeric_limits<double>::quiet_NaN(); }
        double operator()(bool b) const { return b ? 1.0 : 0.0; }
        double operator()(double d) const { return d; }
        double operator()(const std::string& s) const { return stringToNumber(s); }
    };
    return std::visit(V{}, v_);
}

int Value::toInt() const {
    double d = toNumber();
    // NaN must leave here, since it fails both range comparisons below and would reach the cast.
    if (!std::isfinite(d)) return 0;
    // Out-of-range numbers saturate: converting them to int directly is undefined.
    const double t = std::trunc(d);
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

std::string Value::toString() const {
    struct V {
        std::string operator()(std::monostate) const { return "undefined"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(double d) const { return numberToString(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v_);
}

// Text counts by length alone, so "0" and "false" are both true.
bool Value::toBool() const {
    struct V {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(double d) const { return d != 0 && !std::isnan(d); }
        bool operator()(const std::string& s) const { return !s.empty(); }
    };
    return std::visit(V{}, v_);
}

}  // namespace wag
