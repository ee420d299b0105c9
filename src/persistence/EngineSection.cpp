#include "persistence/EngineSection.h"

#include "engine/Engine.h"
#include "persistence/RecordCodec.h"

namespace wag::EngineSection {

namespace {
constexpr std::string_view CRLF = "\r\n";
}

std::vector<std::string_view> RecordLines(std::string_view record) {
    std::vector<std::string_view> lines;
    RecordLines(record, lines);
    return lines;
}

void RecordLines(std::string_view record, std::vector<std::string_view>& lines) {
    lines.clear();
    // Lines are a few bytes each: a plain scan beats a search call per line.
    size_t begin = 0;
    for (size_t i = 0; i + 1 < record.size(); ++i)
        if (record[i] == CRLF[0] && record[i + 1] == CRLF[1]) {
            lines.push_back(record.substr(begin, i - begin));
            begin = ++i + 1;
        }
    if (begin < record.size()) lines.push_back(record.substr(begin));
}

std::string SaveEngineState() { return RecordCodec::SaveRecord(Engine::S()); }

void LoadEngineState(const std::string& record, bool apply) {
    EngineState& e = Engine::S();
    // The counters of the registries that this run built must be the saved ones; the line of a
    // registry checks its own count, these plain counters are checked here.
    const auto lines = RecordLines(record);
    const struct {
        const char* name;
        int now;
    } counters[] = {{"nSortRules", e.nSortRules}, {"nVoices", e.nVoices}, {"nDialogs", e.nDialogs}, {"nGestures", e.nGestures}};
    size_t k = 0;
    for (const FieldInfo& f : EngineState::Fields()) {
        if (!f.saved) continue;
        for (const auto& c : counters)
            if (f.name == c.name && k < lines.size()) {
                const SavedValue v = Serializer::DecodeValue(lines[k]);
                if (v.kind != SavedValue::Number || v.number != c.now)
                    throw IncompatibleSave(std::string("el juego grabado tiene ") + Serializer::NumberText(v.number) +
                                           " en " + c.name + ", este juego " + std::to_string(c.now));
            }
        ++k;
    }
    RecordCodec::LoadRecord(record, e, "Engine.txt", apply);
}

}  // namespace wag::EngineSection
