#include "shell/ContentTables.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "world/TerrainTables.h"

namespace wag {

namespace {

using json = nlohmann::json;

struct Refused {
    std::string message;
};

// One row of a table: typed fields, unknown keys refused, messages naming file, row and field.
class Row {
public:
    Row(const std::string& file, std::string where, const json& j, std::initializer_list<std::string_view> known)
        : file_(file), where_(std::move(where)), j_(j) {
        if (!j.is_object()) fail("", "must be an object");
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (key == "comment") continue;
            if (std::find(known.begin(), known.end(), key) == known.end()) fail(key, "unknown field");
        }
    }
    [[noreturn]] void fail(std::string_view key, const std::string& reason) const {
        std::string at = where_;
        if (!key.empty()) at += (at.empty() ? "" : ".") + std::string(key);
        throw Refused{file_ + ": " + (at.empty() ? "" : at + ": ") + reason};
    }
    std::string text(std::string_view key) const {
        const std::string value = optText(key).value_or("");
        if (value.empty()) fail(key, j_.find(key) != j_.end() ? "is empty" : "is missing");
        return value;
    }
    std::optional<std::string> optText(std::string_view key) const {
        auto it = j_.find(key);
        if (it == j_.end()) return std::nullopt;
        if (!it->is_string()) fail(key, "must be text");
        return it->get<std::string>();
    }
    bool truth(std::string_view key) const {
        auto it = j_.find(key);
        if (it == j_.end()) return false;
        if (!it->is_boolean()) fail(key, "must be true or false");
        return it->get<bool>();
    }
    const json& list(std::string_view key, bool required) const {
        static const json empty = json::array();
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (required) fail(key, "is missing");
            return empty;
        }
        if (!it->is_array()) fail(key, "must be a list");
        return *it;
    }
    std::string at(std::string_view key, size_t i) const {
        return (where_.empty() ? "" : where_ + ".") + std::string(key) + "[" + std::to_string(i) + "]";
    }
    const std::string& file() const { return file_; }

private:
    const std::string& file_;
    std::string where_;
    const json& j_;
};

void ReadScenes(const Row& top, ContentTables& t) {
    const json& rows = top.list("scenes", true);
    std::set<std::string> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row r(top.file(), top.at("scenes", i), rows[i], {"id", "clip", "sound"});
        SceneRow s{r.text("id"), r.text("clip"), r.optText("sound").value_or("")};
        if (!ids.insert(s.ID).second) r.fail("id", "a second room \"" + s.ID + "\"");
        t.Scenes.push_back(std::move(s));
    }
    if (t.Scenes.empty()) top.fail("scenes", "holds no room");
}

bool KnownScene(const ContentTables& t, const std::string& id) {
    return std::any_of(t.Scenes.begin(), t.Scenes.end(), [&](const SceneRow& s) { return s.ID == id; });
}

void ReadCharacters(const Row& top, ContentTables& t) {
    const json& rows = top.list("characters", true);
    int starters = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row r(top.file(), top.at("characters", i), rows[i],
              {"clip", "startScene", "startCharacter", "designOrientation", "parts"});
        CharacterRow c;
        c.Clip = r.text("clip");
        c.StartScene = r.text("startScene");
        if (!KnownScene(t, c.StartScene)) r.fail("startScene", "no room \"" + c.StartScene + "\"");
        c.StartCharacter = r.truth("startCharacter");
        starters += c.StartCharacter ? 1 : 0;
        c.DesignOrientation = r.optText("designOrientation");
        if (c.DesignOrientation && *c.DesignOrientation != "LEFT" && *c.DesignOrientation != "RIGHT")
            r.fail("designOrientation", "\"" + *c.DesignOrientation + "\" is not one of LEFT, RIGHT");
        const json& parts = r.list("parts", false);
        for (size_t k = 0; k < parts.size(); ++k) {
            Row p(top.file(), r.at("parts", k), parts[k], {"path", "flag"});
            c.Parts.push_back({p.text("path"), p.text("flag")});
        }
        t.Characters.push_back(std::move(c));
    }
    // The start character's room is where a new game begins: exactly one must say so.
    if (starters != 1)
        top.fail("characters", std::to_string(starters) + " rows are the start character; exactly one must be");
}

void ReadSceneGroups(const Row& top, ContentTables& t) {
    const json& rows = top.list("sceneGroups", true);
    for (size_t i = 0; i < rows.size(); ++i) {
        Row r(top.file(), top.at("sceneGroups", i), rows[i], {"group", "scene", "character"});
        SceneGroupCall g{r.text("group"), r.text("scene"), r.text("character")};
        if (!KnownScene(t, g.Scene)) r.fail("scene", "no room \"" + g.Scene + "\"");
        t.SceneGroups.push_back(std::move(g));
    }
}

// --- walk tables: AddTerrainMap('ID',[n,...,-1],[n,...,-1]); and AddItemBaseCache('ID','cells'); ---

class LineReader {
public:
    LineReader(std::string_view line, std::string where) : s_(line), where_(std::move(where)) {}
    [[noreturn]] void fail(const std::string& reason) const { throw Refused{where_ + ": " + reason}; }
    bool take(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    void expect(std::string_view word) {
        if (!take(word)) fail("expected \"" + std::string(word) + "\" at column " + std::to_string(pos_ + 1));
    }
    std::string quoted() {
        expect("'");
        const size_t end = s_.find('\'', pos_);
        if (end == std::string_view::npos) fail("a text without its closing quote");
        std::string out(s_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return out;
    }
    std::vector<int> numbers() {
        expect("[");
        std::vector<int> out;
        while (true) {
            int n = 0;
            const char* first = s_.data() + pos_;
            auto [ptr, ec] = std::from_chars(first, s_.data() + s_.size(), n);
            if (ec != std::errc()) fail("a whole number expected at column " + std::to_string(pos_ + 1));
            pos_ += static_cast<size_t>(ptr - first);
            out.push_back(n);
            if (take("]")) return out;
            expect(",");
        }
    }
    void end() {
        if (pos_ != s_.size()) fail("unexpected text at column " + std::to_string(pos_ + 1));
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
    std::string where_;
};

// Strictly increasing cell numbers from 1, then -1 once at the end.
void CheckToggleList(const LineReader& r, const std::vector<int>& list, const std::string& which) {
    if (list.empty() || list.back() != -1) r.fail(which + " does not end with -1");
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] < 1) r.fail(which + ": cell numbers count from 1, not " + std::to_string(list[i]));
        if (i > 0 && list[i] <= list[i - 1])
            r.fail(which + ": " + std::to_string(list[i]) + " after " + std::to_string(list[i - 1]) +
                   " (the numbers must rise)");
    }
}

}  // namespace

std::optional<std::string> ReadRoomTables(const std::string& fileName, const std::string& text, ContentTables& out) {
    try {
        json doc;
        try {
            doc = json::parse(text);
        } catch (const json::parse_error& e) {
            return fileName + ": bad JSON: " + e.what();
        }
        const Row top(fileName, "", doc, {"scenes", "characters", "sceneGroups"});
        ContentTables t = out;
        t.Scenes.clear();
        t.Characters.clear();
        t.SceneGroups.clear();
        ReadScenes(top, t);
        ReadCharacters(top, t);
        ReadSceneGroups(top, t);
        out = std::move(t);
        return std::nullopt;
    } catch (const Refused& r) {
        return r.message;
    }
}

std::optional<std::string> ReadWalkTables(const std::string& fileName, const std::string& text, ContentTables& out) {
    std::vector<TerrainRow> terrains;
    std::vector<BlockRow> blocks;
    std::istringstream in(text);
    int number = 0;
    try {
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            LineReader r(line, fileName + ":" + std::to_string(number));
            if (r.take("AddTerrainMap(")) {
                TerrainRow row;
                row.SceneID = r.quoted();
                if (!KnownScene(out, row.SceneID)) r.fail("no room \"" + row.SceneID + "\"");
                r.expect(",");
                row.WalkRuns = r.numbers();
                r.expect(",");
                row.TerrainRuns = r.numbers();
                r.expect(");");
                r.end();
                CheckToggleList(r, row.WalkRuns, row.SceneID + ": the walk map");
                CheckToggleList(r, row.TerrainRuns, row.SceneID + ": the terrain map");
                terrains.push_back(std::move(row));
            } else if (r.take("AddItemBaseCache(")) {
                BlockRow row;
                row.ItemID = r.quoted();
                r.expect(",");
                row.Cells = r.quoted();
                r.expect(");");
                r.end();
                Footprint cells;
                if (!UnzipFootprint(row.Cells, cells)) r.fail(row.ItemID + ": the footprint is not made of row;column;count runs");
                blocks.push_back(std::move(row));
            } else {
                r.fail("neither an AddTerrainMap nor an AddItemBaseCache row");
            }
        }
    } catch (const Refused& r) {
        return r.message;
    }
    out.Terrains = std::move(terrains);
    out.Blocks = std::move(blocks);
    return std::nullopt;
}

std::optional<std::string> LoadContentTables(const std::filesystem::path& folder, ContentTables& out) {
    auto readFile = [](const std::filesystem::path& p, std::string& text) {
        std::ifstream in(p, std::ios::binary);
        if (!in) return false;
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        return static_cast<bool>(in) || in.eof();
    };
    ContentTables t;
    std::string text;
    const std::filesystem::path rooms = folder / kRoomTablesFile;
    if (!readFile(rooms, text)) return rooms.string() + ": cannot read the file";
    if (auto error = ReadRoomTables(rooms.string(), text, t)) return error;
    const std::filesystem::path walks = folder / kWalkTablesFile;
    if (!readFile(walks, text)) return walks.string() + ": cannot read the file";
    if (auto error = ReadWalkTables(walks.string(), text, t)) return error;
    out = std::move(t);
    return std::nullopt;
}

}  // namespace wag
