#pragma once
// The placeholder sounds of the game: every sound the rooms, the screens and the engine play
// that has no recorded audio, synthesised from a few lines of arithmetic each, short and quiet,
// the two ambient pieces as loops that join without a click. Made again by
// `wagbert tools sounds`; the same build always makes the same bytes.
#include <string>
#include <vector>

namespace wag {

inline constexpr int kPlaceholderSampleRate = 8000;

struct PlaceholderSound {
    std::string Name;   // the sound's name in the sound library
    std::string File;   // the file in the sound folder
    double LengthMs = 0;
    bool Loop = false;  // played over and over: its end runs on into its start
    std::string Bytes;  // the WAV file
};

std::vector<PlaceholderSound> GeneratePlaceholderSounds();

}  // namespace wag
