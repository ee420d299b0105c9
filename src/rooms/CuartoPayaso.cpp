/*
 * Builds a timed duel in one room, where picking up either of two items starts a clown's spell
 * that ends in one win or one of three losing ends. A pick-up flow launches the spell as a free
 * flow, so the player can still act beside it. Clicks and used items only set flags such as
 * PUSO_LENTES_PAYASO, PUSO_DINAMITA, AGARRO_CANON and SALE_CANON, and the spell reads them at its
 * forks. The spell is a single task graph put together by several helpers, so task ids link across
 * them and must stay unique among them. Losing puts the room back for another try, while winning
 * clears it.
 */
#include "rooms/CuartoPayaso.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Costume.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::rooms {

using flow::AddFlag;
using flow::ChangeInfo;
using flow::ChangeScene;
using flow::Decide;
using flow::DropFlag;
using flow::Dummy;
using flow::Face;
using flow::Flags;
using flow::Gain;
using flow::InputDisabled;
using flow::InputEnabled;
using flow::Lose;
using flow::Luncher;
using flow::Move;
using flow::NoClicks;
using flow::On;
using flow::Orient;
using flow::Play;
using flow::Screen;
using flow::Sound;
using flow::StopAt;
using flow::Visible;
using flow::WalkTo;

namespace {

const char* const kRoom = "CUARTO_PAYASO";
const char* const kDelay = "DELAY_CUARTO_PAYASO";
const char* const kHero = "CURRENT_CHARACTER";
const char* const kClown = "PAYASO";
const char* const kCannon = "CANON";
// The same flag is spelled out as a literal in the conditions, the costumes and the reset list, so
// a new name has to be changed in all of them.
const char* const kGlasses = "PUSO_LENTES_PAYASO";

// A line of the hero's.
Task* Says(Friend* f, const std::string& id, const std::string& key, const std::string& parent, int hold = 0) {
    Task* t = AddPanel(f, id, parent, kRoom, key);
    t->EndDelay = hold;
    return t;
}

// A line of the clown's, which no click cuts short.
Task* ClownSays(Friend* f, const std::string& id, const std::string& key, const std::string& parent,
                double width = 0) {
    // The clown is set as the panel's item, so the balloon is his and not the hero's. A width of 0
    // leaves the panel's own width alone.
    Task* t = AddPanel(f, id, parent, kRoom, key);
    t->ItemName = kClown;
    t->Skippable = false;
    if (width > 0) t->PopupWidth = width;
    return t;
}

// Closes the balloon that the spell's free flow is showing.
Task* CancelFreeBalloon(Friend* f, const std::string& id, const std::string& parent) {
    return f->AddTask(id, "PANEL", "CANCEL_FREE", Value(), parent);
}

// The magnifier and the paper lie together: either click takes both and calls down the clown.
void PickUp(Item* delay) {
    // Lives on the room's delay item and not on the magnifier or the paper, so that both can
    // launch the same flow. Both objects are gained together at the end of the stoop, whichever
    // was clicked.
    Friend* f = delay->AddFriend("DELAY_AGARRA_LUPA");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaObjeto", "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", kHero, "AgachaPerfil", 10);
    const std::string down = "AGACHA_PERFIL";
    Gain(f, "LUPA", down);
    Gain(f, "PAPEL_PAYASO", down);
    ChangeInfo(f, kRoom, "LUPA", "LUPA", down);
    ChangeInfo(f, kRoom, "PAPEL_PAYASO", "PAPEL_PAYASO", down);
    Orient(f, "ORIENTA_BACK", down, "BACK");
    Orient(f, "ORIENTA_RIGHT", "ORIENTA_BACK", "RIGHT");
    // Input is held from here on, but the bar is left out of the block: the sunglasses have to be
    // reachable while the clown comes down.
    InputDisabled(f, "MOUSE_DISABLED", "ORIENTA_RIGHT", {.inventory = false});
    On(f->AddTask("HIPNOTIZA", "FREE_FLOW", "START", Value(), "ORIENTA_RIGHT"), kDelay)->FriendToLunch =
        "DELAY_CUARTO_PAYASO_HIPNOTIZA";
    AddFlag(f, "FREEFLOW_PAYASO", "ORIENTA_RIGHT");
}

// The clown's hammer when it sees through the sunglasses.
void Hammer(Friend* f) {
    // Reached only from the spell's last fork, with the sunglasses on and the cannon not clicked
    // during the order. The clown's second swing and the hero's fall both start when the first
    // swing ends. The flag at the end waits for the hero's clip, and its task is one of the three
    // that start the reset.
    InputDisabled(f, "MOUSE_DISABLED_MARTILLO", "", {});
    Dummy(f, "DUMMY_MARTILLO", "MOUSE_DISABLED_MARTILLO");
    ClownSays(f, "PAYASO_FALLO", "HECHIZO_FALLO", "DUMMY_MARTILLO");
    ClownSays(f, "PAYASO_PLAN_B", "PLAN_B", "PAYASO_FALLO");
    Play(f, "PAYASO_GPLAY_SACA_MARTILLO", "PAYASO_PLAN_B", kClown, "SacaMartillo");
    Play(f, "PAYASO_GPLAY_GOLPEA", "PAYASO_GPLAY_SACA_MARTILLO", kClown, "Golpea");
    Play(f, "PAYASO_GPLAY_GOLPEA2", "PAYASO_GPLAY_GOLPEA", kClown, "Golpea2");
    Play(f, "WAGBERT_GPLAY_GOLPE_PAYASO", "PAYASO_GPLAY_GOLPEA", kHero, "GolpePayaso");
    AddFlag(f, "PAYASO_PIERDE_GOLPE", "WAGBERT_GPLAY_GOLPE_PAYASO")->EndDelay = 40;
}

// Into the cannon, and, with the sunglasses on and the dynamite in, a short chance to slip out.
void IntoTheCannon(Friend* f) {
    // Two ways lead here: without sunglasses the dog obeys, and with them he pretends to, having
    // clicked the cannon. From the fork below on, only the flags tell the two apart.
    InputDisabled(f, "MOUSE_DISABLED_ENTRA", "", {});
    Dummy(f, "DUMMY_ENTRA", "MOUSE_DISABLED_ENTRA");
    const std::string in = "DUMMY_ENTRA";
    Dummy(f, "DUMMY_20", in, 20);
    ClownSays(f, "PAYASO_BUEN_PERRO", "BUEN_PERRO", "DUMMY_20");
    Visible(f, "OCULTA_WAGBERT", in, kHero, false);
    Play(f, "CANON_GPLAY_ENTRA", in, kCannon, "Entra");
    Decide(f, "DECIDE_OPORTUNIDAD", "CANON_GPLAY_ENTRA",
           {{"HAVE@PUSO_LENTES_PAYASO;HAVE@PUSO_DINAMITA", "OPORTUNIDAD"}, {"ELSE", "PAYASO_GPLAY_SACA_FOSFORO"}});

    // Has no parent, because only the fork above may start it. If the sunglasses or the dynamite
    // are missing, the flow skips the chance and goes straight to the match.
    Luncher(f, "OPORTUNIDAD", "");
    Visible(f, "MUESTRA_FLECHA_CANON", "OPORTUNIDAD", "FLECHA_CANON", true);
    InputDisabled(f, "MOUSE_DISABLED_SALIDA", "OPORTUNIDAD", {.menuItems = "FLECHA_CANON"});
    // Waits for the flag that the arrow's click adds, with a limit of 50 frames. Either way the
    // flow goes on to block input and hide the arrow, and the outcome is read later from whether
    // SALE_CANON is held.
    Task* wait = f->AddTask("ESPERA_SALE_CANON", "WAIT_FOR_ACTION", "NORMAL", Value("SALE_CANON"), "OPORTUNIDAD");
    wait->WaitForActionFrames = 50;
    InputDisabled(f, "MOUSE_DISABLED_CIERRA", "ESPERA_SALE_CANON", {});
    Visible(f, "OCULTA_FLECHA_CANON", "ESPERA_SALE_CANON", "FLECHA_CANON", false);
}

// The lit match: the clown fires the cannon, or blows up the dynamite with the dog or on itself.
void TheMatch(Friend* f) {
    // Two routes meet here: the ELSE branch of the earlier fork starts this task directly, and the
    // hiding of the arrow starts it once the chance is over. Without the second link the flow
    // would stop after the wait.
    Play(f, "PAYASO_GPLAY_SACA_FOSFORO", "", kClown, "SacaFosforo")->AddFinishParent("OCULTA_FLECHA_CANON");
    Play(f, "PAYASO_GPLAY_ENCIENDE_FOSFORO", "PAYASO_GPLAY_SACA_FOSFORO", kClown, "EnciendeFosforo");
    // The fullest condition comes first, since the second one also holds when all three flags do.
    // Dynamite, sunglasses and SALE_CANON give VICTORIA; dynamite and sunglasses with no escape
    // give EXPLOSION; sunglasses alone give DISPARO.
    Decide(f, "DECIDE_FOSFORO", "PAYASO_GPLAY_ENCIENDE_FOSFORO",
           {{"HAVE@PUSO_DINAMITA;HAVE@PUSO_LENTES_PAYASO;HAVE@SALE_CANON", "VICTORIA"},
            {"HAVE@PUSO_DINAMITA", "EXPLOSION"},
            {"ELSE", "DISPARO"}});

    Luncher(f, "DISPARO", "");
    // Takes the fuse off the cannon through its costume condition, as this shot burns it. The
    // reset drops the flag again when no dynamite was placed.
    AddFlag(f, "SACO_MECHA", "DISPARO");
    Play(f, "CANON_GPLAY_PRENDE_CANON", "DISPARO", kCannon, "PrendeCanon");
    AddFlag(f, "PAYASO_PIERDE_CANON", "CANON_GPLAY_PRENDE_CANON")->EndDelay = 40;

    Luncher(f, "EXPLOSION", "");
    AddFlag(f, "PAYASO_PIERDE_EXPLOTA", "EXPLOSION");
    Play(f, "CANON_GPLAY_PRENDE_DINAMITA", "EXPLOSION", kCannon, "PrendeDinamita");
    Visible(f, "OCULTA_PAYASO", "CANON_GPLAY_PRENDE_DINAMITA", kClown, false);
    // The end of this clip is what starts the reset for this branch, so its id has to match the
    // one listed there.
    Play(f, "CANON_GPLAY_PRENDE_DINAMITA2", "CANON_GPLAY_PRENDE_DINAMITA", kCannon, "PrendeDinamita2", 40);
}

// Out of the barrel in time: the dynamite goes off on the clown, and the room is clear.
void Victory(Friend* f) {
    // The _SOLO ids here are more than decoration: the reset listens for the end of
    // CANON_GPLAY_PRENDE_DINAMITA2, so playing the same clip under that id would turn the win into
    // a loss.
    Luncher(f, "VICTORIA", "");
    Play(f, "CANON_GPLAY_SALE", "VICTORIA", kCannon, "Sale");
    const std::string out = "CANON_GPLAY_SALE";
    Visible(f, "MUESTRA_WAGBERT", out, kHero, true);
    Move(f, "MUEVE_WAGBERT_GUIA_FLECHA", out, kHero, "mcGuiaFlecha");
    // Removes the dog's head from the barrel through the cannon's costume, at the moment he is
    // shown again beside it.
    AddFlag(f, "CANON_SOLO", out);
    Play(f, "CANON_GPLAY_PRENDE_DINAMITA_SOLO", out, kCannon, "PrendeDinamita");
    const std::string lit = "CANON_GPLAY_PRENDE_DINAMITA_SOLO";
    CancelFreeBalloon(f, "CANCELA_PANEL", lit);
    Play(f, "CANON_GPLAY_PRENDE_DINAMITA2_SOLO", lit, kCannon, "PrendeDinamita2", 20);
    Visible(f, "OCULTA_PAYASO_SOLO", lit, kClown, false)->EndDelay = 40;
    const std::string blown = "CANON_GPLAY_PRENDE_DINAMITA2_SOLO";
    AddFlag(f, "DERROTO_PAYASO", blown);
    DropFlag(f, "FREEFLOW_PAYASO", blown);
    Says(f, "COMENTA_DERROTO", "DERROTO_PAYASO", blown, 30);
    Task* fade = On(f->AddTask("CANON_ALPHA", "ITEM", "ALPHA", Value(), "COMENTA_DERROTO"), kCannon);
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->Duration = 10;
    Visible(f, "OCULTA_CANON", "CANON_ALPHA", kCannon, false);
    // The fuse zone is an item of its own lying over the cannon, so it has to be hidden along with
    // it.
    Visible(f, "OCULTA_AUX_MECHA", "CANON_ALPHA", "AUX_MECHA", false);
    Says(f, "COMENTA_SIN_LENTES", "YA_NO_LENTES", "CANON_ALPHA");
    const std::string done = "COMENTA_SIN_LENTES";
    DropFlag(f, kGlasses, done);
    Lose(f, "LENTES_OSCUROS", done);
    InputEnabled(f, "MOUSE_ENABLED", done);
    Dummy(f, "DUMMY_ANUNCIO", done);
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", Value(), "DUMMY_ANUNCIO");
    // An advert is shown only if the request came back with one. SHOW_AD has no parent, so this
    // fork alone can start it, and the other branch ends the flow.
    Decide(f, "DECIDE_ADS_RETURNED", "REQUEST_AD", {{"HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO"}, {"ELSE", "NADA"}});
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", Value(), "");
}

// Any of the three losing ends: the lose screen of the case, and the room as it was before the
// pick-up, except that dynamite once placed stays in the cannon.
void Reset(Friend* f) {
    // Has no parent of its own and starts when one of three tasks ends: the flag for the hammer,
    // the flag for the cannon shot, or the last clip of the explosion. Everything hung on it runs
    // for all three, and only the screen differs.
    const std::string lost = "REINICIA_JUEGO";
    Task* reset = Dummy(f, lost, "");
    for (const char* end : {"ADD_PAYASO_PIERDE_GOLPE", "ADD_PAYASO_PIERDE_CANON", "CANON_GPLAY_PRENDE_DINAMITA2"})
        reset->AddFinishParent(end);
    // Before the drops below, so that it still sees the flags of this attempt.
    Decide(f, "DECIDE_PERDISTE", lost,
           {{"HAVE@PAYASO_PIERDE_CANON;HAVE@PUSO_LENTES_PAYASO", "PERDISTE_LENTES"},
            {"HAVE@PAYASO_PIERDE_CANON", "PERDISTE"},
            {"HAVE@PAYASO_PIERDE_GOLPE", "PERDISTE_GOLPE"},
            {"HAVE@PAYASO_PIERDE_EXPLOTA;HAVE@PUSO_LENTES_PAYASO", "PERDISTE_EXPLOTA_LENTES"},
            {"HAVE@PAYASO_PIERDE_EXPLOTA;DONTHAVE@PUSO_LENTES_PAYASO", "PERDISTE_EXPLOTA"},
            {"ELSE", "NADA"}});
    // Pairs each branch of the fork above with its label in the mcPerdiste clip. A new ending
    // needs a branch there and a pair here.
    const std::pair<const char*, const char*> screens[] = {
        {"PERDISTE_LENTES", "PayasoLentes"},  {"PERDISTE", "Payaso"},
        {"PERDISTE_GOLPE", "PayasoGolpe"},    {"PERDISTE_EXPLOTA_LENTES", "PayasoExplotaLentes"},
        {"PERDISTE_EXPLOTA", "PayasoExplota"},
    };
    for (const auto& [id, label] : screens) Screen(f, id, "", "mcPerdiste", label);
    // Linked to the end of all five screens, so the sound resumes after whichever one was shown.
    Task* sound = f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "");
    for (const auto& [id, label] : screens) sound->AddFinishParent(id);

    Visible(f, "OCULTA_AUX_CANON_REINICIA", lost, "AUX_CANON", false);
    // With dynamite in the cannon the fuse has really been swapped, so SACO_MECHA must stay.
    // Without it the flag came from the shot, and dropping it puts the fuse back for the next
    // attempt.
    Decide(f, "DECIDE_PUSO_DINAMITA", lost, {{"DONTHAVE@PUSO_DINAMITA", "DROP_SACO_MECHA"}, {"ELSE", "NADA"}});
    DropFlag(f, "SACO_MECHA", "");
    // Undoes the pick-up: both objects leave the bar and show in the room again, where a click on
    // either one starts the next attempt.
    for (const char* item : {"LUPA", "PAPEL_PAYASO"}) {
        Lose(f, item, lost);
        Visible(f, std::string("MUESTRA_") + item, lost, item, true);
    }
    StopAt(f, "PAYASO_GSTOP_NORMAL", lost, kClown, "Normal");
    Visible(f, "OCULTA_PAYASO_REINICIA", lost, kClown, false);
    StopAt(f, "CANON_GSTOP_NORMAL", lost, kCannon, "Normal");
    // The spell can lock the amazed face, so the lock is released first and the normal face hangs
    // on that release.
    Face(f, "LIBERA_EXPRESION", lost, "RELEASE", "");
    Face(f, "EXPRESION_NORMAL", "LIBERA_EXPRESION", "", "Normal");
    Move(f, "MUEVE_WAGBERT_INICIO", lost, kHero, "mcGuiaInicio");
    Orient(f, "ORIENTA_FRONT", lost, "FRONT");
    Visible(f, "MUESTRA_WAGBERT_REINICIA", lost, kHero, true);
    // The _REINICIA ending keeps these ids apart from those of the win, which already uses
    // DROP_FREEFLOW_PAYASO and DROP_PUSO_LENTES_PAYASO in this same flow. SALE_CANON needs no
    // drop: its arrow shows only with sunglasses and dynamite in place, and clicking it in time
    // leads to the win.
    for (const char* flag : {"ORDENO_ENTRAR_CANON", "AGARRO_CANON", "PAYASO_PIERDE_EXPLOTA", "PAYASO_PIERDE_CANON",
                             "PAYASO_PIERDE_GOLPE", "PUSO_LENTES_PAYASO", "FREEFLOW_PAYASO"})
        Flags(f, std::string("DROP_") + flag + "_REINICIA", lost, flag, "DROP");
    InputEnabled(f, "MOUSE_ENABLED_REINICIA", lost);
}

// The clown's spell, a free flow beside the player's clicks on the cannon, its arrow and the bar.
void Spell(Item* delay) {
    Friend* f = delay->AddFriend("DELAY_CUARTO_PAYASO_HIPNOTIZA");
    Visible(f, "MUESTRA_PAYASO", "START", kClown, true);
    Play(f, "PAYASO_GPLAY_BAJA", "MUESTRA_PAYASO", kClown, "Baja");
    // The sunglasses are tested afresh here, after the coin and after the order. Putting them on
    // late still counts: a dog who looked scared at the landing can skip the amazed face and fool
    // the clown later.
    Decide(f, "DECIDE_ASUSTADO", "PAYASO_GPLAY_BAJA",
           {{"DONTHAVE@PUSO_LENTES_PAYASO", "EXPRESION_ASUSTADO"}, {"ELSE", "NADA"}});
    Face(f, "EXPRESION_ASUSTADO", "", "", "Asustado");
    StopAt(f, "PAYASO_GSTOP_PARADO", "PAYASO_GPLAY_BAJA", kClown, "Parado");
    const std::string standing = "PAYASO_GSTOP_PARADO";
    Sound(f, "START_cartoon_sorpresa", standing, "cartoon_sorpresa");
    Play(f, "PAYASO_GPLAY_SACA_MONEDA", standing, kClown, "SacaMoneda");
    StopAt(f, "PAYASO_GSTOP_GIRA_MONEDA", "PAYASO_GPLAY_SACA_MONEDA", kClown, "GiraMoneda");
    const std::string spinning = "PAYASO_GSTOP_GIRA_MONEDA";
    // Runs beside the clown's line, as both hang on the spinning coin.
    Dummy(f, "DUMMY_60", spinning, 60);
    InputDisabled(f, "MOUSE_DISABLED", "DUMMY_60", {.inventory = false});
    ClownSays(f, "PAYASO_MONEDA", "MIRA_MONEDA", spinning, 90);

    // The hero's answer: the bar is still open, so the sunglasses can go on now.
    InputDisabled(f, "MOUSE_DISABLED_RESPUESTA", "PAYASO_MONEDA", {.inventory = false})->SceneDragBlocked = true;
    Decide(f, "DECIDE_ASOMBRADO", "PAYASO_MONEDA",
           {{"DONTHAVE@PUSO_LENTES_PAYASO", "EXPRESION_ASOMBRADO"}, {"ELSE", "NADA"}});
    Face(f, "EXPRESION_ASOMBRADO", "", "LOCK", "Asombrado");
    Says(f, "COMENTA_OBEDECE", "HARE_LO_QUE_DIGA", "PAYASO_MONEDA");

    // The order: only the cannon answers a click now.
    InputDisabled(f, "MOUSE_DISABLED_ORDEN", "COMENTA_OBEDECE", {.menuItems = "AUX_CANON"});
    AddFlag(f, "ORDENO_ENTRAR_CANON", "COMENTA_OBEDECE");
    Visible(f, "MUESTRA_AUX_CANON", "COMENTA_OBEDECE", "AUX_CANON", true);
    ClownSays(f, "PAYASO_ORDEN", "ENTRA_CANON", "COMENTA_OBEDECE", 60);
    Visible(f, "OCULTA_AUX_CANON", "PAYASO_ORDEN", "AUX_CANON", false);
    // Read when the order's balloon ends, by itself or closed by a click on the cannon. No
    // sunglasses: he goes in. Sunglasses and AGARRO_CANON: he goes in, pretending. Sunglasses
    // without the click: the clown sees through it and takes the hammer.
    Decide(f, "DECIDE_OBEDECE", "PAYASO_ORDEN",
           {{"DONTHAVE@PUSO_LENTES_PAYASO", "MOUSE_DISABLED_ENTRA"},
            {"HAVE@PUSO_LENTES_PAYASO;HAVE@AGARRO_CANON", "MOUSE_DISABLED_ENTRA"},
            {"ELSE", "MOUSE_DISABLED_MARTILLO"}});

    Hammer(f);
    IntoTheCannon(f);
    TheMatch(f);
    Victory(f);
    Reset(f);
}

// The dynamite takes the fuse's place in the cannon; the fuse is kept.
void SwapFuse(Item* fuse) {
    // The flow is named after the item used on the fuse. SACO_MECHA is added between the two
    // pulling clips, so the fuse leaves the cannon while it is in the dog's paws, and
    // PUSO_DINAMITA only after the placing pose.
    Friend* f = fuse->AddFriend("DINAMITA");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaMecha", "LEFT");
    Play(f, "WAGBERT_GPLAY_SACA_MECHA", "CAMINAR", kHero, "SacaMecha");
    AddFlag(f, "SACO_MECHA", "WAGBERT_GPLAY_SACA_MECHA");
    Play(f, "WAGBERT_GPLAY_SACA_MECHA2", "WAGBERT_GPLAY_SACA_MECHA", kHero, "SacaMecha2", 20);
    Orient(f, "ORIENTA_LEFT", "WAGBERT_GPLAY_SACA_MECHA2", "LEFT");
    StopAt(f, "PONE_DINAMITA", "ORIENTA_LEFT", kHero, "PoneDinamita", 20);
    const std::string placed = "PONE_DINAMITA";
    AddFlag(f, "PUSO_DINAMITA", placed);
    Lose(f, "DINAMITA", placed);
    Gain(f, "MECHA", placed);
    Orient(f, "ORIENTA_LEFT_2", placed, "LEFT");
    Says(f, "COMENTA_DINAMITA", "CAMBIO_MECHA", "ORIENTA_LEFT_2");
}

// Clicked during the order: the dog plays along, and the order's balloon closes at once.
void PlayAlong(Item* zone) {
    // The flag has to be in place by the time the balloon closes, because the end of that balloon
    // leads to the fork that reads AGARRO_CANON. Too late a flag would send the dog to the hammer.
    Friend* f = zone->AddFriend("MOUSE");
    Luncher(f, "DUMMY", "START");
    AddFlag(f, "AGARRO_CANON", "DUMMY");
    Visible(f, "OCULTA_AUX_CANON", "DUMMY", "AUX_CANON", false);
    CancelFreeBalloon(f, "CANCELA_PANEL", "DUMMY");
}

void SlipOut(Item* arrow) { AddFlag(arrow->AddFriend("MOUSE"), "SALE_CANON", "START"); }

// Pressed in the bar the paper shows its code, unless something is under way.
void CloseUp(Item* paper) {
    Friend* f = paper->AddFriend("INVENTORY");
    std::vector<std::pair<std::string, std::string>> branches;
    // Each busy state gets its own branch to NADA, which names no task in this flow, so the press
    // does nothing. ELSE is added last to catch the case where none of them holds.
    for (const char* busy : {"TIMER_RUNNING", "IS_FROZEN@CURRENT_CHARACTER", "MOUSE_IS_BLOCKED", "FREE_FLOW_RUNNING"})
        branches.emplace_back(busy, "NADA");
    branches.emplace_back("ELSE", "PANTALLA_GANADOR");
    Decide(f, "DECIDE_PANTALLA", "START_INV", branches);
    Screen(f, "PANTALLA_GANADOR", "", "mcScreen", "Ganador");
}

// Hands the click over to the shared pick-up flow on the delay item. The name given here must
// match the one under which PickUp adds its flow.
void CallsTheClown(Item* thing) {
    Task* t = On(thing->AddFriend("MOUSE")->AddTask("DELAY_AGARRA_LUPA", "DELAY", "", Value("0"), "START"), kDelay);
    t->FriendToLunch = "DELAY_AGARRA_LUPA";
}

void Exit(Item* arrow) {
    Friend* f = arrow->AddFriend("MOUSE");
    WalkTo(f, "CAMINAR", "START", "", "mcGuiaFlecha", "LEFT");
    ChangeScene(f, "A_CUARTO_GANADOR", "CAMINAR", "CUARTO_GANADOR", "mcFlechaAbajo.mcTarget", "BACK");
}

}  // namespace

// Wires every item first and adds the two shared flows afterwards. The links between them are
// names, so the clicks can be set up before the flows they launch exist.
void SF_CuartoPayasoTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    Scene* scene = Main::curScene();
    if (scene) scene->MultiCharacterScene = true;

    // A game begun here carries the sunglasses and the dynamite, and the goggles of the rider.
    Friend* init = h.Init->AddFriend("INIT");
    Dummy(init, "DUMMY", "START");
    for (const char* item : {"LENTES_OSCUROS", "DINAMITA", "LENTES_JINETE"}) Gain(init, item, "DUMMY");

    if (Item* hero = AddWorldItem("mcWagbert", "WAGBERT_CUARTO_PAYASO")) hero->AddFriend("MOUSE");
    NoClicks(AddWorldItem("mcPaloPayaso", "PALO_PAYASO"));
    NoClicks(AddWorldItem("mcFrenteCirco", "FRENTE_CIRCO"));
    if (Item* cannon = NoClicks(AddWorldItem("mcCanon", kCannon))) {
        // Each part of the cannon is tied to a flag condition, so the flows change its look by
        // adding or dropping flags. After a swap, for example, SACO_MECHA and PUSO_DINAMITA are
        // both held: the fuse's condition fails and the dynamite's holds.
        Costume::AddDisfraz(*cannon, "mcGraph.mcMecha", "DONTHAVE@SACO_MECHA");
        Costume::AddDisfraz(*cannon, "mcGraph.mcDinamita", "HAVE@PUSO_DINAMITA");
        Costume::AddDisfraz(*cannon, "mcGraph.mcLentes", "HAVE@PUSO_LENTES_PAYASO");
        Costume::AddDisfraz(*cannon, "mcGraph.mcCabeza.mcLentes", "HAVE@PUSO_LENTES_PAYASO");
        Costume::AddDisfraz(*cannon, "mcGraph.mcPolvoWagbert", "HAVE@PAYASO_PIERDE_EXPLOTA");
        Costume::AddDisfraz(*cannon, "mcGraph.mcCabeza", "DONTHAVE@CANON_SOLO");
    }
    if (Item* clown = NoClicks(AddWorldItem("mcPayaso", kClown))) clown->AlwaysWalkable = true;
    if (Item* fuse = NoClicks(AddWorldItem("mcAuxMecha", "AUX_MECHA"))) SwapFuse(fuse);
    if (Item* out = AddWorldItem("mcFlechaCanon", "FLECHA_CANON")) SlipOut(out);
    if (Item* zone = AddWorldItem("mcAuxCanon", "AUX_CANON")) PlayAlong(zone);
    if (Item* glass = AddWorldItem("mcLupa", "LUPA")) CallsTheClown(glass);
    if (Item* paper = AddWorldItem("mcPapelPayaso", "PAPEL_PAYASO")) {
        CallsTheClown(paper);
        CloseUp(paper);
    }
    if (Item* arrow = AddWorldItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PAYASO")) Exit(arrow);

    PickUp(h.Delay);
    Spell(h.Delay);

    // These three start hidden and are shown by the spell when their turn comes: the clown as it
    // begins, the cannon zone with the order, and the arrow during the short chance.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoPayaso"))
        for (const char* name : {"mcPayaso", "mcFlechaCanon", "mcAuxCanon"})
            if (Clip* c = room->getChildByName(name)) c->visible = false;
    // The rule takes item ids, while the loop above takes clip names: mcPayaso there is PAYASO
    // here.
    if (scene)
        if (SortRule* rule = scene->AddSortRule("RULE_MIEL_INV_CALABAZA"))
            for (const char* id : {"PAPEL_PAYASO", "LUPA", "PAYASO", "CANON"}) rule->AddItem(id);
}

}  // namespace wag::rooms
