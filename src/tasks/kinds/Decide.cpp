// DECIDE: launches the target of the first branch whose condition holds, then finishes. No
// holding branch is a script error that stops the engine.
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Conditions.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"

namespace wag::kinds {

namespace {

void PerformDecide(Task& t, bool) {
    for (size_t i = 0; i < t.Conditions.size(); ++i) {
        const Branch& b = *t.Conditions[i];
        if (b.Condition == "ELSE") {
            Main::Log("Entra al ELSE");
            t.LaunchTask(b.Target);
            t.Finish();
            return;
        }
        Conditions::Outcome r = Conditions::Evaluate(b.Condition, b, t);
        if (r == Conditions::Outcome::Abort) return;
        if (r == Conditions::Outcome::Holds) {
            Main::Log("Se cumplió la condición(" + std::to_string(i) + ")= <" + b.Condition + ">");
            t.LaunchTask(b.Target);
            t.Finish();
            return;
        }
    }
    Main::Log("FATAL ERROR !!!! No se lanzo ninguna tarea!!! Tal vez no hay una condicion ELSE en el condicional!!!!");
    t.Finish();
    Engine::StopEngine();
}

}  // namespace

void InstallDecisionKinds() { TaskDispatch::Set("DECIDE", {.start = PerformDecide}); }

}  // namespace wag::kinds
