/*
 * Plays conversations as a state machine driven by BlockName: Start sets it, Perform looks it up
 * on each step and plays that block, and DialogManagerNextBlock replaces it. An empty name means
 * that nothing runs, which is how Cancel and EndConversation stop the play. DialogTimerTick raises
 * the counter of the current phase and Perform compares the counters with the block's delays, so a
 * line moves on only if both are called. Started and swNextBlock tell Perform to open a block
 * afresh.
 */
#include "dialogue/DialogManager.h"
#include "dialogue/DialogParts.h"

#include <algorithm>

#include "dialogue/Conversation.h"
#include "dialogue/Voice.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/kinds/KindServices.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

using namespace DialogParts;

namespace {
// Returns the owning pointer by reference so that Reset can replace the manager. Doing so destroys
// the old one with all its blocks, so references from Get() and block pointers must not be kept
// across a Reset.
std::unique_ptr<DialogManager>& Instance() {
    static std::unique_ptr<DialogManager> m = std::make_unique<DialogManager>();
    return m;
}
}  // namespace

DialogManager& DialogManager::Get() { return *Instance(); }

void DialogManager::Reset() { Instance() = std::make_unique<DialogManager>(); }

void DialogManager::SetWindow(Clip* window) {
    DialogWindow = window ? window->ref() : ClipRef();
    Options.clear();
    OptionButtons.clear();
    if (!window) return;
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "mcOption" + std::to_string(i);
        Clip* slot = window->getChildByName(name);
        Clip* button = window->getChildByName(name + "Button");
        // A missing child still gets an empty reference, so both lists hold three entries and the
        // index stays the option number less one.
        Options.push_back(slot ? slot->ref() : ClipRef());
        OptionButtons.push_back(button ? button->ref() : ClipRef());
        if (slot) {
            slot->visible = false;
            if (Clip* check = slot->getChildByName("mcCheck")) check->visible = false;
        }
        if (Clip* field = window->getChildByName("txtCharacter" + std::to_string(i))) field->visible = false;
    }
    mcOption1 = Options[0];
    mcOption2 = Options[1];
    mcOption3 = Options[2];
}

DialogBlock* DialogManager::AddBlock(std::unique_ptr<DialogBlock> block) {
    DialogBlock* raw = block.get();
    Blocks.push_back(std::move(block));
    nBlocks = static_cast<int>(Blocks.size());
    // Index counts from 1, as Block() and FindBlockIndex() do. The returned pointer stays valid as
    // the list grows, since the list holds owning pointers.
    raw->Index = nBlocks;
    return raw;
}

// Searches in the order of adding, so of two blocks with the same name the first one is found.
std::optional<int> DialogManager::FindBlockIndex(const std::string& name) const {
    for (int i = 1; i <= nBlocks; ++i)
        if (Blocks[static_cast<size_t>(i - 1)]->Name == name) return i;
    return std::nullopt;
}

DialogBlock* DialogManager::FindBlock(const std::string& name) const {
    const std::optional<int> i = FindBlockIndex(name);
    return i ? Block(*i) : nullptr;
}

DialogBlock* DialogManager::Block(int index) const {
    return index >= 1 && index <= nBlocks ? Blocks[static_cast<size_t>(index - 1)].get() : nullptr;
}

bool DialogManager::AdjustPanelPosition() const {
    if (adjustPanelPosition_) return *adjustPanelPosition_;
    const Value v = Main::RootSetting("DefaultAdjustPanelPosition");
    return v.isBool() ? v.toBool() : false;
}

void DialogManager::Start(const std::string& block, Clip* mainMovie) {
    MainMovie = mainMovie ? mainMovie->ref() : ClipRef();
    BlockName = block;
    // Makes the next Perform zero the block's counters and compute its reading time, whatever an
    // earlier play left in them.
    Started = false;
    lineShown_ = false;
    skipChain_.clear();
}

// Only the counter of the current phase moves, and each stops at its limit, so the equality tests
// in Perform stay true until the block is left.
void DialogManager::DialogTimerTick() {
    if (!Started || BlockName.empty() || !curBlock) return;
    DialogBlock& b = *curBlock;
    if (DialogTimerCurrentType == PHASE_INITIAL) {
        if (b.curInitialDelay < b.InitialDelay) ++b.curInitialDelay;
    } else if (DialogTimerCurrentType == PHASE_TALKING) {
        if (b.curTalkDelay < b.TalkDelay) ++b.curTalkDelay;
    } else if (b.curAditionalDelay < b.AditionalDelay) {
        ++b.curAditionalDelay;
    }
}

void DialogManager::Perform() {
    if (BlockName.empty()) return;
    curBlockIndex = FindBlockIndex(BlockName);
    curBlock = curBlockIndex ? Block(*curBlockIndex) : nullptr;
    if (!curBlock) {
        Main::Log("No se encontro el bloque de dialogo: " + BlockName + " se cancelará la tarea");
        EndConversation();
        FlowScheduler::StopAllTasks();
        return;
    }
    DialogBlock& b = *curBlock;
    // The skip is judged on every step, not only when the block opens, and each jump takes one
    // step. The chain catches circles: if A skips to B and B back to A, the chain is A, B when A
    // comes up again, and the conversation ends. A block that skips to itself ends it at once.
    const std::string skip = DialogBlock::EvalJump(b.SkipCondition, b.SkipTo);
    if (!skip.empty()) {
        if (skipChain_.empty()) skipChain_.push_back(b.Name);
        if (std::find(skipChain_.begin(), skipChain_.end(), skip) != skipChain_.end()) {
            Main::Log("WARNING: los saltos del bloque de dialogo: " + b.Name + " vuelven al bloque: " + skip +
                      ", se termina el dialogo");
            EndConversation();
            return;
        }
        skipChain_.push_back(skip);
        BlockName = skip;
        return;
    }
    skipChain_.clear();
    if (!Started) {
        DialogTimerCurrentType = PHASE_INITIAL;
        b.curInitialDelay = b.curTalkDelay = b.curAditionalDelay = 0;
        b.ComputeTalkDelay();
        Started = true;
        // The first block gets its counters and reading time here; for a following block
        // DialogManagerNextBlock has already computed the time, so only the phase is set back.
        swNextBlock = false;
    } else if (swNextBlock) {
        DialogTimerCurrentType = PHASE_INITIAL;
        swNextBlock = false;
    }
    if (b.NoQuitOnStart) Conversation::LockDialogs(true);
    if (b.curInitialDelay == b.InitialDelay) {
        // Pushing the counter one past the limit marks the block as opened, so this branch runs
        // once. With an InitialDelay of 3 the timer counts to 3, this makes it 4, and later steps
        // fall through to the end check; with 0 the line starts on the first step.
        ++b.curInitialDelay;
        if (b.BlockType == "B") {
            StartLine(b);
            DialogTimerCurrentType = PHASE_TALKING;
        } else if (b.BlockType == "O" && !b.OptionsShowed && b.ShowOptions() == 0) {
            // Nothing to choose would hold the window, and every flow behind it, for ever.
            Main::Log("WARNING: el bloque de dialogo: " + b.Name + " no tiene opciones que mostrar, se termina el dialogo");
            b.HideOptions();
            EndConversation();
        }
        return;
    }
    if (b.curInitialDelay < b.InitialDelay) {
        Main::Log("Salimos del Enterframe esperando que el timer haga lo suyo");
        return;
    }
    // A choice does nothing here and waits until DialogManagerNextBlock is called with the target
    // of the chosen option.
    if (b.BlockType == "B" && b.curTalkDelay == b.TalkDelay) EndLine(b);
}

void DialogManager::DialogManagerNextBlock(const std::string& target) {
    if (!curBlock) return;
    DialogBlock& b = *curBlock;
    b.Used = true;
    // This mark leaves BlockName and the counters untouched, so no next block is chosen.
    if (b.NextBlock && *b.NextBlock == "FIN_JUEGO") return;
    b.curInitialDelay = b.curTalkDelay = b.curAditionalDelay = 0;
    prevBlock = b.Index;
    std::string next;
    if (b.BlockType == "O") {
        next = target;
    } else {
        if (b.BlockType == "B") HideTalkBalloon();
        // A jump whose condition holds comes first, then NextBlock. Only an unset NextBlock leads
        // back to the last choice; an empty one leaves next empty, and EndLine then ends the
        // conversation.
        next = DialogBlock::EvalJump(b.NextCondition, b.NextIfTrue);
        if (next.empty() && b.NextBlock) next = *b.NextBlock;
        if (next.empty() && !b.NextBlock) {
            if (LastOptionBlock) {
                next = LastOptionBlock->Name;
            } else {
                Main::Log("WARNING: el bloque de dialogo: " + b.Name + " vuelve a LAST_OPTION sin opciones mostradas");
            }
        }
    }
    // From here until the next Perform, BlockName names the new block while curBlock still points
    // to the one being left.
    BlockName = next;
    curBlockIndex = FindBlockIndex(next);
    DialogBlock* nb = curBlockIndex ? Block(*curBlockIndex) : nullptr;
    // A block without text that follows a choice speaks the chosen option's words. EmptyMessage
    // remembers this, because Text is no longer empty afterwards and a second visit must take the
    // new choice's words instead of the old ones.
    if (nb && b.BlockType == "O" && (nb->Text.empty() || nb->EmptyMessage)) {
        nb->EmptyMessage = true;
        nb->Text = b.MessageSelected;
    }
    swNextBlock = true;
    if (nb) {
        // Has to come after the text is filled in, since the reading time is taken from Text.
        nb->ComputeTalkDelay();
        nb->LastVoicePosition = -1;
        nb->SamePositionFrames = 0;
    }
}

// Clears the state but does not call Conversation::Finish, unlike EndConversation. SkipCancelArg
// is read before curBlock is dropped, and the flow is finished last, once nothing of the
// conversation is left running.
void DialogManager::Cancel() {
    BlockName.clear();
    skipChain_.clear();
    bool endFlow = false;
    if (DialogBlock* b = curBlock) {
        if (b->Voice && b->Voice->CurDialog) b->Voice->Cancel();
        b->curInitialDelay = b->curTalkDelay = b->curAditionalDelay = 0;
        // Takes an answer balloon off with the options.
        if (b->OptionsShowed) b->HideOptions();
        b->OptionsShowed = false;
        endFlow = b->SkipCancelArg;
    }
    HideWindow(*this);
    HideTalkBalloon();
    lineShown_ = false;
    if (Item* player = PlayerItem(); player && player->LockedExpresion.empty())
        if (Clip* clip = player->Movie.get()) {
            ClipFieldsOf(*clip).Expresion = player->NormalExpresion;
            SetHead(clip, player->NormalExpresion, false);
        }
    Started = false;
    curBlock = nullptr;
    if (Task* t = TalkTask(); endFlow && t && t->TaskFriend) FlowScheduler::FinishFlow(t->TaskFriend);
}

// Leaves curBlock and its counters as they are, so a caller such as EndLine still has its block;
// the empty BlockName is what stops Perform and the timer.
void DialogManager::EndConversation() {
    BlockName.clear();
    skipChain_.clear();
    Started = false;
    lineShown_ = false;
    HideWindow(*this);
    Conversation::Finish();
}

bool DialogManager::SkipLine() {
    DialogBlock* b = curBlock;
    if (!b || b->BlockType != "B" || b->SkipBlocked || BlockName.empty()) return false;
    // Filling both counters lets the next EndLine pass its delay check at once. The voice has to
    // be cancelled too, or EndLine would go on waiting for it. An initial delay still running is
    // not shortened.
    b->curTalkDelay = b->TalkDelay;
    b->curAditionalDelay = b->AditionalDelay;
    if (b->Voice && b->Voice->CurDialog) b->Voice->Cancel();
    return true;
}

// Points into the manager, so the contents change when the next line starts.
const PopUpLine* DialogManager::CurrentLine() const { return lineShown_ ? &line_ : nullptr; }

}  // namespace wag
