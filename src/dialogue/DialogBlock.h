#pragma once
// A block of a conversation (one spoken line, or a choice of up to three options) and an option
// of a choice. The room scripts build them while the game loads and register them with the
// dialogue manager, which plays them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"

namespace wag {

class DialogBlock;
struct Voice;

// Saved fields: none (options start afresh at every start of the game).
#define WAG_DIALOGOPTION_SAVED_FIELDS(X)
#define WAG_DIALOGOPTION_OTHER_FIELDS(X)                  \
    X(std::string, DialogOptionText, "")                  \
    X(std::vector<std::string>, Messages, {})             \
    X(int, nMessages, 1)                                  \
    X(std::string, NextBlock, "")                         \
    X(std::string, NextCondition, "")                     \
    X(std::string, NextIfTrue, "")                        \
    X(std::string, ShowCondition, "")                     \
    X(bool, Once, false)                                  \
    X(bool, Used, false)                                  \
    X(std::string, Flag, "")                              \
    X(bool, Final, false)                                 \
    X(std::vector<std::string>, Answers, {})              \
    X(int, nAnswers, 0)                                   \
    X(int, AnswerIndex, 0)                                \
    X(::wag::DialogBlock*, Parent, nullptr)

struct DialogOption {
    DialogOption(const std::string& text, const std::string& next, bool once);

    WAG_DECLARE_FIELDS(DialogOption, WAG_DIALOGOPTION_SAVED_FIELDS, WAG_DIALOGOPTION_OTHER_FIELDS)

    // The next translation, in the language table's order; shown when it is the current one.
    void AddMessage(const std::string& text);
    // The next answer in turn, in the balloon over the controlled character; false when the
    // option has none to say.
    bool SayNextAnswer();
};

// Saved fields, in the order of the blocks' saved section; then the others.
#define WAG_DIALOGBLOCK_SAVED_FIELDS(X)                            \
    X(int, TalkDelay, 0)                                           \
    X(bool, OptionsShowed, false)                                  \
    X(int, AditionalDelay, 5)                                      \
    X(int, InitialDelay, 0)                                        \
    X(int, curInitialDelay, 0)                                     \
    X(bool, EmptyMessage, false)                                   \
    X(std::string, MessageSelected, "")                            \
    X(int, curAditionalDelay, 0)                                   \
    X(int, curTalkDelay, 0)                                        \
    X(bool, Used, false)                                           \
    X(::wag::Voice*, Voice, nullptr)

#define WAG_DIALOGBLOCK_OTHER_FIELDS(X)                            \
    /* identity and text */                                        \
    X(std::string, Name, "")                                       \
    X(int, Index, 0)                                               \
    X(std::string, Speaker, "")                                    \
    X(std::string, BlockType, "B")                                 \
    X(std::string, Text, "")                                       \
    X(int, nMessages, 1)                                           \
    X(std::string, VoiceID, "")                                    \
    /* flow */                                                     \
    X(std::optional<std::string>, NextBlock, std::nullopt)         \
    X(std::optional<std::string>, LastOptionMark, std::nullopt)    \
    X(std::string, NextCondition, "")                              \
    X(std::string, NextIfTrue, "")                                 \
    X(std::string, SkipCondition, "")                              \
    X(std::string, SkipTo, "")                                     \
    X(bool, Final, false)                                          \
    X(bool, CloseAfter, false)                                     \
    /* tasks, flags and the quit button */                         \
    X(std::string, OnStartTask, "")                                \
    X(std::string, StartTaskName, "")                              \
    X(std::string, OnEndTask, "")                                  \
    X(std::string, EndTaskName, "")                                \
    X(std::optional<std::string>, Flag, std::nullopt)              \
    X(std::optional<std::string>, ActionNames, std::nullopt)       \
    X(bool, NoQuitOnStart, false)                                  \
    X(bool, QuitAllowedOnEnd, false)                               \
    X(bool, SkipCancelArg, false)                                  \
    X(bool, Skippable, true)                                       \
    X(bool, SkipBlocked, false)                                    \
    /* expressions and poses */                                    \
    X(std::optional<std::string>, ExpressionStart, std::nullopt)   \
    X(std::optional<std::string>, ExpressionEnd, std::nullopt)     \
    X(std::optional<std::string>, StandStart, std::nullopt)        \
    X(std::optional<std::string>, StandEnd, std::nullopt)          \
    X(std::string, SpeakerAnimStart, "")                           \
    X(std::string, SpeakerAnimEnd, "")                             \
    X(std::string, SpeakerExpressionStart, "")                     \
    X(std::string, SpeakerExpressionEnd, "")                       \
    /* balloon settings */                                         \
    X(bool, UsePanel, true)                                        \
    X(bool, AdjustPanelWidth, true)                                \
    X(std::optional<bool>, AdjustPanelPosition, std::nullopt)      \
    X(std::optional<double>, PopupWidth, std::nullopt)             \
    X(std::optional<double>, PopupFontSize, std::nullopt)          \
    X(double, DeltaX, 0)                                           \
    X(double, DeltaY, 0)                                           \
    X(std::string, PopupSide, "NONE")                              \
    X(std::string, PanelAligment, "")                              \
    /* timing counters of a voiced line */                         \
    X(double, LastVoicePosition, -1)                               \
    X(int, SamePositionFrames, 0)                                  \
    /* options */                                                  \
    X(std::vector<std::unique_ptr<::wag::DialogOption>>, Options, {}) \
    X(int, nOptions, 0)

class DialogBlock {
public:
    // next "LAST_OPTION" returns to the choice shown last; the last four may be left out.
    DialogBlock(const std::string& name, const std::string& speaker, const std::string& next,
                const std::string& type = "B", std::optional<std::string> expressionStart = std::nullopt,
                std::optional<std::string> expressionEnd = std::nullopt,
                std::optional<std::string> standStart = std::nullopt,
                std::optional<std::string> standEnd = std::nullopt);
    DialogBlock(const DialogBlock&) = delete;
    DialogBlock& operator=(const DialogBlock&) = delete;

    WAG_DECLARE_FIELDS(DialogBlock, WAG_DIALOGBLOCK_SAVED_FIELDS, WAG_DIALOGBLOCK_OTHER_FIELDS)

    // The next translation; it becomes Text when its number is the current language's.
    void AddMessage(const std::string& text);
    // TalkDelay becomes the reading time of Text (kept when Text is empty).
    void ComputeTalkDelay();
    // The jump rule: a block name, or "" for no jump.
    static std::string EvalJump(const std::string& condition, const std::string& target);

    DialogOption* AddOption(const std::string& text, const std::string& next, bool once = false);
    // An answer of the option added last; false (nothing added) when the block has no option.
    bool AddAnswer(const std::string& text);
    // 1-based; null outside 1..nOptions.
    DialogOption* Option(int i) const;

    // Puts the options on the dialogue window / takes them off.
    // Puts the options whose conditions hold on the window; how many of them can be chosen.
    int ShowOptions();
    void HideOptions();
};

}  // namespace wag
