// Fuzzes the content document's strict JSON reader against the general parser: whatever the
// strict reader takes, the general parser must take too and read into the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/JsonTree.h"

namespace {

using wag::JsonNode;
using json = nlohmann::json;

bool same(const JsonNode& n, const json& j) {
    switch (n.kind()) {
        case JsonNode::Kind::Null: return j.is_null();
        case JsonNode::Kind::Boolean: return j.is_boolean() && j.get<bool>() == n.boolean();
        case JsonNode::Kind::Integer: return j.is_number_integer() && j.get<long long>() == n.integer();
        case JsonNode::Kind::Float: return j.is_number_float() && j.get<double>() == n.number();
        case JsonNode::Kind::String: return j.is_string() && j.get_ref<const std::string&>() == n.text();
        case JsonNode::Kind::Array:
            if (!j.is_array() || j.size() != n.size()) return false;
            for (size_t i = 0; i < n.size(); ++i)
                if (!same(n[i], j[i])) return false;
            return true;
        case JsonNode::Kind::Object: {
            if (!j.is_object() || j.size() != n.size()) return false;
            size_t i = 0;
            for (auto it = j.begin(); it != j.end(); ++it, ++i)  // both in key order
                if (n[i].key() != it.key() || !same(n[i], *it)) return false;
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wag::JsonTree tree;
    if (!tree.readStrict(text)) return 0;
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error&) {
        std::abort();  // the strict reader took what the general parser refuses
    }
    if (!same(tree.root(), j)) std::abort();
    return 0;
}
