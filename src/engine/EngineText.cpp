// Dynamic variables, text resolution and flag lists. Resolution only looks things up: variable
// values and clips or clip fields reached by a root path; it never runs anything.
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"

namespace wag {

namespace {

// The closing dot is part of the prefix, so a bare "Main.Root" stays plain text.
const std::string kRootPrefix = "Main.Root.";

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// A value naming a root path gives what the path names; any other text stays text.
Thing TextOrRootPath(const std::string& text) {
    // "Main.Root.mcDoor.x" is evaluated as "mcDoor.x" starting from the root clip.
    if (StartsWith(text, kRootPrefix)) return PathEval::eval(Main::Root(), text.substr(kRootPrefix.size()));
    return Thing::OfValue(Value(text));
}

}  // namespace

// The name is resolved but the value is stored as plain text. With A holding "DOOR", setting "<A>"
// writes the variable DOOR. A root path given as the value is kept as a path and looked up each
// time the variable is resolved, so it follows the clip's current state.
void Engine::SetDynamicVar(const Value& nameValue, const Value& value) {
    EngineState& e = S();
    const Thing resolved = ResolveText(nameValue);
    const std::string name = resolved.text();
    const std::string text = value.toString();
    if (const int n = FindDynamicVar(name)) {
        e.DynamicVarsValue.Set(n, text);
        return;
    }
    // The two lists are parallel: entry n of one belongs to entry n of the other, so both must
    // grow together.
    e.DynamicVars.Add(name);
    e.DynamicVarsValue.Add(text);
    e.nDynamicVars = e.DynamicVars.count();
}

// Positions start at 1, which leaves 0 free to mean not found; callers use the result directly as
// a condition. The comparison is case-sensitive and the first match wins.
int Engine::FindDynamicVar(const std::string& name) {
    const EngineState& e = S();
    for (int n = 1; n <= e.DynamicVars.count(); ++n)
        if (e.DynamicVars[n] == name) return n;
    return 0;
}

// DRAGGED_ITEM and TARGET are answered from the task before the stored variables are searched, so
// a stored variable of either name is never read here. Without a task, friend or item they give an
// empty text, whereas an unknown name gives nullopt, and ResolveText treats the two differently.
std::optional<std::string> Engine::GetDynamicVar(const std::string& name, Task* task, bool warn) {
    if (name == "DRAGGED_ITEM") {
        Item* drag = task && task->TaskFriend ? task->TaskFriend->DragItem : nullptr;
        return drag ? drag->ID : std::string();
    }
    if (name == "TARGET") {
        if (!task) return std::string();
        Main::Log("entra a target!!!");
        Item* target = task->TaskFriend ? task->TaskFriend->TargetItem : nullptr;
        return target ? target->ID : std::string();
    }
    if (const int n = FindDynamicVar(name)) return S().DynamicVarsValue[n];
    if (warn && !name.empty()) Main::Log("WARNING!!!!!!!!!! La variable dinamica: " + name + " no existe");
    return std::nullopt;
}

// The rules are tried in order and the first that fits decides. A looked-up value is not resolved
// again for references of its own; it is only checked for a root path.
Thing Engine::ResolveText(const Value& value, Task* task) {
    if (!value.isString()) return Thing::OfValue(value);
    const std::string text = value.toString();
    const size_t lt = text.find('<');
    const size_t gt = text.find('>');
    const bool hasLt = lt != std::string::npos;
    const bool hasGt = gt != std::string::npos;

    // Rule 1: the whole text is one reference.
    if (!text.empty() && text.front() == '<' && text.back() == '>' && text.find('<', 1) == std::string::npos) {
        const auto v = GetDynamicVar(text.substr(1, text.size() - 2), task, false);
        // An unknown name standing alone gives Nothing, while inside a longer text it becomes an
        // empty piece.
        if (!v) return Thing::Nothing();
        return TextOrRootPath(*v);
    }
    // Rule 2: references inside the text, innermost first.
    if (hasLt && hasGt) {
        // The stack belongs to the shared engine state, so it is emptied before use and again at
        // the end. Nothing called in the loop may resolve another text, or the pieces gathered so
        // far would be lost.
        std::vector<std::string>& stack = S().CharStack;
        stack.clear();
        for (size_t k = 0; k < text.size();) {
            // Keep multi-byte characters whole.
            const size_t len = CharLength(text, k);
            std::string ch = text.substr(k, len);
            k += len;
            if (ch != ">") {
                stack.push_back(std::move(ch));
                continue;
            }
            size_t open = stack.size();
            while (open > 0 && stack[open - 1] != "<") --open;
            if (open == 0) {  // no "<" before it: an ordinary character
                stack.push_back(">");
                continue;
            }
            std::string name;
            for (size_t m = open; m < stack.size(); ++m) name += stack[m];
            // Drops the name and its "<", then puts the value in their place as one element. With
            // A holding "B" and B holding "7", "K<<A>>" first becomes "K<B", and the last ">"
            // turns that into "K7".
            stack.resize(open - 1);
            stack.push_back(GetDynamicVar(name, task, false).value_or(""));
        }
        std::string joined;
        for (const auto& s : stack) joined += s;
        stack.clear();
        return TextOrRootPath(joined);
    }
    // Rule 3: only one of the two brackets.
    if (hasLt || hasGt) return Thing::OfValue(value);
    // Rule 4: "*NAME".
    if (!text.empty() && text[0] == '*') {
        // Only this form asks for the warning, so an unknown "*NAME" is logged and an unknown
        // "<NAME>" is not.
        const auto v = GetDynamicVar(text.substr(1), task, true);
        if (!v) return Thing::Nothing();
        return TextOrRootPath(*v);
    }
    // Rule 5 and 6.
    return TextOrRootPath(text);
}

std::string Engine::DotsToSlashes(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '.') c = '/';
    return out;
}

// Every entry must hold, and an empty list is met. "KEY;DONTHAVE@door" needs the action KEY to be
// present and DOOR to be absent.
bool Engine::IsMet(const std::string& list) {
    if (list.empty()) return true;
    for (const std::string& entry : SplitText(list, ';')) {
        const size_t at = entry.find('@');
        const std::string op = at == std::string::npos ? "HAVE" : entry.substr(0, at);
        // Only the argument is put in upper case; the operator must already match exactly.
        const std::string arg = ToUpper(at == std::string::npos ? entry : entry.substr(at + 1));
        if (op == "HAVE" && !HaveAction(arg)) return false;
        if (op == "DONTHAVE" && HaveAction(arg)) return false;
    }
    return true;
}

// Compares whole elements, case included: "A;BC" contains "BC" but not "B".
bool Engine::InList(const std::string& list, const std::string& word) {
    for (const std::string& element : SplitText(list, ';'))
        if (element == word) return true;
    return false;
}

}  // namespace wag
