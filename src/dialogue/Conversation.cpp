/*
 * Carries one dialogue block at a time from request to end, driving a player given as callbacks.
 * Begin notes the block; Process then checks it, starts it and steps it until the player reports
 * the end, and finishes the engine's DialogTask. The block name and the started flag steer this:
 * an empty name means idle, and a name without the flag means not yet started. SetPlayer must come
 * before Process meets a block, or the block counts as not found.
 */
#include "dialogue/Conversation.h"

#include "dialogue/DialogManager.h"
#include "dialogue/DialogWindow.h"
#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"
#include "tasks/Task.h"

namespace wag {

namespace {

struct ManagerState {
    ClipRef mainMovie;
    std::string blockName;
    bool started = false;
    ConversationPlayer player;
};

ManagerState& M() {
    static ManagerState m;
    return m;
}

void FinishDialogTask() {
    if (Task* t = Engine::S().DialogTask; t && t->State != TASK_FINISHED) t->Finish();
}

}  // namespace

void Conversation::Begin(Clip* mainMovie, const std::string& block) {
    M().mainMovie = mainMovie ? mainMovie->ref() : ClipRef();
    M().blockName = block;
    M().started = false;
}

void Conversation::Process() {
    ManagerState& m = M();
    if (!Engine::S().DialogTask || m.blockName.empty()) return;
    if (!m.started) {
        if (!m.player.HasBlock || !m.player.HasBlock(m.blockName)) {
            // As a block missing later in the conversation: every flow stops.
            Main::Log("No se encontro el bloque de dialogo: " + m.blockName + " se cancelará la tarea");
            // Cleared so that the next Process does not look for the same block again.
            m.blockName.clear();
            FinishDialogTask();
            FlowScheduler::StopAllTasks();
            return;
        }
        m.started = true;
        if (m.player.Start) m.player.Start(m.blockName);
    }
    // The first step runs in the same call as Start. Without a Step callback the conversation ends
    // at once.
    if (!m.player.Step || m.player.Step()) {
        // The state is cleared before the task finishes, so a block begun as a result of finishing
        // is not wiped.
        m.blockName.clear();
        m.started = false;
        FinishDialogTask();
    }
}

void Conversation::Resume(Clip* mainMovie, const std::string& block) {
    M().mainMovie = mainMovie ? mainMovie->ref() : ClipRef();
    M().blockName = block;
    // Marked as started, so Process goes straight to Step without the block check or Start; an
    // empty name leaves nothing to play.
    M().started = !block.empty();
}

void Conversation::Cancel() {
    ManagerState& m = M();
    if ((m.started || !m.blockName.empty()) && m.player.Stop) m.player.Stop();
    m.blockName.clear();
    m.started = false;
    Engine::AddAction("DIALOG_CANCELED");
    FinishDialogTask();
}

// Unlike Cancel, this neither stops the player nor records an action.
void Conversation::Finish() {
    ManagerState& m = M();
    m.blockName.clear();
    m.started = false;
    FinishDialogTask();
}

void Conversation::LockDialogs(bool locked) {
    Engine::S().DialogsLocked = locked;
    Clip* window = Engine::S().DialogWindow.get();
    if (!window) return;
    // Every offered language has its quit button; only the current one shows.
    for (const char* language : DialogWindow::kOfferedLanguages)
        if (Clip* b = window->getChildByName(std::string("btnQuitDialog") + language)) b->visible = false;
    if (Clip* help = window->getChildByName("mcDialogHelp")) help->visible = !locked;
    if (!locked) {
        // Texts without a language of their own show in Spanish, and so does this button.
        const Value root = Main::RootSetting("Language");
        std::string language = root.isString() && !root.toString().empty() ? root.toString() : "Spanish";
        // A language whose Counter equals the engine's index overrides the root setting.
        for (const LanguageInfo& l : Engine::S().Languages)
            if (l.Counter == Engine::S().LanguageIndex) language = l.Name;
        if (Clip* b = window->getChildByName("btnQuitDialog" + language)) b->visible = true;
    }
}

void Conversation::SetPlayer(ConversationPlayer player) { M().player = std::move(player); }
const ConversationPlayer& Conversation::Player() { return M().player; }

void Conversation::Reset() {
    // This drops the player's callbacks as well, so SetPlayer has to be called again before a
    // conversation can play.
    M() = ManagerState();
    DialogManager::Reset();
    Voices::Reset();
}

const std::string& Conversation::BlockName() { return M().blockName; }
bool Conversation::Started() { return M().started; }
Clip* Conversation::MainMovie() { return M().mainMovie.get(); }

}  // namespace wag
