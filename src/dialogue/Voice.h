#pragma once
// The talking head of an item: eyes, mouth, arms and an extra clip of its picture, and the
// voiced lines it can say with the times at which its mouth closes and opens again. The engine's
// registries own heads, lines and gestures; heads refer to them.
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"
#include "platform/services/Mixer.h"

namespace wag {

class Task;
struct Voice;

// One run-and-rest cycle of a clip of the head (eyes blink, arms and the extra clip gesture).
struct Gesture {
    static constexpr int RUNNING = 100, STOPPED = 101;
    Gesture(Voice* parent, bool isArm) : Parent(parent), IsBrazo(isArm) {}

    Voice* Parent = nullptr;
    int Index = 0;
    ClipRef mc;
    bool IsBrazo = true;
    int State = STOPPED;
    int WaitFrames = 0;
    int CurFrames = 0;
    int MinWaitFrames = 20;
    int MaxWaitFrames = 0;

    void NewWait();
    void Start(Clip* clip, int minWait, int maxWait);
    void Stop() { State = STOPPED; }
    void Process();
};

// A line the head can say: the sound of its ID with ".mp3" behind it, and its time table.
struct VoiceDialog {
    static constexpr int TALKING = 101, ENDING = 102, ENDED = 103;
    VoiceDialog(const std::string& id, std::vector<double> times, bool expression = true);

    std::string ID;
    std::vector<double> Points;  // a 0 in front, then the given times (ms)
    bool Expression = true;
    int State = ENDED;
    int PointIndex = 0;
    int MovieState = 1;
    int Delay = 0, CurDelay = 0;
    Voice* Parent = nullptr;
    int Index = 0;

    void Start();
    void VoiceDialogFinish();
    void Process();
};

// Saved fields, in the order of the voices' saved section; then the others.
#define WAG_VOICE_SAVED_FIELDS(X)                               \
    X(bool, CheckMovies, true)                                  \
    X(bool, AutoStart, true)                                    \
    X(::wag::Task*, Task, nullptr)                              \
    X(int, State, 100)                                          \
    X(ClipRef, movOjos, {})                                     \
    X(ClipRef, movBoca, {})                                     \
    X(ClipRef, movBDer, {})                                     \
    X(ClipRef, movBIzq, {})                                     \
    X(ClipRef, movAux, {})                                      \
    X(bool, AnimateArms, true)                                  \
    X(std::string, movOjos_Target, "")                          \
    X(std::string, movBoca_Target, "")                          \
    X(std::string, movBDer_Target, "")                          \
    X(std::string, movBIzq_Target, "")                          \
    X(std::string, movAux_Target, "")                           \
    X(std::optional<double>, SoundLastPosition, std::nullopt)   \
    X(bool, objSound_Ready, false)                              \
    X(std::string, CurSound, "")                                \
    X(::wag::VoiceDialog*, CurDialog, nullptr)                  \
    X(bool, swFrameDelay, false)                                \
    X(int, WaitBrazoCounter, 50)                                \
    X(int, CurBrazoCounter, 0)                                  \
    X(int, CurSincroBrazoCounter, 0)                            \
    X(int, SincroBrazoCounter, 2)                               \
    X(bool, InSincroBrazo, false)                               \
    X(::wag::Gesture*, GestoOjo, nullptr)                       \
    X(::wag::Gesture*, GestoBDer, nullptr)                      \
    X(::wag::Gesture*, GestoBIzq, nullptr)                      \
    X(::wag::Gesture*, GestoAux, nullptr)                       \
    X(bool, PlayingSound, false)                                \
    X(std::string, CurIDSound, "")                              \
    X(std::optional<double>, CurSoundPosition, std::nullopt)

#define WAG_VOICE_OTHER_FIELDS(X)                               \
    X(int, Index, 0)                                            \
    X(std::vector<::wag::VoiceDialog*>, Dialogs, {})            \
    X(int, nDialogs, 0)                                         \
    X(SoundChannelPtr, SoundChannel, nullptr)

struct Voice {
    static constexpr int VoiceSTOPPED = 100, VoiceRUNNING = 101;
    // Makes the four gestures, registered with the engine.
    Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    WAG_DECLARE_FIELDS(Voice, WAG_VOICE_SAVED_FIELDS, WAG_VOICE_OTHER_FIELDS)

    Gesture* NewGesture(bool isArm);
    // Paths from the root of the eyes, mouth, right arm, left arm and extra clip.
    void SetMovies(const std::string& eyes, const std::string& mouth, const std::string& rightArm,
                   const std::string& leftArm, const std::string& extra);
    VoiceDialog* AddDialog(const std::string& id, std::vector<double> times, bool expression = true);
    void Start();
    void Stop();
    // Says the line; false (and nothing said) when the head has no line of that ID.
    bool PlayDialog(const std::string& id, int delay);
    void Cancel();
    void Pause();
    void Restart();
    void Process();
    void EndDialog();

    VoiceDialog* FindDialog(const std::string& id) const;
    bool DialogEnded(const std::string& id) const;
    std::optional<int> GetDialogState(const std::string& id) const;
    void SetDialogState(const std::string& id, int state);

private:
    void ResolveMovies();
    void StopGestures();
    void Listen(bool restarted);
};

// The engine's registries of heads, lines and gestures (their counters are in the engine's
// state as nVoices, nDialogs and nGestures).
namespace Voices {
Voice* Add(std::unique_ptr<Voice> voice);
const std::vector<std::unique_ptr<Voice>>& All();
Voice* At(int index);  // 1-based; null outside
// The engine's lists of voiced lines and gestures, by their Index (1-based; null outside).
VoiceDialog* DialogAt(int index);
Gesture* GestureAt(int index);
void Reset();
// Pauses (true) or resumes every head whose sound is on, with the game.
void PauseAll(bool pause);
}  // namespace Voices

}  // namespace wag
