#pragma once
// The one place where the game is put together: every service, hook and task-kind row of the
// engine and of the subsystems around it is installed here, and the game starts on a root clip.
// The window, the headless runner and the integration tests all start the game through this.
#include "platform/services/Services.h"
#include "shell/ContentTables.h"

namespace wag {

class Clip;

namespace GameAssembly {

// Binds the clip classes' frame scripts; must run before the content's clips are built.
void BindClipScripts();

// A fresh engine with every service installed over the platform services (not owned; they must
// outlive the game). Slots whose subsystem does not exist yet hold stand-ins that log and fail
// (see WaitingSlots.cpp).
void Assemble(const Services& platform);

// Starts the assembled game on the content's root clip: the root's settings and tables, the
// engine's start and the native application's hooks. The loader then runs one step per frame.
void Start(Clip& root, const Services& platform);
// The same on the game's own rooms, characters, scene groups and walk tables.
void Start(Clip& root, const Services& platform, ContentTables tables);

// The game as the program plays it: the root's timeline from its first frame (configuration,
// the engine's hook-up with storage and settings, the main menu, then the game frame, which
// starts the engine on the tables).
void StartTimeline(Clip& root, const Services& platform, ContentTables tables);

// Back to a fresh engine with no service installed; the platform services may go after this.
void Shutdown();

}  // namespace GameAssembly

}  // namespace wag
