/*
 * Turns the argument list into an Options value by looking each argument's name up in one table of
 * handlers. The argc/argv overload drops the program name and calls the vector overload, which
 * settles how a value is given and hands it to the handler. A handler writes its own field and
 * answers with a reason when it refuses the value, and the parser wraps that reason into a
 * one-line error. Parsing stops at the first error, so the options are complete only when the
 * error is empty.
 */
#include "core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace wag {

const std::vector<std::string> kLanguageNames = {"Spanish", "English", "Portugues", "Frances",
                                                 "Aleman",  "Italiano", "Ruso"};

namespace {

// A handler answers "" or the reason the value is refused.
using Apply = std::function<std::string(Options&, const std::string&)>;

// When takesValue is false, apply is still called, with an empty string that it ignores.
struct OptionSpec {
    bool takesValue;
    Apply apply;
};

// Writes out only on success, so a refused value leaves the caller's variable as it was.
std::string parseWhole(const std::string& v, int min, int max, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character it can't use, so the end test is what refuses "12x".
    // A number too big for int sets ec and gets the same message as one out of range.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < min || n > max)
        return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    out = n;
    return "";
}

std::string parseNumber(const std::string& v, double min, double max, double& out) {
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // from_chars reads "nan" and "inf" as numbers. NaN is neither below min nor above max, so
    // without isfinite it would pass the range test.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d) || d < min || d > max) {
        // A stream prints the limit 0.25 as "0.25", where std::to_string would give "0.250000".
        std::ostringstream s;
        s << "must be a number from " << min << " to " << max;
        return s.str();
    }
    out = d;
    return "";
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The table is built on the first call and kept. Its handlers capture nothing and work on the
// Options passed in, so separate parses share no state.
const std::map<std::string, OptionSpec>& optionTable() {
    static const std::map<std::string, OptionSpec> table = {
        {"--headless", {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--frames", {true, [](Options& o, const std::string& v) {
             // Goes through a local because parseWhole needs an int and frames is an optional. A
             // refused value leaves frames unset, which stays distinct from any number given.
             int n = 0;
             std::string err = parseWhole(v, 1, 100000000, n);
             if (err.empty()) o.frames = n;
             return err;
         }}},
        {"--png", {true, [](Options& o, const std::string& v) {
             o.png = v;
             // An empty value can arrive through "--png=" or an empty argument. It is stored first
             // and then refused, so the error is what tells the caller.
             return std::string(v.empty() ? "must name a file" : "");
         }}},
        {"--script", {true, [](Options& o, const std::string& v) {
             o.script = v;
             return std::string(v.empty() ? "must name a file" : "");
         }}},
        {"--data", {true, [](Options& o, const std::string& v) {
             o.data = v;
             return std::string(v.empty() ? "must name a folder" : "");
         }}},
        {"--content", {true, [](Options& o, const std::string& v) {
             // Repeats add up in command-line order, while for the other value options the last
             // one given wins.
             o.content.push_back(v);
             return std::string(v.empty() ? "must name a file or folder" : "");
         }}},
        {"--help", {false, [](Options& o, const std::string&) { o.help = true; return std::string(); }}},
        {"--version", {false, [](Options& o, const std::string&) { o.version = true; return std::string(); }}},
        {"--windowed", {false, [](Options& o, const std::string&) { o.fullscreen = false; return std::string(); }}},
        {"--fullscreen", {false, [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }}},
        {"--scale", {true, [](Options& o, const std::string& v) { return parseNumber(v, 0.25, 8, o.scale); }}},
        {"--lang", {true, [](Options& o, const std::string& v) {
             for (const std::string& name : kLanguageNames) {
                 if (lower(name) == lower(v)) {
                     // Stores the listed spelling, not the typed one: "ruso" becomes "Ruso", so
                     // later code can compare exactly.
                     o.lang = name;
                     return std::string();
                 }
             }
             std::string names;
             for (const std::string& name : kLanguageNames) names += (names.empty() ? "" : " ") + name;
             return "must be one of " + names;
         }}},
    };
    return table;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    const auto& table = optionTable();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first "=", so "--data=a=b" gives the value "a=b". An argument without the
        // two dashes is looked up whole.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
        }
        auto it = table.find(name);
        if (it == table.end()) {
            r.error = (arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + arg + "'";
            return r;
        }
        const OptionSpec& spec = it->second;
        // inlineValue, not an empty value, marks the "=" form, so even "--headless=" is refused.
        if (!spec.takesValue && inlineValue) {
            r.error = "option " + name + " takes no value";
            return r;
        }
        if (spec.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = "option " + name + " needs a value";
                return r;
            }
            // Takes the next argument as it stands, dashes included, and moves i past it. "--scale
            // -1" therefore gets the range message, not "unknown option".
            value = args[++i];
        }
        std::string why = spec.apply(r.options, value);
        if (!why.empty()) {
            r.error = "bad value '" + value + "' for " + name + ": " + why;
            return r;
        }
    }
    // Tested after the loop so that --script may come before or after --headless.
    if (!r.options.script.empty() && !r.options.headless) r.error = "--script plays only with --headless: the window takes no script";
    return r;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

// The ranges and language names are written out by hand here, so a change to the option table or
// kLanguageNames needs the same change in this text.
std::string usageText() {
    return "usage: wagbert [options]\n"
           "  --headless          run without a window, as fast as possible\n"
           "  --frames N          show at least N frames in all, the first included (default 1);\n"
           "                      a script runs to its end first\n"
           "  --png FILE          write the last frame as a PNG image\n"
           "  --script FILE       play player actions, one a line: wait N, click X Y, down X Y,\n"
           "                      up X Y, move X Y, key CODE, back, png FILE; and by name:\n"
           "                      click ITEM, bar ITEM, drop ITEM on TARGET, expect flag F ...\n"
           "                      (README.md, \"Running headless\")\n"
           "  --data DIR          storage folder (default $XDG_DATA_HOME/wagbert, else\n"
           "                      ~/.local/share/wagbert)\n"
           "  --content PATH      content document file or folder (repeatable; default content/game)\n"
           "  --windowed          show the game in a window (default)\n"
           "  --fullscreen        show the game full screen\n"
           "  --scale N           window size as a multiple of the stage (0.25 to 8; default: the\n"
           "                      largest whole multiple that fits the screen)\n"
           "  --lang NAME         Spanish, English, Portugues, Frances, Aleman, Italiano or Ruso\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  tools NAME ARGS...  developer tools\n";
}

}  // namespace wag
