// SOUND: plays a sound effect without waiting (PLAY_ASYNC) or until it ends (PLAY_WAIT), or stops
// sounds by name (STOP). A waited sound whose playback stalls is ended by force so that its flow
// cannot hang on it.
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Scene.h"

namespace wag {

namespace {

constexpr int kStallFrames = 50;

// The channel's end reaches the task. (Inside Task the field SoundChannel hides the channel type,
// so the handler takes its argument without naming it.)
void WatchEnd(Task& t) {
    if (t.SoundChannel) t.SoundChannel->onComplete([&t](auto&) { t.OnSoundComplete(); });
}

// Starts the task's sound and watches its end. A sound the library does not define is a script
// error that stops the engine; a defined sound that finds no free channel is not: it just goes
// unheard (a waited one then ends at the next watch).
bool StartSound(Task& t, double startMs, int loops) {
    t.SoundChannel = FlowHooks::PlaySound(t.SoundName, loops, startMs);
    t.PlayingSoundID = t.SoundName;
    t.PlayingSound = true;
    if (t.SoundChannel) {
        WatchEnd(t);
        return true;
    }
    t.PlayingSound = false;
    if (FlowHooks::IsSoundDefined(t.SoundName)) return true;
    Main::Log("CRITICAL ERROR: No se pudo lanzar el sonido: " + t.SoundName);
    return false;
}

void PerformSound(Task& t, bool) {
    if (!Engine::S().AudioDetected) {
        // Without working audio the flow keeps roughly its timing through the extra end wait.
        if (t.SoundExtraWait > 0) t.WaitFramesAtEnd += t.SoundExtraWait;
        t.Finish();
        return;
    }
    if (t.StopAllSounds == true) FlowHooks::StopAllSounds();
    const std::string& sub = t.SubType;
    if (sub == "PLAY_ASYNC") {
        Engine::S().SoundTask = &t;
        bool ok = StartSound(t, 0, t.Loops);
        t.Finish();
        if (!ok) Engine::StopEngine();
    } else if (sub == "STOP") {
        bool matched = false;
        for (Task* other : Engine::S().SoundFriends) {
            if (other->PlayingSound && other->SoundChannel && other->SoundName == t.SoundName) {
                other->SoundChannel->onComplete({});
                other->SoundChannel->stop();
                other->SoundChannel.reset();
                other->PlayingSound = false;
                other->Finish();
                matched = true;
            }
        }
        if (!matched && Engine::S().PlayingSceneMusic && Engine::S().curScene &&
            Engine::S().curScene->AmbientalSound == t.SoundName)
            FlowHooks::StopSceneAmbientSound();
        t.Finish();
    } else if (sub == "PLAY_WAIT") {
        t.SoundStallCount = 0;
        t.SoundLastPos = -1;
        Engine::S().SoundTask = &t;
        if (!StartSound(t, 0, t.Loops)) {
            t.Finish();
            Engine::StopEngine();
        }
    }
}

}  // namespace

void Task::OnSoundComplete() {
    if (SoundChannel) SoundChannel->onComplete({});
    PlayingSound = false;
    SoundChannel.reset();
    if (SubType == "PLAY_WAIT" && State != 3) Finish();
}

void Task::WatchSoundEnd() {
    if (State != 1) return;
    bool ended = false;
    if (!SoundChannel) {
        ended = true;
    } else {
        double pos = SoundChannel->position();
        if (SoundLastPos != -1) {
            if (pos == SoundLastPos) {
                if (++SoundStallCount > kStallFrames) {
                    SoundChannel->onComplete({});
                    SoundChannel->stop();
                    SoundChannel.reset();
                    ended = true;
                }
            } else {
                SoundStallCount = 0;
            }
        }
        if (SoundChannel) SoundLastPos = pos;
    }
    if (ended) {
        Main::Log("Terminamos sonido asincrono: " + ID + "  a la fuerza");
        PlayingSound = false;
        Finish();
    }
}

void Task::PauseSound() {
    if (!SoundChannel) return;
    PlayingSoundPosition = SoundChannel->position();
    SoundChannel->onComplete({});
    SoundChannel->stop();
    SoundChannel.reset();
}

void Task::ResumeSound() {
    if (Loops == 1)
        SoundChannel = FlowHooks::PlaySound(PlayingSoundID, 1, PlayingSoundPosition);
    else
        SoundChannel = FlowHooks::PlaySound(PlayingSoundID, Loops, 0);
    WatchEnd(*this);
}

namespace kinds {
void InstallSoundKinds() { TaskDispatch::Set("SOUND", {.start = PerformSound}); }
}  // namespace kinds

}  // namespace wag
