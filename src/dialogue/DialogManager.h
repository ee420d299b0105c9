#pragma once
// The dialogue manager: plays every conversation, one block after another, each line in three
// phases counted in game steps (initial delay, talking, extra delay); a choice waits on the
// dialogue window. The manager owns the game's blocks; the conversation facade
// (Conversation.h) starts it for a TALK task and finishes that task when it ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/DialogBlock.h"
#include "dialogue/PopUps.h"
#include "engine/FieldTable.h"
#include "platform/Clip.h"

namespace wag {

// Saved fields, in the order of the manager's saved section; then the others.
#define WAG_DIALOGMANAGER_SAVED_FIELDS(X)                          \
    X(int, DialogTimerCurrentType, 0)                              \
    X(bool, Started, false)                                        \
    X(bool, swNextBlock, false)                                    \
    X(bool, DialogWindowVisible, false)                            \
    X(ClipRef, MainMovie, {})                                      \
    X(::wag::DialogBlock*, LastOptionBlock, nullptr)               \
    X(int, prevBlock, 0)                                           \
    X(int, OptionFrame1, 1)                                        \
    X(int, OptionFrame2, 2)                                        \
    X(std::string, State, "D")                                     \
    X(std::string, BlockName, "")                                  \
    X(std::optional<int>, curBlockIndex, 0)                        \
    X(::wag::DialogBlock*, curBlock, nullptr)

#define WAG_DIALOGMANAGER_OTHER_FIELDS(X)                          \
    X(ClipRef, DialogWindow, {})                                   \
    X(std::vector<std::unique_ptr<::wag::DialogBlock>>, Blocks, {}) \
    X(int, nBlocks, 0)                                             \
    X(ClipRef, mcOption1, {})                                      \
    X(ClipRef, mcOption2, {})                                      \
    X(ClipRef, mcOption3, {})                                      \
    X(std::vector<ClipRef>, Options, {})                           \
    X(std::vector<ClipRef>, OptionButtons, {})

// The phases of a block.
inline constexpr int PHASE_INITIAL = 0, PHASE_TALKING = 1, PHASE_EXTRA = 2;

class DialogManager {
public:
    DialogManager() = default;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    WAG_DECLARE_FIELDS(DialogManager, WAG_DIALOGMANAGER_SAVED_FIELDS, WAG_DIALOGMANAGER_OTHER_FIELDS)

    // The one manager of the run.
    static DialogManager& Get();
    static void Reset();

    // Keeps the window and its option slots and buttons, and hides the slots, their check marks
    // and the window's name fields.
    void SetWindow(Clip* window);

    DialogBlock* AddBlock(std::unique_ptr<DialogBlock> block);
    std::optional<int> FindBlockIndex(const std::string& name) const;
    DialogBlock* FindBlock(const std::string& name) const;
    DialogBlock* Block(int index) const;  // 1-based

    // The manager-wide default balloon placement: the root's DefaultAdjustPanelPosition, else
    // false, until set.
    bool AdjustPanelPosition() const;
    void SetAdjustPanelPosition(bool on) { adjustPanelPosition_ = on; }

    // A new conversation at the block, spoken to the given character clip.
    void Start(const std::string& block, Clip* mainMovie);
    // Counter step, early in the game step while a TALK task runs.
    void DialogTimerTick();
    // Frame step, after the flows.
    void Perform();
    // From the current block to the next; target only for a choice.
    void DialogManagerNextBlock(const std::string& target = "");
    // Stops the running conversation (the facade raises DIALOG_CANCELED and finishes the task).
    void Cancel();
    // The conversation ends: no block, window hidden, the TALK task finished.
    void EndConversation();
    // A press cuts the current line short; false when it may not.
    bool SkipLine();

    // The balloon fields of the line on screen (null while none).
    const PopUpLine* CurrentLine() const;

private:
    void StartLine(DialogBlock& b);
    void EndLine(DialogBlock& b);
    // The blocks that skip jumps passed through since a block last played; a jump back to one of
    // them would loop for ever.
    std::vector<std::string> skipChain_;
    std::optional<bool> adjustPanelPosition_;
    PopUpLine line_;
    bool lineShown_ = false;
};

}  // namespace wag
