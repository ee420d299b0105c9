#pragma once
// The warnings, errors and fatal lines of the debug log, kept whether logging is on or not: each
// goes to standard error at once and to "log.txt" in the game's storage folder, which holds the
// latest of them up to LOG_FILE_LIMIT characters, earlier runs' included. The file is written at
// most once a second while lines keep coming, and once more when the game shuts down; lines from
// before the folder is laid out wait for it. With log saving on, log.txt is the whole debug log instead (Settings::SaveLog).
#include <cstddef>
#include <string>

namespace wag::ProblemLog {

inline constexpr size_t LOG_FILE_LIMIT = 64 * 1024;

// A line that names a warning or an error ("WARNING", "ERROR", "FATAL ERROR" anywhere in it).
bool IsProblem(const std::string& line);
void Report(const std::string& line);
// The file's text with one more line, its oldest lines dropped to stay within the cap.
std::string Appended(std::string kept, const std::string& line);
// Writes the waiting lines now, when the folder is laid out.
void Flush();
void Reset();

}  // namespace wag::ProblemLog
