/*
 * Turns clips to the frame labelled with the root's "Language" setting. Label clips do it from
 * their own script on frame 1, while Relabel walks down a screen and does it for the localised
 * clips it meets; both end in TurnToLanguage.
 */
#include "shell/LocalisedClips.h"

#include <memory>
#include <string>

#include "platform/Clip.h"
#include "shell/Main.h"

namespace wag::LocalisedClips {

bool IsLocalised(const Clip& clip) { return clip.symbol() && clip.symbol()->findLabel("English"); }

namespace {

std::string CurrentLanguage() {
    const Value v = Main::RootSetting("Language");
    return v.isString() ? v.toString() : std::string();
}

void TurnToLanguage(Clip& clip) {
    // A clip already on the right frame is only stopped, which keeps it from playing on into the
    // next language's frame.
    if (clip.currentFrameLabel() == CurrentLanguage()) {
        clip.stop();
        return;
    }
    Main::GotoLanguageFrame(clip, "LocalisedClips");
}

// A label clip shows its language from its first frame on.
class LabelScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        // The flag ignores a frame 1 that comes up again while the turn itself is running.
        if (frame == 1 && !turning_) {
            turning_ = true;
            TurnToLanguage(self);
            turning_ = false;
        }
    }

private:
    bool turning_ = false;
};

}  // namespace

void Register() {
    for (const char* cls : {"LocalisedLabel", "mcBotonCerrarTexto_94", "mcAutoSavelLabel_78"})
        ScriptRegistry::add(cls, +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<LabelScript>(); });
}

void DeafenLabels(Clip& screen) {
    for (int i = 0; i < screen.numChildren(); ++i) {
        Clip* c = screen.getChildAt(i);
        if (!c) continue;
        // rfind at position 0 tests for a prefix: "mcTextoSalir" matches, "btnmcTexto" does not.
        const bool caption = c->name.rfind("mcTexto", 0) == 0 || c->name.rfind("mcLangText", 0) == 0;
        if (caption || IsLocalised(*c)) c->mouseEnabled = c->mouseChildren = false;
    }
}

void Relabel(Clip& under) {
    if (IsLocalised(under)) {
        TurnToLanguage(under);
        return;  // a localised clip's frames are its own
    }
    for (int i = 0; i < under.numChildren(); ++i)
        if (Clip* c = under.getChildAt(i)) Relabel(*c);
}

}  // namespace wag::LocalisedClips
