/*
 * Plays voiced lines and moves a head's eyes, mouth and arms along with them. PlayDialog starts
 * the sound and the gestures; Process then runs once per step, letting the current VoiceDialog set
 * the mouth from the sound's position and each Gesture count its own cycle. When the sound
 * completes, EndDialog puts the line in ENDING, and after its delay the line becomes ENDED, frees
 * the head and finishes the task. The two arm gestures share counters in their Voice, which holds
 * both at rest now and then and releases them together.
 */
#include "dialogue/Voice.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag {

namespace {

// Owns the objects through unique_ptr, so the raw pointers held by heads, lines and gestures stay
// valid while the vectors grow, until Reset.
struct VoiceRegistries {
    std::vector<std::unique_ptr<Voice>> voices;
    std::vector<std::unique_ptr<VoiceDialog>> dialogs;
    std::vector<std::unique_ptr<Gesture>> gestures;
};

VoiceRegistries& R() {
    static VoiceRegistries r;
    return r;
}

Clip* FromRoot(const std::string& path) {
    if (path.empty()) return nullptr;
    return Main::eval(Main::Root(), Value(path)).clip;
}

// The state test keeps a task that is already finished from being finished a second time.
void FinishTask(Task* t) {
    if (t && t->State != TASK_FINISHED) t->Finish();
}

}  // namespace

// --- Gesture ---

void Gesture::NewWait() {
    const int range = MaxWaitFrames > 0 ? MaxWaitFrames : 1;
    // The draw lies between 1 and range; the min caps it should the random value reach 1. With
    // MinWaitFrames 20, MaxWaitFrames 10 and a random value of 0.35, floor(3.5) is 3, drawn is 4
    // and the wait is 24.
    const int drawn = 1 + std::min(range - 1, static_cast<int>(std::floor(FlowHooks::RandomUnit() * range)));
    WaitFrames = MinWaitFrames + drawn;
    CurFrames = 0;
}

void Gesture::Start(Clip* clip, int, int) {
    State = RUNNING;
    mc = clip ? clip->ref() : ClipRef();
    NewWait();
}

void Gesture::Process() {
    Clip* clip = mc.get();
    if (!clip || State != RUNNING) return;
    // Setting CurFrames to WaitFrames from outside therefore makes the clip play on the next step;
    // Voice::Process uses this to release both arms at once.
    if (CurFrames == WaitFrames) {
        clip->gotoAndPlay(1);
        ++CurFrames;
        return;
    }
    if (CurFrames == WaitFrames + 1 && clip->currentFrame() == 1) {
        clip->stop();
        // Both arms add to the same counter in the head. The ending that reaches
        // SincroBrazoCounter still draws a new wait; an arm that ends once InSincroBrazo is set
        // draws none, so its count runs past the play value and it rests until the head releases
        // it.
        if (IsBrazo && Parent) {
            ++Parent->CurSincroBrazoCounter;
            Parent->CurBrazoCounter = 0;
            if (!Parent->InSincroBrazo) {
                NewWait();
                if (Parent->CurSincroBrazoCounter >= Parent->SincroBrazoCounter) Parent->InSincroBrazo = true;
            }
        } else {
            NewWait();
        }
        ++CurFrames;
        return;
    }
    ++CurFrames;
}

// --- VoiceDialog ---

VoiceDialog::VoiceDialog(const std::string& id, std::vector<double> times, bool expression)
    : ID(id), Expression(expression) {
    // The leading 0 makes the parity of an index tell the mouth's state: even intervals move it,
    // odd ones keep it closed.
    Points.push_back(0);
    Points.insert(Points.end(), times.begin(), times.end());
}

void VoiceDialog::Start() {
    PointIndex = 0;
    MovieState = 1;
    if (Clip* mouth = Parent ? Parent->movBoca.get() : nullptr) mouth->gotoAndPlay(1);
}

void VoiceDialog::VoiceDialogFinish() {
    if (Clip* mouth = Parent ? Parent->movBoca.get() : nullptr) mouth->gotoAndStop(1);
    State = ENDING;
}

void VoiceDialog::Process() {
    // Parent must be set before this runs; AddDialog does so.
    Voice& v = *Parent;
    Clip* mouth = v.movBoca.get();
    if (State == TALKING && mouth && v.objSound_Ready) {
        const double p = v.SoundChannel ? v.SoundChannel->position() : 0;
        // The last position of the previous sound is compared once. An equal reading is taken as
        // left over from that sound, and the step is skipped.
        if (v.SoundLastPosition) {
            const double last = *v.SoundLastPosition;
            v.SoundLastPosition.reset();
            if (last == p) return;
        }
        const int n = static_cast<int>(Points.size()) - 1;
        if (n < 1 || p <= Points[1]) return;
        // With Points 0, 500, 800, a position of 600 gives index 1 and closes the mouth, while 900
        // is past the last time, gives index 2 and moves it again.
        if (p > Points[static_cast<size_t>(n)]) {
            PointIndex = n;
        } else {
            // Searches onward from the current interval, which relies on times in ascending order.
            for (int k = std::max(PointIndex, 0); k < n; ++k)
                if (Points[static_cast<size_t>(k)] <= p && Points[static_cast<size_t>(k + 1)] > p) {
                    PointIndex = k;
                    break;
                }
        }
        // MovieState limits the clip calls to changes; without it gotoAndPlay would throw the
        // mouth back to frame 1 on each step.
        if (PointIndex % 2 == 1) {
            if (MovieState == 1) {
                MovieState = 0;
                mouth->gotoAndStop(1);
            }
        } else if (MovieState == 0) {
            MovieState = 1;
            mouth->gotoAndPlay(1);
        }
        return;
    }
    if (State == ENDING) {
        // A Delay of 3 uses up three steps, and the line ends on the fourth.
        if (CurDelay < Delay) {
            ++CurDelay;
            return;
        }
        State = ENDED;
        // Cleared before the task finishes, so that a line started from within Finish would not be
        // wiped out afterwards.
        v.CurDialog = nullptr;
        FinishTask(v.Task);
    }
}

// --- Voice ---

Voice::Voice() {
    GestoOjo = NewGesture(false);
    GestoBDer = NewGesture(true);
    GestoBIzq = NewGesture(true);
    GestoAux = NewGesture(false);
}

Gesture* Voice::NewGesture(bool isArm) {
    auto g = std::make_unique<Gesture>(this, isArm);
    Gesture* raw = g.get();
    R().gestures.push_back(std::move(g));
    raw->Index = static_cast<int>(R().gestures.size());
    Engine::S().nGestures = raw->Index;
    return raw;
}

void Voice::SetMovies(const std::string& eyes, const std::string& mouth, const std::string& rightArm,
                      const std::string& leftArm, const std::string& extra) {
    movOjos_Target = eyes;
    movBoca_Target = mouth;
    movBDer_Target = rightArm;
    movBIzq_Target = leftArm;
    movAux_Target = extra;
    for (const std::string* path : {&mouth, &rightArm, &leftArm, &extra})
        if (Clip* c = FromRoot(*path)) c->gotoAndStop(1);
    if (AutoStart) Start();
}

// Index counts the lines of all heads together, so it is not the line's place in this head's
// Dialogs.
VoiceDialog* Voice::AddDialog(const std::string& id, std::vector<double> times, bool expression) {
    auto d = std::make_unique<VoiceDialog>(id, std::move(times), expression);
    VoiceDialog* raw = d.get();
    raw->Parent = this;
    R().dialogs.push_back(std::move(d));
    raw->Index = static_cast<int>(R().dialogs.size());
    Engine::S().nDialogs = raw->Index;
    Dialogs.push_back(raw);
    nDialogs = static_cast<int>(Dialogs.size());
    return raw;
}

void Voice::ResolveMovies() {
    // The mouth stands for the whole set: while its ref yields a clip nothing is looked up, and
    // when it does not, the other missing clips are sought too. Process calls this on each running
    // step, so clips that appear later are picked up.
    if (movBoca.get()) return;
    if (Clip* c = FromRoot(movBoca_Target)) movBoca = c->ref();
    if (!movOjos.get())
        if (Clip* c = FromRoot(movOjos_Target)) {
            movOjos = c->ref();
            GestoOjo->Start(c, 10, 70);
        }
    if (Clip* m = movBoca.get(); m && !CurDialog) m->gotoAndStop(1);
    auto resolve = [this](ClipRef& ref, const std::string& path) {
        if (!ref.get())
            if (Clip* c = FromRoot(path)) ref = c->ref();
        // Clips go to their rest frame only when no line is current, so a lookup in mid-line does
        // not cut a movement short.
        if (Clip* c = ref.get(); c && !CurDialog) c->gotoAndStop(1);
    };
    if (AnimateArms) {
        resolve(movBDer, movBDer_Target);
        resolve(movBIzq, movBIzq_Target);
    }
    resolve(movAux, movAux_Target);
}

void Voice::Start() {
    ResolveMovies();
    State = VoiceRUNNING;
    // Needed even though ResolveMovies can start the eyes: it returns early when the mouth is
    // already held, as on a start after Stop.
    GestoOjo->Start(movOjos.get(), 10, 70);
}

void Voice::Stop() {
    State = VoiceSTOPPED;
    GestoOjo->Stop();
}

void Voice::StopGestures() {
    if (AnimateArms) {
        GestoBDer->Stop();
        GestoBIzq->Stop();
    }
    GestoAux->Stop();
}

void Voice::Listen(bool restarted) {
    if (!SoundChannel) return;
    SoundChannel->onComplete([this, restarted](::wag::SoundChannel&) {
        (void)restarted;  // a resumed sound ends the same way
        if (SoundChannel) SoundChannel->onComplete({});
        // EndDialog does not touch this flag, and PauseAll would otherwise try to resume a sound
        // that is over.
        PlayingSound = false;
        EndDialog();
    });
}

bool Voice::PlayDialog(const std::string& id, int delay) {
    VoiceDialog* line = FindDialog(id);
    if (!line) {
        Main::Log("WARNING: la voz no tiene el dialogo: " + id);
        return false;
    }
    CurSound = id;
    CurDialog = line;
    line->State = VoiceDialog::TALKING;
    line->Delay = delay;
    line->CurDelay = 0;
    CurBrazoCounter = 0;
    CurSincroBrazoCounter = 0;
    line->Start();
    if (line->Expression) {
        if (AnimateArms) {
            GestoBDer->Start(movBDer.get(), 20, 80);
            GestoBIzq->Start(movBIzq.get(), 25, 70);
        }
        GestoAux->Start(movAux.get(), 40, 40);
    }
    objSound_Ready = true;
    // Makes Process pass over the new line for one step.
    swFrameDelay = true;
    // Without sound the line still goes through ENDING, so its task finishes as usual. On a
    // running head with a delay of 3, one step is skipped, three are counted and the fifth
    // finishes it.
    if (!Engine::S().AudioDetected) {
        EndDialog();
        return true;
    }
    CurIDSound = id + ".mp3";
    SoundChannel = FlowHooks::PlaySound(CurIDSound, 1, 0);
    if (!SoundChannel) {
        EndDialog();
        return true;
    }
    PlayingSound = true;
    Listen(false);
    return true;
}

void Voice::EndDialog() {
    if (SoundChannel) {
        SoundLastPosition = SoundChannel->position();
        SoundChannel->onComplete({});
        SoundChannel.reset();
    }
    objSound_Ready = false;
    if (CurDialog) CurDialog->VoiceDialogFinish();
    CurSound.clear();
    StopGestures();
}

void Voice::Cancel() {
    if (!CurDialog) return;
    objSound_Ready = false;
    if (PlayingSound && SoundChannel) {
        SoundLastPosition = SoundChannel->position();
        // The handler is removed before the stop, so stopping cannot lead into EndDialog.
        SoundChannel->onComplete({});
        SoundChannel->stop();
    }
    PlayingSound = false;
    SoundChannel.reset();
    CurDialog->VoiceDialogFinish();
    // Overrides the ENDING just set, so a cancelled line does not wait out its delay.
    CurDialog->State = VoiceDialog::ENDED;
    CurSound.clear();
    CurDialog = nullptr;
    FinishTask(Task);
    StopGestures();
}

// PlayingSound stays true, which is how PauseAll finds this head again when the game resumes.
void Voice::Pause() {
    if (Clip* mouth = movBoca.get()) mouth->stop();
    if (SoundChannel) {
        // The resume starts from the position taken on the last step.
        SoundChannel->onComplete({});
        SoundChannel->stop();
        SoundChannel.reset();
    }
}

void Voice::Restart() {
    if (Clip* mouth = movBoca.get(); mouth && CurDialog) mouth->play();
    SoundChannel = FlowHooks::PlaySound(CurIDSound, 1, CurSoundPosition.value_or(0));
    // A sound that cannot be resumed counts as finished, so the line still reaches its end and its
    // task is not left waiting.
    if (!SoundChannel) {
        PlayingSound = false;
        EndDialog();
        return;
    }
    Listen(true);
}

void Voice::Process() {
    // Taken before the state test, so the resume position is also kept up to date for a stopped
    // head.
    if (PlayingSound && SoundChannel && SoundChannel->playing()) CurSoundPosition = SoundChannel->position();
    if (State != VoiceRUNNING) return;
    ResolveMovies();
    if (CurDialog) {
        if (swFrameDelay)
            swFrameDelay = false;
        else
            CurDialog->Process();
    }
    GestoOjo->Process();
    if (AnimateArms) {
        GestoBDer->Process();
        GestoBIzq->Process();
    }
    GestoAux->Process();
    Clip* right = movBDer.get();
    Clip* left = movBIzq.get();
    // Counts the rest of both arms. A step that does not reach the limit counts twice, so a
    // WaitBrazoCounter of 50 is reached on the 26th step (50 + 1).
    if (CurDialog && InSincroBrazo && right && left && right->currentFrame() == 1 && left->currentFrame() == 1) {
        ++CurBrazoCounter;
        if (CurBrazoCounter >= WaitBrazoCounter) {
            InSincroBrazo = false;
            // From -2, four arm endings are needed to reach the default SincroBrazoCounter of 2
            // again.
            CurSincroBrazoCounter = -2;
            CurBrazoCounter = 0;
            GestoBDer->CurFrames = GestoBDer->WaitFrames;
            GestoBIzq->CurFrames = GestoBIzq->WaitFrames;
        } else {
            ++CurBrazoCounter;
        }
    }
}

VoiceDialog* Voice::FindDialog(const std::string& id) const {
    // With duplicate IDs the line added first is found.
    for (VoiceDialog* d : Dialogs)
        if (d->ID == id) return d;
    return nullptr;
}

bool Voice::DialogEnded(const std::string& id) const {
    const VoiceDialog* d = FindDialog(id);
    // Lines are created as ENDED, so one that was never played also counts as ended; an unknown ID
    // does not.
    return d && d->State == VoiceDialog::ENDED;
}

std::optional<int> Voice::GetDialogState(const std::string& id) const {
    if (const VoiceDialog* d = FindDialog(id)) return d->State;
    return std::nullopt;
}

void Voice::SetDialogState(const std::string& id, int state) {
    if (VoiceDialog* d = FindDialog(id)) d->State = state;
}

// --- registries ---

namespace Voices {

Voice* Add(std::unique_ptr<Voice> voice) {
    Voice* raw = voice.get();
    R().voices.push_back(std::move(voice));
    raw->Index = static_cast<int>(R().voices.size());
    Engine::S().nVoices = raw->Index;
    return raw;
}

const std::vector<std::unique_ptr<Voice>>& All() { return R().voices; }

Voice* At(int index) {
    const auto& all = R().voices;
    return index >= 1 && index <= static_cast<int>(all.size()) ? all[static_cast<size_t>(index - 1)].get() : nullptr;
}

VoiceDialog* DialogAt(int index) {
    const auto& all = R().dialogs;
    return index >= 1 && index <= static_cast<int>(all.size()) ? all[static_cast<size_t>(index - 1)].get() : nullptr;
}

Gesture* GestureAt(int index) {
    const auto& all = R().gestures;
    return index >= 1 && index <= static_cast<int>(all.size()) ? all[static_cast<size_t>(index - 1)].get() : nullptr;
}

// Destroys all heads, lines and gestures, so pointers obtained from Add, AddDialog or the lookups
// must not be used afterwards.
void Reset() { R() = VoiceRegistries(); }

void PauseAll(bool pause) {
    // Heads without a sound, such as one waiting out its delay, are passed over. A resume must
    // follow a pause, because Restart starts a new sound channel.
    for (const auto& v : R().voices)
        if (v->PlayingSound) pause ? v->Pause() : v->Restart();
}

}  // namespace Voices

}  // namespace wag
