#pragma once
// The game's sound library: sound names mapped to an audio file (optional) and a length.
//
// Loaded from a JSON document of the form
//   { "sounds": [ { "name": "detect_audio", "file": "detect_audio.ogg", "length_ms": 400 }, ... ] }
// "file" is relative to the document's folder; a sound without a file plays as silence of its
// length (the headless mixer plays every sound that way). Names are unique.
#include <map>
#include <optional>
#include <string>

namespace wag {

struct SoundInfo {
    std::string name;
    std::string file;  // empty: no audio data, plays silently for lengthMs
    double lengthMs = 0;
};

class SoundLibrary {
public:
    // Adds or replaces a sound. A length below 0 counts as 0.
    void add(SoundInfo info);
    const SoundInfo* find(const std::string& name) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    size_t size() const { return sounds_.size(); }
    const std::map<std::string, SoundInfo>& sounds() const { return sounds_; }

    // Parses a library document. On failure returns nothing and sets *error to a message that
    // names the entry and the field (sourceName leads it, e.g. the file's path).
    static std::optional<SoundLibrary> parse(const std::string& text, const std::string& sourceName,
                                             std::string* error);
    // Reads and parses a library file.
    static std::optional<SoundLibrary> load(const std::string& path, std::string* error);

    // The audio file of a sound in `folder`: its "file", else its name with ".ogg" or ".wav"
    // behind it; empty when no such file exists.
    static std::string audioFile(const SoundInfo& info, const std::string& folder);

private:
    std::map<std::string, SoundInfo> sounds_;
};

}  // namespace wag
