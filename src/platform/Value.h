#pragma once
// A loosely typed script value: undefined, truth value, number or text, with the conversions
// that room scripts rely on.
#include <string>
#include <variant>

namespace wag {

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}

    bool isUndefined() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }

    // Text to number: empty (or blank) text is 0, text that is not a number is NaN;
    // undefined is NaN, true 1, false 0.
    double toNumber() const;
    // Integer part of toNumber(); NaN and infinities give 0.
    int toInt() const;
    // Number to text in the shortest form that reads back to the same number ("3", "0.1",
    // "NaN", "Infinity"); undefined is "undefined", truth values "true"/"false".
    std::string toString() const;
    // Truth: undefined false, numbers other than 0 and NaN, non-empty text.
    bool toBool() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

    static std::string numberToString(double n);
    static double stringToNumber(const std::string& s);

private:
    std::variant<std::monostate, bool, double, std::string> v_;
};

}  // namespace wag
