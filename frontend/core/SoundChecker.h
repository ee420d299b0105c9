#pragma once
// Holds the sounds that the running game plays to its sound folder: every name that the engine,
// the root's settings, the scenes and the rooms' flows play is in the sound library and has an
// audio file. A name the library lacks stops the engine when a flow plays it; one without a
// file plays as silence.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/SoundLibrary.h"

namespace wag {

// A sound name and who plays it.
struct SoundUse {
    std::string Name;
    std::string Where;
};

// Every sound name of the running game, with who plays it, in a fixed order (the engine's, the
// root's, the scenes', then the flows' in the order of their tasks). Names built from variables
// are left out: only play fixes them.
std::vector<SoundUse> SoundsPlayed();

// One finding for each name that lacks its sound or its file, with its first player.
std::vector<std::string> CheckSounds(const std::vector<SoundUse>& uses, const SoundLibrary& library,
                                     const std::filesystem::path& folder);

}  // namespace wag
