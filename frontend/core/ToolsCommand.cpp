#include "core/ToolsCommand.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BuildPaths.h"
#include "core/CastGenerator.h"
#include "core/ContentChecker.h"
#include "core/ConversationChecker.h"
#include "core/FlowLabelChecker.h"
#include "core/GameCheck.h"
#include "core/Paths.h"
#include "core/Session.h"
#include "core/SoundChecker.h"
#include "core/SoundGenerator.h"
#include "platform/ContentDocument.h"
#include "core/WalkTablesGenerator.h"
#include "shell/ContentTables.h"
#include "world/PathSearch.h"
#include "world/WalkMap.h"

namespace wag {

namespace {

constexpr int kUsageError = 2;

struct ToolArgs {
    std::vector<std::string_view> Args;
    std::ostream& Out;
    std::ostream& Err;
};

// Reads a walk map file: one row a line, '1' walkable, '0' blocked. Trailing blank lines and
// carriage returns are ignored. On error, writes the one-line reason to err.
std::optional<WalkGrid> ReadWalkMapFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read walk map " + path;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) {
        error = "walk map " + path + " has no rows";
        return std::nullopt;
    }
    const int cols = static_cast<int>(lines[0].size());
    WalkGrid grid(static_cast<int>(lines.size()), cols);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        const std::string where = "walk map " + path + " line " + std::to_string(row + 1);
        if (static_cast<int>(line.size()) != cols) {
            error = where + " has " + std::to_string(line.size()) + " cells, the first line " + std::to_string(cols);
            return std::nullopt;
        }
        for (int col = 0; col < cols; ++col) {
            const char c = line[col];
            if (c != '0' && c != '1') {
                error = where + ": cells are 0 or 1, found '" + std::string(1, c) + "'";
                return std::nullopt;
            }
            grid.Set(static_cast<int>(row), col, c == '1');
        }
    }
    return grid;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// path MAP R1 C1 R2 C2: the path from (R1, C1) to (R2, C2), goal first, or "none".
int PathTool(const ToolArgs& t) {
    const auto fail = [&](const std::string& message) {
        t.Err << "wagbert tools path: " << message << '\n';
        return kUsageError;
    };
    if (t.Args.size() != 5) return fail("usage: wagbert tools path MAP R1 C1 R2 C2");
    int coords[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = ParseInt(t.Args[i + 1]);
        if (!value) return fail("not a whole number: " + std::string(t.Args[i + 1]));
        coords[i] = *value;
    }
    std::string error;
    const auto grid = ReadWalkMapFile(std::string(t.Args[0]), error);
    if (!grid) return fail(error);
    for (int i = 0; i < 4; i += 2) {
        if (!grid->Contains(coords[i], coords[i + 1]))
            return fail("cell " + std::to_string(coords[i]) + "," + std::to_string(coords[i + 1]) +
                        " is outside the map of " + std::to_string(grid->Rows()) + " rows and " +
                        std::to_string(grid->Cols()) + " columns");
    }

    const auto path = FindPath(*grid, coords[0], coords[1], coords[2], coords[3]);
    if (!path) {
        t.Out << "none\n";
        return 0;
    }
    for (std::size_t i = 0; i < path->size(); ++i)
        t.Out << (i ? " " : "") << (*path)[i].Row << ',' << (*path)[i].Col;
    t.Out << '\n';
    return 0;
}

// The arguments of a tool that makes committed files again: [--check] [FOLDER], the folder by
// default the source tree's content/game (or another of content/). Null (the usage printed)
// when they are wrong.
struct GeneratorArgs {
    bool check = false;
    std::filesystem::path folder;
};
std::optional<GeneratorArgs> ParseGeneratorArgs(const ToolArgs& t, const std::string& tool,
                                                const char* contentFolder = "game") {
    GeneratorArgs g;
    g.folder = std::filesystem::path(WAG_SOURCE_DIR) / "content" / contentFolder;
    bool folderGiven = false;
    for (std::string_view a : t.Args) {
        if (a == "--check") {
            g.check = true;
        } else if (!folderGiven && !a.starts_with("-")) {
            g.folder = a;
            folderGiven = true;
        } else {
            t.Err << "wagbert tools " << tool << ": usage: wagbert tools " << tool << " [--check] [FOLDER]\n";
            return std::nullopt;
        }
    }
    return g;
}

bool SameAsCommitted(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    return in && committed.str() == text;
}

// Writes a made file; false (an error printed) when it could not be written.
bool WriteGenerated(const ToolArgs& t, const std::string& tool, const std::filesystem::path& file,
                    const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        t.Err << "wagbert tools " << tool << ": cannot write " << file.string() << '\n';
        return false;
    }
    t.Out << file.string() << ": written\n";
    return true;
}

// grids [--check] [FOLDER]: the walk tables of the game content in FOLDER (default: the source
// tree's content/game) made again from its rooms and written to FOLDER/tables; with --check
// nothing is written and the answer is 1 when the committed tables differ.
int GridsTool(const ToolArgs& t) {
    const std::optional<GeneratorArgs> g = ParseGeneratorArgs(t, "grids");
    if (!g) return kUsageError;
    std::string error;
    const std::optional<std::string> text = GenerateWalkTables(g->folder, error);
    if (!text) {
        t.Err << "wagbert tools grids: " << error << '\n';
        return kUsageError;
    }
    const std::filesystem::path file = g->folder / "tables" / kWalkTablesFile;
    if (g->check) {
        const bool same = SameAsCommitted(file, *text);
        t.Out << file.string() << (same ? ": up to date\n" : ": differs from the rooms; run wagbert tools grids\n");
        return same ? 0 : 1;
    }
    return WriteGenerated(t, "grids", file, *text) ? 0 : kUsageError;
}

// cast [--check] [FOLDER]: the cast's and the screens' clips made again and written to FOLDER
// (default: the source tree's content/game); with --check nothing is written and the answer is 1
// when a committed document differs.
int CastTool(const ToolArgs& t) {
    const std::optional<GeneratorArgs> g = ParseGeneratorArgs(t, "cast");
    if (!g) return kUsageError;
    int answer = 0;
    for (auto [name, text] : {std::pair{kCastFile, GenerateCastDocument()}, {kScreensFile, GenerateScreensDocument()}}) {
        const std::filesystem::path file = g->folder / name;
        if (g->check) {
            const bool same = SameAsCommitted(file, text);
            t.Out << file.string() << (same ? ": up to date\n" : ": differs; run wagbert tools cast\n");
            if (!same) answer = 1;
        } else if (!WriteGenerated(t, "cast", file, text)) {
            return kUsageError;
        }
    }
    return answer;
}

// sounds [--check] [FOLDER]: the placeholder sounds made again and written to FOLDER (default:
// the source tree's content/sounds); with --check nothing is written and the answer is 1 when a
// committed file differs.
int SoundsTool(const ToolArgs& t) {
    const std::optional<GeneratorArgs> g = ParseGeneratorArgs(t, "sounds", "sounds");
    if (!g) return kUsageError;
    int answer = 0;
    for (const PlaceholderSound& sound : GeneratePlaceholderSounds()) {
        const std::filesystem::path file = g->folder / sound.File;
        if (g->check) {
            const bool same = SameAsCommitted(file, sound.Bytes);
            t.Out << file.string() << (same ? ": up to date\n" : ": differs; run wagbert tools sounds\n");
            if (!same) answer = 1;
        } else if (!WriteGenerated(t, "sounds", file, sound.Bytes)) {
            return kUsageError;
        }
    }
    return answer;
}

// check [FOLDER]: what the code asks of the game document in FOLDER (default: the source tree's
// content/game) and the document lacks, its texts' languages, and, in a new game started for
// them, the labels its rooms' flows ask of their items' clips, its conversations and the sounds
// it plays; one finding a line; the answer is 1 when there is any.
int CheckTool(const ToolArgs& t) {
    std::filesystem::path folder = std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game";
    if (t.Args.size() > 1 || (t.Args.size() == 1 && t.Args[0].starts_with("-"))) {
        t.Err << "wagbert tools check: usage: wagbert tools check [FOLDER]\n";
        return kUsageError;
    }
    if (t.Args.size() == 1) folder = t.Args[0];
    ContentDocument doc;
    SymbolLibrary library;
    ContentTables tables;
    if (!doc.load(folder, library)) {
        t.Err << "wagbert tools check: " << doc.error() << '\n';
        return kUsageError;
    }
    if (auto error = LoadContentTables(folder / "tables", tables)) {
        t.Err << "wagbert tools check: " << *error << '\n';
        return kUsageError;
    }
    std::vector<std::string> findings = CheckContent(library, doc.rootSymbol, tables);
    for (std::string& f : CheckTexts(doc.texts)) findings.push_back(std::move(f));
    std::string gameError;
    const auto played = [](const Options& o) {
        std::vector<std::string> out = CheckFlowLabels();
        for (std::string& f : CheckConversations()) out.push_back(std::move(f));
        const std::filesystem::path sounds = soundFolder(o);
        for (std::string& f : CheckSounds(SoundsPlayed(), loadSounds(sounds), sounds)) out.push_back(std::move(f));
        return out;
    };
    for (std::string& f : CheckNewGameOf(folder, gameError, played)) findings.push_back(std::move(f));
    if (!gameError.empty()) {
        t.Err << "wagbert tools check: the game did not start: " << gameError << '\n';
        return kUsageError;
    }
    for (const std::string& f : findings) t.Out << f << '\n';
    t.Out << findings.size() << " findings\n";
    return findings.empty() ? 0 : 1;
}

struct Tool {
    std::string_view Name;
    int (*Run)(const ToolArgs&);
};

constexpr Tool kTools[] = {
    {"path", PathTool},
    {"grids", GridsTool},
    {"cast", CastTool},
    {"check", CheckTool},
    {"sounds", SoundsTool},
};

} // namespace

int runToolsCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::string names;
    for (const Tool& tool : kTools) names += (names.empty() ? "" : ", ") + std::string(tool.Name);
    if (argc < 1) {
        err << "wagbert tools: name a tool (" << names << ")\n";
        return kUsageError;
    }
    const std::string_view name = argv[0];
    for (const Tool& tool : kTools) {
        if (tool.Name == name) return tool.Run({std::vector<std::string_view>(argv + 1, argv + argc), out, err});
    }
    err << "wagbert tools: unknown tool " << name << " (" << names << ")\n";
    return kUsageError;
}

int runToolsCommand(int argc, char** argv) { return runToolsCommand(argc, argv, std::cout, std::cerr); }

} // namespace wag
