/*
 * Keeps the program's single MainState and the root-level helpers that read it: settings lookup,
 * logging and the choice of a language frame. Root() comes from that state, so settings read as
 * undefined until a root clip is set, and again after Reset.
 */
#include "shell/Main.h"

#include "persistence/ProblemLog.h"
#include "shell/AdsBridge.h"
#include "shell/DebugFlags.h"
#include "shell/DebugLog.h"
#include "shell/RootTables.h"
#include "shell/WebLink.h"

namespace wag {

namespace {
MainState g_main;
}

MainState& Main::S() { return g_main; }

void Main::Reset() {
    // Assigned in place, so references taken from S() stay valid but see the default values.
    g_main = MainState{};
    DebugLog::Reset();
    DebugFlags::Reset();
    RootTables::Reset();
}

Value Main::RootSetting(const std::string& name) {
    Clip* root = Root();
    return root ? root->getProp(name) : Value();
}

void Main::Log(const Value& text, bool withDate, bool skipRepeat, const char* callerFile, int callerLine) {
    // Warnings and errors reach the player's log and standard error in every build.
    if (const std::string line = text.toString(); ProblemLog::IsProblem(line)) Engine::Services().ReportProblem(line);
    if (!S().LogEnabled) return;
    DebugLog::Log(text, withDate, skipRepeat, callerFile, callerLine);
}

void Main::getURL(const std::string& url, const std::string& window) { WebLink::getURL(url, window); }

void Main::GotoLanguageFrame(Clip& clip, const std::string& source) {
    // A setting that is not a string counts as an empty name, so its text form is never looked up
    // as a label.
    const std::string language = RootSetting("Language").isString() ? RootSetting("Language").toString() : "";
    if (clip.symbol() && clip.symbol()->findLabel(language)) {
        clip.gotoAndStop(language);
        return;
    }
    // A clip may have no parent or grandparent; the log lines then carry empty names.
    Clip* parent = clip.parent();
    Clip* grand = parent ? parent->parent() : nullptr;
    Log("FATAL ERROR: No se pudo encontrar la etiqueta: " + language + " en el movie: " + clip.name +
        " SOURCE: " + source + " !!!!!!!!!!!!!!!!!!!!");
    Log("Mov.parent.name=" + (parent ? parent->name : std::string()));
    Log("Mov.parent.parent.name=" + (grand ? grand->name : std::string()));
    clip.gotoAndStop("English");
}

MovieCharacter* Main::FindMovieCharacter(const std::string& movieName) {
    // The first exact, case-sensitive match in list order wins; callers must expect null.
    for (MovieCharacter* c : Engine::S().MovieCharacters)
        if (c->MovieName == movieName) return c;
    return nullptr;
}

}  // namespace wag
