#include "dialogue/DialogManager.h"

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

namespace {

Task* TalkTask() { return Engine::S().DialogTask; }

bool InFreeFlow() {
    Task* t = TalkTask();
    return t && t->TaskFriend && t->TaskFriend->FreeFlow;
}

bool PlaysVoices() {
    Task* t = TalkTask();
    return t && t->PlayVoices;
}

Item* PlayerItem() {
    Scene* s = Engine::S().curScene;
    return s ? s->CurCharacterItem : nullptr;
}

// Puts a character clip's head on a label; a missing label keeps the frame (logged on request).
void SetHead(Clip* character, const std::string& label, bool logMissing) {
    Clip* head = character ? character->getChildByName("mcCabeza") : nullptr;
    if (!head || label.empty()) return;
    if (!head->gotoAndStop(label) && logMissing)
        Main::Log("El movie:" + character->name + " no tiene la expresion:" + label);
}

void RefreshCostumes() {
    if (Scene* s = Engine::S().curScene) Engine::Services().RefreshDisguises(*s, "TALK");
}

void Stand(Item* item, const std::string& direction) {
    Scene* s = Engine::S().curScene;
    if (!s || !item || direction.empty() || !KindServices::S().StandCharacter) return;
    KindServices::S().StandCharacter(*s, direction, item, false);
}

void RunFlowTask(const std::string& name) {
    if (Task* t = TalkTask(); t && !name.empty()) t->LaunchTask(name);
}

void HideTalkBalloon() { Inventario::HidePopUp("TALK", InFreeFlow()); }

void HideWindow(DialogManager& m) {
    if (Clip* w = m.DialogWindow.get()) w->visible = false;
    m.DialogWindowVisible = false;
}

// The speaker's pose and expression at the start (start true) or end of its line.
void SpeakerPose(DialogBlock& b, Item* item, bool start) {
    if (!item) return;
    const std::string& anim = start ? b.SpeakerAnimStart : b.SpeakerAnimEnd;
    const std::string& expression = start ? b.SpeakerExpressionStart : b.SpeakerExpressionEnd;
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

namespace {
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
    raw->Index = nBlocks;
    return raw;
}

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
    Started = false;
    lineShown_ = false;
}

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
    const std::string skip = DialogBlock::EvalJump(b.SkipCondition, b.SkipTo);
    if (!skip.empty()) {
        BlockName = skip;
        return;
    }
    if (!Started) {
        DialogTimerCurrentType = PHASE_INITIAL;
        b.curInitialDelay = b.curTalkDelay = b.curAditionalDelay = 0;
        b.ComputeTalkDelay();
        Started = true;
        swNextBlock = false;
    } else if (swNextBlock) {
        DialogTimerCurrentType = PHASE_INITIAL;
        swNextBlock = false;
    }
    if (b.NoQuitOnStart) Conversation::LockDialogs(true);
    if (b.curInitialDelay == b.InitialDelay) {
        ++b.curInitialDelay;
        if (b.BlockType == "B") {
            StartLine(b);
            DialogTimerCurrentType = PHASE_TALKING;
        } else if (b.BlockType == "O" && !b.OptionsShowed) {
            b.ShowOptions();
        }
        return;
    }
    if (b.curInitialDelay < b.InitialDelay) {
        Main::Log("Salimos del Enterframe esperando que el timer haga lo suyo");
        return;
    }
    if (b.BlockType == "B" && b.curTalkDelay == b.TalkDelay) EndLine(b);
}

void DialogManager::StartLine(DialogBlock& b) {
    Task* task = TalkTask();
    if (!task) return;
    if (!b.OnStartTask.empty()) b.StartTaskName = b.OnStartTask;
    RunFlowTask(b.StartTaskName);
    if (TalkTask() != task || BlockName.empty()) return;  // the start task ended the conversation

    std::string alignment = !b.PanelAligment.empty() ? b.PanelAligment : task->PanelAligment;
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
        if (!item) {
            Clip* scene = kinds::CurrentSceneClip();
            anchor = Main::eval(scene, Value(Engine::DotsToSlashes(Engine::ResolveText(Value(b.Speaker), task).text())))
                         .clip;
            b.UsePanel = true;
        } else {
            anchor = clip ? clip->getChildByName("mcPanel") : nullptr;
            if (alignment.empty()) {
                MovieCharacter* c = item->IsSpaceMovie ? Engine::FindMovieCharacterOf(item) : nullptr;
                alignment = c && !c->PanelAligment.empty() ? c->PanelAligment : item->PanelAligment;
            }
        }
        if (task->AnchorPopup) {
            task->PopupOnPanel = true;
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
    if (player && player->LockedExpresion.empty() && main && main->getChildByName("mcCabeza")) {
        if (b.ExpressionStart)
            SetHead(main, *b.ExpressionStart, false);
        else
            SetHead(main, player->NormalExpresion, true);
        RefreshCostumes();
    }
}

void DialogManager::EndLine(DialogBlock& b) {
    DialogTimerCurrentType = PHASE_EXTRA;
    Task* task = TalkTask();
    const bool voiced = PlaysVoices() && b.Voice;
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
        if (v.CurDialog) return;
        HideTalkBalloon();
        lineShown_ = false;
        v.Stop();
    }

    const std::string blockName = b.Name;
    DialogManagerNextBlock();
    if (b.QuitAllowedOnEnd) Conversation::LockDialogs(false);
    if (!b.OnEndTask.empty()) b.EndTaskName = b.OnEndTask;
    RunFlowTask(b.EndTaskName);
    if (b.Flag) b.ActionNames = b.Flag;
    if (b.ActionNames) Engine::AddAction(*b.ActionNames);
    if (b.CloseAfter || b.Final) {
        EndConversation();
    } else if (BlockName.empty() && TalkTask()) {
        // A line with nowhere to go would hold its flow for ever.
        Main::Log("WARNING: el bloque de dialogo: " + blockName + " no tiene bloque siguiente, se termina el dialogo");
        EndConversation();
    }
}

void DialogManager::DialogManagerNextBlock(const std::string& target) {
    if (!curBlock) return;
    DialogBlock& b = *curBlock;
    b.Used = true;
    if (b.NextBlock && *b.NextBlock == "FIN_JUEGO") return;
    b.curInitialDelay = b.curTalkDelay = b.curAditionalDelay = 0;
    prevBlock = b.Index;
    std::string next;
    if (b.BlockType == "O") {
        next = target;
    } else {
        if (b.BlockType == "B") HideTalkBalloon();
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
    BlockName = next;
    curBlockIndex = FindBlockIndex(next);
    DialogBlock* nb = curBlockIndex ? Block(*curBlockIndex) : nullptr;
    if (nb && b.BlockType == "O" && (nb->Text.empty() || nb->EmptyMessage)) {
        nb->EmptyMessage = true;
        nb->Text = b.MessageSelected;
    }
    swNextBlock = true;
    if (nb) {
        nb->ComputeTalkDelay();
        nb->LastVoicePosition = -1;
        nb->SamePositionFrames = 0;
    }
}

void DialogManager::Cancel() {
    BlockName.clear();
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

void DialogManager::EndConversation() {
    BlockName.clear();
    Started = false;
    lineShown_ = false;
    HideWindow(*this);
    Conversation::Finish();
}

bool DialogManager::SkipLine() {
    DialogBlock* b = curBlock;
    if (!b || b->BlockType != "B" || b->SkipBlocked || BlockName.empty()) return false;
    b->curTalkDelay = b->TalkDelay;
    b->curAditionalDelay = b->AditionalDelay;
    if (b->Voice && b->Voice->CurDialog) b->Voice->Cancel();
    return true;
}

const PopUpLine* DialogManager::CurrentLine() const { return lineShown_ ? &line_ : nullptr; }

}  // namespace wag
