/*
 * Builds the flows of the monk's room: two danger zones, a hologram that lures him into the pit, a
 * trapdoor shut over him and an anvil that keeps it shut. The intro flow arms the zones; the throw
 * starts countdown 1, shutting the trapdoor replaces it with countdown 2, and the anvil stops that
 * and wins. A caught or late player passes through a shared flow to DELAY_PIERDE_MONJE, which
 * picks the screen from PIERDE_MONJE_1 to 4 and resets the room. PUSO_GANADOR, raised when the
 * winner is set down, decides whether the trapdoor can be shut and which loss follows.
 */
#include "rooms/CuartoMonje.h"

#include <string>

#include "dialogue/DialogBlock.h"
#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::rooms {

namespace {

using flow::AddFlag;
using flow::ClipVisible;
using flow::DropFlag;
using flow::Flags;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::On;
using flow::ChangeScene;
using flow::Queue;
using flow::WalkToTarget;
using flow::Dummy;
using flow::Play;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;
using flow::Move;
using flow::Orient;
using flow::Face;
using flow::Talk;
using flow::NoClicks;

const char* const kRoom = "CUARTO_MONJE";
const char* const kDelay = "DELAY_CUARTO_MONJE";
const char* const kHero = "CURRENT_CHARACTER";
const char* const kWinner = "GANADOR_CUARTO_MONJE";
// A second item for the winner, used only while he sets the anvil; AnvilOnTrapdoor swaps it in and
// out at shared guide points.
const char* const kDouble = "GANADOR2_CUARTO_MONJE";

Task* Crouch(Friend* f, const std::string& parent) {
    // The id is fixed, so a flow can crouch once, and later steps hang from AGACHA_PERFIL. The
    // delay of 10 keeps him bent before those steps change the object.
    Task* t = StopAt(f, "AGACHA_PERFIL", parent, kHero, "AgachaPerfil");
    t->EndDelay = 10;
    return t;
}

Task* Forward(Friend* f, const std::string& id, const std::string& parent, const std::string& item, bool on) {
    return On(f->AddTask(id, "ITEM", "ALWAYS_FORWARD", Value(on), parent), item);
}

Task* Mask(Friend* f, const std::string& id, const std::string& parent, const std::string& clip,
           const std::string& mask) {
    // A mask stays on its clip until Unmask names the same clip, so each start below is paired
    // with an end in the same flow.
    Task* t = f->AddTask(id, "MASK", "START", Value(clip), parent);
    t->MovieName = mask;
    return t;
}

Task* Unmask(Friend* f, const std::string& id, const std::string& parent, const std::string& clip, int hold = 0) {
    // The hold is a delay at the end of the task: it keeps back whatever hangs from the unmasking,
    // not the unmasking itself.
    Task* t = f->AddTask(id, "MASK", "END", Value(clip), parent);
    t->EndDelay = hold;
    return t;
}

Task* Gain(Friend* f, const std::string& parent, const std::string& item) {
    // The parent comes before the item, while the flow helper of the same name used in
    // CuartoMomia.cpp takes the item first. Both are strings, so swapped arguments would still
    // compile.
    return On(f->AddTask("GANA_" + item, "INVENTORY", "ITEM", Value("ADD"), parent), item);
}

Task* Lose(Friend* f, const std::string& parent, const std::string& item) {
    return On(f->AddTask("PIERDE_" + item, "INVENTORY", "ITEM", Value("DROP"), parent), item);
}

Task* Sound(Friend* f, const std::string& id, const std::string& parent, const std::string& sound) {
    Task* t = f->AddTask(id, "SOUND", "PLAY_ASYNC", Value(), parent);
    t->SoundName = sound;
    return t;
}

// An alpha fade of an item's clip over ten frames.
Task* Fade(Friend* f, const std::string& id, const std::string& parent, const std::string& item, double to) {
    // The start value is fixed at 100, so the clip should be fully opaque beforehand;
    // AnvilOnTrapdoor passes 50 for a half-transparent winner and 0 for the vanishing trapdoor.
    Task* t = On(f->AddTask(id, "ITEM", "ALPHA", Value(), parent), item);
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = 100;
    t->AlphaTo = to;
    t->Duration = 10;
    return t;
}

Task* Decide(Friend* f, const std::string& id, const std::string& parent, const std::string& condition,
             const std::string& then, const std::string& otherwise) {
    // The ELSE case is added last, after the one real condition. Passing NADA, a name that no task
    // has, makes a branch that does nothing.
    Task* t = f->AddTask(id, "DECIDE", "", Value(), parent);
    t->AddCondition(condition, then);
    t->AddCondition("ELSE", otherwise);
    return t;
}

void ArmZones(Friend* f, const std::string& parent, const std::string& word) {
    // The word is ACTIVA or DESACTIVA. ACTIVA gives ACTIVA_CHECKZONE_MONJE and
    // ACTIVA_CHECKZONE_MONJE2, exactly the flag names that Watcher builds for the two zones.
    AddFlag(f, word + "_CHECKZONE_MONJE", parent);
    AddFlag(f, word + "_CHECKZONE_MONJE2", parent);
}

// A watcher alone in its flow of the delay holder; `word` names its arming, disarming and
// pausing flags after the ACTIVA_/DESACTIVA_/PAUSA_ prefixes.
Task* Watcher(Item* delay, const std::string& flow, const std::string& sub, const std::string& word,
              const std::string& fires) {
    // Returned so that the caller can add what its kind needs: a clip to hit for the zones, a
    // start value and a display for the countdowns.
    Task* t = delay->AddFriend(flow)->AddTask("CHECK_TASK", "EVENT", sub, Value(), "");
    t->EnableAction = "ACTIVA_" + word;
    t->DisableAction = "DESACTIVA_" + word;
    t->FriendToLunch = fires;
    return t;
}

void Watchers(Item* delay) {
    // The zones launch DELAY_ATRAPA_MONJE and DELAY_ATRAPA_MONJE2, which differ only in the side
    // flag they raise.
    Watcher(delay, "CHECKZONE_MONJE", "HIT_CHAR", "CHECKZONE_MONJE", "DELAY_ATRAPA_MONJE")->HitMovieName =
        "mcDangerZone1";
    Watcher(delay, "CHECKZONE_MONJE2", "HIT_CHAR", "CHECKZONE_MONJE2", "DELAY_ATRAPA_MONJE2")->HitMovieName =
        "mcDangerZone2";
    Clip* display = Main::Root() ? Main::Root()->getChildByName("mcTimer") : nullptr;
    for (const char* word : {"TIMER_MONJE", "TIMER_MONJE2"}) {
        const std::string w = word;
        // For TIMER_MONJE the flow fired at the end is DELAY_TIMER_MONJE, and for TIMER_MONJE2 it
        // is DELAY_TIMER_MONJE2; TimerFlows must keep these two names.
        Task* t = Watcher(delay, w, "TIMER", w, "DELAY_" + w);
        // The countdowns go on in any room and while a flow runs.
        t->TimerStart = 3;
        t->OnlyInOwnScene = false;
        t->OnlyWhenIdle = false;
        t->PauseAction = "PAUSA_" + w;
        if (display) t->mcTimer = ClipRef(display);
    }
}

void EntryFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_MONJE_INTRO");
    Dummy(f, "DUMMY", "START");
    // This flow itself makes the change into the room, arriving at the left arrow's target without
    // a fade; the zones are armed only afterwards, when the character already stands there.
    Task* change = f->AddTask("A_CUARTO_MONJE", "SCENE", "CHANGE", Value(kRoom), "DUMMY");
    change->MovieName = "mcFlechaIzquierda.mcTarget";
    change->Position = "RIGHT";
    change->FadeTransition = false;
    // Once the monk is beaten the room is safe.
    Decide(f, "DECIDE_DERROTO_MONJE", "A_CUARTO_MONJE", "HAVE@DERROTO_MONJE", "NADA", "DUMMY_ZONAS");
    Dummy(f, "DUMMY_ZONAS", "");
    ArmZones(f, "DUMMY_ZONAS", "ACTIVA");
}

// A zone's catch remembers the side the dog came from, then the push follows.
void CatchFlow(Item* delay, const std::string& flow, const std::string& side) {
    Friend* f = delay->AddFriend(flow);
    Dummy(f, "DUMMY", "START");
    // The side flag must be up before the queue, because DangerFlow reads it twice and has no
    // other way to know which zone was entered.
    AddFlag(f, side, "DUMMY");
    Queue(f, "DELAY_CUARTO_MONJE_DANGER", "ADD_" + side, kDelay, "DELAY_CUARTO_MONJE_DANGER");
}

// The monk pushes the dog into the pit, towards the side opposite the one he came from.
void Push(Friend* f, const std::string& side, const std::string& pose) {
    // Every id carries the side, since both pushes live in one flow. DERECHA gives DUMMY_DERECHA,
    // the name that DECIDE_LADO_2 picks, and ends with FIN_MASCARA_WAGBERT_DERECHA, which the lose
    // step waits for.
    const std::string start = "DUMMY_" + side;
    Dummy(f, start, "");
    Play(f, "MONJE_GPLAY_EMPUJA2_" + side, start, "MONJE", "Empuja2");
    Forward(f, "WAGBERT_ADELANTE_" + side, start, kHero, true);
    const std::string push = "WAGBERT_GPLAY_" + side;
    Play(f, push, start, kHero, pose);
    // The mask comes on after a wait of 2, so the first moment of the push is seen whole before
    // the pit's mask begins to cut the figure.
    Dummy(f, "ESPERA_MASCARA_" + side, start, 2);
    Mask(f, "MASCARA_WAGBERT_" + side, "ESPERA_MASCARA_" + side, "mcWagbert", "mcMaskMonje");
    Unmask(f, "FIN_MASCARA_WAGBERT_" + side, push, "mcWagbert");
    // The forward setting lasts as long as the push clip; left on, it would keep him in front of
    // the other items after the reset.
    Forward(f, "WAGBERT_ATRAS_" + side, push, kHero, false);
}

void DangerFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_MONJE_DANGER");
    Dummy(f, "DUMMY", "START");
    // Both zones count as the same loss, number 1; the side changes the staging and not the
    // screen.
    AddFlag(f, "PIERDE_MONJE_1", "DUMMY");
    Face(f, "EXPRESION_ASUSTADO", "DUMMY", "", "Asustado");
    Sound(f, "START_CARTOON_SORPRESA", "DUMMY", "cartoon_sorpresa");
    // The first choice only places him. Coming from the right he is moved to mcGuiaCaeWagbert2 and
    // turned left, from the left to mcGuiaCaeWagbert and turned right.
    Task* side = f->AddTask("DECIDE_LADO", "DECIDE", "", Value(), "DUMMY");
    side->AddCondition("HAVE@ENTRO_DERECHA_MONJE", "MUEVE_WAGBERT_CAE_DERECHA");
    side->AddCondition("HAVE@ENTRO_IZQUIERDA_MONJE", "MUEVE_WAGBERT_CAE_IZQUIERDA");
    side->AddCondition("ELSE", "NADA");
    Move(f, "MUEVE_WAGBERT_CAE_DERECHA", "", kHero, "mcGuiaCaeWagbert2", 10);
    Orient(f, "ORIENTA_LEFT", "MUEVE_WAGBERT_CAE_DERECHA", "LEFT");
    Move(f, "MUEVE_WAGBERT_CAE_IZQUIERDA", "", kHero, "mcGuiaCaeWagbert", 10);
    Orient(f, "ORIENTA_RIGHT", "MUEVE_WAGBERT_CAE_IZQUIERDA", "RIGHT");
    Task* push = Play(f, "MONJE_GPLAY_EMPUJA", "", "MONJE", "Empuja");
    // Only one side was chosen, so the monk's first push waits for whichever of the two turns is
    // finished.
    push->AddFinishParent("ORIENTA_LEFT");
    push->AddFinishParent("ORIENTA_RIGHT");
    // The shared push has joined the two paths, so the side has to be asked again before the fall,
    // whose clip differs.
    Task* again = f->AddTask("DECIDE_LADO_2", "DECIDE", "", Value(), "MONJE_GPLAY_EMPUJA");
    again->AddCondition("HAVE@ENTRO_DERECHA_MONJE", "DUMMY_DERECHA");
    again->AddCondition("HAVE@ENTRO_IZQUIERDA_MONJE", "DUMMY_IZQUIERDA");
    again->AddCondition("ELSE", "NADA");
    Push(f, "DERECHA", "EmpujadoDerecha");
    Push(f, "IZQUIERDA", "Empujado");
    Task* lose = Queue(f, "DELAY_PIERDE_MONJE", "", kDelay, "DELAY_PIERDE_MONJE");
    // Again either side is enough: the masked fall that ran leads on to the lose flow.
    lose->AddFinishParent("FIN_MASCARA_WAGBERT_DERECHA");
    lose->AddFinishParent("FIN_MASCARA_WAGBERT_IZQUIERDA");
}

void TimerFlows(Item* delay) {
    Friend* first = delay->AddFriend("DELAY_TIMER_MONJE");
    Dummy(first, "DUMMY", "START");
    // Countdown 1 has run out with the trapdoor still open; it is disarmed before the loss is
    // chosen.
    AddFlag(first, "DESACTIVA_TIMER_MONJE", "DUMMY");
    // The branches name the ids that AddFlag forms. With the winner at his post loss 4 is marked,
    // otherwise loss 2; both then go through ClimbOutFlow, which tests the winner again for the
    // staging.
    Decide(first, "DECIDE_PUSO_GANADOR", "ADD_DESACTIVA_TIMER_MONJE", "HAVE@PUSO_GANADOR", "ADD_PIERDE_MONJE_4",
           "ADD_PIERDE_MONJE_2");
    AddFlag(first, "PIERDE_MONJE_4", "");
    AddFlag(first, "PIERDE_MONJE_2", "");
    // Two flags, one of which is raised, both lead into the same climb.
    Task* out = Queue(first, "DELAY_SALE_MONJE", "", kDelay, "DELAY_SALE_MONJE");
    out->AddFinishParent("ADD_PIERDE_MONJE_4");
    out->AddFinishParent("ADD_PIERDE_MONJE_2");

    Friend* second = delay->AddFriend("DELAY_TIMER_MONJE2");
    Dummy(second, "DUMMY", "START", 15);
    AddFlag(second, "DESACTIVA_TIMER_MONJE2", "DUMMY");
    AddFlag(second, "PIERDE_MONJE_3", "DUMMY");
    // The trapdoor had been shut, so it must open before the monk can climb out; on the first
    // countdown's road it was never closed and this step is missing.
    Play(second, "PUERTA_MONJE_GPLAY_ABRE", "DUMMY", "PUERTA_MONJE", "Abre");
    Queue(second, "DELAY_SALE_MONJE", "PUERTA_MONJE_GPLAY_ABRE", kDelay, "DELAY_SALE_MONJE");
}

// The monk climbs out of the pit and drags the dog in, then the winner when he stands there.
void ClimbOutFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_SALE_MONJE");
    Dummy(f, "DUMMY", "START");
    // Locked here and released in LoseFlow under the same item name, so the fright lasts through
    // the clips in between.
    Face(f, "EXPRESION_ASUSTADO", "DUMMY", "LOCK", "Asustado")->ItemName = kHero;
    Move(f, "MUEVE_WAGBERT_GUIA_HOLOGRAMA", "DUMMY", kHero, "mcGuiaHolograma");
    Orient(f, "ORIENTA_RIGHT", "DUMMY", "RIGHT");
    Play(f, "MONJE_GPLAY_SALE", "ORIENTA_RIGHT", "MONJE", "Sale");
    // The unmasking hangs from this task, so its delay of 8 is the time the mask stays on while
    // the monk comes up.
    Mask(f, "MASCARA_MONJE", "ORIENTA_RIGHT", "mcMonje", "mcMaskMonje")->EndDelay = 8;
    Unmask(f, "FIN_MASCARA_MONJE", "MASCARA_MONJE", "mcMonje");
    Sound(f, "START_CARTOON_SORPRESA", "MONJE_GPLAY_SALE", "cartoon_sorpresa");
    Play(f, "MONJE_GPLAY_SALE2", "START_CARTOON_SORPRESA", "MONJE", "Sale2");
    // The dog's own clip is hidden as the monk's second climbing clip begins.
    Visible(f, "OCULTA_WAGBERT", "START_CARTOON_SORPRESA", kHero, false);
    Mask(f, "MASCARA_WAGBERT", "START_CARTOON_SORPRESA", "mcWagbert", "mcMaskMonje");
    Unmask(f, "FIN_MASCARA_WAGBERT", "MONJE_GPLAY_SALE2", "mcWagbert", 15);
    // Alone, the dog's loss goes straight to the lose flow; with the winner in place the monk
    // comes back for him first.
    Decide(f, "DECIDE_PUSO_GANADOR", "FIN_MASCARA_WAGBERT", "HAVE@PUSO_GANADOR", "EXPRESION_ASUSTADO_GANADOR",
           "DELAY_PIERDE_MONJE");
    Queue(f, "DELAY_PIERDE_MONJE", "", kDelay, "DELAY_PIERDE_MONJE");
    Face(f, "EXPRESION_ASUSTADO_GANADOR", "", "LOCK", "Asustado", "mcGanador")->EndDelay = 10;
    // The monk has to pass in front of the winner for this one clip, and MONJE_ATRAS takes the
    // setting back when the second pull is over.
    Forward(f, "MONJE_ADELANTE", "EXPRESION_ASUSTADO_GANADOR", "MONJE", true);
    Play(f, "MONJE_GPLAY_JALA_GANADOR", "EXPRESION_ASUSTADO_GANADOR", "MONJE", "JalaGanador");
    Visible(f, "OCULTA_GANADOR", "MONJE_GPLAY_JALA_GANADOR", kWinner, false);
    Play(f, "MONJE_GPLAY_JALA_GANADOR2", "MONJE_GPLAY_JALA_GANADOR", "MONJE", "JalaGanador2");
    // The wait of 5 lets the pull begin unmasked, then the mask hides the part of the monk that
    // sinks into the pit.
    Dummy(f, "ESPERA_MASCARA_MONJE", "MONJE_GPLAY_JALA_GANADOR", 5);
    Mask(f, "MASCARA_MONJE_2", "ESPERA_MASCARA_MONJE", "mcMonje", "mcMaskMonje");
    Forward(f, "MONJE_ATRAS", "MONJE_GPLAY_JALA_GANADOR2", "MONJE", false);
    Unmask(f, "FIN_MASCARA_MONJE_2", "MONJE_GPLAY_JALA_GANADOR2", "mcMonje");
    InputEnabled(f, "MOUSE_ENABLED", "FIN_MASCARA_MONJE_2");
    // The same lose flow as above, but under another id, as a task name may stand only once in a
    // flow.
    Queue(f, "DELAY_PIERDE_MONJE_2", "MOUSE_ENABLED", kDelay, "DELAY_PIERDE_MONJE");
}

// The lose screen of the case that happened, and the room as it was before the attempt; the
// winner, once set down, stays at his post.
void LoseFlow(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_PIERDE_MONJE");
    // The wait of 20 comes before the screen and the reset alike, so the last picture of the loss
    // remains for a moment.
    Dummy(f, "DUMMY", "START", 20);
    Dummy(f, "REINICIA_JUEGO", "DUMMY");
    const std::string reset = "REINICIA_JUEGO";
    // Flag, screen and label go by one number: PIERDE_MONJE_4 leads to SCREEN_PERDISTE_4 and the
    // label monje4. The decision is added before the step that drops these flags, which hangs from
    // the same parent.
    Task* which = f->AddTask("DECIDE_PIERDE", "DECIDE", "", Value(), reset);
    for (int n = 1; n <= 4; ++n)
        which->AddCondition("HAVE@PIERDE_MONJE_" + std::to_string(n), "SCREEN_PERDISTE_" + std::to_string(n));
    which->AddCondition("ELSE", "NADA");
    for (int n = 1; n <= 4; ++n) {
        Task* screen = f->AddTask("SCREEN_PERDISTE_" + std::to_string(n), "SCREEN", "START", Value(), "");
        screen->MovieName = "mcPerdiste";
        screen->Label = "monje" + std::to_string(n);
    }
    StopAt(f, "MONJE_GSTOP_NORMAL", reset, "MONJE", "Normal");
    Move(f, "MUEVE_WAGBERT_INICIO", reset, kHero, "mcGuiaInicioWagbert");
    Visible(f, "MUESTRA_WAGBERT", reset, kHero, true);
    Orient(f, "ORIENTA_RIGHT", reset, "RIGHT");
    Face(f, "LIBERA_EXPRESION", reset, "RELEASE", "")->ItemName = kHero;
    Face(f, "EXPRESION_NORMAL", reset, "", "Normal");
    // Releases the lock that ClimbOutFlow puts on the winner's face.
    Face(f, "LIBERA_EXPRESION_GANADOR", reset, "RELEASE", "", "mcGanador");
    Face(f, "EXPRESION_NORMAL_GANADOR", reset, "", "Normal", "mcGanador");
    Visible(f, "OCULTA_AUX_PUERTA_PISO", reset, "AUX_PUERTA_PISO", false);
    InputEnabled(f, "MOUSE_ENABLED", reset);
    // PUSO_GANADOR is not among the dropped flags, so he is not returned to the bar. ClimbOutFlow
    // may have hidden him, which is why he is put back at his guide and shown again.
    Decide(f, "DECIDE_PUSO_GANADOR", reset, "HAVE@PUSO_GANADOR", "MUEVE_GANADOR_GUIA_CAMINA", "NADA");
    Move(f, "MUEVE_GANADOR_GUIA_CAMINA", "", kWinner, "mcGuiaGanadorCamina");
    Visible(f, "MUESTRA_GANADOR", "MUEVE_GANADOR_GUIA_CAMINA", kWinner, true);
    // The hologram is returned only if it was thrown. A player caught in a zone beforehand still
    // has it in the bar and must not get a second one.
    Decide(f, "DECIDE_PUSO_HOLOGRAMA", reset, "HAVE@PUSO_HOLOGRAMA", "DUMMY_HOLOGRAMA", "NADA");
    Dummy(f, "DUMMY_HOLOGRAMA", "");
    Visible(f, "OCULTA_HOLOGRAMA", "DUMMY_HOLOGRAMA", "HOLOGRAMA", false);
    Gain(f, "DUMMY_HOLOGRAMA", "HOLOGRAMA_INV");
    Move(f, "MUEVE_HOLOGRAMA_INICIO", "DUMMY_HOLOGRAMA", "HOLOGRAMA", "mcGuiaInicioHolograma");
    DropFlag(f, "PUSO_HOLOGRAMA", "DUMMY_HOLOGRAMA");
    // The drop spot was hidden by the throw and is needed for the next attempt.
    Visible(f, "MUESTRA_AUX_HOLOGRAMA", "DUMMY_HOLOGRAMA", "AUX_HOLOGRAMA", true);
    StopAt(f, "HOLOGRAMA_GSTOP_NORMAL", "DUMMY_HOLOGRAMA", "HOLOGRAMA", "Normal");
    Flags(f, "DROP_PIERDE_MONJE", reset,
          "PIERDE_MONJE_1;PIERDE_MONJE_2;PIERDE_MONJE_3;PIERDE_MONJE_4;ENTRO_DERECHA_MONJE;"
          "ENTRO_IZQUIERDA_MONJE;ACTIVO_TIEMPO_1;ACTIVO_TIEMPO_2",
          "DROP");
    // Both zones are armed again, including the first, which ThrowHologram disarms when the monk
    // falls.
    ArmZones(f, reset, "ACTIVA");
    Task* music = f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "");
    // One of the four screens runs, and its end brings the sound back.
    for (int n = 1; n <= 4; ++n) music->AddFinishParent("SCREEN_PERDISTE_" + std::to_string(n));
}

void StartFlow(Item* init) {
    Friend* f = init->AddFriend("INIT");
    Dummy(f, "DUMMY", "START");
    for (const char* item : {"YUNQUE", "GANADOR_INV", "HOLOGRAMA_INV"}) Gain(f, "DUMMY", item);
    // The intro is queued last, after the three items are given; it makes the change into the
    // room.
    Queue(f, "DELAY_CUARTO_MONJE_INTRO", "DUMMY", kDelay, "DELAY_CUARTO_MONJE_INTRO");
}

void TakeBucket(Item* bucket) {
    Friend* f = bucket->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR_GUIA_CAE_WAGBERT", "START", "", "mcGuiaCaeWagbert", "RIGHT");
    Crouch(f, "CAMINAR_GUIA_CAE_WAGBERT");
    // What lies in the scene is OBJETO_MONJE and what enters the bar is BALDE, two separate items,
    // so one is hidden while the other is gained.
    Visible(f, "OCULTA_OBJETO_MONJE", "AGACHA_PERFIL", "OBJETO_MONJE", false);
    Gain(f, "AGACHA_PERFIL", "BALDE");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    AddFlag(f, "AGARRO_OBJETO_MONJE", "AGACHA_PERFIL");
}

// The winner set down at his spot, where he will wait for the monk.
void SetWinnerDown(Item* spot) {
    Friend* f = spot->AddFriend("GANADOR_INV");
    // Once the monk has fallen it is too late: countdown 1 is running and the player is told so.
    // He can only be set down before the hologram is thrown.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START", "HAVE@ACTIVO_TIEMPO_1", "COMENTA_NO_HAY_TIEMPO",
           "CAMINAR_GUIA_PONE_GANADOR");
    AddPanel(f, "COMENTA_NO_HAY_TIEMPO", "", kRoom, "NO_HAY_TIEMPO");
    WalkTo(f, "CAMINAR_GUIA_PONE_GANADOR", "", "", "mcGuiaPoneGanador", "RIGHT");
    Crouch(f, "CAMINAR_GUIA_PONE_GANADOR");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    Lose(f, "AGACHA_PERFIL", "GANADOR_INV");
    // The winner's scene item is moved to the spot after the same crouch that takes him out of the
    // bar, and the relocation then ties his character to this room.
    Move(f, "MUEVE_GANADOR_GUIA_GANADOR", "AGACHA_PERFIL", kWinner, "mcGuiaGanador");
    Task* relocate = f->AddTask("REUBICA_GANADOR", "MOVIE_CHARACTER", "RELOCATE", Value(), "AGACHA_PERFIL");
    relocate->CharacterMovieName = "mcGanador";
    relocate->SceneName = kRoom;
    // Read in four other flows: it offers the floor door, chooses loss 4 over loss 2, has the monk
    // drag him in, and returns him to his post after a loss.
    AddFlag(f, "PUSO_GANADOR", "AGACHA_PERFIL");
    Visible(f, "OCULTA_AUX_GANADOR", "AGACHA_PERFIL", "AUX_GANADOR", false);
    Talk(f, "HABLAR_PONE", "REUBICA_GANADOR", "PONE_1", 5);
    // He ends at mcGuiaGanadorCamina, the same point at which LoseFlow puts him back and
    // AnvilOnTrapdoor swaps him for his double.
    WalkTo(f, "CAMINA_GANADOR", "HABLAR_PONE", "mcGanador", "mcGuiaGanadorCamina", "LEFT");
    InputEnabled(f, "MOUSE_ENABLED", "CAMINA_GANADOR");
    // The trapdoor takes a pose of its own as soon as the winner waits beside it.
    StopAt(f, "PUERTA_MONJE_GSTOP_GANADOR", "MOUSE_ENABLED", "PUERTA_MONJE", "Ganador");
}

// The hologram thrown before the pit: the monk lunges at it and falls in; the first countdown runs.
void ThrowHologram(Item* spot) {
    Friend* f = spot->AddFriend("HOLOGRAMA_INV");
    WalkTo(f, "CAMINAR_GUIA_HOLOGRAMA", "START", "", "mcGuiaHolograma", "RIGHT");
    Crouch(f, "CAMINAR_GUIA_HOLOGRAMA");
    Visible(f, "OCULTA_AUX_HOLOGRAMA", "AGACHA_PERFIL", "AUX_HOLOGRAMA", false);
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
    Move(f, "MUEVE_HOLOGRAMA_INICIO", "AGACHA_PERFIL", "HOLOGRAMA", "mcGuiaInicioHolograma");
    Visible(f, "MUESTRA_HOLOGRAMA", "AGACHA_PERFIL", "HOLOGRAMA", true);
    // LoseFlow looks at this flag to know that the hologram must go back to the bar.
    AddFlag(f, "PUSO_HOLOGRAMA", "AGACHA_PERFIL");
    Lose(f, "AGACHA_PERFIL", "HOLOGRAMA_INV");
    Play(f, "WAGBERT_GPLAY_LANZA_HOLOGRAMA", "ORIENTA_RIGHT", kHero, "LanzaHolograma", 10);
    // Hidden while the throwing clip runs, then shown again at the projection guide when the clip
    // has ended, as if it had flown there.
    Visible(f, "OCULTA_HOLOGRAMA", "ORIENTA_RIGHT", "HOLOGRAMA", false);
    const std::string thrown = "WAGBERT_GPLAY_LANZA_HOLOGRAMA";
    Move(f, "MUEVE_HOLOGRAMA_PROYECCION", thrown, "HOLOGRAMA", "mcGuiaProyeccionHolograma");
    Visible(f, "MUESTRA_HOLOGRAMA_2", thrown, "HOLOGRAMA", true);
    Orient(f, "ORIENTA_RIGHT_2", thrown, "RIGHT", "", 10);
    Play(f, "MONJE_GPLAY_CAE", "ORIENTA_RIGHT_2", "MONJE", "Cae");
    // The wait of 13 runs beside the falling clip, so the mask comes on partway through the fall
    // and ends with it.
    Dummy(f, "ESPERA_MASCARA_MONJE", "ORIENTA_RIGHT_2", 13);
    Mask(f, "MASCARA_MONJE", "ESPERA_MASCARA_MONJE", "mcMonje", "mcMaskMonje");
    const std::string fallen = "MONJE_GPLAY_CAE";
    Unmask(f, "FIN_MASCARA_MONJE", fallen, "mcMonje");
    // Only the first zone is disarmed by the fall; the second stays armed until the win or the
    // exit.
    AddFlag(f, "DESACTIVA_CHECKZONE_MONJE", fallen);
    ClipVisible(f, "OCULTA_LINEA_DZ", fallen, "mcLineaDZ", false);
    // The countdown starts after the fall, and the phase flag and the input lock follow from it.
    AddFlag(f, "ACTIVA_TIMER_MONJE", fallen);
    const std::string armed = "ADD_ACTIVA_TIMER_MONJE";
    AddFlag(f, "ACTIVO_TIEMPO_1", armed);
    // Without the winner there is nobody to shut the trapdoor: the floor door stays hidden.
    Decide(f, "DECIDE_PUSO_GANADOR", armed, "HAVE@PUSO_GANADOR", "MUESTRA_AUX_PUERTA_PISO", "TARGET_TASK_NAME");
    // The bar stays open for the anvil, and of the scene's items only the floor door still
    // answers.
    InputDisabled(f, "MOUSE_DISABLED", armed, {.inventory = false, .menuItems = "AUX_PUERTA_PISO"});
    Visible(f, "MUESTRA_AUX_PUERTA_PISO", "", "AUX_PUERTA_PISO", true);
}

// The floor door: the winner shuts the trapdoor over the monk; the second countdown runs.
void ShutTrapdoor(Item* door) {
    Friend* f = door->AddFriend("MOUSE");
    // ACTIVO_TIEMPO_1 is up only after the monk's fall, so shutting the trapdoor any earlier
    // brings a comment instead.
    Decide(f, "DECIDE_ACTIVO_TIEMPO_1", "START", "HAVE@ACTIVO_TIEMPO_1", "DUMMY", "COMENTA_ANTES");
    AddPanel(f, "COMENTA_ANTES", "", kRoom, "HACER_ALGO_ANTES");
    Dummy(f, "DUMMY", "");
    // Stopped before the closing clips play, because the countdown goes on during a flow and could
    // still end while the door is falling shut.
    AddFlag(f, "DESACTIVA_TIMER_MONJE", "DUMMY");
    Play(f, "GANADOR_GPLAY_CIERRA_PUERTA", "DUMMY", kWinner, "CierraPuerta");
    Play(f, "PUERTA_MONJE_GPLAY_CIERRA", "DUMMY", "PUERTA_MONJE", "Cierra");
    const std::string shut = "GANADOR_GPLAY_CIERRA_PUERTA";
    Orient(f, "ORIENTA_LEFT_GANADOR", shut, "LEFT", kWinner);
    AddFlag(f, "CERRO_PUERTA", shut);
    // The floor door is hidden before countdown 2 starts, so it cannot be used twice in one
    // attempt.
    Visible(f, "OCULTA_AUX_PUERTA_PISO", "ADD_CERRO_PUERTA", "AUX_PUERTA_PISO", false);
    AddFlag(f, "ACTIVA_TIMER_MONJE2", "OCULTA_AUX_PUERTA_PISO");
    // The anvil is accepted from this point on; AnvilOnTrapdoor does nothing while the flag is
    // down.
    AddFlag(f, "ACTIVO_TIEMPO_2", "ADD_ACTIVA_TIMER_MONJE2");
}

// The anvil on the shut trapdoor: the monk cannot push it open and is beaten; the winner turns
// out to be a ghost and leaves through the wall; the trapdoor and the pit fade away.
void AnvilOnTrapdoor(Item* trapdoor) {
    Friend* f = trapdoor->AddFriend("YUNQUE");
    Decide(f, "DECIDE_ACTIVO_TIEMPO_2", "START", "HAVE@ACTIVO_TIEMPO_2", "DUMMY", "NADA");
    Dummy(f, "DUMMY", "");
    On(f->AddTask("PUERTA_MONJE_FREE_BASE", "ITEM", "FREE_BASE", Value(), "DUMMY"), "PUERTA_MONJE");
    // From here the attempt can no longer be lost: countdown 2 is the last one running, and it is
    // stopped before the double walks.
    AddFlag(f, "DESACTIVA_TIMER_MONJE2", "DUMMY");
    Lose(f, "DUMMY", "YUNQUE");
    // The double appears at mcGuiaGanadorCamina, where the winner has been standing. After the
    // anvil clip the winner returns at mcGuiaPoneYunque, where the double stopped, so both swaps
    // happen in place.
    Visible(f, "OCULTA_GANADOR", "DUMMY", kWinner, false);
    Move(f, "MUEVE_GANADOR2_GUIA_CAMINA", "DUMMY", kDouble, "mcGuiaGanadorCamina");
    Visible(f, "MUESTRA_GANADOR2", "DUMMY", kDouble, true);
    WalkTo(f, "CAMINA_GANADOR2", "MUESTRA_GANADOR2", "mcGanador2", "mcGuiaPoneYunque", "LEFT");
    Play(f, "GANADOR2_GPLAY_PONE_YUNQUE", "CAMINA_GANADOR2", kDouble, "PoneYunque", 15);
    Play(f, "PUERTA_MONJE_GPLAY_INTENTA_ABRIR", "GANADOR2_GPLAY_PONE_YUNQUE", "PUERTA_MONJE", "IntentaAbrir", 10);
    const std::string held = "PUERTA_MONJE_GPLAY_INTENTA_ABRIR";
    Visible(f, "OCULTA_GANADOR2", held, kDouble, false);
    Move(f, "MUEVE_GANADOR_GUIA_PONE_YUNQUE", held, kWinner, "mcGuiaPoneYunque");
    Visible(f, "MUESTRA_GANADOR", held, kWinner, true);
    Forward(f, "GANADOR_ADELANTE", held, kWinner, true);
    // The anvil set down is a scene item of its own, apart from the one in the bar that was taken
    // away above.
    Visible(f, "MUESTRA_YUNQUE_PUERTA_MONJE", held, "YUNQUE_PUERTA_MONJE", true);
    StopAt(f, "PUERTA_MONJE_GSTOP_CERRADA", held, "PUERTA_MONJE", "Cerrada");
    // Raised before the dialogue, so the win already counts while the two are talking.
    AddFlag(f, "DERROTO_MONJE", "PUERTA_MONJE_GSTOP_CERRADA");
    Flags(f, "DROP_ACTIVO_TIEMPO", "ADD_DERROTO_MONJE", "ACTIVO_TIEMPO_1;ACTIVO_TIEMPO_2", "DROP");
    WalkTo(f, "CAMINAR_GUIA_DIALOGO", "ADD_DERROTO_MONJE", "", "mcGuiaDialogo", "RIGHT");
    Talk(f, "HABLAR_DERROTO", "CAMINAR_GUIA_DIALOGO", "DERROTO_1");
    // He goes to half transparency and keeps it while he walks out, so the dialogue's end already
    // shows what the panel says afterwards.
    Fade(f, "GANADOR_ALPHA", "HABLAR_DERROTO", kWinner, 50);
    Sound(f, "START_LASER_TRANSFORMA", "HABLAR_DERROTO", "laser_transforma");
    // The mask is put on before the walk begins, which makes him disappear at the wall's edge; it
    // is taken off again only when he has left.
    Mask(f, "MASCARA_GANADOR", "GANADOR_ALPHA", "mcGanador", "mcMaskGanador");
    WalkTo(f, "CAMINA_GANADOR_SALE", "GANADOR_ALPHA", "mcGanador", "mcGuiaSaleGanador", "LEFT");
    Face(f, "EXPRESION_ASUSTADO", "GANADOR_ALPHA", "", "Asustado");
    const std::string gone = "CAMINA_GANADOR_SALE";
    Visible(f, "OCULTA_GANADOR_2", gone, kWinner, false);
    Unmask(f, "FIN_MASCARA_GANADOR", gone, "mcGanador");
    AddPanel(f, "MSJ_FANTASMA", gone, kRoom, "ERA_FANTASMA");
    Sound(f, "START_PSICOSIS2", gone, "psicosis2");
    const std::string said = "MSJ_FANTASMA";
    // The setting from the anvil scene is taken back even though he is already hidden.
    Forward(f, "GANADOR_ATRAS", said, kWinner, false);
    InputEnabled(f, "MOUSE_ENABLED", said);
    Fade(f, "PUERTA_MONJE_ALPHA", said, "PUERTA_MONJE", 0);
    // The pit is a plain clip and not an item, so Fade cannot serve; the same ten-frame fade is
    // written out with the clip's name.
    Task* pit = f->AddTask("HUECO_MONJE_ALPHA", "MOVIE", "ALPHA_TWEEN", Value(), said);
    pit->MovieName = "mcHuecoMonje";
    pit->AlphaFrom = 100;
    pit->AlphaTo = 0;
    pit->Duration = 10;
    Sound(f, "START_LASER_TRANSFORMA_2", said, "laser_transforma");
    Visible(f, "OCULTA_PUERTA_MONJE", "PUERTA_MONJE_ALPHA", "PUERTA_MONJE", false);
    // The zones go only when the pit has faded, and DERROTO_MONJE then keeps the intro from arming
    // them again.
    ArmZones(f, "HUECO_MONJE_ALPHA", "DESACTIVA");
    Face(f, "LIBERA_EXPRESION", "HUECO_MONJE_ALPHA", "RELEASE", "")->ItemName = kHero;
    Dummy(f, "DUMMY_ANUNCIO", "LIBERA_EXPRESION");
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", Value(), "DUMMY_ANUNCIO");
    // The advertisement is shown only if the request has raised ADS_RETURNED; otherwise the flow
    // ends here.
    Decide(f, "DECIDE_ANUNCIO", "REQUEST_AD", "HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO", "NADA");
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", Value(), "");
}

// The anvil lying on the trapdoor's place after the win: it can be carried off again.
void TakeAnvilBack(Item* anvil) {
    Friend* f = anvil->AddFriend("MOUSE");
    // The walk has to be called CAMINAR, since Crouch hangs from that name. Taking the anvil back
    // restores YUNQUE to the bar after AnvilOnTrapdoor removed it.
    f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START")->Position = "RIGHT";
    Crouch(f, "CAMINAR");
    Visible(f, "OCULTA_YUNQUE_PUERTA_MONJE", "AGACHA_PERFIL", "YUNQUE_PUERTA_MONJE", false);
    Gain(f, "AGACHA_PERFIL", "YUNQUE");
    Orient(f, "ORIENTA_RIGHT", "AGACHA_PERFIL", "RIGHT");
}

void Exit(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    WalkToTarget(f, "LEFT");
    // Disarmed as soon as the arrow is reached, with the change of scene hung from the same walk;
    // the intro arms the zones on the next entry if the monk is not beaten.
    ArmZones(f, "CAMINAR", "DESACTIVA");
    ChangeScene(f, "A_CUARTO_DUMMY", "CAMINAR", "CUARTO_DUMMY", "mcFlechaAbajo.mcTarget", "BACK");
}

// An item whose click (or the named drop) starts a flow without a first task: nothing happens.
Item* Silent(Item* item, const char* also = nullptr) {
    // A missing item passes through as null, so the call can wrap another one and still be tested
    // by the caller, as with the trapdoor in InitTasks.
    if (!item) return nullptr;
    item->AddFriend("MOUSE");
    if (also) item->AddFriend(also);
    return item;
}

}  // namespace

void SF_CuartoMonjeTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    // The winner is a second character who walks and talks here beside the player's own.
    if (scene) scene->MultiCharacterScene = true;
    StartFlow(h.Init);
    EntryFlow(h.Delay);
    Watchers(h.Delay);
    CatchFlow(h.Delay, "DELAY_ATRAPA_MONJE", "ENTRO_IZQUIERDA_MONJE");
    // The first zone marks the left side and the second the right; DangerFlow's guides and turns
    // depend on this pairing.
    CatchFlow(h.Delay, "DELAY_ATRAPA_MONJE2", "ENTRO_DERECHA_MONJE");
    DangerFlow(h.Delay);
    TimerFlows(h.Delay);
    ClimbOutFlow(h.Delay);
    LoseFlow(h.Delay);

    Silent(AddWorldItem("mcWagbert", "WAGBERT_CUARTO_MONJE"));
    Silent(AddWorldItem("mcGanador2", kDouble));
    // The anvil dropped on the winner himself also does nothing: it is accepted on the trapdoor
    // alone.
    Silent(AddWorldItem("mcGanador", kWinner), "YUNQUE");
    NoClicks(AddWorldItem("mcCuadroMonje", "CUADRO_MONJE"));
    if (Item* trapdoor = Silent(NoClicks(AddWorldItem("mcPuertaMonje", "PUERTA_MONJE")))) AnvilOnTrapdoor(trapdoor);
    Silent(AddWorldItem("mcHolograma", "HOLOGRAMA"));
    Silent(AddWorldItem("mcMonje", "MONJE"));
    if (Item* bucket = AddWorldItem("mcObjetoMonje", "OBJETO_MONJE")) TakeBucket(bucket);
    Silent(AddWorldItem("mcYunqueMonje", "YUNQUE", kRoom, "YUNQUE"));
    // The winner's name is the same in every language: one text that all of them fall back to.
    Silent(Main::AddItem("mcGanadorInv", "GANADOR_INV", "W", std::string("Telmo Ardiel Vancura")));
    if (Item* spot = NoClicks(AddWorldItem("mcAuxGanador", "AUX_GANADOR"))) SetWinnerDown(spot);
    if (Item* spot = NoClicks(AddWorldItem("mcAuxHolograma", "AUX_HOLOGRAMA"))) ThrowHologram(spot);
    if (Item* door = AddWorldItem("mcAuxPuertaPiso", "AUX_PUERTA_PISO")) ShutTrapdoor(door);
    if (Item* anvil = AddWorldItem("mcYunquePuertaMonje", "YUNQUE_PUERTA_MONJE")) TakeAnvilBack(anvil);
    if (Item* arrow = AddWorldItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_MONJE")) Exit(arrow);

    // These clips appear only in play or serve as zones and masks; a name missing from the room is
    // skipped.
    if (Clip* room = Main::Root() ? Main::Root()->getChildByName("mcCuartoMonje") : nullptr)
        for (const char* name : {"mcDangerZone1", "mcHolograma", "mcGanador", "mcMaskMonje", "mcAuxPuertaPiso",
                                 "mcDangerZone2", "mcYunquePuertaMonje", "mcMaskGanador"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_PUERTA_MONJE"))
            for (const char* id : {"YUNQUE_PUERTA_MONJE", "PUERTA_MONJE", "FLECHA_IZQUIERDA_CUARTO_MONJE", "HOLOGRAMA",
                                   "MONJE", "OBJETO_MONJE", "CUADRO_MONJE"})
                rule->AddItem(id);
    InitMonjeDialogs();
}

void SF_CuartoMonjeTasks::InitMonjeDialogs() {
    // Each row names the next, and Talk enters a chain at its first row: PONE_1 when the winner is
    // set down, DERROTO_1 after the win. The rows marked true close their chains, as the names
    // they point to, PONE_4 and DERROTO_6, have no row.
    static const ConversationLine rows[] = {
        {"PONE_1", "CHARACTER", "PONE_2", "Normal", "Normal", -120, 0, false},
        {"PONE_2", kWinner, "PONE_3", "Normal", "Alegre", -60, -50, false},
        {"PONE_3", "CHARACTER", "PONE_4", "Alegre", "Normal", -100, 0, true},
        {"DERROTO_1", "CHARACTER", "DERROTO_2", "Alegre", "Alegre", -120, 0, false},
        {"DERROTO_2", kWinner, "DERROTO_3", "Alegre", "Normal", 0, -100, false},
        {"DERROTO_3", kWinner, "DERROTO_4", "Normal", "Normal", -100, 0, false},
        {"DERROTO_4", "CHARACTER", "DERROTO_5", "Asombrado", "Asombrado", -120, 0, false},
        {"DERROTO_5", kWinner, "DERROTO_6", "Asustado", "Asustado", -100, 0, true},
    };
    AddLines(kRoom, rows);
}

}  // namespace wag::rooms
