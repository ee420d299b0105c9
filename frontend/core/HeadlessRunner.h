#pragma once
// Runs the game without a window, frame by frame as fast as it can: starts the session, plays a
// script of player actions frame-exactly, steps the remaining frames and writes the last image.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/Script.h"
#include "core/Session.h"
#include "platform/Renderer.h"
#include "platform/services/HeadlessServices.h"

namespace wag {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Options options);
    ~HeadlessRunner();

    // The whole run; answers the exit status (0, or 1 after writing one line to `err`).
    int run(std::ostream& err);

    // The steps of run(), for tests and the game's start-up.
    std::string start();  // "" or why the session could not start
    // A fresh program on the same options and data folder, started; "" or why not.
    std::string restart();
    // Applies the script's leading lang and seed lines to the run that start() begins.
    void applySetup(const std::vector<ScriptAction>& actions);
    // Whether that script line was applied by applySetup.
    bool appliedBeforeStart(int line) const;
    // Plays the actions in order; "" or "<script>:<line>: <reason>".
    std::string play(const std::vector<ScriptAction>& actions, const std::string& scriptName);
    // Steps frames until the game quits (the application asked to exit).
    void step(int frames = 1);
    bool quit() const;
    // One frame that delivers the player's press queued for it.
    void stepPress();
    std::string writePng(const std::string& file);  // "" or why not
    // Writes a line for each address the game opened or had refused since the last report.
    void reportLinks(std::ostream& out);

    Session& session() { return *session_; }
    Stage& stage() { return *session_->stage; }
    HeadlessServices& services() { return *services_; }
    // Frames shown so far; the start shows the first.
    int framesShown() const { return framesShown_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Test hook, no player option: edits the game's tables before every start of the program,
    // such as a start character placed in another room so that play begins there.
    std::function<void(ContentTables&)> editTables;
    // Test hook, no player option: runs after every frame, told whether that frame delivered a
    // player's press; it may step the game itself (the hook is not called again meanwhile).
    std::function<void(bool pressed)> afterStep;

private:
    Options options_;
    uint64_t seed_ = 1;  // of the game's random numbers
    std::vector<int> setupLines_;
    std::unique_ptr<Session> session_ = std::make_unique<Session>();
    // After the session: the services detach from its stage before it goes, and the game
    // before them.
    std::unique_ptr<HeadlessServices> services_;
    std::unique_ptr<GameRun> game_;
    std::unique_ptr<Renderer> renderer_;
    std::filesystem::path dataFolder_;
    int framesShown_ = 0;
    int unplayedFrom_ = 0;  // the first script line not played because the game had quit
    bool inAfterStep_ = false;
    void stepOnce(bool pressed);
    size_t linksOpened_ = 0, linksRefused_ = 0;
};

}  // namespace wag
