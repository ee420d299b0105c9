#pragma once
// Mono 8-bit PCM WAV files: the placeholder sounds are written in this format (small, and read
// by the window's mixer as it reads any WAV).
#include <optional>
#include <string>
#include <vector>

namespace wag {

// Samples from -1 to 1 (clamped) as the bytes of a WAV file at `rate` samples a second.
std::string EncodeWav8(const std::vector<double>& samples, int rate);

struct WavSound {
    int rate = 0;
    std::vector<double> samples;  // -1 to 1, mono
};
// The sound of a mono 8-bit WAV file's bytes; nothing when they are not one.
std::optional<WavSound> DecodeWav8(const std::string& bytes);

}  // namespace wag
