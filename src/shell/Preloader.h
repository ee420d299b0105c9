#pragma once
// The preloader clip: the load percentage while the application loads, and the hand-off to the
// root's frame 2 once loading is complete and the pre-roll advert has ended.
#include <memory>

namespace wag {

class ClipScript;

namespace Preloader {

// Binds the frame scripts to the clip class "mcPreloader_1".
void Register();

// What the preloader clip keeps between its passes.
struct State {
    bool Started = false;
    int Percent = 0;
    int TickCounter = 0;
    bool CompleteListenerAdded = false;
};

}  // namespace Preloader

}  // namespace wag
