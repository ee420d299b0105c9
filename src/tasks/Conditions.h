#pragma once
// The condition language of DECIDE branches: pairs "NAME@ARG" joined by ";", all of which must
// hold, tested from left to right; a name outside the vocabulary holds; the whole text "ELSE"
// always holds. Each name of the vocabulary is one row of a table.
#include <string>

#include "platform/Value.h"

namespace wag {

class Task;
struct Branch;

class Conditions {
public:
    enum class Outcome {
        Fails,
        Holds,
        // The test met a script error that ends the decision: nothing is launched.
        Abort,
    };
    using Test = Outcome (*)(const std::string& arg, const Branch& branch, Task& task);

    // Tests a whole condition text for a branch of `task`.
    static Outcome Evaluate(const std::string& condition, const Branch& branch, Task& task);

    // Installs or replaces the test of a name. `resolveArg`: the argument goes through text
    // resolution before the test sees it.
    static void Register(const std::string& name, Test test, bool resolveArg = true);

    // The comparison behind DYNVAR: "=" and "==" loose equality, the orderings and "!=" as numbers.
    static bool CompareValues(const Value& value, const std::string& op, const Value& expected);

    // Splits a DYNVAR argument at the first operator of "!=", ">=", "<=", ">", "<", "==", "="
    // that occurs in it; false when none does.
    static bool SplitComparison(const std::string& arg, std::string& name, std::string& op,
                                std::string& expected);
};

}  // namespace wag
