#pragma once
// The end of the game: the final save and score, the engine stop, and the root timeline sent to
// the end label.
#include <optional>

namespace wag {

class GameEnd {
public:
    // An unset flag stops every sound, as true does.
    static void FinishGame(std::optional<bool> stopSounds = std::nullopt);
    // Puntaje from the score frames (the frames of play when those are exactly 1), and pais,
    // the sum of its digits.
    static void ComputeScore();
    // 2000 seconds at 25 frames a second, times 60.
    static constexpr double kScoreFrames = 3000000;
};

}  // namespace wag
