#include "shell/Preloader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag {

namespace Preloader {

namespace {

class PreloaderScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame == 1) UpdateProgress(self);
        if (frame == 2) CheckLoaded();
    }

private:
    // Passes without a known size before the percentage creeps up by one.
    static constexpr int kTicksPerPercent = 50;

    void UpdateProgress(Clip& self) {
        MainState& m = Main::S();
        if (m.GameLoaded) return;
        if (!s_.Started) {
            s_ = State{};
            s_.Started = true;
        }
        if (m.BytesTotal <= 0) {
            // The completion event is the loaded document itself: it comes once the size is known.
            s_.CompleteListenerAdded = true;
            if (++s_.TickCounter >= kTicksPerPercent) {
                Main::Log("iLoader.bytesLoaded=" + Value(m.BytesLoaded).toString());
                if (s_.Percent < 99) ++s_.Percent;
                s_.TickCounter = 0;
            }
        } else {
            s_.Percent = static_cast<int>(std::ceil(m.BytesLoaded / m.BytesTotal * 100));
            // Rounding up must not call a load complete before its last byte is in.
            if (m.BytesLoaded < m.BytesTotal) s_.Percent = std::min(s_.Percent, 99);
            if (s_.Percent >= 100 && s_.CompleteListenerAdded) Main::Log("Termino de cargar!!!!!!");
        }
        Show(self);
    }

    void Show(Clip& self) {
        Clip* loader = self.getChildByName("mcLoader");
        if (!loader) return;
        if (Clip* bar = loader->getChildByName("mcBar")) bar->scaleX = s_.Percent / 100.0;
        Clip* text = loader->getChildByName("txtPorcentaje");
        if (!text) return;
        text->visible = s_.Percent < 100;
        if (TextField* t = text->textField()) t->text = std::to_string(s_.Percent) + " %";
    }

    void CheckLoaded() {
        MainState& m = Main::S();
        if (m.GameLoaded || s_.Percent < 100) return;
        m.GameLoaded = true;
        if (m.ResumeWhenLoaded)
            if (Clip* root = Main::Root()) root->gotoAndPlay(2);
    }

    State s_;
};

}  // namespace

void Register() {
    ScriptRegistry::add("mcPreloader_1", +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<PreloaderScript>(); });
}

}  // namespace Preloader

}  // namespace wag
