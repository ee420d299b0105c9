#pragma once
// A count of the changes to anything the renderer's unchanged-frame signature reads (and the
// pointer inputs it fills): while it stands still, a look at the stage would find the same bytes
// as the look before, so the window need not take it. The count may move when nothing that shows
// changed (it is noted on every write of a new value, on the stage or off it); it must never stay
// when something did.
//
// What the signature reads, and where each input notes its change:
//   - the stage's size: fixed when the stage is made;
//   - a clip's x, y, scaleX, scaleY, rotation, alpha, visible, mouseEnabled, mouseChildren,
//     buttonMode: Watched fields (a write of the value already held notes nothing);
//   - its child list, and so every parent link: Clip::childrenChanged;
//   - its current frame: Clip::setFrame and the frame clock's plain step (Clip::advanceTree);
//     its symbol is fixed when it is made;
//   - its mask, and who it masks (Clip::masksWithin): MaskRef's assignment and destruction,
//     which comes with every clip's (a mask that is destroyed is no longer anyone's);
//   - its glows: Clip::filters, whose every non-const access notes;
//   - its drawing: Graphics notes on every edit, assignment and construction (a new stamp, or
//     another drawing's);
//   - its frame's shapes: a symbol's drawings (Graphics, as above) and its frame;
//   - its text field, made with the clip: the field's text, box, wrapping, sizing and format
//     (TextField and TextFormat hold them as Watched fields).
// The count is kept per thread: the display tree lives on one thread, and content read on
// helper threads reaches it only through changes made on that one. It is defined once, in the
// executable, so that the window module counts and reads the same one.
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace wag {

namespace detail {
extern constinit thread_local uint64_t displayChanges;
}

uint64_t displayChangeCount();
inline void noteDisplayChange() { ++detail::displayChanges; }

// A value that notes a display change whenever it is given a different one. Reads convert to
// the value; no non-const reference to it escapes, so every write goes through here. Numbers
// compare by their bytes, as the signature records them (0 and -0 differ there).
template <class T>
class Watched {
public:
    Watched() = default;
    explicit Watched(T v) : value_(std::move(v)) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = o.value_; }

    Watched& operator=(const T& v) {
        if (!same(v)) {
            value_ = v;
            noteDisplayChange();
        }
        return *this;
    }
    template <class U>
        requires(std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T> &&
                 !std::is_same_v<std::decay_t<U>, Watched>)
    Watched& operator=(U&& v) {
        return *this = T(std::forward<U>(v));
    }
    Watched& operator+=(const T& v) { return *this = T(value_ + v); }
    Watched& operator-=(const T& v) { return *this = T(value_ - v); }
    Watched& operator*=(const T& v) { return *this = T(value_ * v); }
    Watched& operator/=(const T& v) { return *this = T(value_ / v); }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    // Comparisons are those of the value, through the conversion.
    friend std::ostream& operator<<(std::ostream& os, const Watched& w) { return os << w.value_; }

private:
    bool same(const T& v) const {
        if constexpr (std::is_floating_point_v<T>) {
            if constexpr (sizeof(T) == 8) return std::bit_cast<uint64_t>(value_) == std::bit_cast<uint64_t>(v);
            else if constexpr (sizeof(T) == 4) return std::bit_cast<uint32_t>(value_) == std::bit_cast<uint32_t>(v);
            else return std::memcmp(&value_, &v, sizeof(T)) == 0;
        } else {
            return value_ == v;
        }
    }
    T value_{};
};

// A text, read as a string is read; written only whole, by assignment, appending or clearing.
template <>
class Watched<std::string> {
public:
    Watched() = default;
    explicit Watched(std::string v) : value_(std::move(v)) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = std::string_view(o.value_); }
    Watched& operator=(std::string_view v) {
        if (value_ != v) {
            value_.assign(v);
            noteDisplayChange();
        }
        return *this;
    }
    Watched& operator=(const std::string& v) { return *this = std::string_view(v); }
    Watched& operator=(const char* v) { return *this = std::string_view(v); }
    Watched& operator=(std::string&& v) {
        if (value_ != v) {
            value_ = std::move(v);
            noteDisplayChange();
        }
        return *this;
    }
    Watched& operator+=(std::string_view v) {
        if (!v.empty()) {
            value_ += v;
            noteDisplayChange();
        }
        return *this;
    }
    Watched& operator+=(char c) { return *this += std::string_view(&c, 1); }
    void clear() { *this = std::string_view(); }

    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const std::string& get() const { return value_; }
    const std::string* operator->() const { return &value_; }

    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }
    size_t length() const { return value_.size(); }
    const char* c_str() const { return value_.c_str(); }
    const char* data() const { return value_.data(); }
    std::string::const_iterator begin() const { return value_.begin(); }
    std::string::const_iterator end() const { return value_.end(); }
    char operator[](size_t i) const { return value_[i]; }
    size_t find(std::string_view s, size_t pos = 0) const { return value_.find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return value_.find(c, pos); }
    size_t rfind(std::string_view s, size_t pos = std::string::npos) const { return value_.rfind(s, pos); }
    size_t rfind(char c, size_t pos = std::string::npos) const { return value_.rfind(c, pos); }
    std::string substr(size_t pos = 0, size_t n = std::string::npos) const { return value_.substr(pos, n); }
    bool starts_with(std::string_view s) const { return value_.starts_with(s); }
    bool ends_with(std::string_view s) const { return value_.ends_with(s); }

    friend bool operator==(const Watched& a, const Watched& b) { return a.value_ == b.value_; }
    friend bool operator==(const Watched& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const Watched& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const Watched& a, const char* b) { return a.value_ == b; }
    friend std::string operator+(const Watched& a, std::string_view b) { return a.value_ + std::string(b); }
    friend std::string operator+(std::string_view a, const Watched& b) { return std::string(a) + b.value_; }
    friend std::ostream& operator<<(std::ostream& os, const Watched& w) { return os << w.value_; }

private:
    std::string value_;
};

// The clip's first cache lines are laid out field by field (see Clip): a watched field takes
// the room of its value.
static_assert(sizeof(Watched<double>) == sizeof(double) && alignof(Watched<double>) == alignof(double));
static_assert(sizeof(Watched<bool>) == sizeof(bool));

}  // namespace wag
