#pragma once
// Holds the conversations of the running game to what the dialogue manager needs to play them
// to an end: every block that a TALK task starts at, that a line hands over to, that an option
// leads to or that a jump names exists; every choice can offer an option; every option leads
// somewhere or answers; no chain of skip jumps comes back to a block it has passed. Each
// finding names the block (or the TALK task) and what is wrong.
#include <string>
#include <vector>

namespace wag {

// Over the blocks registered with the dialogue manager and the TALK tasks of the game's flows.
std::vector<std::string> CheckConversations();

}  // namespace wag
