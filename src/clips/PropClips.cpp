// The stop and cue scripts of the prop clips, bound by class name.
#include "clips/PropClips.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "tasks/Task.h"

namespace wag::clips {

namespace {

// Declared ahead because CueScript uses it before its definition; the static map inside is built
// on first use.
std::map<std::string, PropClipClass>& Bound();

// The registry's factories take no argument, so a script learns its class from its clip's
// symbol on its first frame.
class CueScript : public ClipScript {
public:
    // The frame-1 rule is applied first and the cue search follows, so a cue on frame 1 would be
    // served as well. The class must be bound before the clip's first frame, since the lookup is
    // not repeated.
    void onFrame(Clip& self, int frame) override {
        if (!resolved_) {
            resolved_ = true;
            if (self.symbol()) {
                auto it = Bound().find(self.symbol()->className);
                if (it != Bound().end()) {
                    // The data is copied, so registering the class again later does not reach
                    // clips that have already run. A clip with no binding keeps StopWhenIdle and
                    // no cue frames.
                    cues_ = it->second.cueFrames;
                    rule_ = it->second.frameOne;
                }
            }
        }
        const bool loading = Engine::S().LoadingGame;
        const EngineClipFields* f = self.findExt<EngineClipFields>();
        // Null when the clip carries no engine fields or when no task waits on it; both count as
        // idle.
        Task* waiting = f ? f->WaitingTask : nullptr;
        if (frame == 1) {
            switch (rule_) {
                case FrameOneRule::StopWhenIdle:
                    // A clip with a waiting task must run on to its cue frame, and a stop during
                    // loading could override the state being restored.
                    if (!loading && !waiting) self.stop();
                    break;
                case FrameOneRule::StopAlways:
                    // This stops the clip even under a waiting task, so it has to be set playing
                    // again before a cue is reached: mcPuertaMonje's first cue is frame 9.
                    if (!loading) self.stop();
                    break;
                case FrameOneRule::StopEvenLoading:
                    // Loading makes no difference here, yet a waiting task still keeps the clip
                    // playing.
                    if (!waiting) self.stop();
                    break;
            }
        }
        if (std::find(cues_.begin(), cues_.end(), frame) == cues_.end()) return;
        if (rule_ == FrameOneRule::StopEvenLoading) {
            // The stop comes before Finish because finishing the task may set the clip going
            // again, and a later stop would undo that. mcVorla stops at frame 34 even with no task
            // waiting.
            self.stop();
            if (waiting) waiting->Finish();
            return;
        }
        // Under the other two rules the script does not stop the clip at a cue, so one run can
        // serve several tasks in turn: mcCuervo can finish one at frame 44 and the next at 74.
        // During loading the task goes on waiting.
        if (!loading && waiting) waiting->Finish();
    }

private:
    bool resolved_ = false;
    std::vector<int> cues_;
    FrameOneRule rule_ = FrameOneRule::StopWhenIdle;
};

std::map<std::string, PropClipClass>& Bound() {
    static std::map<std::string, PropClipClass> bound;
    return bound;
}

}  // namespace

const std::vector<PropClipClass>& PropClipClasses() {
    using R = FrameOneRule;
    // An entry without a rule gets StopWhenIdle, and an empty cue list means the script never
    // finishes a task for that clip.
    static const std::vector<PropClipClass> table = {
        {"mcAgujeroBarco_Graph_671", {6, 35}},
        {"mcAntidotoInv_Graph_422", {}},
        {"mcArbol_Graph_753", {30}},
        {"mcAspiradoraMomia_Graph_555", {7, 18, 93, 96}},
        {"mcAtrapa_Graph_350", {146}},
        {"mcBalde_Graph_778", {}},
        {"mcCaballero_Graph_850", {5, 19, 24, 36, 45, 53, 73, 83, 89, 96, 111, 114}},
        {"mcCana_Graph_493", {}},
        {"mcCanonSotano_Graph_618", {8, 21, 64}},
        {"mcCanon_Graph_803", {10, 23, 68, 94, 107}},
        {"mcChimenea_Graph", {}},
        {"mcCasaWagbert_Graph_1008", {10, 16}},
        {"mcCofrePirata_Graph_674", {3}},
        {"mcCofre_Graph_833", {8, 21, 40}},
        {"mcCuervoCalabza_Graph_345", {22, 37, 50, 58, 75}},
        {"mcCuervo_Graph_658", {44, 74, 123}},
        {"mcFogata_Graph_945", {18}},
        {"mcFondoHyde_Graph_498", {}},
        {"mcFondoPosteriorHyde_Graph", {}},
        {"mcFrascoHyde_Graph_519", {34}},
        {"mcFrigider_Graph_897", {18, 25, 32, 44, 48, 53, 65, 99, 113, 139, 148}},
        {"mcGloboBarco_Graph_681", {28, 54}},
        {"mcGloboPirata_Graph_743", {}},
        {"mcHolograma_Graph_453", {9, 17}},
        {"mcHumoHyde_Graph_524", {22}},
        {"mcIconoHeroe", {}},
        {"mcInodoro_Graph_961", {}},
        {"mcLena_Graph_635", {}},
        {"mcLuzVerde_Graph", {}},
        {"mcMano_Graph", {}},
        {"mcMastil_Graph_652", {}},
        {"mcVorla_Graph_1189", {34}, R::StopEvenLoading},
        {"mcMonje_Graph_475", {20, 27, 39, 81, 101, 125, 130, 159, 172}},
        {"mcMuneco_Graph_929", {20, 23, 32, 36, 44, 55, 64}},
        {"mcOjo_Graph_830", {12, 19, 30}},
        {"mcParedGiraCuadro_Graph_236", {39, 55, 68, 78}},
        {"mcParedGira_Graph_990", {15, 28}},
        {"mcParedGiraCuadro2_Graph", {12, 24, 40}, R::StopEvenLoading},
        {"mcPayaso_Graph_787", {16, 26, 44, 53, 62, 70, 77}},
        {"mcPuertaAlacena_Graph_894", {3}},
        {"mcPuertaCalabaza_Graph_248", {27, 54}},
        {"mcPuertaJinete_Graph_408", {7, 15}},
        {"mcPuertaMonje_Graph_459", {9, 16, 33}, R::StopAlways},
        {"mcPuertaPosteriorHyde_Graph", {}},
        {"mcPuertaPrincipal2_Graph_982", {10, 49}},
        {"mcPuerta2_Graph", {}},
        {"mcPuertaGanadorDerecha_Graph", {8}, R::StopEvenLoading},
        {"mcPuertaCuadro_Graph", {8}, R::StopEvenLoading},
        {"mcSarcofagoMomia_Graph_550", {6}},
        {"mcSinLuz_Graph", {}},
        {"mcSirenitaSotano_597", {16, 22}},
        {"mcSogaArbol_Graph_757", {6, 38, 63}},
        {"mcTinaBano_Graph_965", {26, 31, 56, 77, 151, 160, 186}, R::StopAlways},
        {"mcTuboHyde_Graph_521", {42}},
    };
    return table;
}

// The factory cannot capture cls, so the data travels through Bound() under the class name.
// Registering a name twice keeps the later data.
void RegisterPropClip(const PropClipClass& cls) {
    Bound().insert_or_assign(cls.className, cls);
    ScriptRegistry::add(cls.className, +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<CueScript>(); });
}

void RegisterPropClips() {
    for (const PropClipClass& cls : PropClipClasses()) RegisterPropClip(cls);
}

}  // namespace wag::clips
