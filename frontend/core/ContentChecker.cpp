/*
 * Compares the clips of a symbol library with what the game's tables and screens ask of them:
 * labels, named parts, cue frames and language texts. Problems are collected as one-line findings,
 * so one run reports many of them and an empty list means that none was found. CheckContent makes
 * one Checker over the library and passes it through the character, screen, language and prop
 * checks, which all append to the same list. A check first resolves a clip by its class and goes
 * on only if it exists. CheckTexts is separate and looks at the text table alone.
 */
#include "core/ContentChecker.h"

#include <algorithm>
#include <map>

#include "clips/CastLabels.h"
#include "clips/CharacterClips.h"
#include "clips/CodeClips.h"
#include "clips/PropClips.h"
#include "core/LoseHints.h"

namespace wag {

namespace {

// Holds references to the library and the findings list and plain pointers to the library's
// symbols. It owns none of them, so both must outlive it.
class Checker {
public:
    Checker(const SymbolLibrary& library, std::vector<std::string>& out) : lib_(library), out_(out) {
        for (const std::string& name : lib_.names()) {
            const SymbolDef* s = lib_.find(name);
            // Symbols without a class name are left out. When two symbols share a class, the first
            // in the order of names() is kept.
            if (!s->className.empty() && !byClass_.count(s->className)) byClass_[s->className] = s;
        }
    }

    // Reports a missing class itself and returns null, so callers just skip their checks without a
    // second finding.
    const SymbolDef* Class(const std::string& cls) {
        auto it = byClass_.find(cls);
        if (it != byClass_.end()) return it->second;
        Fail(cls, "no symbol of this class");
        return nullptr;
    }

    void Fail(const std::string& clip, const std::string& what) { out_.push_back("clip " + clip + ": " + what); }

    // Like Class, reports the gap and returns null. Call findLabel directly where a missing label
    // should stay silent.
    const FrameLabel* Label(const SymbolDef& s, const std::string& clip, const std::string& label) {
        const FrameLabel* l = s.findLabel(label);
        if (!l) Fail(clip, "missing label \"" + label + "\"");
        return l;
    }

    // The placement of a named child that stands on `frame` (null when none).
    static const ChildPlacement* ChildAt(const SymbolDef& s, const std::string& name, int frame) {
        // The frame matters as well as the name, since one name can have several placements. With
        // spans 1 to 10 and 11 to 20, frame 12 gives the second. Both ends of a span count.
        for (const ChildPlacement& c : s.children)
            if (c.name == name && frame >= c.firstFrame && frame <= c.lastFrame) return &c;
        return nullptr;
    }

    // A child path ("mcCabeza.mcLentes") that exists on every frame of the clip.
    void PartOnEveryFrame(const SymbolDef& s, const std::string& clip, const std::string& path) {
        // Without a dot, find gives npos and substr then takes the whole path, so first is the
        // full name.
        const size_t dot = path.find('.');
        const std::string first = path.substr(0, dot);
        for (int f = 1; f <= s.totalFrames; ++f) {
            const ChildPlacement* c = ChildAt(s, first, f);
            if (!c) {
                // Stops at the first gap, so a part that is absent throughout gives one finding
                // and not one for each frame.
                Fail(clip, "missing part " + path + " on frame " + std::to_string(f));
                return;
            }
            if (dot == std::string::npos) continue;
            // Looked up again on each frame, because a later placement of the same name can show a
            // different symbol.
            const SymbolDef* inner = lib_.find(c->symbol);
            const std::string rest = path.substr(dot + 1);
            // The inner part is tested on frame 1 of its own clip only. All that follows the first
            // dot is taken as one child name, so a path reaches one level down.
            if (!inner || !ChildAt(*inner, rest, 1)) {
                Fail(clip, "missing part " + path);
                return;
            }
        }
    }

    // A label that a task plays and waits for runs into a cue frame, with no other label of the
    // clip's named segments before it.
    void RunsIntoCue(const SymbolDef& s, const std::string& clip, const FrameLabel& label, const std::vector<int>& cues) {
        // Takes the first match in list order, which is the nearest cue frame only if cues are in
        // ascending order. With cues 10 and 25, a label on frame 12 runs to 25. A cue on the
        // label's own frame counts.
        auto cue = std::find_if(cues.begin(), cues.end(), [&](int c) { return c >= label.frame; });
        if (cue == cues.end()) {
            Fail(clip, "label \"" + label.name + "\" runs into no cue frame");
            return;
        }
        // With the label on 12 and the cue on 25, another label on 18 or 25 is a finding, while
        // one on 26 or on 12 itself is not.
        for (const FrameLabel& other : s.labels)
            if (other.frame > label.frame && other.frame <= *cue) {
                Fail(clip, "label \"" + label.name + "\" runs into the label \"" + other.name + "\" before its cue frame " +
                               std::to_string(*cue));
                return;
            }
    }

    void Frames(const SymbolDef& s, const std::string& clip, const std::vector<int>& frames, const char* what) {
        // Tests the upper end only. An end frame of 0, which CheckCharacters reads as "no cycle of
        // its own", passes for that reason.
        for (int f : frames)
            if (f > s.totalFrames) Fail(clip, std::string(what) + " " + std::to_string(f) + " lies past the last frame");
    }

    const SymbolLibrary& lib_;
    std::vector<std::string>& out_;
    // Filled once in the constructor and only read afterwards.
    std::map<std::string, const SymbolDef*> byClass_;
};

// Takes each character class through its frames, labels, walk cycles, parts and faces. The later
// steps use the symbol directly, so they depend on the early skip for a missing class.
void CheckCharacters(Checker& k, const ContentTables& tables) {
    for (const clips::CharacterClipClass& cls : clips::CharacterClipClasses()) {
        const SymbolDef* s = k.Class(cls.className);
        const clips::CastNeeds* needs = clips::FindCastNeeds(cls.className);
        // A missing class has already been reported by Class. A class without an entry of needs is
        // passed over with no finding.
        if (!s || !needs) continue;
        const std::string& n = cls.className;
        k.Frames(*s, n, cls.cueFrames, "cue frame");
        k.Frames(*s, n, {cls.frontEnd, cls.lateralEnd, cls.backEnd}, "cycle end frame");
        for (const std::string& label : clips::WalkAndStandLabels()) k.Label(*s, n, label);
        // Each walk label starts the cycle that ends at its view's end frame (one cycle: the front one).
        const std::pair<const char*, int> walks[] = {{"Walk_Front", cls.frontEnd},
                                                     {"Walk_Lateral", cls.lateralEnd ? cls.lateralEnd : cls.frontEnd},
                                                     {"Walk_Back", cls.backEnd ? cls.backEnd : cls.frontEnd}};
        for (auto [walk, end] : walks)
            if (const FrameLabel* l = s->findLabel(walk)) {
                int first = 0;  // the first cycle end frame at or after the label
                // Frames count from 1, so an end of 0 never qualifies. With ends 10, 20 and 30,
                // Walk_Lateral on frame 11 gives 20, as wanted, but on frame 5 it gives 10 and is
                // reported. A label past all the ends leaves first at 0, which is reported too.
                for (int e : {cls.frontEnd, cls.lateralEnd, cls.backEnd})
                    if (e >= l->frame && (first == 0 || e < first)) first = e;
                if (first != end)
                    k.Fail(n, std::string("label \"") + walk + "\" does not run into its cycle end frame " + std::to_string(end));
            }
        // Played labels must also reach a cue frame, since a task waits for it. The stills below
        // need only exist.
        for (const std::string& label : needs->played)
            if (const FrameLabel* l = k.Label(*s, n, label)) k.RunsIntoCue(*s, n, *l, cls.cueFrames);
        for (const std::string& label : needs->stills) k.Label(*s, n, label);
        for (const std::string& part : clips::CommonCharacterParts()) k.PartOnEveryFrame(*s, n, part);
        for (const std::string& part : needs->parts) k.PartOnEveryFrame(*s, n, part);
        // The head's faces.
        if (std::find(needs->parts.begin(), needs->parts.end(), "mcCabeza") != needs->parts.end())
            if (const ChildPlacement* head = Checker::ChildAt(*s, "mcCabeza", 1))
                if (const SymbolDef* h = k.lib_.find(head->symbol))
                    for (const std::string& face : clips::HeadExpressions())
                        if (!h->findLabel(face)) k.Fail(n, "missing face \"" + face + "\" on mcCabeza");
        // Rows name the clip by instance name, not by class. The loop doesn't stop at a match, so
        // the parts of all rows that share the clip are checked.
        for (const CharacterRow& row : tables.Characters)
            if (row.Clip == cls.instanceName)
                for (const FlagBoundPart& part : row.Parts) k.PartOnEveryFrame(*s, n, part.Path);
    }
}

// Props have no list of needed labels or parts here: the class must exist and its cue frames must
// lie within the clip.
void CheckProps(Checker& k) {
    for (const clips::PropClipClass& cls : clips::PropClipClasses())
        if (const SymbolDef* s = k.Class(cls.className)) k.Frames(*s, cls.className, cls.cueFrames, "cue frame");
}

// The clip, label and part names are written out here, so renaming one in the content needs the
// same change in this function.
void CheckScreens(Checker& k, const SymbolLibrary& lib, const std::string& rootSymbol) {
    if (const SymbolDef* lose = k.Class("mcPerdiste_1051")) {
        for (const LoseCase& c : LoseCases()) {
            const FrameLabel* l = k.Label(*lose, "mcPerdiste_1051", c.label);
            // Without the label there is no frame on which to look for the page's children.
            if (!l) continue;
            // The message child's name is built from the label, so a lose case with label X needs
            // a child mcMensajePerdisteX on that label's frame.
            for (const std::string& child : {"mcMensajePerdiste" + c.label, std::string("mcVolverJuegoGameOver")})
                if (!Checker::ChildAt(*lose, child, l->frame))
                    k.Fail("mcPerdiste_1051", "page \"" + c.label + "\" lacks " + child);
        }
    }
    if (const SymbolDef* back = k.Class("mcVolverJuegoGameOver_1053"))
        k.PartOnEveryFrame(*back, "mcVolverJuegoGameOver_1053", "btnCerrarSpanish");
    if (const SymbolDef* close = k.Class("mcCloseScreen_1031")) k.PartOnEveryFrame(*close, "mcCloseScreen_1031", "btnCerrarSpanish");
    if (const SymbolDef* keypad = k.Class("mcIngresoCodigo_1018")) {
        k.Label(*keypad, "mcIngresoCodigo_1018", "Teclado");
        std::vector<std::string> parts = {"txtnum10", "txtnum11", "btnLimpiarTablero", "btnAceptarTablero", "txtCodigo",
                                          "mcCloseScreen"};
        // Adds a button and a digit clip for 0 to 9, which makes 26 parts with the six above.
        for (int d = 0; d <= 9; ++d) {
            parts.push_back("btnNum" + std::to_string(d));
            parts.push_back("mcNum" + std::to_string(d));
        }
        for (const std::string& p : parts) k.PartOnEveryFrame(*keypad, "mcIngresoCodigo_1018", p);
    }
    if (const SymbolDef* closeUp = k.Class("mcScreenEspejoTocador_1045")) {
        const std::string n = "mcScreenEspejoTocador_1045";
        k.PartOnEveryFrame(*closeUp, n, "mcCloseScreen");
        const std::pair<const char*, const char*> clues[] = {{"Gemas", "mcScreenBruja"}, {"Ganador", "mcScreenGanador"}};
        for (auto [label, clue] : clues)
            if (const FrameLabel* l = k.Label(*closeUp, n, label)) {
                // The clue has to stand on its page's frame and, by the second test, be absent
                // from frame 1, where the clip starts.
                const ChildPlacement* c = Checker::ChildAt(*closeUp, clue, l->frame);
                if (!c) k.Fail(n, std::string("page \"") + label + "\" lacks " + clue);
                if (Checker::ChildAt(*closeUp, clue, 1)) k.Fail(n, std::string(clue) + " stands on frame 1");
            }
    }
    const std::pair<const char*, const char*> clueClasses[] = {{"mcScreenBruja_Graph_1046", "mcSolucionCalabaza"},
                                                               {"mcScreenGanador_Graph_1049", "mcSolucionGanador"}};
    for (auto [cls, child] : clueClasses)
        if (const SymbolDef* s = k.Class(cls)) {
            const ChildPlacement* c = Checker::ChildAt(*s, child, 1);
            // A missing child and an unknown symbol both end as null, so they give the same
            // finding as a clip with fewer than four frames.
            const SymbolDef* pictures = c ? lib.find(c->symbol) : nullptr;
            if (!pictures || pictures->totalFrames < 4) k.Fail(cls, std::string(child) + " lacks a frame for each of the four codes");
        }
    // The root children that the screen tasks and the flows' paths name.
    const SymbolDef* root = lib.find(rootSymbol);
    // The child checks below need the root. They come last in this function, so returning here
    // skips nothing else.
    if (!root) {
        k.Fail(rootSymbol, "the root symbol is missing");
        return;
    }
    const std::pair<const char*, const char*> rootChildren[] = {
        {"mcPerdiste", "mcPerdiste_1051"},       {"mcIngresoCodigo", "mcIngresoCodigo_1018"},
        {"mcScreen", "mcScreenEspejoTocador_1045"}, {"mcCuartoCuadro", "mcCuartoCuadro_382"},
        {"mcCuartoGanador", "mcCuartoGanador_431"}};
    for (auto [name, cls] : rootChildren) {
        const ChildPlacement* c = Checker::ChildAt(*root, name, 1);
        const SymbolDef* s = c ? lib.find(c->symbol) : nullptr;
        // One finding covers three cases: no such child on frame 1, a symbol the library lacks, or
        // a symbol of another class.
        if (!s || s->className != cls) k.Fail(rootSymbol, std::string("the root child ") + name + " is not a " + cls);
    }
}

// A clip with a language frame has one for each language, each with a text.
void CheckLanguages(Checker& k, const SymbolLibrary& lib) {
    const auto& languages = OfferedLanguageNames();
    for (const std::string& name : lib.names()) {
        const SymbolDef* s = lib.find(name);
        // A single language label is enough to make a clip count as localised, and it must then
        // have them all. Clips with none are skipped.
        const bool localised = std::any_of(languages.begin(), languages.end(), [&](const std::string& l) { return s->findLabel(l); });
        if (!localised) continue;
        for (const std::string& language : languages) {
            const FrameLabel* l = s->findLabel(language);
            if (!l) {
                // These findings name the symbol, not its class, because the loop runs over all
                // symbols and some have no class name.
                k.Fail(name, "missing language frame \"" + language + "\"");
                continue;
            }
            const bool hasText = std::any_of(s->children.begin(), s->children.end(), [&](const ChildPlacement& c) {
                // The text must be non-empty and its placement must span the label's frame. A text
                // that stands across several language frames satisfies each of them.
                return c.isText && !c.text.text.empty() && l->frame >= c.firstFrame && l->frame <= c.lastFrame;
            });
            if (!hasText) k.Fail(name, "no text on the language frame \"" + language + "\"");
        }
    }
}

}  // namespace

// The position in a list decides the language, so kLanguages must keep the order of the lists. Its
// names serve the messages only and differ from the spellings --lang takes.
std::vector<std::string> CheckTexts(const TextTable& texts) {
    static const char* const kLanguages[kTextLanguages] = {"Spanish", "English", "Portuguese", "French",
                                                          "German",  "Italian", "Russian"};
    // Strings and not chars, because the degree sign takes two bytes in UTF-8.
    static const char* const kForbidden[] = {"%", "&", "#", "|", "@", "$", "\u00b0", "\r"};
    std::vector<std::string> findings;
    for (const auto& [room, keys] : texts)
        for (const auto& [key, list] : keys) {
            const std::string where = "text " + room + "." + key + ": ";
            if (list.size() != kTextLanguages)
                findings.push_back(where + std::to_string(list.size()) + " languages, not " + std::to_string(kTextLanguages));
            // A list of the wrong length is still checked as far as it goes: five entries give the
            // count finding and then five text checks. The second bound keeps i inside kLanguages
            // when the list is too long.
            for (size_t i = 0; i < list.size() && i < kTextLanguages; ++i) {
                if (list[i].empty()) findings.push_back(where + "no " + kLanguages[i] + " text");
                // Gives one finding for each kind of separator in a text, however often it occurs.
                // A carriage return is shown as \r so that the finding stays readable on one line.
                for (const char* sep : kForbidden)
                    if (list[i].find(sep) != std::string::npos)
                        findings.push_back(where + "the " + kLanguages[i] + " text holds the separator \"" +
                                           (std::string(sep) == "\r" ? "\\r" : sep) + "\"");
            }
        }
    return findings;
}

std::vector<std::string> CheckContent(const SymbolLibrary& library, const std::string& rootSymbol,
                                      const ContentTables& tables) {
    std::vector<std::string> findings;
    // The Checker writes through a reference into findings, so the list is declared first. The
    // order of the calls below sets the order of the findings, and no check depends on another's
    // result.
    Checker k(library, findings);
    CheckCharacters(k, tables);
    CheckScreens(k, library, rootSymbol);
    CheckLanguages(k, library);
    CheckProps(k);
    return findings;
}

}  // namespace wag
