/*
 * Builds the option and tip records, keeping an option's texts in a list and its displayed text in
 * step with the engine's language.
 */
#include "tasks/TaskRecords.h"

#include "engine/Engine.h"

namespace wag {

TaskOption::TaskOption(std::string text, std::string target)
    : OptionText(text), Target(std::move(target)), Messages{"", std::move(text)} {}

// The constructor fills indexes 0 (empty) and 1, so the first added text lands at 2. LanguageIndex
// is read at this moment; changing it later leaves OptionText alone.
void TaskOption::AddMessage(const std::string& text) {
    ++nMessages;
    Messages.push_back(text);
    if (nMessages == Engine::S().LanguageIndex) OptionText = text;
}

Tip::Tip(std::string id, std::string spanish, std::string other, std::string flag)
    : TipID(std::move(id)), TextSpanish(std::move(spanish)), TextOther(std::move(other)), Flag(flag), Flag2(flag) {}

Tip::Tip(std::string id, std::string spanish, std::string other, std::string flag, std::string flag2)
    : TipID(std::move(id)),
      TextSpanish(std::move(spanish)),
      TextOther(std::move(other)),
      Flag(std::move(flag)),
      Flag2(std::move(flag2)) {}

}  // namespace wag
