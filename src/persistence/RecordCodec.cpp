/*
 * Recognises the tags of saved lines, words the error for a value that its field cannot hold, and
 * lets the checking read of a load hand its decoded values to the applying read through Staging.
 */
#include "persistence/RecordCodec.h"

#include <algorithm>

namespace wag::RecordCodec {

bool KnownTag(std::string_view line) {
    if (line == "DESIGN" || line == "ERROR" || line == "FUNCTION") return true;
    // The tag is one letter before the first separator.
    if (line.size() < 2 || line[1] != Serializer::FIELD_SEP[0] || line[0] == Serializer::FIELD_SEP[0]) return false;
    static constexpr std::string_view kTags = "UNSXBIETFVLDGZOKMA";
    return kTags.find(line[0]) != std::string_view::npos;
}

namespace {
thread_local Staging* g_staging = nullptr;
}

// Stagings nest on each thread: the newest is current and outer_ brings the previous one back, so
// they must be destroyed in reverse order.
Staging::Staging(std::string_view saved) : outer_(g_staging) {
    g_staging = this;
    // Every record line ends with a line break; other sections' lines make room for a few more.
    values_.reserve(static_cast<size_t>(std::count(saved.begin(), saved.end(), '\n')));
}
Staging::~Staging() { g_staging = outer_; }
Staging* Staging::Current() { return g_staging; }

const SavedValue* Staging::Take(std::string_view text) {
    if (next_ >= records_.size()) return nullptr;
    const Record& r = records_[next_];
    // Compares addresses, not characters, so both reads must view the same buffer in the same
    // order. On a mismatch next_ stays put and LoadRecord decodes the text itself.
    if (r.text != text.data() || r.size != text.size()) return nullptr;
    ++next_;
    return values_.data() + r.first;
}

namespace detail {
void Misfit(const Field& field, const SavedValue& v) {
    // Indexed by v.kind, so the order must match SavedValue's kinds.
    static const char* const kKinds[] = {"ninguno", "numero", "texto", "booleano", "objeto", "clip", "lista",
                                         "DESIGN", "ERROR", "FUNCTION"};
    std::string kind = kKinds[v.kind];
    if (v.kind == SavedValue::Object) kind += std::string(" ") + v.tag;
    throw BadRecord(field.str() + ": no puede tener un valor de tipo " + kind);
}
}  // namespace detail

}  // namespace wag::RecordCodec
