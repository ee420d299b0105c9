#include "rooms/CuartoBano.h"

#include <string>

#include "platform/Clip.h"
#include "rooms/FlowTasks.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms {

namespace {

using flow::AddFlag;
using flow::ClipVisible;
using flow::DropFlag;
using flow::On;
using flow::Arrow;
using flow::Play;
using flow::Screen;
using flow::Sound;
using flow::StopAt;
using flow::Visible;

const char* const kRoom = "CUARTO_BAÑO";
const char* const kHero = "WAGBERT_CUARTO_BAÑO";

Task* Inventory(Friend* f, const std::string& id, const std::string& parent, const std::string& action,
                const std::string& item) {
    return On(f->AddTask(id, "INVENTORY", "ITEM", Value(action), parent), item);
}

// A walk of the controlled character to a guide clip of the room.
Task* WalkTo(Friend* f, const std::string& parent, const std::string& guide, const std::string& facing) {
    Task* t = f->AddTask("CAMINAR", "WALK", "MOVIE", Value(), parent);
    t->MovieName = guide;
    t->Position = facing;
    return t;
}

Task* Orient(Friend* f, const std::string& parent) {
    return f->AddTask("ORIENTA_RIGHT", "ORIENT", "", Value("RIGHT"), parent);
}

Task* Ignore(Friend* f, const std::string& id, const std::string& parent, const std::string& item) {
    return On(f->AddTask(id, "DISABLE_EVENTS", "", Value(), parent), item);
}

// The lid goes up once: the flag guards a click that might still reach the toilet.
void LiftLid(Item* toilet) {
    Friend* f = toilet->AddFriend("MOUSE");
    Task* decide = f->AddTask("DECIDE_ABRIO_TAPA", "DECIDE", "", Value(), "START");
    decide->AddCondition("HAVE@ABRIO_TAPA", "NADA");
    decide->AddCondition("ELSE", "DUMMY");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "");
    AddFlag(f, "ABRIO_TAPA", "DUMMY");
    WalkTo(f, "DUMMY", "mcGuiaInodoro", "RIGHT");
    StopAt(f, "ESTIRA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "EstiraPerfil", 10);
    StopAt(f, "INODORO_GSTOP_ABIERTO_CON_OBJETO", "ESTIRA_PERFIL", "INODORO", "AbiertoConObjeto", 10);
    Sound(f, "SONIDO_cartoon_sube", "ESTIRA_PERFIL", "cartoon_sube");
    Ignore(f, "DESACTIVA_INODORO", "ESTIRA_PERFIL", "INODORO");
    Orient(f, "ESTIRA_PERFIL");
    Visible(f, "MUESTRA_AUX_INODORO", "ORIENTA_RIGHT", "AUX_INODORO", true);
}

// The drill inside the toilet; the water goes with it.
void TakeFromToilet(Item* hitArea) {
    Friend* f = hitArea->AddFriend("MOUSE");
    WalkTo(f, "START", "mcGuiaObjInodoro", "RIGHT");
    StopAt(f, "ESTIRA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "EstiraPerfil", 10);
    Inventory(f, "GANA_OBJETO_BANO2", "ESTIRA_PERFIL", "ADD", "TALADRO_INV");
    AddFlag(f, "GANO_OBJETO_2", "ESTIRA_PERFIL");
    StopAt(f, "INODORO_GSTOP_ABRE", "ESTIRA_PERFIL", "INODORO", "Abre");
    Orient(f, "ESTIRA_PERFIL");
    Visible(f, "OCULTA_AUX_INODORO", "ORIENTA_RIGHT", "AUX_INODORO", false);
    ClipVisible(f, "OCULTA_WATER", "ORIENTA_RIGHT", "mcWater", false);
}

// The piranhas poured into the tub leave only the diver's skeleton, which vanishes.
void PourPiranhas(Item* tub) {
    Friend* f = tub->AddFriend("PESCERA");
    f->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    AddFlag(f, "DERROTO_BUZO", "DUMMY");
    WalkTo(f, "DUMMY", "mcGuiaTiraPiraña", "RIGHT");
    Play(f, "WAGBERT_GPLAY_TIRA_PIRANAS", "CAMINAR", kHero, "TiraPirañas");
    // The bowl leaves the bar as soon as he starts pouring.
    Inventory(f, "PIERDE_PESCERA", "CAMINAR", "DROP", "PESCERA");
    Play(f, "WAGBERT_GPLAY_TIRA_PIRANAS2", "WAGBERT_GPLAY_TIRA_PIRANAS", kHero, "TiraPirañas2");
    Play(f, "TINA_BANO_GPLAY_CAE_PIRANAS", "WAGBERT_GPLAY_TIRA_PIRANAS", "TINA_BANO", "CaePirañas");
    Play(f, "TINA_BANO_GPLAY_CAE_PIRANAS2", "TINA_BANO_GPLAY_CAE_PIRANAS", "TINA_BANO", "CaePirañas2");
    Play(f, "TINA_BANO_GPLAY_SALE_ESQUELETO", "TINA_BANO_GPLAY_CAE_PIRANAS2", "TINA_BANO", "SaleEsqueleto")
        ->EndDelay = 20;
    StopAt(f, "TINA_BANO_GSTOP_ESQUELETO", "TINA_BANO_GPLAY_SALE_ESQUELETO", "TINA_BANO", "Esqueleto", 10);
    Play(f, "TINA_BANO_GPLAY_DESAPARECE", "TINA_BANO_GSTOP_ESQUELETO", "TINA_BANO", "Desaparece");
    Ignore(f, "DESACTIVA_TINA_BANO", "TINA_BANO_GPLAY_DESAPARECE", "TINA_BANO");
    Orient(f, "TINA_BANO_GPLAY_DESAPARECE");
    AddPanel(f, "COMENTA_BUZO", "ORIENTA_RIGHT", kRoom, "DERROTO_BUZO");
}

// The room as the dog found it, shown again beside the lose screen.
void Reset(Friend* f) {
    const std::string reset = "REINICIA_JUEGO";
    f->AddTask(reset, "DUMMY", "", Value(), "TINA_BANO_GPLAY_JALA2");
    Screen(f, "PERDISTE", reset, "mcPerdiste", "bano1");
    DropFlag(f, "AGARRO_OBJETO_BANO", reset);
    f->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", Value("Normal"), reset);
    Inventory(f, "PIERDE_LENTES_JINETE", reset, "DROP", "LENTES_JINETE");
    Task* back = On(f->AddTask("MUEVE_WAGBERT_INICIO", "MOVE", "ITEM", Value(), reset), "CURRENT_CHARACTER");
    back->TargetMovieName = "mcGuiaInicioWagbert";
    back->MoveMode = "DIRECT";
    Visible(f, "MUESTRA_WAGBERT", reset, "CURRENT_CHARACTER", true);
    StopAt(f, "TINA_BANO_GSTOP_NORMAL", reset, "TINA_BANO", "Normal");
    Visible(f, "MUESTRA_OBJETO_BANO", reset, "OBJETO_BANO", true);
    // A lifted lid with the drill still inside keeps its hit area, or the drill could never be
    // taken again and the game could not be finished.
    Task* lid = f->AddTask("DECIDE_AUX_INODORO", "DECIDE", "", Value(), reset);
    lid->AddCondition("HAVE@ABRIO_TAPA;DONTHAVE@GANO_OBJETO_2", "MUESTRA_AUX_INODORO");
    lid->AddCondition("ELSE", "OCULTA_AUX_INODORO");
    Visible(f, "MUESTRA_AUX_INODORO", "", "AUX_INODORO", true);
    Visible(f, "OCULTA_AUX_INODORO", "", "AUX_INODORO", false);
    f->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", Value(), "PERDISTE");
}

// The glasses on the floor: kept once the ghost is beaten; before, he rises and pulls the dog in.
void TakeFromFloor(Item* object) {
    Friend* f = object->AddFriend("MOUSE");
    WalkTo(f, "START", "mcGuiaJalaWagbert", "RIGHT");
    StopAt(f, "AGACHA_PERFIL", "CAMINAR", "CURRENT_CHARACTER", "AgachaPerfil", 10);
    Visible(f, "OCULTA_OBJETO_BANO", "AGACHA_PERFIL", "OBJETO_BANO", false);
    Inventory(f, "GANA_LENTES_JINETE", "AGACHA_PERFIL", "ADD", "LENTES_JINETE");
    AddFlag(f, "AGARRO_OBJETO_BANO", "AGACHA_PERFIL");
    Orient(f, "AGACHA_PERFIL");
    Task* decide = f->AddTask("DECIDE_DERROTO_BUZO", "DECIDE", "", Value(), "ORIENTA_RIGHT");
    decide->AddCondition("HAVE@DERROTO_BUZO", "NADA");
    decide->AddCondition("ELSE", "TINA_BANO_GPLAY_SALE_BUZO");

    Play(f, "TINA_BANO_GPLAY_SALE_BUZO", "", "TINA_BANO", "SaleBuzo");
    Sound(f, "SONIDO_cartoon_sorpresa", "TINA_BANO_GPLAY_SALE_BUZO", "cartoon_sorpresa");
    f->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", Value("Asustado"), "TINA_BANO_GPLAY_SALE_BUZO")->EndDelay = 15;
    Play(f, "TINA_BANO_GPLAY_JALA", "EXPRESION_ASUSTADO", "TINA_BANO", "Jala");
    Play(f, "TINA_BANO_GPLAY_JALA2", "TINA_BANO_GPLAY_JALA", "TINA_BANO", "Jala2")->EndDelay = 15;
    Visible(f, "OCULTA_WAGBERT", "TINA_BANO_GPLAY_JALA", "CURRENT_CHARACTER", false);
    Reset(f);
}

Item* Still(const std::string& clip, const std::string& id) {
    Item* item = AddWorldItem(clip, id);
    if (item) item->RemoveMouseEvents();
    return item;
}

}  // namespace

void SF_CuartoBañoTasks::InitTasks() {
    Holders h = MakeHolders(kRoom);
    // A game begun here has the fish bowl that the ante-room of the rider gives.
    Friend* init = h.Init->AddFriend("INIT");
    init->AddTask("DUMMY", "DUMMY", "", Value(), "START");
    Inventory(init, "GANA_PESCERA", "DUMMY", "ADD", "PESCERA");
    h.Delay->AddFriend("DELAY_CUARTO_BAÑO_INTRO")->AddTask("DUMMY", "DUMMY", "", Value(), "START");

    if (Item* hero = AddWorldItem("mcWagbert", kHero)) hero->AddFriend("MOUSE");
    Still("mcEspejoBano", "ESPEJO_BANO");
    if (Item* toilet = AddWorldItem("mcInodoro", "INODORO")) LiftLid(toilet);
    if (Item* tub = AddWorldItem("mcTinaBano", "TINA_BANO")) {
        tub->AddFriend("MOUSE");
        PourPiranhas(tub);
    }
    if (Item* object = AddWorldItem("mcObjetoBano", "OBJETO_BANO")) TakeFromFloor(object);
    if (Item* hitArea = AddWorldItem("mcAuxInodoro", "AUX_INODORO")) TakeFromToilet(hitArea);
    Still("mcCañoBano", "CAÑO_BANO");

    if (Friend* left = Arrow("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_BAÑO", "LEFT")) {
        Task* t = left->AddTask("A_CUARTO_DUMMY", "SCENE", "CHANGE", Value("CUARTO_DUMMY"), "CAMINAR");
        t->MovieName = "mcFlechaDerecha.mcTarget";
        t->Position = "LEFT";
        t->FadeTransition = false;
    }
    if (Friend* down = Arrow("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_BAÑO", "FRONT")) {
        // The zombie garden's entry flow changes the scene itself, once this flow has ended.
        Task* t = On(down->AddTask("DELAY_CUARTO_ZOMBIE_INTRO", "DELAY", "", Value("0"), "CAMINAR"), "DELAY_CUARTO_ZOMBIE");
        t->FriendToLunch = "DELAY_CUARTO_ZOMBIE_INTRO";
    }

    // The drill inside the toilet cannot be reached until the lid is up.
    if (Clip* room = Main::Root()->getChildByName("mcCuartoBaño"))
        if (Clip* c = room->getChildByName("mcAuxInodoro")) c->visible = false;
}

}  // namespace wag::rooms
