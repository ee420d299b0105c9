#pragma once
// One declaration per record field: name, type, default and whether the saved game carries it.
//
// A record lists its fields in two X-lists, the saved ones first, in the order of the record's
// saved section, then the others:
//
//   #define MY_SAVED(X)  X(int, State, 0) X(std::string, Name, "")
//   #define MY_OTHER(X)  X(bool, Visible, true)
//   struct My { WAG_DECLARE_FIELDS(My, MY_SAVED, MY_OTHER) };
//
// This declares the members with their defaults (so every constructor starts from them), a
// static `Fields()` table of names and saved flags in that order, and `VisitFields(f)`, which
// calls f(info, member) for every field in table order (the saved game writes and reads through
// it, so the section order cannot drift from the declaration); `VisitSavedFields(f)` visits the
// saved ones only.
#include <string_view>
#include <vector>

namespace wag {

struct FieldInfo {
    std::string_view name;
    bool saved = false;
};

// Names of the saved fields of a table, in order.
inline std::vector<std::string_view> SavedFieldNames(const std::vector<FieldInfo>& table) {
    std::vector<std::string_view> out;
    for (const auto& f : table)
        if (f.saved) out.push_back(f.name);
    return out;
}

}  // namespace wag

#define WAG_FIELD_MEMBER(type, name, def) type name = def;
#define WAG_FIELD_SAVED_INFO(type, name, def) ::wag::FieldInfo{#name, true},
#define WAG_FIELD_OTHER_INFO(type, name, def) ::wag::FieldInfo{#name, false},
#define WAG_FIELD_SAVED_VISIT(type, name, def) f(::wag::FieldInfo{#name, true}, this->name);
#define WAG_FIELD_OTHER_VISIT(type, name, def) f(::wag::FieldInfo{#name, false}, this->name);

#define WAG_DECLARE_FIELDS(Record, SAVED, OTHER)                                  \
    SAVED(WAG_FIELD_MEMBER)                                                       \
    OTHER(WAG_FIELD_MEMBER)                                                       \
    static const std::vector<::wag::FieldInfo>& Fields() {                        \
        static const std::vector<::wag::FieldInfo> table{                         \
            SAVED(WAG_FIELD_SAVED_INFO) OTHER(WAG_FIELD_OTHER_INFO)};             \
        return table;                                                             \
    }                                                                             \
    template <class F>                                                            \
    void VisitFields(F&& f) {                                                     \
        SAVED(WAG_FIELD_SAVED_VISIT)                                              \
        OTHER(WAG_FIELD_OTHER_VISIT)                                              \
    }                                                                             \
    template <class F>                                                            \
    void VisitFields(F&& f) const {                                               \
        SAVED(WAG_FIELD_SAVED_VISIT)                                              \
        OTHER(WAG_FIELD_OTHER_VISIT)                                              \
    }                                                                             \
    template <class F>                                                            \
    void VisitSavedFields([[maybe_unused]] F&& f) {                               \
        SAVED(WAG_FIELD_SAVED_VISIT)                                              \
    }                                                                             \
    template <class F>                                                            \
    void VisitSavedFields([[maybe_unused]] F&& f) const {                         \
        SAVED(WAG_FIELD_SAVED_VISIT)                                              \
    }
