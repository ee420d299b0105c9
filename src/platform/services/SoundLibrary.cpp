/*
 * Turns a JSON document into a table of sounds keyed by name, and finds the audio file that
 * belongs to a sound. load() reads the file and hands its text to parse(), which checks each entry
 * before adding it, so one bad entry rejects the whole document.
 */
#include "platform/services/SoundLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace wag {

void SoundLibrary::add(SoundInfo info) {
    if (!(info.lengthMs > 0)) info.lengthMs = 0;  // also catches NaN
    // The key is copied first because info, name included, is moved from on the next line.
    std::string key = info.name;
    sounds_[key] = std::move(info);
}

// The pointer leads into the map: it stays valid while other names are added, and adding the same
// name changes what it points to.
const SoundInfo* SoundLibrary::find(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::optional<SoundLibrary> SoundLibrary::parse(const std::string& text, const std::string& sourceName,
                                                std::string* error) {
    auto fail = [&](const std::string& msg) -> std::optional<SoundLibrary> {
        if (error) *error = sourceName + ": " + msg;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array())
        return fail("field \"sounds\" must be a list");
    SoundLibrary lib;
    size_t index = 0;
    for (const auto& entry : doc["sounds"]) {
        // Entries go by their index from 0 until the name is known: the third one is "sound 2".
        std::string where = "sound " + std::to_string(index++);
        if (!entry.is_object()) return fail(where + ": must be an object");
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
            return fail(where + ": field \"name\" must be a non-empty text");
        SoundInfo info;
        info.name = entry["name"].get<std::string>();
        where = "sound \"" + info.name + "\"";
        // Checked here because add() would silently replace the earlier sound.
        if (lib.contains(info.name)) return fail(where + ": field \"name\" is used twice");
        if (entry.contains("file")) {
            if (!entry["file"].is_string()) return fail(where + ": field \"file\" must be a text");
            info.file = entry["file"].get<std::string>();
        }
        // The type is tested before get(), which throws on a wrong one. 0 is accepted, the text
        // "400" is not.
        if (!entry.contains("length_ms") || !entry["length_ms"].is_number() ||
            !(entry["length_ms"].get<double>() >= 0))
            return fail(where + ": field \"length_ms\" must be a number of 0 or more");
        info.lengthMs = entry["length_ms"].get<double>();
        lib.add(std::move(info));
    }
    return lib;
}

std::string SoundLibrary::audioFile(const SoundInfo& info, const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, a file system error counts as "no such file" instead of throwing.
    std::error_code ec;
    // A named file that is missing gives an empty result; the name with an extension is not tried
    // then.
    if (!info.file.empty()) {
        fs::path p = fs::path(folder) / info.file;
        return fs::is_regular_file(p, ec) ? p.string() : "";
    }
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = fs::path(folder) / (info.name + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

std::optional<SoundLibrary> SoundLibrary::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path, error);
}

}  // namespace wag
