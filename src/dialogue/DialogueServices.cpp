#include "dialogue/DialogueServices.h"

#include "dialogue/Conversation.h"
#include "dialogue/DialogManager.h"
#include "dialogue/DialogWindow.h"
#include "dialogue/Heads.h"
#include "dialogue/Menus.h"
#include "dialogue/PointerPress.h"
#include "dialogue/PopUps.h"
#include "dialogue/StartCharacters.h"
#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::DialogueServices {

void Install(EngineServices& services) {
    services.PlaceStartCharacters = StartCharacters::PlaceStartCharacters;
    // Stopping the flow of a running conversation ends it as a cancel does.
    FlowHooks::cancelDialog = [](Task&) { Conversation::Cancel(); };

    services.CreateDialogManager = [] {
        DialogManager& m = DialogManager::Get();
        m.SetWindow(Engine::S().DialogWindow.get());
        m.OptionFrame1 = 3;  // SetOptionFrames
        m.OptionFrame2 = 4;
        const Value adjust = Main::RootSetting("DefaultAdjustPanelPosition");
        if (adjust.isBool()) m.SetAdjustPanelPosition(adjust.toBool());
        Engine::S().DialogCreated = true;
    };
    services.DialogTimerTick = [] { DialogManager::Get().DialogTimerTick(); };
    services.InitDialogWindow = DialogWindow::InitDialogWindow;
    services.RefreshHeads = Heads::RefreshHeads;
    Conversation::SetPlayer({
        .HasBlock = [](const std::string& b) { return DialogManager::Get().FindBlockIndex(b).has_value(); },
        .Start = [](const std::string& b) { DialogManager::Get().Start(b, Conversation::MainMovie()); },
        .Step =
            [] {
                DialogManager::Get().Perform();
                return false;  // the manager ends the conversation itself
            },
        .Stop = [] { DialogManager::Get().Cancel(); },
    });
    PopUps::currentLine = [] { return DialogManager::Get().CurrentLine(); };

    // The talking heads of the current scene's items take their step with the flows, and their
    // voices pause with the game.
    FlowHooks::processVoices = [](Scene& scene) {
        for (Item* item : scene.Items)
            if (item->Voice) item->Voice->Process();
    };
    Engine::S().Life.Hooks.PauseVoices = Voices::PauseAll;

    // A press serves the texts on screen first, then the inventory (installed before us).
    services.OnRootMouseDown = [inventory = services.OnRootMouseDown](Event& ev) {
        if (PointerPress::ServeTexts(ev) && inventory) inventory(ev);
    };
    services.SetupMenuInvOption = Menus::SetupMenuInvOption;
    services.SetupMenuSceneButton = Menus::SetupMenuSceneButton;
}

}  // namespace wag::DialogueServices
