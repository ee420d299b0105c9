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
// Throws ShortRecord or BrokenPath when the record does not fit.
void LoadEngineState(const std::string& record);

// A record cut into its lines (at CR LF); lines beyond the fields are ignored by the readers.
std::vector<std::string_view> RecordLines(std::string_view record);

}  // namespace EngineSection

}  // namespace wag
