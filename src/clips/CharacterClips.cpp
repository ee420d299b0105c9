// Character clip scripts, bound by class name like the prop clips'.
#include "clips/CharacterClips.h"

#include <algorithm>
#include <map>
#include <memory>

#include "clips/PropClips.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::clips {

namespace {

// Keyed by class name. The map is a function-local static, so it is built on the first call,
// whenever registration happens.
std::map<std::string, CharacterClipClass>& Bound() {
    static std::map<std::string, CharacterClipClass> bound;
    return bound;
}

class CharacterScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (!resolved_) {
            // Set before the lookup, so a clip without a symbol or a binding is looked up once and
            // keeps the defaults: no cue frames and cycle ends of 0.
            resolved_ = true;
            if (self.symbol())
                if (auto it = Bound().find(self.symbol()->className); it != Bound().end()) cls_ = it->second;
        }
        // While a saved game is restored the restored clip state decides everything.
        if (Engine::S().LoadingGame) return;
        const EngineClipFields* f = self.findExt<EngineClipFields>();
        Task* waiting = f ? f->WaitingTask : nullptr;
        // A waiting task needs the clip to play on past frame 1 to reach its cue frame, so only
        // stopAlways stops it then.
        if (frame == 1 && (cls_.stopAlways || !waiting)) self.stop();
        // Cycle ends are tested before cues and return, so a frame listed as both would restart
        // the walk and leave the task waiting. For mcWagbert, frame 50 asks the parent item for
        // the "Lateral" walk.
        if (const char* view = CycleEnd(frame)) {
            if (f && f->Parent) f->Parent->PlayWalk(view);
            return;
        }
        // mcWagbert's frame 83 finishes the task; with no task waiting, the script does nothing on
        // that frame.
        if (waiting && std::find(cls_.cueFrames.begin(), cls_.cueFrames.end(), frame) != cls_.cueFrames.end())
            waiting->Finish();
    }

private:
    // The 0 of an absent cycle matches no frame, as frames count from 1: mcHyde answers only to
    // 25, with "Front".
    const char* CycleEnd(int frame) const {
        if (frame == cls_.frontEnd) return "Front";
        if (frame == cls_.lateralEnd) return "Lateral";
        if (frame == cls_.backEnd) return "Back";
        return nullptr;
    }

    bool resolved_ = false;
    CharacterClipClass cls_;
};

}  // namespace

const std::vector<CharacterClipClass>& CharacterClipClasses() {
    static const std::vector<CharacterClipClass> table = {
        {"mcWagbert_135", "mcWagbert", 25, 50, 75,
         {83, 86, 95, 99, 120, 123, 126, 131, 164, 169, 188, 191, 202, 237, 258,
          286, 290, 293, 300, 303, 308, 312, 326, 336, 355, 372, 391, 408, 423, 442}},
        {"mcLanko_274", "mcLanko", 25, 49, 73,
         {88, 91, 100, 104, 108, 135, 173, 213, 224, 234, 241, 248, 265, 295, 320, 339, 354, 379, 394, 413, 428}},
        {"mcLankoCelular_367", "mcLankoCelular", 25, 0, 0, {30, 32}},
        {"mcZombie_773", "mcZombie", 18, 0, 0, {33}},
        {"mcPirata_684", "mcPirata", 18, 0, 0, {45, 50, 65, 74, 83, 125, 128}},
        {"mcGrumete_625", "mcGrumete", 10, 0, 0, {15, 36, 40}},
        {"mcMomia_565", "mcMomia", 31, 0, 0, {38, 45, 54, 65, 80, 91, 124, 149, 154, 162}},
        {"mcHyde_503", "mcHyde", 25, 0, 0, {31, 42, 55, 65, 74, 81, 87, 105, 112, 128}},
        {"mcGanador_435", "mcGanador", 25, 0, 0, {36, 46}},
        {"mcGanador2_472", "mcGanador2", 25, 0, 0, {29}},
        {"mcJinete_391", "mcJinete", 25, 0, 0, {32, 59, 68, 84, 97, 162}, true},
        {"mcCalabaza_255", "mcCalabaza", 25, 0, 0, {51, 70, 86, 101, 107, 139, 168, 221, 227}},
    };
    return table;
}

// The pointer goes into the static table and stays valid. A class bound only through
// RegisterCharacterClip is not in that table and gives null.
const CharacterClipClass* FindCharacterClipClass(const std::string& className) {
    for (const CharacterClipClass& c : CharacterClipClasses())
        if (c.className == className) return &c;
    return nullptr;
}

void RegisterCharacterClip(const CharacterClipClass& cls) {
    // A second registration replaces the data, but a clip that has already run a frame keeps its
    // own copy of the old data.
    Bound().insert_or_assign(cls.className, cls);
    ScriptRegistry::add(cls.className,
                        +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<CharacterScript>(); });
}

void RegisterCharacterClips() {
    for (const CharacterClipClass& cls : CharacterClipClasses()) RegisterCharacterClip(cls);
    // The heads rest on their expression frames; the engine moves them.
    RegisterPropClip({"CastCabeza", {}});
}

}  // namespace wag::clips
