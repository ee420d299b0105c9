#pragma once
// The decoded audio of the library's sounds, read from the sound folder on first use and kept
// until the bank goes. A sound's file is the library's "file" when it names one, otherwise
// NAME.ogg or NAME.wav in the folder; a sound without a readable file has no audio and plays as
// silence of its library length.
#include <map>
#include <string>

#include "platform/services/SoundLibrary.h"

struct Mix_Chunk;

namespace wag::sdl {

class SoundBank {
public:
    // `audio` false: the device is not open, so nothing is decoded and every sound is silent.
    SoundBank(const SoundLibrary& library, std::string folder, bool audio);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The decoded sound, or null when it has none (unknown, no file, unreadable, no device).
    Mix_Chunk* chunk(const std::string& name);
    // Length in ms: of the decoded audio when there is some, else the library's.
    double lengthMs(const std::string& name);
    // The file a sound would be read from ("" when none exists).
    std::string fileFor(const SoundInfo& info) const;

private:
    const SoundLibrary& library_;
    std::string folder_;
    bool audio_;
    std::map<std::string, Mix_Chunk*> chunks_;  // owned; null marks a sound found to have none
};

// Milliseconds of audio in `bytes` bytes at the open device's format.
double audioBytesToMs(unsigned bytes);
// Bytes of audio for `ms` milliseconds, whole sample frames, at the open device's format.
unsigned msToAudioBytes(double ms);

}  // namespace wag::sdl
