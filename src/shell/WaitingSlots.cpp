#include "shell/WaitingSlots.h"

#include "dialogue/Conversation.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "platform/Diagnostics.h"
#include "shell/Main.h"
#include "shell/StandIn.h"
#include "tasks/kinds/KindServices.h"

#include <set>
#include <utility>
#include <vector>

namespace wag {

namespace StandIns {

namespace {
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

void Report(const std::string& slot, const std::string& waitsFor) {
    if (!Reported().insert(slot).second) return;
    const std::string line = "WARNING: " + slot + " no existe todavia (" + waitsFor + "): no se hizo nada";
    Main::Log(line);
    platformWarning(line);
}

void Forget() { Reported().clear(); }

}  // namespace StandIns

namespace WaitingSlots {

namespace {

// One row: the slot as the table names it, what it waits for, the slot itself and, for a slot
// with a result, the failure it answers.
#define WAG_WAITS(name, waits, slot, ...) \
    Row { name, waits, [] { PutStandIn(slot, name, waits __VA_OPT__(, ) __VA_ARGS__); } }

constexpr const char* kDialogue = "conversations, talking heads and hints";
constexpr const char* kShell = "the application shell";

}  // namespace

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{

        WAG_WAITS("EngineServices.InitDialogWindow", kDialogue, Engine::Services().InitDialogWindow),
        WAG_WAITS("EngineServices.SetupMenuInvOption", kDialogue, Engine::Services().SetupMenuInvOption),
        WAG_WAITS("EngineServices.SetupMenuSceneButton", kDialogue, Engine::Services().SetupMenuSceneButton),
        WAG_WAITS("EngineServices.CreateDialogManager", kDialogue, Engine::Services().CreateDialogManager),
        WAG_WAITS("EngineServices.DialogTimerTick", kDialogue, Engine::Services().DialogTimerTick),
        WAG_WAITS("EngineServices.RefreshHeads", kDialogue, Engine::Services().RefreshHeads),
        WAG_WAITS("FlowHooks.processVoices", kDialogue, FlowHooks::processVoices),
        WAG_WAITS("LifecycleHooks.PauseVoices", kDialogue, Engine::S().Life.Hooks.PauseVoices),
        Row{"Conversation.player", kDialogue,
            [] {
                // Without blocks a TALK task logs the missing block and finishes.
                ConversationPlayer p;
                PutStandIn(p.HasBlock, "Conversation.player", kDialogue, false);
                PutStandIn(p.Start, "Conversation.player", kDialogue);
                PutStandIn(p.Step, "Conversation.player", kDialogue, true);
                PutStandIn(p.Stop, "Conversation.player", kDialogue);
                Conversation::SetPlayer(std::move(p));
            }},

        WAG_WAITS("KindServices.ShowPointer", kShell, KindServices::S().ShowPointer),
    };
    return rows;
}

#undef WAG_WAITS

void Install() {
    for (const Row& r : Rows()) r.install();
}

}  // namespace WaitingSlots

}  // namespace wag
