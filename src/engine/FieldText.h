#pragma once
// Text of a record field that is set on few records and left empty on the rest: one pointer
// wide, and an empty text holds no memory. It reads as a `const std::string&` (or a view, or a
// script value), so code that takes a text takes a field as it is; it assigns from texts and
// compares with them.
//
// A field's fixed default (FieldText::Fixed<"NORMAL">()) points at one shared text instead of
// a copy per record; the first change of such a field gives the record a text of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Value.h"

namespace wag {

// A text literal as a template argument, for FieldText::Fixed.
template <std::size_t N>
struct FixedText {
    char text[N];
    consteval FixedText(const char (&s)[N]) { std::copy_n(s, N, text); }
};

class FieldText {
public:
    FieldText() noexcept = default;
    FieldText(const char* s) { set(std::string_view(s)); }
    explicit FieldText(std::string_view s) { set(s); }
    explicit FieldText(const std::string& s) { set(std::string_view(s)); }
    explicit FieldText(std::string&& s) { set(std::move(s)); }
    FieldText(const FieldText& o) : bits_(o.shared() ? o.bits_ : 0) {
        if (o.owned()) set(std::string_view(*o.own()));
    }
    FieldText(FieldText&& o) noexcept : bits_(std::exchange(o.bits_, 0)) {}
    ~FieldText() {
        if (owned()) delete own();
    }

    // The shared text of a literal, made once for the whole program.
    template <FixedText L>
    static FieldText Fixed() {
        static_assert(sizeof(L.text) > 1, "an empty text is the empty field");
        static const std::string text(L.text, sizeof(L.text) - 1);
        FieldText t;
        t.bits_ = reinterpret_cast<std::uintptr_t>(&text) | kShared;
        return t;
    }

    FieldText& operator=(const FieldText& o) {
        if (!owned() && !o.owned()) bits_ = o.bits_;
        else set(std::string_view(o.str()));
        return *this;
    }
    FieldText& operator=(FieldText&& o) noexcept {
        if (this == &o) return *this;
        if (!owned()) bits_ = std::exchange(o.bits_, 0);
        else if (o.owned()) *own() = std::move(*o.own());
        else own()->assign(o.str());
        return *this;
    }
    FieldText& operator=(const std::string& s) {
        set(std::string_view(s));
        return *this;
    }
    FieldText& operator=(std::string&& s) {
        set(std::move(s));
        return *this;
    }
    FieldText& operator=(std::string_view s) {
        set(s);
        return *this;
    }
    FieldText& operator=(const char* s) { return *this = std::string_view(s); }
    FieldText& operator=(char c) { return *this = std::string_view(&c, 1); }
    FieldText& operator+=(std::string_view s) {
        if (owned()) own()->append(s);
        else if (!s.empty()) set(str() + std::string(s));
        return *this;
    }
    FieldText& operator+=(char c) { return *this += std::string_view(&c, 1); }

    const std::string& str() const noexcept { return bits_ ? *text() : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }
    // The engine's look-ups take a name as a script value.
    operator Value() const { return Value(str()); }

    bool empty() const noexcept { return !bits_ || text()->empty(); }
    std::size_t size() const noexcept { return str().size(); }
    std::size_t length() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    char operator[](std::size_t i) const noexcept { return str()[i]; }
    void clear() noexcept { set(std::string_view()); }
    template <class... A>
    std::size_t find(const A&... a) const {
        return str().find(a...);
    }
    template <class... A>
    std::size_t rfind(const A&... a) const {
        return str().rfind(a...);
    }

    friend bool operator==(const FieldText& a, const FieldText& b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const FieldText& a, const std::string& b) noexcept { return a.str() == b; }
    friend bool operator==(const FieldText& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const FieldText& a, const char* b) noexcept { return a.str() == b; }
    friend auto operator<=>(const FieldText& a, const FieldText& b) noexcept { return a.str() <=> b.str(); }
    friend auto operator<=>(const FieldText& a, const std::string& b) noexcept { return a.str() <=> b; }

    friend std::string operator+(const FieldText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const FieldText& b) { return a + b.str(); }
    friend std::string operator+(const FieldText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const FieldText& b) { return a + b.str(); }
    friend std::string operator+(const FieldText& a, char b) { return a.str() + b; }
    friend std::string operator+(char a, const FieldText& b) { return a + b.str(); }
    friend std::string operator+(const FieldText& a, const FieldText& b) { return a.str() + b.str(); }

    friend std::ostream& operator<<(std::ostream& os, const FieldText& t) { return os << t.str(); }

private:
    // The low bit marks a shared literal's text (std::string is at least 2-aligned).
    static constexpr std::uintptr_t kShared = 1;

    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    bool shared() const noexcept { return (bits_ & kShared) != 0; }
    bool owned() const noexcept { return bits_ != 0 && !shared(); }
    const std::string* text() const noexcept { return reinterpret_cast<const std::string*>(bits_ & ~kShared); }
    std::string* own() const noexcept { return reinterpret_cast<std::string*>(bits_); }
    // Once a field has a text of its own it keeps that string, emptied or overwritten, until
    // the record goes: a reference taken to the field's text stays good, as with a plain string.
    // A shared default given its own text again (a loaded game's, mostly) stays shared.
    void set(std::string_view s) {
        if (shared() && *text() == s) return;
        if (owned()) own()->assign(s.data(), s.size());
        else bits_ = s.empty() ? 0 : reinterpret_cast<std::uintptr_t>(new std::string(s));
    }
    void set(std::string&& s) {
        if (shared() && *text() == s) return;
        if (owned()) *own() = std::move(s);
        else bits_ = s.empty() ? 0 : reinterpret_cast<std::uintptr_t>(new std::string(std::move(s)));
    }

    std::uintptr_t bits_ = 0;
};

}  // namespace wag
