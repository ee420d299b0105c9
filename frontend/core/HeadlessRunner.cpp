#include "core/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/AdsSetting.h"
#include "core/Paths.h"
#include "core/PlayDriver.h"
#include "platform/services/Application.h"
#include "shell/WebLink.h"

namespace wag {

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)), dataFolder_(wag::dataFolder(options_)) {}

HeadlessRunner::~HeadlessRunner() { game_.reset(); }

std::string HeadlessRunner::start() {
    std::string err = startSession(options_, *session_);
    if (!err.empty()) return err;
    if (editTables && session_->tables) editTables(*session_->tables);
    framesShown_ = 1;
    std::optional<std::string> storage;
    if (!dataFolder_.empty()) storage = dataFolder_.string();
    services_ = std::make_unique<HeadlessServices>(loadSounds(soundFolder(options_)), seed_, storage);
    // The device's language is the environment's, as on the desktop.
    services_->application.language = Application::languageFromEnvironment();
    if (!options_.lang.empty()) services_->application.parameters["Language"] = options_.lang;
    chooseAdsScriptFromEnvironment(services_->ads);
    services_->attach(*session_->stage);
    game_ = std::make_unique<GameRun>(*session_, services_->services());
    return "";
}

std::string HeadlessRunner::restart() {
    // The game goes before the services, and they detach from the stage before the session goes.
    game_.reset();
    services_.reset();
    renderer_.reset();
    session_ = std::make_unique<Session>();
    return start();
}

void HeadlessRunner::applySetup(const std::vector<ScriptAction>& actions) {
    for (const ScriptAction& a : actions) {
        if (a.kind == ScriptAction::Lang)
            options_.lang = a.names[0];
        else if (a.kind == ScriptAction::Seed)
            seed_ = static_cast<uint64_t>(a.count);
        else
            break;
        setupLines_.push_back(a.line);
    }
}

bool HeadlessRunner::appliedBeforeStart(int line) const {
    return std::find(setupLines_.begin(), setupLines_.end(), line) != setupLines_.end();
}

bool HeadlessRunner::quit() const { return services_ && services_->application.exitRequested(); }

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames && !quit(); ++i) stepOnce(false);
}

void HeadlessRunner::stepPress() { stepOnce(true); }

void HeadlessRunner::stepOnce(bool pressed) {
    // A game that has quit shows no more frames.
    if (quit()) return;
    session_->stage->step();
    ++framesShown_;
    if (!afterStep || inAfterStep_) return;
    inAfterStep_ = true;
    afterStep(pressed);
    inAfterStep_ = false;
}

std::string HeadlessRunner::writePng(const std::string& file) {
    Stage& s = *session_->stage;
    if (!renderer_)
        renderer_ = std::make_unique<Renderer>(static_cast<int>(std::lround(s.width())),
                                               static_cast<int>(std::lround(s.height())));
    renderer_->render(s, session_->background);
    if (!renderer_->writePng(file)) return "cannot write the image '" + file + "'";
    return "";
}

// Input actions are queued and delivered at the start of the frame they step; so a click's down
// and up arrive on one frame, and each action takes exactly one frame, but a key, which is down
// for one frame and up on the next.
std::string HeadlessRunner::play(const std::vector<ScriptAction>& actions, const std::string& scriptName) {
    PlayDriver driver(*this);
    for (size_t i = 0; i < actions.size(); ++i) {
        const ScriptAction& a = actions[i];
        // The game quit on the line before: the run ends there and says so (run()).
        if (quit()) {
            unplayedFrom_ = a.line;
            return "";
        }
        Stage& s = *session_->stage;  // a load starts a new one
        if (PlayDriver::Plays(a.kind)) {
            const ScriptAction* next = i + 1 < actions.size() ? &actions[i + 1] : nullptr;
            if (std::string why = driver.play(a, next); !why.empty())
                return scriptName + ":" + std::to_string(a.line) + ": " + a.text + "\n  failed: " + why +
                       "\n  found: " + driver.found();
            continue;
        }
        switch (a.kind) {
            case ScriptAction::Wait:
                step(a.count);
                break;
            case ScriptAction::Click:
                s.queueMouseDown(a.x, a.y);
                s.queueMouseUp(a.x, a.y);
                step();
                break;
            case ScriptAction::Down:
                s.queueMouseDown(a.x, a.y);
                step();
                break;
            case ScriptAction::Up:
                s.queueMouseUp(a.x, a.y);
                step();
                break;
            case ScriptAction::Move:
                s.queueMouseMove(a.x, a.y);
                step();
                break;
            case ScriptAction::Key:
                // Held for one step, as a player's press: the game sees the key down (Escape
                // cancels a line while it is down) before it is released.
                s.queueKeyDown(a.count);
                step();
                s.queueKeyUp(a.count);
                step();
                break;
            case ScriptAction::Back:
                s.queueBack();
                step();
                break;
            case ScriptAction::Png:
                if (std::string err = writePng(a.file); !err.empty())
                    return scriptName + ":" + std::to_string(a.line) + ": " + err;
                break;
            default:
                return scriptName + ":" + std::to_string(a.line) + ": " + a.text + "\n  failed: nothing plays this action";
        }
    }
    return "";
}

void HeadlessRunner::reportLinks(std::ostream& out) {
    if (!services_) return;
    const HeadlessBrowser& b = services_->browser;
    for (; linksOpened_ < b.opened.size(); ++linksOpened_)
        out << "wagbert: link opened: " << WebLink::Printable(b.opened[linksOpened_]) << "\n";
    for (; linksRefused_ < b.refused.size(); ++linksRefused_)
        out << "wagbert: link refused (only http and https open): " << WebLink::Printable(b.refused[linksRefused_]) << "\n";
}

int HeadlessRunner::run(std::ostream& err) {
    // The script is read and checked before anything starts, so a bad line costs no run.
    std::vector<ScriptAction> actions;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            err << "wagbert: cannot read the script '" << options_.script << "'\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        ScriptParse parsed = parseScript(text.str(), options_.script);
        if (!parsed.ok()) {
            err << parsed.error << "\n";
            return 1;
        }
        actions = std::move(parsed.actions);
        applySetup(actions);
    }
    if (std::string e = start(); !e.empty()) {
        err << e << "\n";
        return 1;
    }
    std::string played = play(actions, options_.script);
    reportLinks(err);
    if (!played.empty()) {
        err << played << "\n";
        return 1;
    }
    if (quit()) {
        err << "wagbert: the game quit at frame " << framesShown_;
        if (unplayedFrom_ > 0) err << "; " << options_.script << " from line " << unplayedFrom_ << " on was not played";
        err << "\n";
    }
    int total = options_.frames.value_or(1);
    if (framesShown_ < total) step(total - framesShown_);
    reportLinks(err);
    if (!options_.png.empty()) {
        if (std::string e = writePng(options_.png); !e.empty()) {
            err << "wagbert: " << e << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace wag
