#include "dialogue/DialogueServices.h"

#include "dialogue/Conversation.h"
#include "dialogue/StartCharacters.h"
#include "engine/EngineServices.h"
#include "engine/FlowHooks.h"

namespace wag::DialogueServices {

void Install(EngineServices& services) {
    services.PlaceStartCharacters = StartCharacters::PlaceStartCharacters;
    // Stopping the flow of a running conversation ends it as a cancel does.
    FlowHooks::cancelDialog = [](Task&) { Conversation::Cancel(); };
}

}  // namespace wag::DialogueServices
