#pragma once
// Sound playback by name and the music of play and of the menu. Nothing but forced sounds plays
// until the audio check ("detect_audio") has played to its end.
#include <optional>
#include <string>

#include "platform/services/Mixer.h"

namespace wag {

struct EngineServices;

namespace SoundServices {

// The sound of the audio check.
inline constexpr const char* kAudioCheckSound = "detect_audio";

// The playing channel, or null (before the audio check, for an unknown sound, no free channel).
// Without repetitions the sound plays once from its start.
SoundChannelPtr PlaySound(const std::string& name, std::optional<int> repetitions = std::nullopt,
                          bool forced = false, double startMs = 0, bool effect = false);
void StopAllSounds();
// Every channel stops at once (the music flags stay); an audio check under way starts again.
void StopEverything();
void DetectAudio();
void PlayMenuMusic();
void StopMenuMusic();
// The music that fits the state: scene music in play, menu music on the menu screens.
void PlayMusic();
void StopMusic();
// Global volume 0 to 1; the settings are saved and the music follows.
void SetMasterVolume(double volume);
// The global volume without the side effects (the pause mutes and restores it).
double GlobalVolume();
void SetGlobalVolume(double volume);

// Hooks PlaySound and the audio check into the engine's services and the flow hooks.
void Install(EngineServices& services);

}  // namespace SoundServices

}  // namespace wag
