// VARIABLE: sets, counts and copies dynamic variables. Every value is stored as text.
#include <cctype>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// The text starts like a number ("7", "-2", "3x", ".5"): the counting sub-kinds act only then.
bool BeginsWithNumber(const std::string& s) {
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return false;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

// Adds `delta` to the variable's value. A value that is not a number ("3x", "abc", "") is left
// as it is, with a warning: storing "NaN" would lose it for good.
void Count(Task& t, const std::string& name, const Value& current, double delta) {
    if (current.isUndefined()) return;  // the missing-variable warning is already logged
    const std::string text = current.toString();
    const double n = current.isNumber() || BeginsWithNumber(text) ? current.toNumber() : NAN;
    if (std::isnan(n)) {
        Main::Log("WARNING!!!!!!!!!! La variable dinamica: " + name + " no tiene un valor numerico: " + text +
                  " ... no se modifica (tarea: " + t.ID + ")");
        return;
    }
    if (std::isnan(delta)) {
        Main::Log("WARNING!!!!!!!!!! La tarea: " + t.ID + " suma a la variable dinamica: " + name +
                  " un valor que no es numerico: " + t.VariableValue + " ... no se modifica");
        return;
    }
    Engine::SetDynamicVar(name, Value::numberToString(n + delta));
}

void PerformDynVar(Task& t, bool) {
    if (!t.val.isUndefined() && !t.val.toString().empty()) t.VariableName = t.val.toString();
    const std::string& sub = t.SubType;
    const std::string& name = t.VariableName;
    const bool warn = sub != "SET" && sub != "SAVE_STOCK";
    const std::optional<std::string> stored = Engine::GetDynamicVar(name, &t, warn);
    const Value current = stored ? Value(*stored) : Value();

    if (sub == "SET") {
        Engine::SetDynamicVar(name, Engine::ResolveText(t.VariableValue, &t).text());
    } else if (sub == "SET_RANDOM") {
        double n = Value::stringToNumber(t.VariableValue);
        // 1 to n: a draw of exactly 0 counts as the first value rather than giving 0.
        double r = std::ceil(n * FlowHooks::RandomUnit());
        if (n >= 1 && r < 1) r = 1;
        Engine::SetDynamicVar(name, Value::numberToString(r));
    } else if (sub == "SAVE_STOCK") {
        const std::string itemName = Engine::ResolveText(t.ItemName, &t).text();
        if (Item* item = Engine::FindItem(itemName, false, &t))
            Engine::SetDynamicVar(name, std::to_string(FlowHooks::StackCount(*item)));
        else
            Main::Log("2...El item: " + itemName + " NO EXISTE!!!!");
    } else if (sub == "SAVE_DRAGGED_ITEM") {
        const std::string dragged = FlowHooks::LastDraggedItemId();
        if (!dragged.empty()) Engine::SetDynamicVar(name, dragged);
    } else if (sub == "SAVE_CURRENT_SCENE") {
        if (Engine::S().curScene) Engine::SetDynamicVar(name, Engine::S().curScene->Name);
    } else if (sub == "INC") {
        Count(t, name, current, 1);
    } else if (sub == "DEC") {
        Count(t, name, current, -1);
    } else if (sub == "ADD") {
        Count(t, name, current, Value::stringToNumber(Engine::ResolveText(t.VariableValue, &t).text()));
    } else {
        Engine::SetDynamicVar(sub, t.val.toString());
    }
    t.Finish();
}

}  // namespace

void InstallVariableKinds() { TaskDispatch::Set("VARIABLE", {.start = PerformDynVar}); }

}  // namespace wag::kinds
