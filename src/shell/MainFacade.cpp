// The facade operations of Main that forward to the engine or answer from the root.
#include "engine/Lifecycle.h"
#include "engine/TestControls.h"
#include "platform/services/Application.h"
#include "platform/services/HostPage.h"
#include "shell/Main.h"

namespace wag {

DialogManager& Main::Dialog() { return DialogManager::Get(); }

void Main::InitNativeApp() { Lifecycle::InitNativeApp(); }

void Main::ShowVersion() {
    // The version text stops taking the mouse, so that a press on it reaches what lies beneath.
    if (Clip* root = Root())
        if (Clip* field = root->getChildByName("txtVersion")) field->mouseEnabled = false;
    TestControls::ShowVersion();
}

// Encodes one code point as UTF-8: the lead byte tells the length and each following byte carries
// six bits. 0x20AC falls in the three-byte range and comes out as E2 82 AC. Code 0 is accepted and
// gives a string of one zero byte, not an empty one.
std::string Main::chr(int code) {
    // Surrogate halves and codes past the last plane stand for no character.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return "";
    const auto c = static_cast<unsigned>(code);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Null while there is no root, so callers test it, as HookEngine does.
Stage* Main::GameStage() {
    Clip* root = Root();
    return root ? root->stage() : nullptr;
}

void Main::SaveTime() {
    // RootTimeline's Configure turns BrowserScripts off, so nothing happens here until something
    // sets it again. A missing page and a call that answers false end in the same log line.
    if (!RootSetting("BrowserScripts").toBool()) return;
    HostPage* page = Engine::S().Life.Platform.hostPage;
    if (!page || !page->call("SaveTime")) Log("SaveTime: la pagina no respondio");
}

void Main::mcExit_Click(Event&) {
    Application* app = Engine::S().Life.Platform.application;
    if (!app) {
        Log("FATAL ERROR: no hay aplicacion de la cual salir");
        return;
    }
    app->requestExit();
}

}  // namespace wag
