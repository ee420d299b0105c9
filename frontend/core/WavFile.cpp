/*
 * Converts samples to and from a WAV file with a fixed 44-byte header and one byte a sample. The
 * offsets DecodeWav8 reads must match the order in which EncodeWav8 writes, and the helpers keep
 * numbers little-endian on any host.
 */
#include "core/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wag {

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
uint32_t GetU(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    // Starts at the last byte, so the first ends up lowest: 0x44 0xAC gives 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

constexpr size_t kHeaderBytes = 44;

}  // namespace

std::string EncodeWav8(const std::vector<double>& samples, int rate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size());
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate));  // bytes a second
    PutU16(out, 1);                            // bytes a frame
    PutU16(out, 8);
    out += "data";
    PutU32(out, dataBytes);
    for (double s : samples) {
        // clamp would let a NaN through, and lround has no defined result for one.
        const double clamped = std::isnan(s) ? 0.0 : std::clamp(s, -1.0, 1.0);
        // Samples -1, 0 and 1 become bytes 1, 128 and 255.
        out.push_back(static_cast<char>(static_cast<int>(std::lround(128 + 127 * clamped))));
    }
    return out;
}

std::optional<WavSound> DecodeWav8(const std::string& bytes) {
    if (bytes.size() < kHeaderBytes || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        bytes.compare(36, 4, "data") != 0)
        return std::nullopt;
    if (GetU(bytes, 20, 2) != 1 || GetU(bytes, 22, 2) != 1 || GetU(bytes, 34, 2) != 8) return std::nullopt;
    const uint32_t dataBytes = GetU(bytes, 40, 4);
    // The length check above keeps this subtraction from wrapping; extra bytes after the data are
    // accepted and ignored.
    if (dataBytes > bytes.size() - kHeaderBytes) return std::nullopt;
    WavSound sound;
    sound.rate = static_cast<int>(GetU(bytes, 24, 4));
    sound.samples.reserve(dataBytes);
    for (size_t i = 0; i < dataBytes; ++i)
        sound.samples.push_back((static_cast<unsigned char>(bytes[kHeaderBytes + i]) - 128) / 127.0);
    return sound;
}

}  // namespace wag
