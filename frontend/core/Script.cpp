#include "core/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace wag {

namespace {

// Splits at blanks.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool toInt(const std::string& s, int min, int max, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= max;
}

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

struct ActionSpec {
    ScriptAction::Kind kind;
    ArgReader read;
};

const std::map<std::string, ActionSpec, std::less<>> kActions = {
    {"wait", {ScriptAction::Wait, waitArgs}},   {"click", {ScriptAction::Click, pointArgs}},
    {"down", {ScriptAction::Down, pointArgs}},  {"up", {ScriptAction::Up, pointArgs}},
    {"move", {ScriptAction::Move, pointArgs}},  {"key", {ScriptAction::Key, keyArgs}},
    {"back", {ScriptAction::Back, noArgs}},     {"png", {ScriptAction::Png, pngArgs}},
};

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
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        auto fail = [&](const std::string& reason) {
            r.error = fileName + ":" + std::to_string(lineNo) + ": " + reason;
            r.actions.clear();
            return r;
        };
        auto it = kActions.find(w[0]);
        if (it == kActions.end()) return fail("unknown action '" + w[0] + "'");
        ScriptAction a;
        a.kind = it->second.kind;
        a.line = lineNo;
        std::string_view rest = trim(line.substr(w[0].size()));
        std::string why = it->second.read(w, rest, a);
        if (!why.empty()) return fail(why);
        r.actions.push_back(std::move(a));
    }
    return r;
}

}  // namespace wag
