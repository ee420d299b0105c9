#pragma once
// The engine's own saved fields as one record ("Engine.txt"): one encoded line per field, ended
// by CR LF, in the order of the engine's table of saved fields.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

// A record with fewer lines than its object has saved fields.
struct ShortRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace EngineSection {

std::string SaveEngineState();
// Throws when the record does not fit (ShortRecord, BadRecord, BrokenPath) or is another build's
// (IncompatibleSave: a registry count differs). With apply false it only checks.
void LoadEngineState(const std::string& record, bool apply = true);

// A record cut into its lines (at CR LF); lines beyond the fields are ignored by the readers.
std::vector<std::string_view> RecordLines(std::string_view record);
// The same into `lines` (cleared first), which keeps its memory from record to record.
void RecordLines(std::string_view record, std::vector<std::string_view>& lines);

}  // namespace EngineSection

}  // namespace wag
