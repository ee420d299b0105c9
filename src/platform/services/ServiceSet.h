#pragma once
// What every owned set of services shares: one frame service registered on one stage at a
// time, and the table of interfaces handed to the game.
#include "platform/Stage.h"
#include "platform/services/Services.h"

namespace wag {

class ServiceSet : public FrameService {
public:
    ~ServiceSet() override { detach(); }

    // Registers on a stage (one at a time; attaching again moves it). The stage must outlive
    // the set or be detached first.
    void attach(Stage& stage) {
        detach();
        stage_ = &stage;
        stage.addService(this);
    }
    void detach() {
        if (stage_) stage_->removeService(this);
        stage_ = nullptr;
    }

protected:
    // The interfaces of a set whose members carry the usual names.
    template <class Set>
    static Services collect(Set& set) {
        Services s;
        s.mixer = &set.mixer;
        s.timers = &set.timers;
        s.clock = &set.clock;
        s.random = &set.random;
        s.storage = set.storage.get();
        s.browser = &set.browser;
        s.hostPage = &set.hostPage;
        s.ads = &set.ads;
        s.application = &set.application;
        return s;
    }

    Stage* stage_ = nullptr;
};

}  // namespace wag
