// ORVANEFILESTEXT: a text typed letter by letter on the root's panel "mcOrvaneFiles", held, then
// faded out.
#include <string>
#include <vector>

#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"

namespace wag::kinds {

namespace {

// Opacity at or below this counts as faded out (repeated tenths never reach 0 exactly).
constexpr double kFadedOut = 1e-9;

// Looked up anew on each call; null when the root or the panel is missing, which the callers
// accept.
Clip* Panel() {
    Clip* root = Main::Root();
    return root ? root->getChildByName("mcOrvaneFiles") : nullptr;
}

TextField* PanelText(Clip& panel) {
    Clip* field = panel.getChildByName("txtTexto1");
    return field ? field->textField() : nullptr;
}

// The letters of a UTF-8 text, one string per character.
std::vector<std::string> Letters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // The lead byte gives the length: "ñ" starts with 0xC3, so two bytes are taken. A stray
        // continuation byte (0x80 to 0xBF) counts as one, so the loop moves on.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // substr stops at the end of the text, so a character cut short there yields fewer bytes.
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

void PerformTypedText(Task& t, bool) {
    if (Clip* panel = Panel()) {
        panel->alpha = 0;
        panel->visible = true;
        if (TextField* tf = PanelText(*panel)) tf->text.clear();
    }
    t.TextoOrvaneFilesCurDelay = 0;
    // -1 stands for the wait before the first letter; ProcessTypedText also takes it as the sign
    // to make the panel opaque.
    t.curCharOrvaneFiles = -1;
    t.CharOrvaneFileCurDelay = 0;
    t.State = TASK_PER_FRAME;
}

void ProcessTypedText(Task& t) {
    Clip* panel = Panel();
    if (panel && panel->alpha < 1 && t.curCharOrvaneFiles == -1) panel->alpha = 1;
    const std::vector<std::string> letters = Letters(t.TextoOrvaneFiles);
    const int count = static_cast<int>(letters.size());
    // Each letter takes CharOrvaneFileDelay + 1 calls, and so does the wait before the first. With
    // "Hi" and a delay of 2, H appears on call 6 and i on call 9. The count is signed so that an
    // empty text, with -1 <= -1, still passes through here once and then goes on to the hold.
    if (t.curCharOrvaneFiles <= count - 1) {
        if (t.CharOrvaneFileCurDelay >= t.CharOrvaneFileDelay) {
            if (t.curCharOrvaneFiles >= 0 && panel)
                if (TextField* tf = PanelText(*panel)) tf->text += letters[static_cast<size_t>(t.curCharOrvaneFiles)];
            if (t.curCharOrvaneFiles == count - 1) t.TextoOrvaneFilesCurDelay = 0;
            ++t.curCharOrvaneFiles;
            t.CharOrvaneFileCurDelay = 0;
        } else {
            ++t.CharOrvaneFileCurDelay;
        }
        return;
    }
    if (t.TextoOrvaneFilesCurDelay < t.TextoOrvaneFilesDelay) {
        ++t.TextoOrvaneFilesCurDelay;
        return;
    }
    if (!panel) {
        t.Finish();
        return;
    }
    // Without a DeltaAlpha the panel loses a tenth per call and is gone after ten.
    panel->alpha -= t.DeltaAlpha.value_or(10) / 100.0;
    if (panel->alpha <= kFadedOut) {
        panel->alpha = 0;
        t.Finish();
    }
}

void TypedTextEnds(Task&) {
    if (Clip* panel = Panel()) panel->visible = false;
}

}  // namespace

void InstallTypedTextKinds() {
    TaskDispatch::Set("ORVANEFILESTEXT",
                      {.start = PerformTypedText, .process = ProcessTypedText, .onEnded = TypedTextEnds});
}

}  // namespace wag::kinds
