#pragma once
// The head clips of the characters on screen, put back on their expressions once per step.
namespace wag::Heads {

// Outside conversations the characters of the current scene, and always those of a scene that
// is still fading out, show their locked expression, else their clip's expression.
void RefreshHeads();

}  // namespace wag::Heads
