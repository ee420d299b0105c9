#pragma once
// A read-only JSON tree for the content document: one block of nodes, strings viewed in the
// source text where they hold no escapes. It reads strict JSON only and gives up on anything it
// is not sure to read exactly like the general parser (a \u escape, a number too long for 64
// bits, a repeated key, a byte-order mark, ...); the caller then asks the general parser, which
// either reads the text into the same tree or explains what is wrong. Members of an object are
// kept in key order, as the general parser's objects iterate.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wag {

class JsonNode {
public:
    enum class Kind : uint8_t { Null, Boolean, Integer, Float, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Float; }
    bool isInteger() const { return kind_ == Kind::Integer; }

    bool boolean() const { return integer_ != 0; }
    long long integer() const { return integer_; }
    double number() const { return kind_ == Kind::Integer ? double(integer_) : float_; }
    std::string_view text() const { return kind_ == Kind::String ? std::string_view(text_, size_) : std::string_view(); }
    // The key of an object's member.
    std::string_view key() const { return {key_, keySize_}; }

    // The items of a list, or the members of an object in key order.
    size_t size() const { return isContainer() ? size_ : 0; }
    bool empty() const { return size() == 0; }
    const JsonNode& operator[](size_t i) const { return items_[i]; }
    const JsonNode* begin() const { return isContainer() ? items_ : nullptr; }
    const JsonNode* end() const { return begin() + size(); }
    // An object's member, or null.
    const JsonNode* find(std::string_view key) const;

    // The number as the general parser writes it, for messages.
    std::string numberText() const;

private:
    friend class JsonTree;
    friend class StrictJsonReader;
    // 32 bytes: the document has hundreds of thousands of nodes, and memory first touched costs.
    bool isContainer() const { return kind_ == Kind::Array || kind_ == Kind::Object; }
    void setKey(std::string_view key) {
        key_ = key.data();
        keySize_ = static_cast<uint32_t>(key.size());
    }
    void setText(std::string_view text) {
        text_ = text.data();
        size_ = static_cast<uint32_t>(text.size());
    }
    const char* key_ = nullptr;
    union {
        long long integer_ = 0;  // also a truth value
        double float_;
        const char* text_;
        size_t first_;            // a container's first item in the node block while it is read,
        const JsonNode* items_;   // then its address
    };
    uint32_t keySize_ = 0;
    uint32_t size_ = 0;  // a text's bytes, a container's items
    Kind kind_ = Kind::Null;
};

class JsonTree {
public:
    // Reads `text`, which must outlive the tree. False when the fast reader gave up; root() is
    // then not to be used.
    bool readStrict(std::string_view text);
    // The same tree from a value of the general parser (for texts the fast reader gave up on).
    // False when it is nested deeper than the fast reader goes (kMaxDepth levels).
    bool copyFrom(const nlohmann::json& value);
    static constexpr int kMaxDepth = 256;

    const JsonNode& root() const { return nodes_.back(); }

private:
    bool copyValue(const nlohmann::json& v, JsonNode& out, int depth);
    void link();
    std::vector<JsonNode> nodes_;           // every container's items lie together; the root last
    std::deque<std::string> ownedStrings_;  // texts that are not in the source as they stand
};

}  // namespace wag
