/*
 * Turns the live state of scene clips, replay lists, masks, walk maps and one text panel into
 * section texts, and puts such texts back. The savers walk the clip tree or the engine's lists and
 * append separated fields; the loaders split the same text into views, find each clip again by
 * name, index, key or path, and set it. A loader called with apply false still parses, and where
 * it names clips looks them up, but changes nothing. Text that does not fit is mostly refused by
 * an exception naming the section. The field order in a saver and the field numbers in its loader
 * must change together.
 */
#include "persistence/ClipSections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "persistence/ClipEngineFields.h"
#include "persistence/RecordCodec.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"

namespace wag::ClipSections {

namespace {
constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view KEY_SEP = "\u00b0";
constexpr std::string_view RECORD_SEP = "#@&";

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool Begins(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
std::string Num(double n) { return Serializer::NumberText(n); }


// Where a value was read: a section, and its line when it has lines. Put into words only for
// an error, as the readers run on every line.
struct At {
    // Only a view: the string that holds the section name must outlive this object.
    std::string_view section;
    int line = 0;
    std::string str() const {
        return line ? std::string(section) + " linea " + std::to_string(line) : std::string(section);
    }
};

// A saved number; a text that is none refuses the load with the section named.
double Number(std::string_view text, const At& where) {
    const double n = Serializer::ReadNumber(text);
    if (std::isnan(n)) throw BadRecord(where.str() + ": \"" + std::string(text) + "\" no es un numero");
    return n;
}
int Whole(std::string_view text, const At& where) {
    // Most saved wholes are a few plain digits, read here without the number parser: up to nine
    // digits, with or without a minus, make the same whole the parser would.
    const bool minus = !text.empty() && text[0] == '-';
    // "-12" leaves "12", which builds 1, then 12, and comes back as -12. An empty text or a lone
    // minus leaves no digits and goes on to the number parser. Nine digits give at most 999999999,
    // so the sum cannot overflow an int.
    const std::string_view digits = text.substr(minus ? 1 : 0);
    if (!digits.empty() && digits.size() <= 9) {
        int whole = 0;
        bool plain = true;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            whole = whole * 10 + (c - '0');
        }
        if (plain) return minus ? -whole : whole;
    }
    const double n = Number(text, where);
    // The bound of 1e9 keeps the cast below inside the range of int, and turns away infinities,
    // which would pass the floor test.
    if (n != std::floor(n) || std::fabs(n) > 1e9) throw BadRecord(where.str() + ": \"" + std::string(text) + "\" no es entero");
    return static_cast<int>(n);
}

// The pieces of text between separators into `out`, which keeps its memory from line to line.
void SplitInto(std::string_view text, std::string_view sep, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t p = text.find(sep, start);
        // "a%%b" gives "a", "" and "b", and an empty text gives one empty piece, so out[0] exists
        // after each call. The pieces point into `text` and are good only as long as it is.
        out.push_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return;
        start = p + sep.size();
    }
}

char KindLetter(const Clip& c) { return c.textField() ? 'T' : 'M'; }

// Builds the scene's lines parent first, so that the loader has met a container before the lines
// of its children. `count` takes in only the direct children of the scene clip that got a line,
// not the deeper ones.
struct TreeWriter {
    std::string text;
    int count = 0;
    // False refuses the save.
    bool Collect(Clip& container, int depth) {
        // Children go from the highest index down to 0, and each child's whole subtree follows its
        // own line.
        for (int k = container.numChildren() - 1; k >= 0; --k) {
            Clip& child = *container.getChildAt(k);
            const char kind = KindLetter(child);
            bool state = false;
            if (kind == 'M') {
                // Having the property is enough here, whatever its value, and the clip's whole
                // subtree is left out with it. Skipped, used for the dynamic variables, asks for a
                // true value instead.
                if (child.hasProp("DontSave")) continue;
                const std::string& name = child.name;
                // Only "mc" clips carry state. Unnamed clips and those named "instance..." or
                // "btn..." get a line without state, which still gives their children a place in
                // the tree; another name stops the engine and refuses the save.
                if (Begins(name, "mc")) state = true;
                else if (!name.empty() && !Begins(name, "instance") && !Begins(name, "btn")) {
                    Main::Log("FATAL ERROR ... HAY UN MOVIE QUE TIENE NOMBRE PERO NO COMIENZA CON MC " + GetClipPath(&child) +
                              " CAMBIAR NOMBRE!!!!!!!!!!!!!!!");
                    Engine::StopEngine();
                    return false;
                }
            }
            // The line is depth%name%index%kind, then for "mc" clips %frame$visible$alpha, and at
            // depth 0 also $height$rotation$scaleX$scaleY$width$x$y. A top clip could read
            // "0%mcDoor%3%M%5$1$1$40$0$1$1$20$100$50": frame 5, visible, alpha 1, height 40,
            // rotation 0, both scales 1, width 20, at 100,50.
            Serializer::AppendNumber(text, depth);
            text += '%';
            // This one clip is written under its key in place of its name, so the loader does not
            // look it up by name.
            if (depth == 0 && child.name == "mcGraph") text += GetAnonymousClipKey(child);
            else text += child.name;
            text += '%';
            Serializer::AppendNumber(text, k);
            text += '%';
            text += kind;
            if (state) {
                text += '%';
                Serializer::AppendNumber(text, child.currentFrame());
                text += child.visible ? "$1$" : "$0$";
                Serializer::AppendNumber(text, child.alpha);
                if (depth == 0) {
                    const Rect size = child.boundsInParent();
                    for (double n : {size.height, child.rotation.get(), child.scaleX.get(), child.scaleY.get(), size.width, child.x.get(), child.y.get()}) {
                        text += '$';
                        Serializer::AppendNumber(text, n);
                    }
                }
            }
            text += CRLF;
            if (depth == 0) ++count;
            // A refusal anywhere below ends the whole walk; the text gathered so far is then of no
            // use.
            if (!Collect(child, depth + 1)) return false;
        }
        return true;
    }
};

// Position and scale of a top-level clip, held back while the lines of its descendants are
// handled. Apply drops the clip after use, so calling it again, or with nothing held, does
// nothing.
struct Geometry {
    Clip* clip = nullptr;
    double x = 0, y = 0, sx = 1, sy = 1;
    void Apply() {
        if (!clip) return;
        clip->x = x, clip->y = y, clip->scaleX = sx, clip->scaleY = sy;
        clip = nullptr;
    }
};

Clip* RootChild(const char* name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}
}  // namespace

std::string GetAnonymousClipKey(const Clip& clip) {
    const Clip* parent = clip.parent();
    if (parent && parent->numChildren() == 1) return "UNIQUE_CHILD";
    return std::to_string(clip.totalFrames()) + std::string(KEY_SEP) + Num(clip.x) + std::string(KEY_SEP) + Num(clip.y);
}

// Expects the three-part key; "UNIQUE_CHILD" or other text is logged and gives null, so callers
// must deal with that form themselves. Text fields are passed over, and when several clips match,
// the one with the lowest index is taken.
Clip* FindChildByKey(const Clip& container, const std::string& key) {
    const auto parts = SplitView(key, KEY_SEP);
    if (parts.size() == 3) {
        const double frames = Serializer::ReadNumber(parts[0]);
        const double x = Serializer::ReadNumber(parts[1]);
        const double y = Serializer::ReadNumber(parts[2]);
        for (int k = 0; k < container.numChildren(); ++k) {
            Clip* c = container.getChildAt(k);
            // The position may differ by less than 0.01, as it has been through text; the frame
            // count must be equal.
            if (KindLetter(*c) == 'M' && c->totalFrames() == frames && std::fabs(c->x - x) < 0.01 && std::fabs(c->y - y) < 0.01)
                return c;
        }
    }
    Main::Log("No se encontró el movie: " + key + "en " + container.name);
    return nullptr;
}

std::string GetSavePath(const Clip& clip) {
    const Clip* root = Main::Root();
    std::string path;
    // Climbs from the clip to the root and puts each piece in front: "mcB|" first, then
    // "mcA|mcB|". The root itself is not named, so its own path is empty.
    for (const Clip* c = &clip; c && c != root; c = c->parent())
        path = (Begins(c->name, "mc") ? c->name : GetAnonymousClipKey(*c)) + "|" + path;
    return path;
}

Clip* ResolveSavePath(Clip* start, const std::string& path) {
    // A null start means the root, which is where the paths from GetSavePath begin.
    Clip* current = start ? start : Main::Root();
    auto pieces = SplitView(path, "|");
    pieces.pop_back();  // the path ends with "|"
    for (std::string_view piece : pieces) {
        if (!current) return nullptr;
        // The three branches mirror the forms GetSavePath writes: only child, key, and plain name.
        // A step that finds nothing makes the result null.
        if (piece == "UNIQUE_CHILD") current = current->getChildAt(0);
        else if (piece.find(KEY_SEP, 1) != std::string_view::npos) current = FindChildByKey(*current, std::string(piece));
        else current = current->getChildByName(piece);
    }
    return current;
}

std::optional<std::string> SaveSceneTree(Scene& scene) {
    Clip* clip = scene.Movie.get();
    // Stands for a scene without a clip: a count of 000 and a scene line with the usual eight
    // values.
    if (!clip) return std::string("000-1%0$1$0$1$1$0$0$0");
    TreeWriter w;
    if (!w.Collect(*clip, 0)) return std::nullopt;
    char count[8];
    // 7 becomes "007". LoadSceneTree cuts off exactly three characters, and no separator follows
    // them, so the width matters; it holds up to 999.
    std::snprintf(count, sizeof count, "%03d", w.count);
    const Rect size = clip->boundsInParent();
    // The scene clip's own line comes last, marked by depth -1, with visible, alpha, height,
    // scaleX, scaleY, width, x and y. It has no rotation, so its field numbers differ from those
    // of a top-level clip.
    return count + w.text + "-1%" + (clip->visible ? "1" : "0") + "$" + Num(clip->alpha) + "$" + Num(size.height) + "$" +
           Num(clip->scaleX) + "$" + Num(clip->scaleY) + "$" + Num(size.width) + "$" + Num(clip->x) + "$" + Num(clip->y);
}

bool LoadSceneTree(Scene& scene, const std::string& text, bool apply) {
    Clip* sceneClip = scene.Movie.get();
    const std::string where = "scene_" + std::to_string(scene.Index) + ".txt";
    if (!sceneClip) throw BadRecord(where + ": la escena " + scene.Name + " no tiene clip");
    if (text.size() < 3) throw ShortRecord(where + ": no tiene la cantidad de clips");
    const int saved = Whole(std::string_view(text).substr(0, 3), At{where});
    // This is the only case that returns false, and it comes before any clip is touched. Later
    // failures throw, and when applying, the lines before the bad one have by then taken effect.
    if (saved != sceneClip->numChildren()) {
        Main::Log("Cantidad grabado movies=" + std::to_string(saved));
        Main::Log("Cantidad actual numChildren=" + std::to_string(sceneClip->numChildren()));
        Main::Log("La cantidad grabada de Movies de la escena :" + scene.Name +
                  " no coincide con la cantidad de Movies de la escena en el juego actual!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        return false;
    }
    // parents[d] is the container for lines of depth d. For depths 0, 1, 1, 0 the stack grows to
    // scene, A, B; the second 1 cuts it back to scene, A before adding its own clip; the last 0
    // cuts it to the scene alone.
    std::vector<Clip*> parents{sceneClip};
    Geometry pending;
    int lineNo = 0;
    std::vector<std::string_view> f, s;
    for (std::string_view line : SplitView(std::string_view(text).substr(3), CRLF)) {
        ++lineNo;
        if (line.empty()) continue;
        const At at{where, lineNo};
        SplitInto(line, "%", f);
        const int depth = Whole(f[0], at);
        if (depth == -1) {
            s.clear();
            if (f.size() > 1) SplitInto(f[1], "$", s);
            if (s.size() < 8) throw ShortRecord(at.str() + ": faltan valores de la escena");
            // The numbers are read before `apply` is looked at, so a checking run also refuses a
            // bad one. Height and width, s[2] and s[5], are not read back.
            const double alpha = Number(s[1], at), sx = Number(s[3], at), sy = Number(s[4], at);
            const double x = Number(s[6], at), y = Number(s[7], at);
            if (!apply) continue;
            pending.Apply();
            sceneClip->visible = s[0] == "1";
            sceneClip->alpha = alpha, sceneClip->scaleX = sx, sceneClip->scaleY = sy, sceneClip->x = x, sceneClip->y = y;
            continue;
        }
        if (f.size() < 4 || depth < 0) throw ShortRecord(at.str() + ": linea incompleta");
        const std::string name(f[1]);
        const int index = Whole(f[2], at);
        // A line written under a key does not begin with "mc", so it only finds the clip for the
        // lines below it and sets no state.
        const bool stateful = f[3] == "M" && Begins(name, "mc");
        s.clear();
        if (stateful) {
            if (f.size() < 5) throw ShortRecord(at.str() + ": faltan los valores del clip " + name);
            SplitInto(f[4], "$", s);
            // Ten and three are the counts TreeWriter writes at depth 0 and deeper; the reads from
            // s below rely on them.
            if (s.size() < (depth == 0 ? 10u : 3u)) throw ShortRecord(at.str() + ": faltan los valores del clip " + name);
        }
        // Deeper than one below the last child found: below a child that was not found.
        if (depth >= static_cast<int>(parents.size())) continue;
        Clip* parent = parents[depth];
        // Drops the clips of the previous branch. If this line's clip is then not found, nothing
        // is pushed, and the deeper lines under it are passed over by the test above.
        parents.resize(depth + 1);
        Clip* child = nullptr;
        if (name.find(KEY_SEP) != std::string::npos) {
            child = FindChildByKey(*parent, name);
        } else if (stateful && depth == 0) {
            child = parent->getChildByName(name);
            if (!child) throw BrokenPath(at.str() + ": la escena " + scene.Name + " no tiene el clip " + name);
            // The saved index restores the stacking order. It is clamped to the children present:
            // 12 among 8 children becomes 7. The upper bound cannot fall below 0, as the child was
            // just found in this parent.
            if (apply) parent->setChildIndex(child, std::clamp(index, 0, parent->numChildren() - 1));
        } else {
            // Nested clips and those without state are found by position alone, even when they
            // have a name.
            child = parent->getChildAt(index);
        }
        // A new top-level line means the previous top-level clip has had all its descendants
        // handled. The lookup above ran before that clip moved.
        if (depth == 0 && apply) pending.Apply();
        if (!child) {
            Main::Log("ChilNotFound=true");
            continue;
        }
        parents.push_back(child);
        if (!stateful) continue;
        const int frame = Whole(s[0], at);
        const double alpha = Number(s[2], at);
        Geometry g{child};
        // Height, rotation and width, s[3], s[4] and s[7], are written but not read.
        if (depth == 0) g.sx = Number(s[5], at), g.sy = Number(s[6], at), g.x = Number(s[8], at), g.y = Number(s[9], at);
        if (!apply) continue;
        // The frame is set first, so the saved visibility and alpha are written after it, and the
        // children's lines that follow are looked up with the parent already on its saved frame.
        child->gotoAndStop(frame);
        child->visible = s[1] == "1";
        child->alpha = alpha;
        if (depth == 0) pending = g;
    }
    // Covers a text without a scene line; after one, nothing is held any more.
    if (apply) pending.Apply();
    return true;
}

namespace {
// The properties of one clip as "name%tag%payload|" pieces appended to out; values the codec
// cannot write are left out. False when none was written.
bool AppendPropertyPieces(std::string& out, const Clip& clip) {
    bool any = false;
    for (const auto& [name, value] : clip.props()) {
        // Remembers where the piece starts, so that a value that turns out to be unwritable can be
        // cut off again, name included.
        const size_t at = out.size();
        out += name;
        out += '%';
        const size_t encoded = out.size();
        Serializer::AppendValue(out, FieldCodec::ToSaved(value), name);
        const std::string_view written = std::string_view(out).substr(encoded);
        if (written == "DESIGN" || written == "FUNCTION" || written == "ERROR") {
            out.resize(at);
            continue;
        }
        out += '|';
        any = true;
    }
    // Append has to stand on the left: after `any ||` it would not run for a clip with written
    // properties, and the engine's fields would be lost.
    return ClipEngineFields::Append(out, clip) || any;
}
bool Skipped(const Clip& clip) { return clip.hasProp("DontSave") && clip.getProp("DontSave").toBool(); }

// `path` is the container's dotted path; it is extended for each child and given back as it was.
void CollectDynamicVars(const Clip& container, std::string& path, std::string& out) {
    const size_t own = path.size();
    for (int k = container.numChildren() - 1; k >= 0; --k) {
        const Clip& child = *container.getChildAt(k);
        if (own > 0) path += '.';
        path += child.name;
        // These tests decide only whether the child gets a line. The walk goes on below it in any
        // case, even under a clip that is itself skipped.
        if ((!child.props().empty() || ClipEngineFields::Any(child)) && KindLetter(child) == 'M' && Begins(child.name, "mc") && !Skipped(child)) {
            const size_t line = out.size();
            out += path;
            out += '@';
            // A clip whose values all proved unwritable leaves no line, not even its path.
            if (AppendPropertyPieces(out, child)) out += CRLF;
            else out.resize(line);
        }
        CollectDynamicVars(child, path, out);
        path.resize(own);
    }
}
}  // namespace

std::string SaveSceneDynamicVars(Scene& scene) {
    std::string out;
    Clip* clip = scene.Movie.get();
    if (!clip) return out;
    std::string path;
    CollectDynamicVars(*clip, path, out);
    if (!Skipped(*clip)) {
        const size_t line = out.size();
        // No child's line can have this path, since a written path ends in a name that begins with
        // "mc".
        out += "SCENE@";
        if (AppendPropertyPieces(out, *clip)) out += CRLF;
        else out.resize(line);
    }
    return out;
}

void LoadSceneDynamicVars(Scene& scene, const std::string& text, bool apply) {
    Clip* sceneClip = scene.Movie.get();
    const std::string where = "scene_" + std::to_string(scene.Index) + "_dynvar.txt";
    int lineNo = 0;
    for (std::string_view line : SplitView(text, CRLF)) {
        ++lineNo;
        if (line.empty()) continue;
        const std::string at = where + " linea " + std::to_string(lineNo);
        const size_t cut = line.find('@');
        // Nothing can be looked up without a scene clip, so any line at all is refused then; an
        // empty text passes.
        if (cut == std::string_view::npos || !sceneClip) throw ShortRecord(at + ": no nombra su clip");
        const std::string path(line.substr(0, cut));
        Clip* target = path == "SCENE" ? sceneClip : ResolveDotPath(sceneClip, path);
        if (!target) throw BrokenPath(at + ": no hay clip en " + path);
        for (std::string_view piece : SplitView(line.substr(cut + 1), "|")) {
            // Each piece ends with "|", so an empty one follows the last.
            if (piece.empty()) continue;
            const size_t name = piece.find('%');
            if (name == std::string_view::npos || !RecordCodec::KnownTag(piece.substr(name + 1)))
                throw BadRecord(at + ": la variable " + std::string(piece) + " no tiene valor");
            const SavedValue v = Serializer::DecodeValue(piece.substr(name + 1));
            // The engine's own field names are taken first, so a property of the same name does
            // not reach setProp. Properties that the save does not mention are left as they are.
            if (ClipEngineFields::Read(*target, piece.substr(0, name), v, apply)) continue;
            Value value;
            RecordCodec::detail::Fit({at, piece.substr(0, name)}, v, &value);
            if (!apply) continue;
            FieldCodec::FromSaved(value, v);
            target->setProp(piece.substr(0, name), value);
        }
    }
}

std::string SavePlayingClips() {
    const LifecycleState& life = Engine::S().Life;
    std::string out;
    // The two lists are matched by position, so the loop ends with the shorter one; a clip that is
    // gone is left out together with its frame.
    for (size_t k = 0; k < life.ClipsToReplay.size() && k < life.FramesToReplay.size(); ++k)
        if (Clip* c = life.ClipsToReplay[k].get())
            out += GetSavePath(*c) + "%" + std::to_string(life.FramesToReplay[k]) + std::string(CRLF);
    return out;
}

void LoadPlayingClips(const std::string& text, bool apply) {
    LifecycleState& life = Engine::S().Life;
    if (apply) life.ClipsToReplay.clear(), life.FramesToReplay.clear();
    int lineNo = 0;
    for (std::string_view line : SplitView(text, CRLF)) {
        ++lineNo;
        if (line.empty()) continue;
        const std::string at = "playing.txt linea " + std::to_string(lineNo);
        const auto f = SplitView(line, "%");
        if (f.size() < 2) throw ShortRecord(at + ": falta el cuadro");
        Clip* clip = ResolveSavePath(nullptr, std::string(f[0]));
        if (!clip) throw BrokenPath(at + ": no hay clip en " + std::string(f[0]));
        const int frame = Whole(f[1], At{at});
        if (!apply) continue;
        // The clip is put on its frame but left stopped; the lists filled here keep what is to be
        // replayed. Both are pushed together to stay matched.
        clip->gotoAndStop(frame);
        life.ClipsToReplay.push_back(clip->ref());
        life.FramesToReplay.push_back(frame);
    }
}

std::string SaveMasks() {
    EngineState& e = Engine::S();
    std::string out;
    for (size_t k = 0; k < e.MaskedClips.size() && k < e.MaskClips.size(); ++k) {
        Clip* masked = e.MaskedClips[k].get();
        Clip* mask = e.MaskClips[k].get();
        // A pair is written only when both clips still exist, as "path of masked%path of mask".
        if (masked && mask) out += GetSavePath(*masked) + "%" + GetSavePath(*mask) + std::string(CRLF);
    }
    return out;
}

void LoadMasks(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    if (apply) e.MaskedClips.clear(), e.MaskClips.clear(), e.nMaskedClips = 0;
    int lineNo = 0;
    for (std::string_view line : SplitView(text, CRLF)) {
        ++lineNo;
        if (line.empty()) continue;
        const std::string at = "mask.txt linea " + std::to_string(lineNo);
        const auto f = SplitView(line, "%");
        if (f.size() < 2) throw ShortRecord(at + ": falta la mascara");
        Clip* masked = ResolveSavePath(nullptr, std::string(f[0]));
        Clip* mask = ResolveSavePath(nullptr, std::string(f[1]));
        // Names the masked clip's path if that one is missing, otherwise the mask's.
        if (!masked || !mask) throw BrokenPath(at + ": no hay clip en " + std::string(masked ? f[1] : f[0]));
        if (!apply) continue;
        masked->mask = mask->ref();
        e.MaskedClips.push_back(masked->ref());
        e.MaskClips.push_back(mask->ref());
        // Kept equal to the length of the lists after each pair.
        e.nMaskedClips = static_cast<int>(e.MaskedClips.size());
    }
}

namespace {
// The cells where a walk map turns walkable or blocked, numbered from 1 row by row, then "-1".
std::string TerrainRuns(const WalkGrid& map) {
    std::string out;
    // Counting starts from blocked, so six cells blocked, walkable, walkable, blocked, blocked,
    // walkable give "2,4,6,-1", and a fully blocked map gives just "-1". Cells are numbered from
    // 1, so -1 cannot be one of them.
    bool state = false;
    int cell = 0;
    for (int r = 0; r < map.Rows(); ++r)
        for (int c = 0; c < map.Cols(); ++c) {
            ++cell;
            if (map.IsWalkable(r, c) != state) {
                state = !state;
                out += std::to_string(cell) + ",";
            }
        }
    out += "-1";
    return out;
}
}  // namespace

std::string SaveTerrain() {
    // Every save writes every scene's map, and most maps have not changed since the last save:
    // a map's stamp names its cells, so a map with the stamp of the last write has its runs.
    struct Written {
        uint64_t stamp = 0;
        std::string runs;
    };
    // Lives across calls and is matched to scenes by position; calls must not overlap.
    static std::vector<Written> last;
    const auto& scenes = Engine::S().Scenes;
    last.resize(static_cast<size_t>(scenes.count()));
    std::string out;
    size_t k = 0;
    for (Scene* scene : scenes) {
        Written& w = last[k++];
        // Empty runs mark an entry not yet written, as TerrainRuns gives at least "-1".
        if (w.runs.empty() || w.stamp != scene->WalkMap.Stamp()) {
            w.runs = TerrainRuns(scene->WalkMap);
            w.stamp = scene->WalkMap.Stamp();
        }
        // k has already moved on, so this puts a break before each scene but the first. There is
        // none at the end, because LoadTerrain counts the pieces against the scenes.
        if (k > 1) out += CRLF;
        out += w.runs;
    }
    return out;
}

void LoadTerrain(const std::string& text, bool apply) {
    EngineState& e = Engine::S();
    const auto pieces = SplitView(text, CRLF);
    if (static_cast<int>(pieces.size()) != e.nScenes())
        throw IncompatibleSave("terrain.txt tiene " + std::to_string(pieces.size()) + " escenas, este juego " +
                               std::to_string(e.nScenes()));
    // All scenes are parsed before anything is stored, so a bad list is refused with the game
    // unchanged.
    std::vector<std::vector<int>> runs;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const std::string at = "terrain.txt escena " + std::to_string(k + 1);
        std::vector<int>& r = runs.emplace_back();
        for (std::string_view n : SplitView(pieces[k], ","))
            if (!n.empty()) r.push_back(Whole(n, At{at}));
        if (r.empty() || r.back() != -1) throw ShortRecord(at + ": no termina en -1");
    }
    if (!apply) return;
    // Scenes are numbered from 1, the pieces from 0. The lists are all in place before the first
    // map is rebuilt, so the two services find them there.
    for (size_t k = 0; k < runs.size(); ++k) e.Scenes[static_cast<int>(k) + 1]->WalkRuns = std::move(runs[k]);
    Main::Log("Entra a ReloadMapTerrains!!!!");
    EngineServices& svc = Engine::Services();
    for (Scene* scene : e.Scenes) {
        // Each map starts again from an empty grid, is set up by the services that are present,
        // and takes the saved runs last.
        scene->WalkMap = WalkGrid();
        if (svc.InitMap) svc.InitMap(*scene);
        if (svc.ApplyTerrainRuns) svc.ApplyTerrainRuns(*scene);
        ApplyToggleList(scene->WalkMap, scene->WalkRuns, true);
    }
}

std::string SaveOrvaneFiles() {
    Clip* panel = RootChild("mcOrvaneFiles");
    Clip* field = panel ? panel->getChildByName("txtTexto1") : nullptr;
    // A missing panel or field gives an empty text and a missing panel counts as hidden, so the
    // section always has both parts.
    const std::string text = field && field->textField() ? field->textField()->text.get() : "";
    return text + std::string(RECORD_SEP) + (panel && panel->visible ? "1" : "0");
}

void LoadOrvaneFiles(const std::string& text, bool apply) {
    const auto parts = SplitView(text, RECORD_SEP);
    if (!apply) return;
    Clip* panel = RootChild("mcOrvaneFiles");
    if (!panel) return;
    // The text is put back only for a visible panel; a hidden one keeps what its field holds now.
    if (parts.size() > 1 && parts[1] == "1") {
        panel->visible = true;
        if (Clip* field = panel->getChildByName("txtTexto1"))
            if (field->textField()) field->textField()->text = std::string(parts[0]);
    } else {
        panel->visible = false;
    }
}

}  // namespace wag::ClipSections
