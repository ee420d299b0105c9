// Marker clips hide themselves on their first frame, whether or not an item wraps them yet.
#include "clips/MarkerClips.h"

#include <memory>

#include "engine/Engine.h"
#include "platform/Clip.h"

namespace wag::clips {

namespace {

// A touch area keeps taking the pointer in touch mode, so it turns transparent instead of hidden.
class TouchAreaScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        if (Engine::S().TouchMode)
            self.alpha = 0;
        else
            self.visible = false;
    }
};

// A guide passed while a saved game is restored keeps the visibility the restored state gives it.
class GuideScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame == 1 && !Engine::S().LoadingGame) self.visible = false;
    }
};

class TargetScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame == 1) self.visible = false;
    }
};

template <class Script>
std::unique_ptr<ClipScript> Make() {
    return std::make_unique<Script>();
}

}  // namespace

void RegisterMarkerClips() {
    ScriptRegistry::add("mcGraphTouch_121", Make<TouchAreaScript>);
    ScriptRegistry::add("mcGraphTouchRectangle_134", Make<TouchAreaScript>);
    ScriptRegistry::add("mcGuia_143", Make<GuideScript>);
    ScriptRegistry::add("mcTarget_136", Make<TargetScript>);
}

}  // namespace wag::clips
