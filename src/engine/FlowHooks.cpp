/*
 * Gives the flow code one place to call the subsystems around it, with a plain result when a
 * subsystem has not installed its function. The installed function wins; for sound calls the mixer
 * comes second, and silence or a null channel last. The hooks are static and shared by the whole
 * program, so an installed one stays until it is replaced or Reset clears it.
 */
#include "engine/FlowHooks.h"

#include "engine/Engine.h"
#include "platform/services/Random.h"
#include "tasks/Task.h"

namespace wag {

void FlowHooks::CancelDialog(Task& t) {
    if (cancelDialog)
        cancelDialog(t);
    else
        t.Finish();
}

void FlowHooks::StepSceneFade(Task& t) {
    if (stepSceneFade)
        stepSceneFade(t);
    else
        t.Finish();
}

SoundChannelPtr FlowHooks::PlaySound(const std::string& name, int loops, double startMs) {
    if (playSound) return playSound(name, loops, startMs);
    if (!mixer) return nullptr;
    // Effects play silently while sound is off, so that their end still comes.
    return mixer->play(name, startMs, loops, Engine::S().SoundOn ? 1.0 : 0.0);
}

SoundChannelPtr FlowHooks::PlayMusic(const std::string& name, int loops) {
    if (playMusic) return playMusic(name, loops);
    // A null channel is a normal result without a mixer, so callers must test it.
    return mixer ? mixer->play(name, 0, loops, 1.0) : nullptr;
}

bool FlowHooks::IsSoundDefined(const std::string& name) {
    if (isSoundDefined) return isSoundDefined(name);
    return mixer && mixer->library().contains(name);
}

void FlowHooks::StopAllSounds() {
    // An installed function replaces the whole job: the mixer and both music flags below are then
    // left to it.
    if (stopAllSounds) {
        stopAllSounds();
        return;
    }
    if (mixer) mixer->stopAll();
    Engine::S().PlayingSceneMusic = false;
    Engine::S().MenuMusicOn = false;
}

double FlowHooks::RandomUnit() {
    if (random) return random->next();
    // The generator lives as long as the program, so Reset does not restart its sequence.
    static SeededRandom fallback(1);
    return fallback.next();
}

void FlowHooks::Reset() {
    isInInventory = {};
    hideInventoryLabels = showBoxLabel = forgetRolledItem = hideInventory = cancelDrag = {};
    hidePopUp = {};
    processRollOver = {};
    cancelDialog = {};
    isAnyCharacterWalking = {};
    stopAllCharactersWalking = {};
    refreshTerrainUnder = {};
    stepSceneFade = {};
    settleSceneChange = {};
    processVoices = {};
    refreshDisguises = {};
    standCharacter = {};
    command = {};
    // Mixer and random source are only borrowed: the pointers are dropped, nothing is deleted, and
    // sounds already playing are not stopped.
    mixer = nullptr;
    playSound = {};
    playMusic = {};
    stopAllSounds = stopSceneAmbientSound = {};
    isSoundDefined = {};
    random = nullptr;
    stackCount = {};
    lastDraggedItemId = {};
    resetRepeats = {};
    setCharacterProximity = {};
    pointIsWalkable = {};
    itemGroupComplete = {};
    isFrozen = {};
    startXScale = {};
    isOwnedBy = {};
    isLocalRun = {};
    saveLog = removeRootPointerHandlers = {};
}

}  // namespace wag
