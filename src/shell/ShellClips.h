#pragma once
// The scripts of the small shell clips that lead out of the game or switch its sound: the share
// panel, the link buttons and the mute button, bound to their clip classes by name.
#include <functional>
#include <string>

#include "platform/Clip.h"

namespace wag {

class Browser;

namespace ShellClips {

// Binds the scripts of every class below; done once before the content is built.
void Register();

// The share panel (class "mcFacebook_1157", the root's mcFacebookShare).
class SharePanel : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override;
    // The share prefix arrived: sharing is offered.
    void ShareLoader_Complete(const std::string& prefix);
    void btnShare_Click();
    void mcCloseShare_Click();

    std::string ShareUrlPrefix;

private:
    Clip* self_ = nullptr;
};

// A link button: hit area mcFondo over the picture mcMovie (frame 1 normal, 2 under the pointer).
class LinkButton : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override;
    void mcFondo_RollOver();
    void mcFondo_RollOut();
    void mcFondo_Click();

    // What a click does on the buttons that leave it to their owner (none is set in this game).
    std::function<void()> OnRelease;

private:
    Clip* self_ = nullptr;
    std::string class_;
};

// The mute button (class "movBotonAudio_1208"): frame 1 sound on, frame 2 sound off.
class MuteButton : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override;
    void ToggleAudio();

private:
    Clip* self_ = nullptr;
};

}  // namespace ShellClips

}  // namespace wag
