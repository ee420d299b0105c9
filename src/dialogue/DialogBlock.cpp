/*
 * Fills in the texts, options and answers of conversation blocks, and works out how long a line
 * takes to read and where a jump leads. Translations arrive one call at a time and are matched by
 * a running number against the engine's LanguageIndex, so the order of the AddMessage calls
 * decides which text is shown. A block owns its options, and an answer goes to the option added
 * last, so AddOption has to come before the AddAnswer calls that belong to it.
 */
#include "dialogue/DialogBlock.h"

#include "dialogue/Balloons.h"
#include "dialogue/PopUps.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

DialogOption::DialogOption(const std::string& text, const std::string& next, bool once) {
    DialogOptionText = text;
    Messages = {text};
    NextBlock = next;
    Once = once;
}

void DialogOption::AddMessage(const std::string& text) {
    // The constructor's text is number 1, so the first call here adds number 2.
    ++nMessages;
    Messages.push_back(text);
    if (nMessages == Engine::S().LanguageIndex) DialogOptionText = text;
}

bool DialogOption::SayNextAnswer() {
    if (nAnswers <= 0) return false;
    // Counts from 1 and wraps: with three answers the index goes 0, 1, 2, 3, 1, where 0 means that
    // none has been said yet.
    AnswerIndex = AnswerIndex == 0 || AnswerIndex >= nAnswers ? 1 : AnswerIndex + 1;
    Scene* scene = Engine::S().curScene;
    Item* hero = scene ? scene->CurCharacterItem : nullptr;
    Clip* clip = hero ? hero->Movie.get() : nullptr;
    Clip* anchor = clip ? clip->getChildByName("mcGraph") : nullptr;
    PopUps::ShowPopUp(Answers[static_cast<size_t>(AnswerIndex - 1)], anchor ? anchor : clip, "PANEL", "A");
    return true;
}

DialogBlock::DialogBlock(const std::string& name, const std::string& speaker, const std::string& next,
                         const std::string& type, std::optional<std::string> expressionStart,
                         std::optional<std::string> expressionEnd, std::optional<std::string> standStart,
                         std::optional<std::string> standEnd) {
    Name = name;
    Speaker = speaker;
    BlockType = type;
    // An unset NextBlock means a return to the last choice, while an empty one means that no block
    // follows.
    if (next == "LAST_OPTION")
        LastOptionMark = next;
    else
        NextBlock = next;
    ExpressionStart = std::move(expressionStart);
    ExpressionEnd = std::move(expressionEnd);
    StandStart = std::move(standStart);
    StandEnd = std::move(standEnd);
}

void DialogBlock::AddMessage(const std::string& text) {
    ++nMessages;
    if (nMessages == Engine::S().LanguageIndex) Text = text;
}

void DialogBlock::ComputeTalkDelay() {
    if (!Text.empty()) TalkDelay = Balloons::GetPopUpDuration(Text);
}

std::string DialogBlock::EvalJump(const std::string& condition, const std::string& target) {
    if (condition.empty()) return "";
    // Without a target the condition carries both parts: "KEY@B7" leads to B7 if the action KEY is
    // held, and without an '@' there is no jump.
    if (target.empty()) {
        const size_t at = condition.find('@');
        if (at == std::string::npos) return "";
        return Engine::HaveAction(condition.substr(0, at)) ? condition.substr(at + 1) : "";
    }
    return Engine::IsMet(condition) ? target : "";
}

DialogOption* DialogBlock::AddOption(const std::string& text, const std::string& next, bool once) {
    auto option = std::make_unique<DialogOption>(text, next, once);
    option->Parent = this;
    Options.push_back(std::move(option));
    nOptions = static_cast<int>(Options.size());
    // The pointer stays valid when more options are added, because the vector holds owning
    // pointers.
    return Options.back().get();
}

bool DialogBlock::AddAnswer(const std::string& text) {
    if (Options.empty()) {
        Main::Log("WARNING: el bloque de dialogo: " + Name + " no tiene opcion para la respuesta: " + text);
        return false;
    }
    DialogOption& last = *Options.back();
    last.Answers.push_back(text);
    last.nAnswers = static_cast<int>(last.Answers.size());
    return true;
}

DialogOption* DialogBlock::Option(int i) const {
    return i >= 1 && i <= nOptions ? Options[static_cast<size_t>(i - 1)].get() : nullptr;
}

}  // namespace wag
