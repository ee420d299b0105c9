// The resume: everything the pause stopped goes on from where it stood.
#include "engine/Engine.h"
#include "engine/Minigames.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "engine/TestControls.h"
#include "shell/Main.h"

namespace wag {

void Pause::RestartGame() {
    EngineState& e = Engine::S();
    Main::Log("/////EMPIEZA RESTARTGAME*****");
    e.GameState = GAME_STATE_PLAYING;
    AttachMouseListeners();
    if (Scene* s = e.curScene)
        if (Clip* c = s->Movie.get()) c->mouseEnabled = c->mouseChildren = true;

    // Play goes on at the mute button's volume, whatever the mixer stood at when it paused.
    SoundServices::SetGlobalVolume(e.SettingsVolume);
    SoundServices::PlayMusic();

    StopWalkingMovies(false);
    PauseAnimations(false);
    ReplayClips();
    RestartVoices();
    ResumeSoundFriends();
    Minigames::RestartMinigames();

    const double rate = e.GameFrameRate.value_or(Main::S().InitialFrameRate);
    Main::Log("Engine.GameFrameRate=" + Value::numberToString(rate));
    TestControls::SetFrameRate(rate);

    if (Clip* menu = RootChild("mcExit")) menu->visible = false;
    for (const char* p : {"mcPopUp", "mcPopUp2"})
        if (Clip* c = RootChild(p)) c->alpha = 1;
    // Each resume starts the automatic-save clock again.
    e.NewVersionSaved = e.NewVersion;
    if (auto& f = e.Life.Hooks.RefreshTestPanel) f();
    Main::Log("/////TERMINO RESTARTGAME*****");
}

}  // namespace wag
