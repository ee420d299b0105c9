/*
 * Parses a costume part's condition text once into operator and argument pairs, then tests them
 * against the player's actions and the character clip's direction. The constructor does the
 * parsing, so ParseConditions must be called again if Flag changes later.
 */
#include "world/CostumePart.h"

#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "platform/Clip.h"

namespace wag {

namespace {

// Keeps empty pieces, so the result has at least one entry: "a;" gives "a" and an empty string.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(sep, start);
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

}  // namespace

Disguise::Disguise(std::string moviePath, std::string flag) : MoviePath(std::move(moviePath)), Flag(std::move(flag)) {
    ParseConditions();
}

void Disguise::ParseConditions() {
    Conditions.assign(1, {});
    for (const std::string& piece : Split(Flag, ';')) {
        const std::vector<std::string> parts = Split(piece, '@');
        // A piece without "@" means HAVE: "key;FLIP@positive" becomes HAVE KEY and FLIP POSITIVE,
        // with nConditions 2. Only the argument is put in upper case; the operator must match
        // exactly.
        if (parts.size() == 1)
            Conditions.emplace_back("HAVE", ToUpper(piece));
        else
            Conditions.emplace_back(parts[0], ToUpper(parts[1]));
    }
    nConditions = static_cast<int>(Conditions.size()) - 1;
    Ops.clear();
    // Entry 0 gets an operator too, which keeps both lists on the same index.
    for (const auto& [op, arg] : Conditions)
        Ops.push_back(op == "HAVE" ? Op::Have : op == "DONTHAVE" ? Op::DontHave : op == "FLIP" ? Op::Flip : Op::Other);
}

bool Disguise::IsMet(const Clip* characterClip) const {
    for (int i = 1; i <= nConditions; ++i) {
        const std::string& arg = Conditions[static_cast<size_t>(i)].second;
        const Op op = Ops[static_cast<size_t>(i)];
        bool holds = true;
        if (op == Op::Have) {
            holds = Engine::HaveAction(arg);
        } else if (op == Op::DontHave) {
            holds = !Engine::HaveAction(arg);
        } else if (op == Op::Flip) {
            // A scaleX of 0 satisfies both POSITIVE and NEGATIVE.
            if (!characterClip)
                holds = false;
            else if (arg == "POSITIVE")
                holds = characterClip->scaleX >= 0;
            else if (arg == "NEGATIVE")
                holds = characterClip->scaleX <= 0;
        }
        if (!holds) return false;
    }
    return true;
}

}  // namespace wag
