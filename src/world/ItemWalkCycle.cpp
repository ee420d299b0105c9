// The loop of a character's walk cycle, asked for by the clip at each cycle end frame.
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "tasks/MovieCharacter.h"
#include "world/Costume.h"
#include "world/Item.h"

namespace wag {

void Item::PlayWalk(const std::string& view) {
    ::wag::MovieCharacter* character = Engine::FindMovieCharacterOf(this);  // the type, not the field
    Clip* clip = Movie.get();
    // A standing character's clip plays on past the cycle end into its next frames.
    if (!character || !clip || !character->swWalking) return;
    clip->gotoAndPlay("Walk_" + view);
    ClipFieldsOf(*clip).Animating = true;
    Costume::RefreshDisguises("WALK_CYCLE", false, character);
}

}  // namespace wag
