#pragma once
// What the engine core asks of the dialogue code that exists so far: the start placement of the
// characters and the cancelling of a running conversation.
namespace wag {

struct EngineServices;

namespace DialogueServices {

void Install(EngineServices& services);

}  // namespace DialogueServices

}  // namespace wag
