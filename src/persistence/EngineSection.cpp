#include "persistence/EngineSection.h"

#include "engine/Engine.h"
#include "persistence/FieldCodec.h"

namespace wag::EngineSection {

namespace {
constexpr std::string_view CRLF = "\r\n";
}

std::vector<std::string_view> RecordLines(std::string_view record) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    while (begin < record.size()) {
        size_t end = record.find(CRLF, begin);
        if (end == std::string_view::npos) {
            lines.push_back(record.substr(begin));
            break;
        }
        lines.push_back(record.substr(begin, end - begin));
        begin = end + CRLF.size();
    }
    return lines;
}

std::string SaveEngineState() {
    EngineState& e = Engine::S();
    std::string out;
#define WAG_SAVE_LINE(type, name, def) \
    out += Serializer::EncodeValue(FieldCodec::ToSaved(e.name), #name);  \
    out += CRLF;
    WAG_ENGINE_SAVED_FIELDS(WAG_SAVE_LINE)
#undef WAG_SAVE_LINE
    return out;
}

void LoadEngineState(const std::string& record) {
    EngineState& e = Engine::S();
    const auto lines = RecordLines(record);
    size_t k = 0;
    // Every field is assigned in order, whatever it decodes to; a missing line ends the load.
#define WAG_LOAD_LINE(type, name, def)                                                  \
    if (k >= lines.size()) throw ShortRecord("Engine.txt no tiene la linea de " #name); \
    FieldCodec::FromSaved(e.name, Serializer::DecodeValue(lines[k++]));
    WAG_ENGINE_SAVED_FIELDS(WAG_LOAD_LINE)
#undef WAG_LOAD_LINE
}

}  // namespace wag::EngineSection
