#pragma once
// The engine's dialogue manager as TALK tasks see it: a conversation starts at a block, is played
// once per game step while the engine's dialogue task is set, and finishes that task when it
// ends or is cancelled. How blocks are played belongs to the conversation code, which installs
// its Player; without one no block exists, so a TALK task logs the missing block, finishes and
// stops every flow, as a missing block does.
#include <functional>
#include <string>

#include "platform/Clip.h"

namespace wag {

struct ConversationPlayer {
    // The conversation block of that ID exists.
    std::function<bool(const std::string& block)> HasBlock;
    // Starts the conversation at the block.
    std::function<void(const std::string& block)> Start;
    // Plays one step; true once the conversation has ended.
    std::function<bool()> Step;
    // Stops the conversation at once.
    std::function<void()> Stop;
};

class Conversation {
public:
    // A new conversation at the block, spoken to the given character clip; not started yet.
    static void Begin(Clip* mainMovie, const std::string& block);
    // The per-step work while the engine's dialogue task is set.
    static void Process();
    // Ends the running conversation at once ("DIALOG_CANCELED" is raised).
    static void Cancel();
    // The conversation is over: no block, the dialogue task finished.
    static void Finish();
    // The conversation of a loaded game goes on at the block the manager was playing (none:
    // no conversation runs), without starting it again.
    static void Resume(Clip* mainMovie, const std::string& block);
    // Quitting the conversation is refused (true) or allowed.
    static void LockDialogs(bool locked);

    static void SetPlayer(ConversationPlayer player);
    static const ConversationPlayer& Player();
    static void Reset();

    static const std::string& BlockName();
    static bool Started();
    static Clip* MainMovie();
};

}  // namespace wag
