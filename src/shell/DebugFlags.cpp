#include "shell/DebugFlags.h"

#include "shell/Main.h"

namespace wag {

bool DebugFlags::DebugModeOn = false;
bool DebugFlags::DebugNoAutoStep = false;
bool DebugFlags::ShowMapAtFlowEnd = false;

bool DebugFlags::DebugMode() { return DebugModeOn; }

void DebugFlags::SetDebugMode(bool on) {
    DebugModeOn = on;
    if (Clip* root = Main::Root()) {
        for (const char* name : {"mcFondoNegro", "mcCortina"})
            if (Clip* c = root->getChildByName(name)) c->visible = !on;
    }
}

void DebugFlags::Reset() {
    DebugModeOn = false;
    DebugNoAutoStep = false;
    ShowMapAtFlowEnd = false;
}

}  // namespace wag
