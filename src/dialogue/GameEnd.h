#pragma once
// The end of the game: the final save and score, the engine stop, and the root timeline sent to
// the end label.
#include <optional>

namespace wag {

class GameEnd {
public:
    // An unset flag stops every sound, as true does.
    static void FinishGame(std::optional<bool> stopSounds = std::nullopt);
};

}  // namespace wag
