/*
 * Decodes sounds through SDL2_mixer on first request, keeps each result by name, and converts
 * between byte counts and milliseconds with the format the open device reports. A length is taken
 * from the decoded chunk first, so asking for one can itself read a file.
 */
#include "sdl/SoundBank.h"

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

#include "platform/Diagnostics.h"

namespace wag::sdl {

namespace {

struct DeviceFormat {
    int rate = 0;
    int frameBytes = 0;  // bytes of one sample frame (all channels)
};

DeviceFormat deviceFormat() {
    DeviceFormat f;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&f.rate, &format, &channels)) return {};
    f.frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return f;
}

}  // namespace

double audioBytesToMs(unsigned bytes) {
    DeviceFormat f = deviceFormat();
    if (f.rate <= 0 || f.frameBytes <= 0) return 0;
    // The integer division drops a partial frame: at 44100 Hz and 4 bytes per frame, 176403 bytes
    // count as 44100 frames, 1000 ms.
    return 1000.0 * (bytes / f.frameBytes) / f.rate;
}

unsigned msToAudioBytes(double ms) {
    DeviceFormat f = deviceFormat();
    // Written as !(ms > 0) so that NaN gives 0 too.
    if (f.rate <= 0 || f.frameBytes <= 0 || !(ms > 0)) return 0;
    // Rounding down comes before the multiplication, so the result ends on a frame boundary: 10 ms
    // at 22050 Hz is 220 frames, 880 bytes at 4 each.
    return static_cast<unsigned>(std::floor(ms * f.rate / 1000.0)) * f.frameBytes;
}

SoundBank::SoundBank(const SoundLibrary& library, std::string folder, bool audio)
    : library_(library), folder_(std::move(folder)), audio_(audio) {}

SoundBank::~SoundBank() {
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
}

std::string SoundBank::fileFor(const SoundInfo& info) const { return SoundLibrary::audioFile(info, folder_); }

Mix_Chunk* SoundBank::chunk(const std::string& name) {
    if (!audio_) return nullptr;
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const SoundInfo* info = library_.find(name)) {
        std::string file = fileFor(*info);
        if (!file.empty()) {
            chunk = Mix_LoadWAV(file.c_str());
            if (!chunk) platformWarning("sound \"" + name + "\": cannot read " + file + ": " + Mix_GetError());
        } else if (!info->file.empty()) {
            platformWarning("sound \"" + name + "\": no file " + info->file + " in " + folder_);
        }
    }
    chunks_[name] = chunk;  // remembered either way: a missing file is looked for once
    return chunk;
}

double SoundBank::lengthMs(const std::string& name) {
    if (Mix_Chunk* c = chunk(name)) return audioBytesToMs(c->alen);
    const SoundInfo* info = library_.find(name);
    return info ? info->lengthMs : 0;
}

}  // namespace wag::sdl
