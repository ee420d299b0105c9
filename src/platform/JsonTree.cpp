#include "platform/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace wag {

namespace {

constexpr int kMaxDepth = JsonTree::kMaxDepth;

// Keys mostly differ in their first byte: a look at it spares most calls into memcmp.
bool keyOrder(const JsonNode& a, const JsonNode& b) {
    std::string_view x = a.key(), y = b.key();
    if (!x.empty() && !y.empty() && x[0] != y[0])
        return static_cast<unsigned char>(x[0]) < static_cast<unsigned char>(y[0]);
    return x < y;
}

bool sameKey(std::string_view x, std::string_view y) {
    return x.size() == y.size() && (x.empty() || (x[0] == y[0] && x == y));
}

// The bytes a string holds as they stand: no quote, backslash, control byte or non-ASCII byte.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainBytes kPlain;

}  // namespace

const JsonNode* JsonNode::find(std::string_view key) const {
    // Objects of the document hold a handful of members: a scan beats a search.
    if (kind_ != Kind::Object) return nullptr;
    for (const JsonNode& member : *this)
        if (sameKey(member.key(), key)) return &member;
    return nullptr;
}

std::string JsonNode::numberText() const {
    return kind_ == Kind::Integer ? std::to_string(integer_) : nlohmann::json(float_).dump();
}

// Recursive descent over strict JSON. Every "false" means "not sure": the caller falls back.
class StrictJsonReader {
public:
    StrictJsonReader(std::string_view text, std::vector<JsonNode>& nodes, std::deque<std::string>& owned)
        : s_(text), nodes_(nodes), owned_(owned) {}

    bool read(JsonNode& root) {
        stack_.emplace_back();
        if (!value(0, 0)) return false;
        root = stack_[0];
        skipSpace();
        return pos_ == s_.size();
    }

private:
    void skipSpace() {
        // The document is indented: runs of spaces after every line break.
        const char* p = s_.data() + pos_;
        const char* const end = s_.data() + s_.size();
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        pos_ = static_cast<size_t>(p - s_.data());
    }
    bool literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Reads a value into stack_[slot]. Each value is read where it stays until its container is
    // done: a copy of a node just written would wait for the writes to land.
    bool value(size_t slot, int depth) {
        skipSpace();
        if (pos_ >= s_.size()) return false;
        switch (s_[pos_]) {
            case '{': return container(slot, depth + 1, true);
            case '[': return container(slot, depth + 1, false);
            default: break;
        }
        JsonNode& out = stack_[slot];  // no item is added while a plain value is read
        switch (s_[pos_]) {
            case '"': {
                out.kind_ = JsonNode::Kind::String;
                std::string_view text;
                if (!string(text)) return false;
                out.setText(text);
                return true;
            }
            case 't': out.kind_ = JsonNode::Kind::Boolean; out.integer_ = 1; return literal("true");
            case 'f': out.kind_ = JsonNode::Kind::Boolean; out.integer_ = 0; return literal("false");
            case 'n': out.kind_ = JsonNode::Kind::Null; return literal("null");
            default: return number(out);
        }
    }

    // A list, or an object when `isObject`: its items lie together in the node block, an
    // object's in key order.
    bool container(size_t slot, int depth, bool isObject) {
        if (depth > kMaxDepth) return false;
        stack_[slot].kind_ = isObject ? JsonNode::Kind::Object : JsonNode::Kind::Array;
        const char end = isObject ? '}' : ']';
        ++pos_;
        const size_t start = stack_.size();
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == end) {
            ++pos_;
        } else {
            for (;;) {
                const size_t item = stack_.size();
                stack_.emplace_back();
                if (isObject && !key(stack_[item])) return false;
                if (!value(item, depth)) return false;
                skipSpace();
                if (pos_ >= s_.size()) return false;
                char c = s_[pos_++];
                if (c == end) break;
                if (c != ',') return false;
            }
        }
        if (isObject) {
            auto first = stack_.begin() + static_cast<std::ptrdiff_t>(start);
            std::sort(first, stack_.end(), keyOrder);
            // A repeated key: the general parser decides which one counts.
            if (std::adjacent_find(first, stack_.end(), [](const JsonNode& a, const JsonNode& b) {
                    return sameKey(a.key(), b.key());
                }) != stack_.end())
                return false;
        }
        const size_t first = nodes_.size();
        const auto count = static_cast<uint32_t>(stack_.size() - start);
        nodes_.insert(nodes_.end(), stack_.begin() + static_cast<std::ptrdiff_t>(start), stack_.end());
        stack_.resize(start);
        stack_[slot].first_ = first;
        stack_[slot].size_ = count;
        return true;
    }

    // `"key":` before a member's value.
    bool key(JsonNode& member) {
        skipSpace();
        std::string_view key;
        if (pos_ >= s_.size() || s_[pos_] != '"' || !string(key)) return false;
        member.setKey(key);
        skipSpace();
        return pos_ < s_.size() && s_[pos_++] == ':';
    }

    // The bytes after a lead byte that well-formed UTF-8 allows, as the general parser checks them.
    bool utf8Tail(unsigned char lead) {
        auto in = [&](size_t at, unsigned char lo, unsigned char hi) {
            if (at >= s_.size()) return false;
            auto c = static_cast<unsigned char>(s_[at]);
            return c >= lo && c <= hi;
        };
        size_t p = pos_;
        bool ok;
        int len;
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 1, ok = in(p, 0x80, 0xBF);
        } else if (lead == 0xE0) {
            len = 2, ok = in(p, 0xA0, 0xBF) && in(p + 1, 0x80, 0xBF);
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            len = 2, ok = in(p, 0x80, 0xBF) && in(p + 1, 0x80, 0xBF);
        } else if (lead == 0xED) {
            len = 2, ok = in(p, 0x80, 0x9F) && in(p + 1, 0x80, 0xBF);
        } else if (lead == 0xF0) {
            len = 3, ok = in(p, 0x90, 0xBF) && in(p + 1, 0x80, 0xBF) && in(p + 2, 0x80, 0xBF);
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            len = 3, ok = in(p, 0x80, 0xBF) && in(p + 1, 0x80, 0xBF) && in(p + 2, 0x80, 0xBF);
        } else if (lead == 0xF4) {
            len = 3, ok = in(p, 0x80, 0x8F) && in(p + 1, 0x80, 0xBF) && in(p + 2, 0x80, 0xBF);
        } else {
            return false;
        }
        if (ok) pos_ += static_cast<size_t>(len);
        return ok;
    }

    bool string(std::string_view& out) {
        ++pos_;  // the opening quote
        const size_t begin = pos_;
        std::string* unescaped = nullptr;
        size_t copiedTo = begin;  // with escapes: the source bytes up to here are in `unescaped`
        while (pos_ < s_.size()) {
            {  // a run of plain bytes at once
                const char* p = s_.data() + pos_;
                const char* const end = s_.data() + s_.size();
                while (p < end && kPlain.plain[static_cast<unsigned char>(*p)]) ++p;
                pos_ = static_cast<size_t>(p - s_.data());
                if (p == end) break;
            }
            auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                if (unescaped) {
                    unescaped->append(s_.substr(copiedTo, pos_ - copiedTo));
                    out = *unescaped;
                } else {
                    out = s_.substr(begin, pos_ - begin);
                }
                ++pos_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                ++pos_;
                if (!utf8Tail(c)) return false;
                continue;
            }
            if (c != '\\') {
                ++pos_;
                continue;
            }
            if (pos_ + 1 >= s_.size()) return false;
            char e;
            switch (s_[pos_ + 1]) {
                case '"': e = '"'; break;
                case '\\': e = '\\'; break;
                case '/': e = '/'; break;
                case 'b': e = '\b'; break;
                case 'f': e = '\f'; break;
                case 'n': e = '\n'; break;
                case 'r': e = '\r'; break;
                case 't': e = '\t'; break;
                default: return false;  // \u and anything else: the general parser
            }
            if (!unescaped) unescaped = &owned_.emplace_back();
            unescaped->append(s_.substr(copiedTo, pos_ - copiedTo));
            unescaped->push_back(e);
            pos_ += 2;
            copiedTo = pos_;
        }
        return false;
    }

    bool number(JsonNode& out) {
        const size_t begin = pos_;
        auto digit = [&] { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; };
        bool negative = pos_ < s_.size() && s_[pos_] == '-';
        if (negative) ++pos_;
        if (!digit()) return false;
        if (s_[pos_] == '0') {
            ++pos_;
        } else {
            while (digit()) ++pos_;
        }
        const size_t intDigits = pos_ - begin - (negative ? 1 : 0);
        const size_t intEnd = pos_;
        size_t fracBegin = pos_, fracEnd = pos_;
        bool isFloat = false, hasExponent = false;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            isFloat = true;
            ++pos_;
            fracBegin = pos_;
            if (!digit()) return false;
            while (digit()) ++pos_;
            fracEnd = pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            isFloat = true;
            hasExponent = true;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digit()) return false;
            while (digit()) ++pos_;
        }
        const char* first = s_.data() + begin;
        const char* last = s_.data() + pos_;
        if (!isFloat) {
            if (intDigits > 18) return false;  // near the 64-bit limits: the general parser
            long long n = 0;
            for (const char* p = first + (negative ? 1 : 0); p < last; ++p) n = n * 10 + (*p - '0');
            out.kind_ = JsonNode::Kind::Integer;
            out.integer_ = negative ? -n : n;
            return true;
        }
        double d = 0;
        if (!hasExponent && shortDecimal(first + (negative ? 1 : 0), s_.data() + intEnd, s_.data() + fracBegin,
                                         s_.data() + fracEnd, d)) {
            d = negative ? -d : d;
        } else {
            auto [end, ec] = std::from_chars(first, last, d);
            if (ec != std::errc() || end != last) return false;  // out of range: the general parser
        }
        out.kind_ = JsonNode::Kind::Float;
        out.float_ = d;
        return true;
    }

    // Most of the document's numbers are short decimals ("-20.5"). One of at most 15 digits is a
    // whole number below 2^53 over a power of ten, both exact in a double, and the one division
    // rounds as the full conversion does.
    static bool shortDecimal(const char* intFirst, const char* intLast, const char* fracFirst, const char* fracLast,
                             double& out) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const auto fracDigits = static_cast<size_t>(fracLast - fracFirst);
        if (static_cast<size_t>(intLast - intFirst) + fracDigits > 15) return false;
        uint64_t whole = 0;
        for (const char* p = intFirst; p < intLast; ++p) whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        for (const char* p = fracFirst; p < fracLast; ++p) whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        out = static_cast<double>(whole) / kTens[fracDigits];
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<JsonNode>& nodes_;
    std::deque<std::string>& owned_;
    std::vector<JsonNode> stack_;  // the items of the containers being read
};

bool JsonTree::readStrict(std::string_view text) {
    nodes_.clear();
    ownedStrings_.clear();
    if (text.size() > UINT32_MAX) return false;  // sizes are kept in 32 bits
    nodes_.reserve(text.size() / 8);
    JsonNode root;
    if (!StrictJsonReader(text, nodes_, ownedStrings_).read(root)) return false;
    nodes_.push_back(root);
    link();
    return true;
}

bool JsonTree::copyFrom(const nlohmann::json& value) {
    nodes_.clear();
    ownedStrings_.clear();
    JsonNode root;
    if (!copyValue(value, root, 0)) return false;
    nodes_.push_back(root);
    link();
    return true;
}

bool JsonTree::copyValue(const nlohmann::json& v, JsonNode& out, int depth) {
    using Kind = JsonNode::Kind;
    using Type = nlohmann::json::value_t;
    switch (v.type()) {
        case Type::null: out.kind_ = Kind::Null; return true;
        case Type::boolean:
            out.kind_ = Kind::Boolean;
            out.integer_ = v.get<bool>() ? 1 : 0;
            return true;
        case Type::number_unsigned:
            if (v.get<uint64_t>() > uint64_t(INT64_MAX)) {  // beyond our whole numbers: keep its size
                out.kind_ = Kind::Float;
                out.float_ = v.get<double>();
                return true;
            }
            [[fallthrough]];
        case Type::number_integer:
            out.kind_ = Kind::Integer;
            out.integer_ = v.get<long long>();
            return true;
        case Type::number_float:
            out.kind_ = Kind::Float;
            out.float_ = v.get<double>();
            return true;
        case Type::string:
            out.kind_ = Kind::String;
            out.setText(ownedStrings_.emplace_back(v.get_ref<const std::string&>()));
            return true;
        case Type::array:
        case Type::object: {
            if (depth >= kMaxDepth) return false;
            out.kind_ = v.is_array() ? Kind::Array : Kind::Object;
            std::vector<JsonNode> items;
            for (auto it = v.begin(); it != v.end(); ++it) {
                JsonNode item;
                if (v.is_object()) item.setKey(ownedStrings_.emplace_back(it.key()));
                if (!copyValue(*it, item, depth + 1)) return false;
                items.push_back(item);
            }
            out.first_ = nodes_.size();
            out.size_ = static_cast<uint32_t>(items.size());
            nodes_.insert(nodes_.end(), items.begin(), items.end());
            return true;
        }
        default: return false;  // binary values never come from text
    }
}

void JsonTree::link() {
    for (JsonNode& n : nodes_)
        if (n.isContainer()) n.items_ = n.size_ ? nodes_.data() + n.first_ : nullptr;
}

}  // namespace wag
