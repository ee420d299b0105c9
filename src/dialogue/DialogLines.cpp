// The start and the end of a spoken line: its balloon at the speaker, the speaker's and the
// controlled character's poses and expressions, its voice, its start and end tasks and flag.
#include "dialogue/DialogManager.h"
#include "dialogue/DialogParts.h"
#include "dialogue/Voice.h"
#include "dialogue/Conversation.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "tasks/kinds/KindServices.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

using namespace DialogParts;

namespace {

bool PlaysVoices() {
    Task* t = TalkTask();
    return t && t->PlayVoices;
}

void RefreshCostumes() {
    if (Scene* s = Engine::S().curScene) Engine::Services().RefreshDisguises(*s, "TALK");
}

void Stand(Item* item, const std::string& direction) {
    Scene* s = Engine::S().curScene;
    // A missing scene, item, direction or service simply leaves the pose as it was, so callers
    // need not check.
    if (!s || !item || direction.empty() || !KindServices::S().StandCharacter) return;
    KindServices::S().StandCharacter(*s, direction, item, false);
}

void RunFlowTask(const std::string& name) {
    if (Task* t = TalkTask(); t && !name.empty()) t->LaunchTask(name);
}

// The speaker's pose and expression at the start (start true) or end of its line.
void SpeakerPose(DialogBlock& b, Item* item, bool start) {
    if (!item) return;
    const std::string& anim = start ? b.SpeakerAnimStart : b.SpeakerAnimEnd;
    const std::string& expression = start ? b.SpeakerExpressionStart : b.SpeakerExpressionEnd;
    // An item that is no space movie has just one clip to move: it jumps to the given frame, and
    // expression and costumes are passed over.
    if (!item->IsSpaceMovie) {
        if (!anim.empty())
            if (Clip* c = item->Movie.get()) c->gotoAndStop(anim);
        return;
    }
    Stand(item, anim);
    if (!expression.empty() && item->LockedExpresion.empty()) SetHead(item->Movie.get(), expression, false);
    RefreshCostumes();
}

}  // namespace

void DialogManager::StartLine(DialogBlock& b) {
    Task* task = TalkTask();
    if (!task) return;
    // OnStartTask, when set, overwrites StartTaskName for good, so later plays of the block launch
    // the same task.
    if (!b.OnStartTask.empty()) b.StartTaskName = b.OnStartTask;
    RunFlowTask(b.StartTaskName);
    // The launched task may have ended or replaced this conversation. Going on would put up a
    // balloon for a line that no longer plays, so both the task and BlockName are checked again.
    if (TalkTask() != task || BlockName.empty()) return;  // the start task ended the conversation

    // The block's own alignment wins over the task's; only if both are empty do the branches below
    // ask the speaker.
    std::string alignment = !b.PanelAligment.empty() ? b.PanelAligment : task->PanelAligment;
    // A copy of the block's balloon fields, which CurrentLine() hands out while lineShown_ is
    // true; it is filled before ShowPopUp is called.
    line_ = PopUpLine{b.AdjustPanelPosition,
                      b.AdjustPanelWidth,
                      b.PopupFontSize,
                      b.PopupWidth,
                      b.DeltaX,
                      b.DeltaY,
                      b.UsePanel,
                      b.PopupSide};
    lineShown_ = true;
    Clip* main = MainMovie.get();
    Item* player = PlayerItem();

    if (b.Speaker == "CHARACTER") {
        Clip* anchor = nullptr;
        // Without AnchorPopup the line runs through its phases with no balloon. Otherwise the
        // anchor is the task's named movie if found, then the character's mcPanel if the task uses
        // panels, then mcGraph; PopupOnPanel records whether one of the first two was taken.
        if (task->AnchorPopup) {
            Clip* at = task->PopupAnchorMovie.empty() ? nullptr : kinds::FindMovieByPath(task->PopupAnchorMovie);
            Clip* panel = main ? main->getChildByName("mcPanel") : nullptr;
            if (at) {
                anchor = at;
                task->PopupOnPanel = true;
            } else if (task->UsePanel && panel) {
                anchor = panel;
                task->PopupOnPanel = true;
            } else {
                anchor = main ? main->getChildByName("mcGraph") : nullptr;
                task->PopupOnPanel = false;
            }
            if (alignment.empty() && player) {
                alignment = player->PanelAligment;
                if (alignment.empty())
                    if (MovieCharacter* c = Engine::FindMovieCharacterOf(player)) alignment = c->PanelAligment;
            }
            PopUps::ShowPopUp(b.Text, anchor, "TALK", "A", nullptr, std::nullopt, InFreeFlow(), alignment);
        }
    } else {
        Item* item = Engine::FindItem(Value(b.Speaker), true, task);
        if (task->PlayVoices) {
            b.Voice = item ? item->Voice : nullptr;
            if (b.Voice) {
                b.Voice->Start();
                // The voice is looked up under the block's name unless VoiceID gives another. A
                // voice that will not play ends the whole conversation, not just this line;
                // BlockName is then empty, so the next Perform does nothing.
                const std::string id = b.VoiceID.empty() ? b.Name : b.VoiceID;
                if (!b.Voice->PlayDialog(id, 0)) {
                    Main::Log("WARNING: no existe la voz: " + id + " del bloque: " + b.Name + " se termina el dialogo");
                    b.Voice = nullptr;
                    EndConversation();
                    return;
                }
            }
        }
        Clip* anchor = nullptr;
        Clip* clip = item ? item->Movie.get() : nullptr;
        // A speaker that is no item is taken as a clip path: its text is resolved, dots become
        // slashes, and the result is evaluated from the current scene's clip. Such a speaker has
        // no voice, and SpeakerPose does nothing for it.
        if (!item) {
            Clip* scene = kinds::CurrentSceneClip();
            anchor = Main::eval(scene, Value(Engine::DotsToSlashes(Engine::ResolveText(Value(b.Speaker), task).text())))
                         .clip;
            b.UsePanel = true;
        } else {
            anchor = clip ? clip->getChildByName("mcPanel") : nullptr;
            if (alignment.empty()) {
                // For a space movie the alignment of its MovieCharacter comes before the item's
                // own, the reverse of the order used for the controlled character above.
                MovieCharacter* c = item->IsSpaceMovie ? Engine::FindMovieCharacterOf(item) : nullptr;
                alignment = c && !c->PanelAligment.empty() ? c->PanelAligment : item->PanelAligment;
            }
        }
        if (task->AnchorPopup) {
            task->PopupOnPanel = true;
            // An item without mcPanel, or a block that does not want the panel, falls back to
            // mcGraph and at last to the item's clip itself.
            if (item && (!anchor || !b.UsePanel)) {
                anchor = clip ? clip->getChildByName("mcGraph") : nullptr;
                task->PopupOnPanel = false;
                if (!anchor) anchor = clip;
            }
            PopUps::ShowPopUp(b.Text, anchor, "TALK", "", nullptr, std::nullopt, InFreeFlow(), alignment);
        }
        SpeakerPose(b, item, true);
    }
    if (b.StandStart) {
        Stand(player, *b.StandStart);
        RefreshCostumes();
    }
    // The controlled character's head is set whoever is speaking, but a locked expression is left
    // alone. Without an expression of its own the block brings back the normal one.
    if (player && player->LockedExpresion.empty() && main && main->getChildByName("mcCabeza")) {
        if (b.ExpressionStart)
            SetHead(main, *b.ExpressionStart, false);
        else
            SetHead(main, player->NormalExpresion, true);
        RefreshCostumes();
    }
}

// Perform calls this on every step from the end of the talking phase until the line is left, so
// everything above the curAditionalDelay check is repeated each time. Setting PHASE_EXTRA is what
// lets DialogTimerTick count that delay: with the default of 5, the first call sees 0 and returns,
// and the sixth sees 5 and goes on.
void DialogManager::EndLine(DialogBlock& b) {
    DialogTimerCurrentType = PHASE_EXTRA;
    Task* task = TalkTask();
    const bool voiced = PlaysVoices() && b.Voice;
    // A voiced line keeps its balloon until the voice is over; it is taken off further down.
    if (!voiced) {
        HideTalkBalloon();
        lineShown_ = false;
    }
    Item* speaker = b.Speaker == "CHARACTER" ? PlayerItem() : Engine::FindItem(Value(b.Speaker), true, task);
    SpeakerPose(b, speaker, false);
    if (b.StandEnd && speaker) {
        Stand(speaker, *b.StandEnd);
        RefreshCostumes();
    }
    Clip* main = MainMovie.get();
    Item* player = PlayerItem();
    if (player && player->LockedExpresion.empty() && main && main->getChildByName("mcCabeza")) {
        if (b.ExpressionEnd) {
            SetHead(main, *b.ExpressionEnd, true);
            ClipFieldsOf(*main).Expresion = *b.ExpressionEnd;
        } else {
            SetHead(main, player->NormalExpresion, true);
        }
        RefreshCostumes();
    }

    if (b.curAditionalDelay < b.AditionalDelay) return;
    if (voiced) {
        Voice& v = *b.Voice;
        if (v.CurDialog) {
            if (!v.PlayingSound) {
                v.Cancel();
            } else {
                // Guards against a sound that counts as playing but no longer moves. A changed
                // position restarts the count, so the voice is cancelled at the 26th check in a
                // row that finds the same position.
                const double pos = v.SoundChannel ? v.SoundChannel->position() : v.CurSoundPosition.value_or(0);
                if (pos == b.LastVoicePosition) {
                    ++b.SamePositionFrames;
                } else {
                    b.SamePositionFrames = 0;
                    b.LastVoicePosition = pos;
                }
                if (b.SamePositionFrames > 25) v.Cancel();
            }
        }
        // While the voice still has a dialog the line is held here, and the next step tries again.
        if (v.CurDialog) return;
        HideTalkBalloon();
        lineShown_ = false;
        v.Stop();
    }

    const std::string blockName = b.Name;
    // The next block is chosen before this line's own actions are added, so NextCondition is
    // judged without them, while the next block's SkipCondition, read on a later step, can already
    // see them. The end task also starts with BlockName already moved on. The reference b stays
    // good, since curBlock is not changed until Perform.
    DialogManagerNextBlock();
    if (b.QuitAllowedOnEnd) Conversation::LockDialogs(false);
    if (!b.OnEndTask.empty()) b.EndTaskName = b.OnEndTask;
    RunFlowTask(b.EndTaskName);
    // Flag, when set, replaces ActionNames in the block itself, as OnEndTask does with
    // EndTaskName.
    if (b.Flag) b.ActionNames = b.Flag;
    if (b.ActionNames) Engine::AddAction(*b.ActionNames);
    // CloseAfter and Final win over any next block chosen above.
    if (b.CloseAfter || b.Final) {
        EndConversation();
    } else if (BlockName.empty() && TalkTask()) {
        // A line with nowhere to go would hold its flow for ever.
        Main::Log("WARNING: el bloque de dialogo: " + blockName + " no tiene bloque siguiente, se termina el dialogo");
        EndConversation();
    }
}

}  // namespace wag
