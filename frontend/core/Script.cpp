/*
 * Turns script text into a list of typed actions, or into one error naming file and line.
 * parseScript walks the text line by line, looks up the first word in kActions and hands the split
 * words to that entry's reader, which checks them and fills the action. Readers report by text: an
 * empty string means accepted, anything else is the reason for refusal. Two of them also replace
 * the kind that the table set, so the kind must be stored before the reader runs. The first
 * refused line ends the parse.
 */
#include "core/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "core/CommandLine.h"

namespace wag {

namespace {

// Splits at blanks.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative char values other than EOF.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole word must be a number within min and max, both included: "12x" fails because parsing
// stops before the end, and "+5" because from_chars takes no plus sign. `out` may already be
// overwritten when the range check fails, so use it only after true.
bool toInt(const std::string& s, int min, int max, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= max;
}

// from_chars also reads "inf" and "nan" as doubles, so the isfinite test is what keeps them out of
// the coordinates.
bool toCoordinate(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Reads one action's arguments; answers "" or the reason the line is refused.
using ArgReader = std::string (*)(const std::vector<std::string>& w, std::string_view rest, ScriptAction& a);

std::string noArgs(const std::vector<std::string>& w, std::string_view, ScriptAction&) {
    return w.size() == 1 ? "" : w[0] + " takes no arguments";
}

std::string pointArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 3) return w[0] + " takes two numbers, X and Y";
    if (!toCoordinate(w[1], a.x)) return "'" + w[1] + "' is not a number";
    if (!toCoordinate(w[2], a.y)) return "'" + w[2] + "' is not a number";
    return "";
}

std::string waitArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 2) return "wait takes one number of frames";
    if (!toInt(w[1], 0, 100000000, a.count)) return "'" + w[1] + "' is not a number of frames from 0 to 100000000";
    return "";
}

std::string keyArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 2) return "key takes one key code";
    if (!toInt(w[1], 0, 65535, a.count)) return "'" + w[1] + "' is not a key code from 0 to 65535";
    return "";
}

std::string pngArgs(const std::vector<std::string>& w, std::string_view rest, ScriptAction& a) {
    if (w.size() < 2) return "png takes a file name";
    a.file = std::string(rest);  // the rest of the line, so that a name may hold blanks
    return "";
}

// Named actions: the words after the action are its names.
std::string names(const std::vector<std::string>& w, size_t n, const std::string& form, ScriptAction& a) {
    if (w.size() != n + 1) return w[0] + " takes " + form;
    a.names.assign(w.begin() + 1, w.end());
    return "";
}

std::string oneName(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    return names(w, 1, "one name: " + w[0] + " NAME", a);
}

// click X Y is the pixel form, click ITEM the item form.
std::string clickArgs(const std::vector<std::string>& w, std::string_view rest, ScriptAction& a) {
    double number = 0;
    // A lone word that is no finite number is an item name, so "click door" becomes ClickItem.
    // "click 12" falls through to the error about two numbers, which means an item with a purely
    // numeric name cannot be clicked by name.
    if (w.size() == 2 && !toCoordinate(w[1], number)) {
        a.kind = ScriptAction::ClickItem;
        a.names = {w[1]};
        return "";
    }
    if (w.size() != 3) return "click takes two numbers, X and Y";
    return pointArgs(w, rest, a);
}

std::string langArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    // The match ignores case, but the table's own spelling is stored, so later code can compare
    // names exactly. A wrong word count and an unknown language both end in the message listing
    // the choices.
    if (w.size() == 2)
        for (const std::string& name : kLanguageNames)
            if (lower(name) == lower(w[1])) {
                a.names = {name};
                return "";
            }
    std::string all;
    for (const std::string& name : kLanguageNames) all += (all.empty() ? "" : " ") + name;
    return "lang takes one of " + all;
}

std::string seedArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 2 || !toInt(w[1], 0, 2147483647, a.count)) return "seed takes one whole number";
    return "";
}

// drop ITEM on TARGET, combine ITEM on ITEM.
std::string onArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 4 || w[2] != "on") return w[0] + " takes ITEM on TARGET";
    // The item comes first and the target second, with the word "on" dropped. Exactly four words
    // are required, so neither name can hold a blank.
    a.names = {w[1], w[3]};
    return "";
}

std::string verbArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 3 || (w[2] != "eye" && w[2] != "hand" && w[2] != "mouth")) return "verb takes ITEM eye|hand|mouth";
    a.names = {w[1], w[2]};
    return "";
}

std::string chooseArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    if (w.size() != 2 || !toInt(w[1], 1, 99, a.count)) return "choose takes an option number from 1 to 99";
    return "";
}

std::string keypadArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    // The digits stay text rather than becoming a number, so "007" keeps its leading zeros and the
    // length has no limit here.
    if (w.size() != 2 || w[1].find_first_not_of("0123456789") != std::string::npos)
        return "keypad takes the digits to type";
    a.names = {w[1]};
    return "";
}

std::string untilFlagArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    // The flag goes into names and the step limit into count; a limit of 0 is refused.
    if (w.size() != 3 || !toInt(w[2], 1, 100000000, a.count)) return "until-flag takes FLAG and a number of steps";
    a.names = {w[1]};
    return "";
}

// `names` is how many words must follow the expectation's own word, and `form` is the usage shown
// when the count is wrong.
struct ExpectSpec {
    ScriptAction::Kind kind;
    size_t names;
    const char* form;
};

const std::map<std::string, ExpectSpec, std::less<>> kExpectations = {
    {"flag", {ScriptAction::ExpectFlag, 1, "flag F"}},
    {"no-flag", {ScriptAction::ExpectNoFlag, 1, "no-flag F"}},
    {"scene", {ScriptAction::ExpectScene, 1, "scene S"}},
    {"character", {ScriptAction::ExpectCharacter, 1, "character C"}},
    {"inventory", {ScriptAction::ExpectInventory, 1, "inventory I"}},
    {"no-inventory", {ScriptAction::ExpectNoInventory, 1, "no-inventory I"}},
    {"label", {ScriptAction::ExpectLabel, 2, "label ITEM LABEL"}},
    {"at", {ScriptAction::ExpectAt, 2, "at ITEM GUIDE"}},
    {"visible", {ScriptAction::ExpectVisible, 1, "visible ITEM"}},
    {"hidden", {ScriptAction::ExpectHidden, 1, "hidden ITEM"}},
    {"lose", {ScriptAction::ExpectLose, 1, "lose LABEL"}},
    {"won", {ScriptAction::ExpectWon, 0, "won"}},
};

std::string expectArgs(const std::vector<std::string>& w, std::string_view, ScriptAction& a) {
    // A bare "expect" has no w[1] to look up, so it is sent to the same branch as an unknown word,
    // and the message is then chosen by word count.
    auto it = w.size() >= 2 ? kExpectations.find(w[1]) : kExpectations.end();
    if (it == kExpectations.end()) {
        std::string all;
        for (const auto& [name, spec] : kExpectations) all += (all.empty() ? "" : ", ") + name;
        return w.size() < 2 ? "expect takes what to expect: " + all
                            : "unknown expectation '" + w[1] + "' (one of " + all + ")";
    }
    // The 2 stands for "expect" and the expectation word: "expect label ITEM LABEL" needs 2 + 2 =
    // 4 words, "expect won" needs 0 + 2.
    if (w.size() != it->second.names + 2) return "expect takes " + std::string(it->second.form);
    a.kind = it->second.kind;
    a.names.assign(w.begin() + 2, w.end());
    return "";
}

struct ActionSpec {
    ScriptAction::Kind kind;
    ArgReader read;  // may choose another kind (click ITEM, expect ...)
};

// Adding an action takes an entry here with a reader that fits its arguments. ExpectFlag under
// "expect" is only a starting value, which expectArgs overwrites whenever it accepts the line.
const std::map<std::string, ActionSpec, std::less<>> kActions = {
    {"wait", {ScriptAction::Wait, waitArgs}},   {"click", {ScriptAction::Click, clickArgs}},
    {"down", {ScriptAction::Down, pointArgs}},  {"up", {ScriptAction::Up, pointArgs}},
    {"move", {ScriptAction::Move, pointArgs}},  {"key", {ScriptAction::Key, keyArgs}},
    {"back", {ScriptAction::Back, noArgs}},     {"png", {ScriptAction::Png, pngArgs}},
    {"lang", {ScriptAction::Lang, langArgs}},   {"seed", {ScriptAction::Seed, seedArgs}},
    {"new-game", {ScriptAction::NewGame, noArgs}},
    {"bar", {ScriptAction::Bar, oneName}},
    {"drop", {ScriptAction::Drop, onArgs}},     {"combine", {ScriptAction::Combine, onArgs}},
    {"verb", {ScriptAction::Verb, verbArgs}},   {"choose", {ScriptAction::Choose, chooseArgs}},
    {"keypad", {ScriptAction::Keypad, keypadArgs}},
    {"keypad-code", {ScriptAction::KeypadCode, oneName}},
    {"close", {ScriptAction::Close, noArgs}},   {"idle", {ScriptAction::Idle, noArgs}},
    {"until-flag", {ScriptAction::UntilFlag, untilFlagArgs}},
    {"save", {ScriptAction::Save, noArgs}},     {"load", {ScriptAction::Load, noArgs}},
    {"skip", {ScriptAction::Skip, noArgs}},
    {"expect", {ScriptAction::ExpectFlag, expectArgs}},
};

// Carriage return counts as a blank, so scripts with Windows line ends parse the same. The result
// is a view into the argument and lives no longer than its text.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

ScriptParse parseScript(std::string_view text, const std::string& fileName) {
    ScriptParse r;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Without a further newline pos moves past the size, which ends the loop. For "a\nb" (size
        // 3) it goes 0, 2, 4.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the file,
        // starting at 1.
        ++lineNo;
        std::string_view line = trim(raw);
        // Only a line that starts with # is a comment; in "wait 5 # pause" the extra words make
        // waitArgs refuse the line.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        auto fail = [&](const std::string& reason) {
            r.error = fileName + ":" + std::to_string(lineNo) + ": " + reason;
            // A failed parse hands back no actions, so a script is never left half accepted.
            r.actions.clear();
            return r;
        };
        auto it = kActions.find(w[0]);
        if (it == kActions.end()) return fail("unknown action '" + w[0] + "'");
        ScriptAction a;
        a.kind = it->second.kind;
        a.line = lineNo;
        // Copied, so the action does not depend on the caller's text staying alive.
        a.text = std::string(line);
        std::string_view rest = trim(line.substr(w[0].size()));
        std::string why = it->second.read(w, rest, a);
        if (!why.empty()) return fail(why);
        r.actions.push_back(std::move(a));
    }
    return r;
}

}  // namespace wag
