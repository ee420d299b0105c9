/*
 * Starts sounds by name on the mixer and keeps one channel for scene music and one for menu music.
 * PlaySound is the gate: until the audio check has finished it lets through only forced sounds and
 * the check itself. For music, flags in EngineState say what is wanted and the channels say what
 * is running, so PlayMusic and StopMusic touch only the channel and can alternate freely. When the
 * check ends it opens the gate and calls PlayMusic for music that was wanted meanwhile.
 */
#include "engine/SoundServices.h"

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/Pause.h"
#include "shell/Main.h"

namespace wag {

namespace SoundServices {

namespace {

constexpr int SCENE_MUSIC_REPEATS = 9999;
constexpr int MENU_MUSIC_REPEATS = 9999999;

// The platform's mixer comes first; the one in the flow hooks serves only when the platform has
// none.
Mixer* TheMixer() {
    Mixer* m = Engine::S().Life.Platform.mixer;
    return m ? m : FlowHooks::mixer;
}

bool StartScreenShows() { return Pause::RootChildShows("mcComenzar"); }

// The callback is emptied before the stop, so it cannot run for a channel that is being dropped.
// The reset to null matters too: PlayMusic starts music only where the channel is null.
void Forget(SoundChannelPtr& channel) {
    if (!channel) return;
    channel->onComplete({});
    channel->stop();
    channel.reset();
}

}  // namespace

SoundChannelPtr PlaySound(const std::string& name, std::optional<int> repetitions, bool forced, double startMs,
                          bool effect) {
    EngineState& e = Engine::S();
    // The check sound is let through by name, since it is what sets AudioDetected in the end.
    if (!forced && !e.AudioDetected && name != kAudioCheckSound) return nullptr;
    Mixer* mixer = TheMixer();
    if (!mixer || !mixer->library().contains(name)) {
        Main::Log("No se ha definido el sonido: " + name + " debe incluirlo con el comando EditSounds");
        return nullptr;
    }
    // An effect plays silently while effects are off, so that whoever waits for its end gets it.
    const double volume = effect && !e.SoundOn ? 0.0 : 1.0;
    // startMs counts only together with a repetition count.
    if (!repetitions) return mixer->play(name, 0, 1, volume);
    return mixer->play(name, startMs, *repetitions, volume);
}

void StopEverything() {
    EngineState& e = Engine::S();
    if (Mixer* m = TheMixer()) m->stopAll();
    // A check cut short would leave every later sound silent for the rest of the run.
    if (!e.AudioDetected && e.DetectAudioChannel) DetectAudio();
}

void StopAllSounds() {
    EngineState& e = Engine::S();
    // This runs before the flags are cleared; with them down, a later PlayMusic starts nothing
    // until music is asked for again.
    StopEverything();
    e.PlayingSceneMusic = false;
    e.MenuMusicOn = false;
    e.SceneMusicChannel.reset();
    e.MenuMusicChannel.reset();
}

void DetectAudio() {
    EngineState& e = Engine::S();
    // If no channel comes back, AudioDetected stays false and unforced sounds go on being refused.
    e.DetectAudioChannel = PlaySound(kAudioCheckSound);
    if (e.DetectAudioChannel)
        e.DetectAudioChannel->onComplete([](SoundChannel&) {
            EngineState& state = Engine::S();
            state.AudioDetected = true;
            // Music asked for during the check was silent: the room's or the menu's starts now,
            // unless a pause holds every sound.
            if (state.GameState != GAME_STATE_PAUSED) PlayMusic();
        });
}

void PlayMenuMusic() {
    EngineState& e = Engine::S();
    Clip* root = Main::Root();
    // With a root, its property decides and the field in Life is only written; without one, the
    // field decides.
    const bool started = root ? root->getProp("MenuMusicStarted").toBool() : e.Life.MenuMusicStarted;
    if (started) return;
    if (root) root->setProp("MenuMusicStarted", Value(true));
    e.Life.MenuMusicStarted = true;
    StopAllSounds();
    if (e.MusicOn) e.MenuMusicChannel = PlaySound(Main::S().MenuMusic, MENU_MUSIC_REPEATS, true);
    // Set after StopAllSounds, which clears it, and even while music is off, so that PlayMusic can
    // start the menu music later.
    e.MenuMusicOn = true;
}

void StopMenuMusic() {
    EngineState& e = Engine::S();
    Forget(e.MenuMusicChannel);
    // The started mark stays, so PlayMenuMusic still returns early after this.
    e.MenuMusicOn = false;
}

void PlayMusic() {
    EngineState& e = Engine::S();
    if (e.GameState != GAME_STATE_MENU && !StartScreenShows()) {
        // The null test keeps a second copy from starting over music that already runs.
        if (e.PlayingSceneMusic && e.MusicOn && !e.SceneMusicChannel)
            e.SceneMusicChannel = PlaySound(e.PrevAmbSound, SCENE_MUSIC_REPEATS);
    } else if (e.MenuMusicOn && e.MusicOn && !e.MenuMusicChannel) {
        e.MenuMusicChannel = PlaySound(Main::S().MenuMusic, MENU_MUSIC_REPEATS, true);
    }
}

void StopMusic() {
    EngineState& e = Engine::S();
    if (e.GameState != GAME_STATE_MENU && !StartScreenShows()) {
        // Nothing stops once MusicOn is false, so music has to be stopped before that flag is
        // cleared.
        if (e.PlayingSceneMusic && e.MusicOn) Forget(e.SceneMusicChannel);
    } else if (e.MenuMusicOn && e.MusicOn) {
        Forget(e.MenuMusicChannel);
    }
}

double GlobalVolume() { return Engine::S().RootVolume; }

void SetGlobalVolume(double volume) {
    Engine::SetVolume(volume);
    if (Mixer* m = TheMixer()) m->setMasterVolume(volume);
}

void SetMasterVolume(double volume) {
    Engine::S().SettingsVolume = volume;
    SetGlobalVolume(volume);
    // After the game is over the volume still changes, but nothing is saved and the music is left
    // alone.
    if (Engine::S().GameOver) return;
    Engine::Services().SaveSettings();
    // Going from 0.5 to 0 drops the channel, and going back to 0.5 starts the music anew; from 0.5
    // to 0.8 it simply plays on.
    volume == 0 ? StopMusic() : PlayMusic();
}

void Install(EngineServices& services) {
    services.StartAudioCheck = DetectAudio;
    FlowHooks::playSound = [](const std::string& name, int loops, double startMs) {
        // Flow sounds count as effects and so obey SoundOn; flow music, hooked up below, does not.
        return PlaySound(name, loops, false, startMs, true);
    };
    FlowHooks::playMusic = [](const std::string& name, int loops) { return PlaySound(name, loops); };
    FlowHooks::stopAllSounds = StopAllSounds;
    if (Mixer* m = Engine::S().Life.Platform.mixer) FlowHooks::mixer = m;
}

}  // namespace SoundServices

}  // namespace wag
