/*
 * Draws a code for each of two room clips, keeps it in the saved game and shows it in clue
 * pictures. A room clip's first frame picks an index, stores index and code as properties of the
 * clip, and adds a save hook. Those properties are the record of the draw: the hook writes them
 * out and, on loading, replaces them if the saved pair is valid, while a clue picture reads the
 * index and shows the frame of that number. So a room clip has to run its first frame before a
 * picture can show its code.
 */
#include "clips/CodeClips.h"

#include <memory>

#include "clips/PropClips.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/TestControls.h"
#include "platform/Clip.h"
#include "platform/Symbol.h"
#include "platform/services/Random.h"
#include "shell/Main.h"
#include "shell/ScreenClips.h"
#include "shell/Screens.h"

namespace wag::clips {

namespace {

// Three characters long, a length the load hook relies on when it skips them.
constexpr const char* kSep = "#@&";

// The result points into the static table, so the save hooks may keep it for the whole run.
const CodeClipClass* FindClass(const Clip& c) {
    if (!c.symbol()) return nullptr;
    for (const CodeClipClass& cls : CodeClipClasses())
        if (cls.className == c.symbol()->className) return &cls;
    return nullptr;
}

std::string IndexField(const CodeClipClass& cls) { return "Solucion" + cls.fieldStem + "Index"; }
std::string CountField(const CodeClipClass& cls) { return "Solucion" + cls.fieldStem + "Count"; }
std::string CodeField(const CodeClipClass& cls) { return cls.tableName + "2"; }

std::vector<ClipRef>& LiveCodeClips() {
    static std::vector<ClipRef> clips;
    return clips;
}

// The platform's random source once the game is assembled; before that, one seeded from the
// system, so that every run still draws anew.
Random& CodeRandom() {
    static SeededRandom fallback;
    return FlowHooks::random ? *FlowHooks::random : fallback;
}

// The caller ensures that index lies from 1 to the number of codes. Index 2 of "Carta" stores 2
// and "0824"; writing both fields here keeps them in step.
void SetDrawn(Clip& c, const CodeClipClass& cls, int index) {
    c.setProp(IndexField(cls), Value(index));
    c.setProp(CodeField(cls), Value(cls.codes[static_cast<size_t>(index - 1)]));
}

void AddHook(Clip& c, const CodeClipClass& cls) {
    for (SaveHook* h : Engine::S().SaveHooks)
        if (h->Name == cls.hookName) return;
    SaveHook* hook = TestControls::AddSaveHook(cls.hookName);
    // The hooks hold a reference instead of the raw pointer because they can run after the clip
    // has gone. A saved section looks like "2#@&0824".
    ClipRef ref = c.ref();
    hook->Save = [ref]() -> std::string {
        const Clip* clip = ref.get();
        if (!clip) return "";
        return std::to_string(DrawnIndex(*clip)) + kSep + DrawnCode(*clip);
    };
    // cls is captured by reference, so it must be an entry of the static table and not a
    // temporary.
    hook->Load = [ref, &cls](const std::string& text) {
        Clip* clip = ref.get();
        if (!clip) return;
        const size_t at = text.find(kSep);
        int index = 0;
        if (at != std::string::npos) {
            // std::stoi throws on text that holds no number or one that does not fit an int; index
            // 0 then fails the range test below.
            try {
                index = std::stoi(text.substr(0, at));
            } catch (...) {
                index = 0;
            }
        }
        // The code is compared as well as the index, so "2#@&4087" is refused for "Carta", whose
        // index 2 is "0824". The range test comes first because it guards the table access.
        const std::string code = at == std::string::npos ? "" : text.substr(at + 3);
        // A damaged section keeps the code drawn for this run rather than one no paper shows.
        if (index < 1 || index > static_cast<int>(cls.codes.size()) ||
            code != cls.codes[static_cast<size_t>(index - 1)]) {
            Main::Log("WARNING: clave guardada no valida en " + cls.hookName + ": " + text);
            return;
        }
        SetDrawn(*clip, cls, index);
    };
}

class CodeClipScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        // Coming back to frame 1 must not draw again, or the code would no longer match a clue
        // already seen.
        if (frame != 1 || drawn_) return;
        const CodeClipClass* cls = FindClass(self);
        if (!cls) return;
        drawn_ = true;
        self.setProp(CountField(*cls), Value(static_cast<int>(cls->codes.size())));
        SetDrawn(self, *cls, CodeRandom().nextInt(1, static_cast<int>(cls->codes.size())));
        LiveCodeClips().push_back(self.ref());
        AddHook(self, *cls);
    }

private:
    bool drawn_ = false;
};

// A clue picture: its solution child shows the frame of the code drawn by its room clip.
class CluePictureScript : public ClipScript {
public:
    // Only the pointers are kept, so the names must outlive the script, as string literals do.
    CluePictureScript(const char* solutionChild, const char* roomClip)
        : solutionChild_(solutionChild), roomClip_(roomClip) {}
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        self.stop();
        Clip* root = Main::Root();
        Clip* room = root ? root->getChildByName(roomClip_) : nullptr;
        Clip* solution = self.getChildByName(solutionChild_);
        if (!room || !solution) return;
        // Read anew whenever frame 1 runs, so a code restored from a saved game shows too. Index 3
        // shows frame 3; index 0, nothing drawn, leaves the child where it is.
        if (const int index = DrawnIndex(*room); index > 0) solution->gotoAndStop(index);
    }

private:
    const char* solutionChild_;
    const char* roomClip_;
};

class CloseUpScript : public ClipScript {
public:
    void onFrame(Clip& self, int frame) override {
        if (frame != 1) return;
        self.stop();
        if (registered_) return;
        registered_ = true;
        Screens::SetInit(self.name, [](Clip& screen, const std::string& label) {
            // The close handler may run after the screen has gone, hence a reference that is
            // tested for null.
            ClipRef ref = screen.ref();
            ScreenClips::SetOnClose(screen, [ref] {
                if (Clip* s = ref.get()) Screens::CloseScreen(*s);
            });
            screen.gotoAndStop(label);
        });
    }

private:
    bool registered_ = false;
};

}  // namespace

const std::vector<CodeClipClass>& CodeClipClasses() {
    static const std::vector<CodeClipClass> table = {
        {"mcCuartoCuadro_382", "mcSolucionCarta", "Carta", "CLAVE_CALABAZA", {"3232", "0824", "4087", "6634"}},
        {"mcCuartoGanador_431", "mcSolucionGanador", "Ganador", "CLAVE_GANADOR", {"3439", "0962", "8649", "2920"}},
    };
    return table;
}

int DrawnIndex(const Clip& roomClip) {
    const CodeClipClass* cls = FindClass(roomClip);
    if (!cls) return 0;
    const Value v = roomClip.getProp(IndexField(*cls));
    return v.isNumber() ? static_cast<int>(v.toNumber()) : 0;
}

std::string DrawnCode(const Clip& roomClip) {
    const CodeClipClass* cls = FindClass(roomClip);
    if (!cls) return "";
    const Value v = roomClip.getProp(CodeField(*cls));
    return v.isString() ? v.toString() : std::string();
}

void AddCodeSaveHooks() {
    for (const ClipRef& ref : LiveCodeClips())
        if (Clip* c = ref.get())
            if (const CodeClipClass* cls = FindClass(*c)) AddHook(*c, *cls);
}

void RegisterCodeClips() {
    for (const CodeClipClass& cls : CodeClipClasses())
        ScriptRegistry::add(cls.className, +[]() -> std::unique_ptr<ClipScript> { return std::make_unique<CodeClipScript>(); });
    ScriptRegistry::add("mcScreenBruja_Graph_1046", +[]() -> std::unique_ptr<ClipScript> {
        return std::make_unique<CluePictureScript>("mcSolucionCalabaza", "mcCuartoCuadro");
    });
    ScriptRegistry::add("mcScreenGanador_Graph_1049", +[]() -> std::unique_ptr<ClipScript> {
        return std::make_unique<CluePictureScript>("mcSolucionGanador", "mcCuartoGanador");
    });
    ScriptRegistry::add("mcScreenEspejoTocador_1045", +[]() -> std::unique_ptr<ClipScript> {
        return std::make_unique<CloseUpScript>();
    });
    // With no cue frames, all this binding does is apply the frame-1 stop.
    RegisterPropClip({"mcSolucionChihuahua_1047", {}});
}

}  // namespace wag::clips
