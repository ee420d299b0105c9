#pragma once
// Saved fields of the engine's records to codec values and back, by the field's C++ type: the
// object sections write every saved field through ToSaved and read it back through FromSaved,
// so a line that reads back as no value clears its field.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FieldText.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/Registry.h"
#include "persistence/ValueCodec.h"
#include "platform/Clip.h"
#include "platform/Value.h"
#include "shell/Main.h"

namespace wag {

// The tag and the registry of each kind of registered object.
template <class T>
struct RefTraits;
#define WAG_REF_TRAITS(Type, Tag, Member)                                      \
    template <>                                                                \
    struct RefTraits<Type> {                                                   \
        static constexpr char tag = Tag;                                       \
        static const Registry<Type>& registry() { return Engine::S().Member; } \
    };
WAG_REF_TRAITS(Item, 'I', Items)
WAG_REF_TRAITS(Scene, 'E', Scenes)
WAG_REF_TRAITS(Task, 'T', Tasks)
WAG_REF_TRAITS(Friend, 'F', Friends)
WAG_REF_TRAITS(SortRule, 'L', SortRules)
WAG_REF_TRAITS(MovieCharacter, 'O', MovieCharacters)
WAG_REF_TRAITS(SceneGroup, 'Z', SceneGroups)
#undef WAG_REF_TRAITS

// The talking heads are listed by the dialogue code, not in an engine registry: the same
// 1-based view over that list.
struct VoiceRegistryView {
    int count() const { return static_cast<int>(Voices::All().size()); }
    Voice* operator[](int i) const { return Voices::At(i); }
};
template <>
struct RefTraits<Voice> {
    static constexpr char tag = 'V';
    static VoiceRegistryView registry() { return {}; }
};
// A head's voiced lines and gestures, by the engine's counters of them.
struct VoiceDialogRegistryView {
    int count() const { return Engine::S().nDialogs; }
    VoiceDialog* operator[](int i) const { return Voices::DialogAt(i); }
};
template <>
struct RefTraits<VoiceDialog> {
    static constexpr char tag = 'D';
    static VoiceDialogRegistryView registry() { return {}; }
};
struct GestureRegistryView {
    int count() const { return Engine::S().nGestures; }
    Gesture* operator[](int i) const { return Voices::GestureAt(i); }
};
template <>
struct RefTraits<Gesture> {
    static constexpr char tag = 'G';
    static GestureRegistryView registry() { return {}; }
};
// The conversation blocks are the dialogue manager's own list.
struct DialogBlockRegistryView {
    int count() const { return DialogManager::Get().nBlocks; }
    DialogBlock* operator[](int i) const { return DialogManager::Get().Block(i); }
};
template <>
struct RefTraits<DialogBlock> {
    static constexpr char tag = 'K';
    static DialogBlockRegistryView registry() { return {}; }
};

namespace FieldCodec {

inline SavedValue ToSaved(int n) { return SavedValue::of(static_cast<double>(n)); }
inline SavedValue ToSaved(double n) { return SavedValue::of(n); }
inline SavedValue ToSaved(bool b) { return SavedValue::ofFlag(b); }
inline SavedValue ToSaved(const std::string& s) { return SavedValue::of(s); }
inline SavedValue ToSaved(const FieldText& s) { return SavedValue::of(s.str()); }
inline SavedValue ToSaved(const std::optional<double>& n) { return n ? SavedValue::of(*n) : SavedValue::none(); }
inline SavedValue ToSaved(const std::optional<int>& n) { return n ? SavedValue::of(static_cast<double>(*n)) : SavedValue::none(); }
inline SavedValue ToSaved(const std::optional<bool>& b) { return b ? SavedValue::ofFlag(*b) : SavedValue::none(); }
inline SavedValue ToSaved(const ClipRef& c) { return c.get() ? SavedValue::ofClip(c.get()) : SavedValue::none(); }
inline SavedValue ToSaved(const Value& v) {
    if (v.isNumber()) return SavedValue::of(v.toNumber());
    if (v.isString()) return SavedValue::of(v.toString());
    if (v.isBool()) return SavedValue::ofFlag(v.toBool());
    return SavedValue::none();
}
template <class T>
SavedValue ToSaved(T* const& object) {
    return object ? SavedValue::object(RefTraits<T>::tag, object->Index) : SavedValue::none();
}
// A registry stands for its counter.
template <class T>
SavedValue ToSaved(const Registry<T>& registry) {
    return SavedValue::of(static_cast<double>(registry.count()));
}
template <class T>
SavedValue ToSaved(const std::vector<T>& list) {
    std::vector<SavedValue> out;
    for (const T& v : list) out.push_back(ToSaved(v));
    return SavedValue::ofList(std::move(out));
}
// A 1-based list: the unused position 0 is written as no value.
template <class T>
SavedValue ToSaved(const RefList<T>& list) {
    std::vector<SavedValue> out{SavedValue::none()};
    for (const T& v : list) out.push_back(ToSaved(v));
    return SavedValue::ofList(std::move(out));
}

// A field's saved line, ended by CR LF, appended straight from the member: the common scalar
// kinds skip the intermediate value (and the copy of a text) and go in with one append; the
// others go through ToSaved.
inline constexpr std::string_view LINE_END = "\r\n";
template <class T>
void AppendSavedLine(std::string& out, const T& member, std::string_view name) {
    Serializer::AppendValue(out, ToSaved(member), name);
    out += LINE_END;
}
inline void AppendSavedLine(std::string& out, double n, std::string_view) {
    char line[32] = {'N', Serializer::FIELD_SEP[0]};
    // Whole numbers, most of a record, as one piece.
    if (std::fabs(n) < 1e15 && n == std::trunc(n)) {
        char* end = std::to_chars(line + 2, line + sizeof line - 2, static_cast<long long>(n)).ptr;
        *end++ = '\r', *end++ = '\n';
        out.append(line, end);
        return;
    }
    out.append(line, 2);
    Serializer::AppendNumber(out, n);
    out += LINE_END;
}
inline void AppendSavedLine(std::string& out, int n, std::string_view name) {
    AppendSavedLine(out, static_cast<double>(n), name);
}
inline void AppendSavedLine(std::string& out, bool b, std::string_view) { out.append(b ? "B%t\r\n" : "B%f\r\n", 5); }
inline void AppendSavedLine(std::string& out, const std::string& s, std::string_view) {
    Serializer::AppendText(out, s);
    out += LINE_END;
}
inline void AppendSavedLine(std::string& out, const FieldText& s, std::string_view name) {
    AppendSavedLine(out, s.str(), name);
}
template <class T>
void AppendSavedLine(std::string& out, T* const& object, std::string_view) {
    char line[32] = {'U', Serializer::FIELD_SEP[0]};
    char* end = line + 2;
    if (object) {
        line[0] = RefTraits<T>::tag;
        end = std::to_chars(end, line + sizeof line - 2, object->Index).ptr;
    }
    *end++ = '\r', *end++ = '\n';
    out.append(line, end);
}

// Lists of texts and of registered objects, the common lists of a record, written as their
// list value would be without building it.
inline void AppendSavedLine(std::string& out, const std::vector<std::string>& list, std::string_view) {
    out += 'A';
    out += Serializer::FIELD_SEP;
    for (size_t k = 0; k < list.size(); ++k) {
        if (k > 0) out += Serializer::ARRAY_SEP;
        Serializer::AppendText(out, list[k], Serializer::ARRAY_TYPE_SEP);
    }
    out += LINE_END;
}
template <class T>
void AppendSavedLine(std::string& out, const std::vector<T*>& list, std::string_view) {
    out += 'A';
    out += Serializer::FIELD_SEP;
    for (size_t k = 0; k < list.size(); ++k) {
        if (k > 0) out += Serializer::ARRAY_SEP;
        out += list[k] ? RefTraits<T>::tag : 'U';
        out += Serializer::ARRAY_TYPE_SEP;
        if (list[k]) Serializer::AppendNumber(out, list[k]->Index);
    }
    out += LINE_END;
}

inline void FromSaved(double& n, const SavedValue& v) {
    n = v.kind == SavedValue::Number ? v.number : v.kind == SavedValue::Flag ? (v.flag ? 1 : 0) : 0;
}
inline void FromSaved(int& n, const SavedValue& v) {
    double d = 0;
    FromSaved(d, v);
    n = Value(d).toInt();
}
inline void FromSaved(bool& b, const SavedValue& v) {
    if (v.kind == SavedValue::Flag) b = v.flag;
    else if (v.kind == SavedValue::Number) b = Value(v.number).toBool();
    else if (v.kind == SavedValue::Text) b = !v.text.empty();
    else b = false;
}
inline void FromSaved(std::string& s, const SavedValue& v) {
    if (v.kind == SavedValue::Text) s = v.text;
    else if (v.kind == SavedValue::Number) s = Value::numberToString(v.number);
    else if (v.kind == SavedValue::Flag) s = v.flag ? "true" : "false";
    else s.clear();
}
inline void FromSaved(FieldText& s, const SavedValue& v) {
    std::string text;
    FromSaved(text, v);
    s = std::move(text);
}
inline void FromSaved(std::optional<double>& n, const SavedValue& v) {
    if (v.kind == SavedValue::Number) n = v.number;
    else n.reset();
}
inline void FromSaved(std::optional<int>& n, const SavedValue& v) {
    if (v.kind == SavedValue::Number) n = Value(v.number).toInt();
    else n.reset();
}
inline void FromSaved(std::optional<bool>& b, const SavedValue& v) {
    if (v.kind == SavedValue::Flag) b = v.flag;
    else b.reset();
}
inline void FromSaved(Value& out, const SavedValue& v) {
    if (v.kind == SavedValue::Number) out = Value(v.number);
    else if (v.kind == SavedValue::Text) out = Value(v.text);
    else if (v.kind == SavedValue::Flag) out = Value(v.flag);
    else out = Value();
}
inline void FromSaved(ClipRef& c, const SavedValue& v) {
    c = v.kind == SavedValue::ClipPath ? ClipRef(ResolveDotPath(nullptr, v.text)) : ClipRef();
}
template <class T>
void FromSaved(T*& object, const SavedValue& v) {
    object = nullptr;
    if (v.kind != SavedValue::Object || v.tag != RefTraits<T>::tag) return;
    const auto& registry = RefTraits<T>::registry();
    object = registry[Serializer::Position(v, registry.count())];
}
// The registries are built by the room scripts; their counters are not read back.
template <class T>
void FromSaved(Registry<T>&, const SavedValue&) {}
// Lists are refilled in place, so every holder of the list sees the loaded elements.
template <class T>
void FromSaved(std::vector<T>& list, const SavedValue& v) {
    list.clear();
    if (v.kind != SavedValue::List) return;
    for (const SavedValue& e : v.list) FromSaved(list.emplace_back(), e);
}
template <class T>
void FromSaved(RefList<T>& list, const SavedValue& v) {
    list.Clear();
    if (v.kind != SavedValue::List) return;
    for (size_t i = 1; i < v.list.size(); ++i) {
        T element{};
        FromSaved(element, v.list[i]);
        list.Add(std::move(element));
    }
}

}  // namespace FieldCodec

}  // namespace wag
