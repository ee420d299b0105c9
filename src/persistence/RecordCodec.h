#pragma once
// One object's saved fields as one record, through the object's field table: each saved field
// is one encoded line ended by CR LF, in table order, so the table is the record's format.
//
// Reading checks before it assigns: every line must carry a tag that its field can hold, every
// object reference a position that its registry has, every clip path a parent that exists. A
// dry read (apply = false) runs the same checks without touching the object, so that a saved
// game is checked whole before any of it is loaded.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/EngineSection.h"
#include "persistence/FieldCodec.h"

namespace wag {

// A record line that its field cannot hold (a wrong tag, a position its registry lacks).
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A saved registry count that differs from this run's: the saved game is of another build.
struct IncompatibleSave : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace RecordCodec {

inline constexpr std::string_view CRLF = FieldCodec::LINE_END;

// Whether the line's tag is one the codec writes ("U", a kind letter, or one of its words).
bool KnownTag(std::string_view line);

// Checks that a decoded value fits a field of type T; throws BadRecord naming the field. The
// field's name is only put together for the error, as the checks run on every line.
namespace detail {
struct Field {
    std::string_view where, name;
    std::string str() const { return std::string(where) + " campo " + std::string(name); }
};
[[noreturn]] void Misfit(const Field& f, const SavedValue& v);
inline bool NoValue(const SavedValue& v) {
    return v.kind == SavedValue::None || v.kind == SavedValue::Design || v.kind == SavedValue::Error ||
           v.kind == SavedValue::Function;
}
inline void Fit(const Field& f, const SavedValue& v, const double*) {
    if (!NoValue(v) && v.kind != SavedValue::Number) Misfit(f, v);
}
inline void Fit(const Field& f, const SavedValue& v, const int*) { Fit(f, v, static_cast<const double*>(nullptr)); }
inline void Fit(const Field& f, const SavedValue& v, const std::optional<double>*) {
    Fit(f, v, static_cast<const double*>(nullptr));
}
inline void Fit(const Field& f, const SavedValue& v, const std::optional<int>*) {
    Fit(f, v, static_cast<const double*>(nullptr));
}
inline void Fit(const Field& f, const SavedValue& v, const bool*) {
    if (!NoValue(v) && v.kind != SavedValue::Flag) Misfit(f, v);
}
inline void Fit(const Field& f, const SavedValue& v, const std::optional<bool>*) {
    Fit(f, v, static_cast<const bool*>(nullptr));
}
inline void Fit(const Field& f, const SavedValue& v, const std::string*) {
    if (!NoValue(v) && v.kind != SavedValue::Text) Misfit(f, v);
}
inline void Fit(const Field& f, const SavedValue& v, const FieldText*) {
    Fit(f, v, static_cast<const std::string*>(nullptr));
}
inline void Fit(const Field& f, const SavedValue& v, const Value*) {
    if (!NoValue(v) && v.kind != SavedValue::Text && v.kind != SavedValue::Number && v.kind != SavedValue::Flag)
        Misfit(f, v);
}
inline void Fit(const Field& f, const SavedValue& v, const ClipRef*) {
    if (NoValue(v)) return;
    if (v.kind != SavedValue::ClipPath) Misfit(f, v);
    try {
        ResolveDotPath(nullptr, v.text);  // a missing parent throws
    } catch (const BrokenPath& e) {
        throw BrokenPath(f.str() + ": " + e.what());
    }
}
template <class T>
void Fit(const Field& f, const SavedValue& v, T* const*) {
    if (NoValue(v)) return;
    if (v.kind != SavedValue::Object || v.tag != RefTraits<T>::tag) Misfit(f, v);
    const double n = v.number;
    // Position 0 is the engine's placeholder objects (outside the registries): no object.
    if (std::isnan(n) || n != std::floor(n) || n < 0 || n > RefTraits<T>::registry().count())
        throw BadRecord(f.str() + " nombra la posicion " + Serializer::NumberText(n) + " de " +
                        std::to_string(RefTraits<T>::registry().count()));
}
template <class T>
void Fit(const Field& f, const SavedValue& v, const Registry<T>* registry) {
    if (v.kind != SavedValue::Number || v.number != registry->count())
        throw IncompatibleSave("el juego grabado tiene " + Serializer::NumberText(v.number) + " en " + f.str() +
                               ", este juego " + std::to_string(registry->count()));
}
template <class T>
void FitList(const Field& f, const SavedValue& v, size_t from) {
    if (NoValue(v)) return;
    if (v.kind != SavedValue::List) Misfit(f, v);
    for (size_t i = from; i < v.list.size(); ++i) Fit(f, v.list[i], static_cast<const T*>(nullptr));
}
template <class T>
void Fit(const Field& f, const SavedValue& v, const std::vector<T>*) {
    FitList<T>(f, v, 0);
}
template <class T>
void Fit(const Field& f, const SavedValue& v, const RefList<T>*) {
    FitList<T>(f, v, 1);
}
}  // namespace detail

// The record appended to `out`: a section of many records is built in one buffer.
template <class R>
void AppendRecord(std::string& out, const R& record) {
    record.VisitSavedFields(
        [&](const FieldInfo& info, const auto& member) { FieldCodec::AppendSavedLine(out, member, info.name); });
}
template <class R>
std::string SaveRecord(const R& record) {
    std::string out;
    AppendRecord(out, record);
    return out;
}

// The values that the checking read of a load decoded, kept for its applying read: a load
// checks the whole saved game before it applies any of it, and still decodes every line once.
// Records are matched by their text (the same bytes of the same section), so an applying read
// of another text decodes it afresh.
class Staging {
public:
    // Keeps the values from construction to destruction (the whole load). `saved` is the saved
    // game's text when there is one: its lines tell how many values to make room for, as
    // growing the values on the way costs as much as the decoding saved.
    explicit Staging(std::string_view saved = {});
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // The running load's staging, or null.
    static Staging* Current();
    // The values a checking read kept for this record's text, or null.
    const SavedValue* Take(std::string_view text);
    void Open(std::string_view text) { records_.push_back({text.data(), text.size(), values_.size()}); }
    void Keep(SavedValue&& v) { values_.push_back(std::move(v)); }

private:
    struct Record {
        const char* text;
        size_t size;
        size_t first;
    };
    std::vector<SavedValue> values_;
    std::vector<Record> records_;
    size_t next_ = 0;
    Staging* outer_;
};

inline int SavedFieldCount(const std::vector<FieldInfo>& fields) {
    int n = 0;
    for (const FieldInfo& f : fields) n += f.saved ? 1 : 0;
    return n;
}

// Reads a record into `record`; `where` names the section and record in the errors. Lines after
// the last field are ignored. With apply false nothing is assigned.
template <class R>
void LoadRecord(std::string_view text, R& record, const std::string& where, bool apply) {
    Staging* staging = Staging::Current();
    if (apply && staging)
        if (const SavedValue* v = staging->Take(text)) {
            record.VisitSavedFields([&](const FieldInfo&, auto& member) { FieldCodec::FromSaved(member, *v++); });
            return;
        }
    thread_local std::vector<std::string_view> lines;
    EngineSection::RecordLines(text, lines);
    static const int need = SavedFieldCount(R::Fields());
    if (static_cast<int>(lines.size()) < need)
        throw ShortRecord(where + ": tiene " + std::to_string(lines.size()) + " lineas de " + std::to_string(need));
    if (!apply && staging) staging->Open(text);
    size_t k = 0;
    record.VisitSavedFields([&](const FieldInfo& info, auto& member) {
        const std::string_view line = lines[k++];
        const detail::Field field{where, info.name};
        if (!KnownTag(line)) throw BadRecord(field.str() + ": etiqueta desconocida");
        SavedValue v = Serializer::DecodeValue(line);
        detail::Fit(field, v, &member);
        if (apply) FieldCodec::FromSaved(member, v);
        else if (staging) staging->Keep(std::move(v));
    });
}

}  // namespace RecordCodec

}  // namespace wag
