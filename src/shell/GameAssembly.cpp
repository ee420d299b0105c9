// The composition root. A flat list: each subsystem's install, in the order in which later
// ones may wrap what earlier ones put in place. New subsystems add their install call here and
// drop their rows from the waiting list (WaitingSlots.cpp).
#include "shell/GameAssembly.h"

#include "clips/CharacterClips.h"
#include "clips/CodeClips.h"
#include "clips/MarkerClips.h"
#include "clips/PropClips.h"
#include "dialogue/Conversation.h"
#include "dialogue/DialogueServices.h"
#include "dialogue/PopUps.h"
#include "dialogue/Tips.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "engine/Lifecycle.h"
#include <functional>

#include "platform/Clip.h"
#include "persistence/Persistence.h"
#include "platform/services/Application.h"
#include "rooms/TestHouse.h"
#include "rooms/RoomFrame.h"
#include "rooms/RoomScriptList.h"
#include "dialogue/GameEnd.h"
#include "shell/DebugPanel.h"
#include "shell/ExitMenu.h"
#include "shell/LocalisedClips.h"
#include "shell/MainMenu.h"
#include "shell/Preloader.h"
#include "shell/RootTimeline.h"
#include "shell/BalloonDrawing.h"
#include "shell/Main.h"
#include "shell/RootTables.h"
#include "shell/ScreenClips.h"
#include "shell/ShellClips.h"
#include "shell/StandIn.h"
#include "shell/WaitingSlots.h"
#include "shell/WebLink.h"
#include "tasks/kinds/ItemKind.h"
#include "tasks/kinds/KindServices.h"
#include "tasks/kinds/Kinds.h"
#include "world/Inventory.h"
#include "world/SceneChangeLinks.h"
#include "world/WalkServices.h"
#include "world/WorldHooks.h"

namespace wag {

namespace GameAssembly {

void BindClipScripts() {
    clips::RegisterPropClips();
    ShellClips::Register();
    BalloonDrawing::BindClipScript();
    TestHouse::BindClipScripts();
    clips::RegisterMarkerClips();
    clips::RegisterCharacterClips();
    clips::RegisterCodeClips();
    ScreenClips::Register();
    RootTimeline::Register();
    Preloader::Register();
    MainMenu::Register();
    ExitMenu::Register();
    LocalisedClips::Register();
}

void Shutdown() {
    Persistence::FlushProblems();  // while the storage service is still known
    Engine::Reset();
    FlowHooks::Reset();
    ItemKindHooks::Reset();
    KindServices::Reset();
    SceneLinks::Reset();
    Inventario::Reset();
    Conversation::Reset();
    Persistence::Reset();
    StandIns::Forget();
    RootTimeline::Reset();
    rooms::ClearTexts();
}

void Assemble(const Services& platform) {
    Shutdown();
    EngineServices& svc = Engine::Services();

    // Stand-ins first: each real install below replaces its own.
    WaitingSlots::Install();

    FlowScheduler::Install(svc);
    Inventario::Install(svc);
    InstallWalking(svc);
    Lifecycle::Install(svc, platform);  // pause, back key, sound, costume parts, groups, minigames, keys
    kinds::InstallSceneHooks();
    kinds::InstallExpressionHook();
    InstallWorldHooks(svc);
    DialogueServices::Install(svc);
    Tips::Install(svc);
    WebLink::Install(platform.browser);
    DebugPanel::Install(svc);
    Persistence::Install(svc);  // save, load, settings and log files
    PopUps::Install(svc);  // every text over the scene
    BalloonDrawing::Install();
    ExitMenu::Install(svc);  // the pause and options menu
    KindServices::S().ComputeScore = GameEnd::ComputeScore;
    KindServices::S().ShowPointer = [] { SetSystemPointer(true); };
    rooms::RegisterRoomScripts();
}

namespace {

// The engine's start on the root, once its content's tables and hooks are installed.
void StartEngine(Clip& root, const Services& platform, const std::function<void()>& installContent) {
    MainState& m = Main::S();
    m.Root = root.ref();
    // The player's language chosen on the command line (the window and the headless runner
    // both pass it as the start parameter "Language").
    if (platform.application)
        if (std::optional<std::string> language = platform.application->parameter("Language"))
            root.setProp("Language", Value(*language));
    // Touch play is on in every build.
    Engine::S().TouchMode = true;
    Main::InitAdsManager();
    installContent();
    // The code clips drew on the document's first frame, before this engine existed.
    clips::AddCodeSaveHooks();
    DebugPanel::Attach();
    Engine::InitEngine();
    Lifecycle::InitNativeApp();
}

}  // namespace

void Start(Clip& root, const Services& platform) {
    StartEngine(root, platform, [&root] { TestHouse::Install(root); });
}

void StartTimeline(Clip& root, const Services&, ContentTables tables) {
    rooms::SetTexts(tables.Texts);
    // The tables answer the loader's calls once the game frame starts the engine.
    RootTables::Install(Engine::Services(), std::move(tables));
    RootTimeline::OnAddedToStage(root);
    root.runFirstFrame();
}

void Start(Clip& root, const Services& platform, ContentTables tables) {
    StartEngine(root, platform, [&tables] {
        rooms::SetTexts(tables.Texts);
        RootTables::Install(Engine::Services(), std::move(tables));
        RootTables::AddSceneGroups();
    });
}

}  // namespace GameAssembly

}  // namespace wag
