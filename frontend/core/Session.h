#pragma once
// The running document: its symbols and the stage that shows its root. Shared by the headless
// runner and the window; the game's own start-up will take the place of startSession.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CommandLine.h"
#include "platform/ContentDocument.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"
#include "shell/ContentTables.h"
#include "platform/services/Services.h"
#include "platform/services/SoundLibrary.h"

namespace wag {

struct Session {
    // Declared before the stage: clips point into the library, so it must outlive them.
    SymbolLibrary library;
    ContentDocument document;
    std::unique_ptr<Stage> stage;
    uint32_t background = 0xFFFFFF;
    // The game's tables, when the document folder holds them (its "tables" folder).
    std::optional<ContentTables> tables;
};

// Loads the content document that the options name (or the test document) and puts its root on
// a new stage, on frame 1 with the frame-1 scripts run: the first frame shown. Answers "" or one
// line saying why it could not.
std::string startSession(const Options& options, Session& session);

// Whether the session is the game's document with its root timeline (class "Main" over tables).
bool PlaysRootTimeline(const Session& session);

// The game played on the session's root through the game assembly, over platform services that
// outlive it; the engine is shut down when it goes.
class GameRun {
public:
    GameRun(Session& session, const Services& platform);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
};

// The sound library of a sound folder ("sounds.json"); empty, with a warning, when it has none.
SoundLibrary loadSounds(const std::filesystem::path& folder);

}  // namespace wag
