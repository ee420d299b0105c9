/*
 * Decides whether a branch's condition text holds by looking up the name of each pair in a table
 * of test functions and running those from left to right. The table fills itself with the built-in
 * vocabulary on first use, and Register can add or replace rows afterwards. Evaluate resolves the
 * argument where the row asks for it, hands it to the test with the branch and the task, and stops
 * at the first result other than Holds. The tests read engine, scene and clip state, and reach the
 * walk grid, ownership and freezing through FlowHooks, which may be unset.
 */
#include "tasks/Conditions.h"

#include <cmath>
#include <unordered_map>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// A null test counts as no test: Evaluate skips the row and the pair holds. With resolveArg false
// the test receives the argument as written and has to resolve what it needs itself.
struct Row {
    Conditions::Test test = nullptr;
    bool resolveArg = true;
};

void InstallVocabulary(std::unordered_map<std::string, Row>& rows);

// Built on the first call, so even an early Register finds the vocabulary in place and replaces
// its entry instead of being overwritten later. The filling works on a local map: going through
// Register would enter Rows again while its static is still being initialised, which C++ leaves
// undefined.
std::unordered_map<std::string, Row>& Rows() {
    static std::unordered_map<std::string, Row> rows = [] {
        std::unordered_map<std::string, Row> r;
        InstallVocabulary(r);
        return r;
    }();
    return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Comparison

bool Conditions::CompareValues(const Value& value, const std::string& op, const Value& expected) {
    if (op == "=" || op == "==") {
        // Undefined equals only undefined; this has to be settled before the text and number
        // comparisons below.
        if (value.isUndefined() || expected.isUndefined()) return value.isUndefined() && expected.isUndefined();
        // Two strings are compared as text, so "1" and "1.0" are not equal here; any other mix is
        // compared as numbers.
        if (value.isString() && expected.isString()) return value.toString() == expected.toString();
        return value.toNumber() == expected.toNumber();  // NaN equals nothing
    }
    // From here on both sides are numbers, even when both are strings. A side that gives NaN fails
    // all four orderings.
    double a = value.toNumber();
    double b = expected.toNumber();
    if (op == "!=") return a != b;  // NaN differs from everything
    if (op == ">") return a > b;
    if (op == "<") return a < b;
    if (op == ">=") return a >= b;
    if (op == "<=") return a <= b;
    return false;
}

bool Conditions::SplitComparison(const std::string& arg, std::string& name, std::string& op, std::string& expected) {
    // The two-character operators ">=" and "<=" stand before ">" and "<": "A>=5" must split into
    // A, >= and 5, while a search for ">" first would leave "=5" as the expected value. The order
    // of this list decides, not the position in the text, so "A=B>C" splits at ">" into "A=B" and
    // "C".
    static const char* const ops[] = {"!=", ">=", "<=", ">", "<", "==", "="};
    for (const char* o : ops) {
        size_t p = arg.find(o);
        if (p == std::string::npos) continue;
        op = o;
        name = arg.substr(0, p);
        size_t rest = p + op.size();
        size_t next = arg.find(op, rest);  // pieces after a second occurrence are ignored
        expected = arg.substr(rest, next == std::string::npos ? std::string::npos : next - rest);
        return true;
    }
    // The three output strings are left untouched in this case.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

Conditions::Outcome Conditions::Evaluate(const std::string& condition, const Branch& branch, Task& task) {
    if (condition == "ELSE") return Outcome::Holds;
    size_t start = 0;
    // The bound is inclusive, so an empty text and the piece after a trailing ";" are read as an
    // empty pair, which has no row and holds. "HAVE@KEY;" has nine characters: the second round
    // starts at 9, where substr is still valid and gives an empty string.
    while (start <= condition.size()) {
        size_t end = condition.find(';', start);
        std::string pair = condition.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the first '@' separates, so an argument may contain further ones. Without any, the
        // whole pair is the name and the argument is empty.
        size_t at = pair.find('@');
        std::string name = pair.substr(0, at);
        std::string arg = at == std::string::npos ? std::string() : pair.substr(at + 1);
        auto it = Rows().find(name);
        if (it != Rows().end() && it->second.test) {
            if (it->second.resolveArg) arg = Engine::ResolveText(arg, &task).text();
            Outcome r = it->second.test(arg, branch, task);
            // Fails and Abort both end the evaluation, and later pairs are neither resolved nor
            // run. Some tests log, stop tasks or stop the engine, so the order of the pairs
            // matters: a guard placed first keeps such a test from running.
            if (r != Outcome::Holds) return r;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Outcome::Holds;
}

// Replaces the whole row, so omitting resolveArg turns resolution back on for a name that had it
// off, such as DYNVAR_IS. Test is a plain function pointer, so a lambda passed here must capture
// nothing.
void Conditions::Register(const std::string& name, Test test, bool resolveArg) { Rows()[name] = Row{test, resolveArg}; }

}  // namespace wag

// ---------------------------------------------------------------------------------------------
// The vocabulary

namespace wag {

namespace {

using O = Conditions::Outcome;

O Of(bool b) { return b ? O::Holds : O::Fails; }
std::string Up(const std::string& s) { return FlowScheduler::ToUpper(s); }
EngineState& E() { return Engine::S(); }
Scene* Cur() { return E().curScene; }

Clip* FromRoot(const std::string& path) {
    // An empty path counts as no clip, which lets TestClip pass over branch fields that were left
    // blank.
    if (path.empty()) return nullptr;
    return Main::eval(Main::Root(), path).clip;
}
Clip* FromScene(const std::string& path) {
    if (path.empty() || !Cur()) return nullptr;
    return Main::eval(Cur()->Movie.get(), path).clip;
}

// The character a branch tests: the item named by its CharacterName, else the current one.
Item* TestedCharacter(const Branch& b, Task& t) {
    if (!b.CharacterName.empty()) return Engine::FindItem(b.CharacterName, false, &t);
    return Cur() ? Cur()->CurCharacterItem : nullptr;
}
Clip* TestedCharacterClip(const Branch& b, Task& t) {
    Item* it = TestedCharacter(b, t);
    if (it && it->Movie) return it->Movie.get();
    // The scene's own character clip stands in only when the branch names nobody. A named
    // character that is not found gives null, so the test does not quietly run on somebody else.
    if (b.CharacterName.empty() && Cur()) return Cur()->Personaje.get();
    return nullptr;
}

// The clip of the hit and pointer tests: the branch's MovieName, its MovieA, the argument from
// the root, the argument from the scene clip; the first found wins.
Clip* TestClip(const std::string& arg, const Branch& b) {
    if (Clip* c = FromRoot(b.MovieName)) return c;
    if (Clip* c = FromRoot(b.MovieA)) return c;
    if (Clip* c = FromRoot(arg)) return c;
    return FromScene(arg);
}

Point Origin(const Clip& c) { return c.localToGlobal(Point{0, 0}); }

// Both limits are inclusive and both must be met: with DeltaX 5, x values 100 and 105 are near,
// 100 and 106 are not. The positions are used as stored, without conversion, so they are
// comparable only if the parents of both clips share one coordinate space.
bool Near(const Clip& a, const Clip& b, const Branch& br) {
    return std::fabs(a.x - b.x) <= br.DeltaX && std::fabs(a.y - b.y) <= br.DeltaY;
}

Item* FlowTarget(Task& t) { return t.TaskFriend ? t.TaskFriend->TargetItem : nullptr; }
Item* FlowDragged(Task& t) { return t.TaskFriend ? t.TaskFriend->DragItem : nullptr; }

std::string ClipName(const Item* it) { return it && it->Movie ? it->Movie.get()->name : std::string(); }

// Without a walk grid hook every point counts as walkable.
bool Walkable(double x, double y) { return FlowHooks::pointIsWalkable ? FlowHooks::pointIsWalkable(x, y) : true; }

std::optional<bool> GroupComplete(const std::string& name) {
    return FlowHooks::itemGroupComplete ? FlowHooks::itemGroupComplete(name) : std::nullopt;
}

// Zero has no sign here: it matches nothing, not even another zero.
bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// DYNVAR_IS / DYNVAR_ISNOT: NAME=EXPECTED, the name upper-cased, the expected value resolved.
bool DynVarEquals(const std::string& arg, Task& t) {
    // The whole argument is upper-cased before the expected part is resolved, so a literal value
    // is compared in upper case while text produced by the resolution keeps its own case.
    // "door=open=x" gives DOOR and OPEN; without "=" the expected text is empty.
    const std::string up = Up(arg);
    size_t eq = up.find('=');
    std::string name = up.substr(0, eq);
    std::string expected;
    if (eq != std::string::npos) {
        size_t next = up.find('=', eq + 1);
        expected = up.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    }
    expected = Engine::ResolveText(expected, &t).text();
    std::optional<std::string> v = Engine::GetDynamicVar(name, &t);
    return Conditions::CompareValues(v ? Value(*v) : Value(), "=", Value(expected));
}

void InstallVocabulary(std::unordered_map<std::string, Row>& r) {
    // Writes into the map it was given and not through Register, because Rows is still being
    // initialised while this runs.
    auto add = [&](const char* name, Conditions::Test test, bool resolve = true) { r[name] = Row{test, resolve}; };

    // Story flags, groups and flows.
    add("HAVE", [](const std::string& a, const Branch&, Task&) { return Of(Engine::HaveAction(Up(a))); });
    add("DONTHAVE", [](const std::string& a, const Branch&, Task&) { return Of(!Engine::HaveAction(Up(a))); });
    add("HAVE_FAMILY", [](const std::string& a, const Branch&, Task&) { return Of(GroupComplete(Up(a)).value_or(false)); });
    // An unknown group, or a missing hook, counts as incomplete: HAVE_FAMILY fails and this one
    // holds.
    add("DONTHAVE_FAMILY", [](const std::string& a, const Branch&, Task&) { return Of(!GroupComplete(Up(a)).value_or(false)); });
    add("FREE_FLOW_RUNNING", [](const std::string&, const Branch&, Task&) { return Of(E().nFreeFlows > 0); });
    add("TIMER_RUNNING", [](const std::string&, const Branch&, Task&) { return Of(E().TimerRunning); });
    add("CURDELAY_IS", [](const std::string& a, const Branch&, Task&) {
        // The argument is compared as written, not upper-cased as in HAVE or IN_SCENE.
        return Of(E().curFlowFriend && E().curFlowFriend->Name == a);
    });
    // The engine records no cancelled delay flow in ordinary play.
    add("CANCELED_DELAY_IS", [](const std::string&, const Branch&, Task&) { return O::Fails; });
    add("TARGET_ITEM", [](const std::string& a, const Branch&, Task& t) { return Of(FlowTarget(t) && FlowTarget(t)->ID == a); });
    add("DRAGGED_ITEM", [](const std::string& a, const Branch&, Task& t) { return Of(FlowDragged(t) && FlowDragged(t)->ID == a); });

    // Input state.
    add("MOUSE_IS_BLOCKED", [](const std::string&, const Branch&, Task&) {
        const EngineState& e = E();
        // One blocked area or a single entry in one of the disabled lists is enough; the test does
        // not mean that all input is blocked.
        return Of(e.WalkBlocked || e.MenuSceneBlocked || e.InventoryBlocked || e.SceneDragBlocked ||
                  e.InventoryDragBlocked || !e.DisabledMenuItems.empty() || !e.NotDraggableItems.empty() ||
                  !e.DisabledSceneDragItems.empty() || !e.DisabledInventoryDragItems.empty());
    });
    add("MOUSE_STATE_GLOBAL", [](const std::string&, const Branch&, Task&) { return Of(!E().MouseStateCharacterMode); });
    add("MOUSE_STATE_CHARACTER", [](const std::string&, const Branch&, Task&) { return Of(E().MouseStateCharacterMode); });
    add("MENUSCENE_STATE", [](const std::string& a, const Branch&, Task&) {
        if (a == "ENABLED") return Of(!E().MenuSceneBlocked);
        if (a == "DISABLED") return Of(E().MenuSceneBlocked);
        // Any other argument holds, in line with names outside the vocabulary.
        return O::Holds;
    });

    // Scenes.
    add("IN_SCENE", [](const std::string& a, const Branch&, Task&) { return Of(Cur() && Cur()->Name == Up(a)); });
    // The exact opposite of IN_SCENE, so it holds when there is no current scene.
    add("NOT_IN_SCENE", [](const std::string& a, const Branch&, Task&) { return Of(!Cur() || Cur()->Name != Up(a)); });
    add("PREVIOUS_SCENE", [](const std::string& a, const Branch&, Task&) {
        return Of(E().PrevScene && E().PrevScene->Name == Up(a));
    });
    add("IN_SCENE_FAMILY", [](const std::string& a, const Branch&, Task&) { return Of(Cur() && Cur()->SceneFamily == Up(a)); });
    add("NOT_IN_SCENE_FAMILY", [](const std::string& a, const Branch&, Task&) { return Of(!Cur() || Cur()->SceneFamily != Up(a)); });

    // Characters.
    add("CHARACTER_IN_CURSCENE", [](const std::string& a, const Branch&, Task&) {
        MovieCharacter* mc = Main::FindMovieCharacter(a);
        return Of(mc && mc->CurrentScene && mc->CurrentScene == Cur());
    });
    add("CHARACTER_NOTIN_CURSCENE", [](const std::string& a, const Branch&, Task&) {
        MovieCharacter* mc = Main::FindMovieCharacter(a);
        // Not the exact opposite of CHARACTER_IN_CURSCENE: an unknown character, or one without a
        // scene, fails both.
        return Of(mc && mc->CurrentScene && mc->CurrentScene != Cur());
    });
    add("CURCHAR_IS", [](const std::string& a, const Branch&, Task&) {
        return Of(Cur() && Cur()->CurCharacterItem && ClipName(Cur()->CurCharacterItem) == a);
    });
    add("CURCHAR_ISNOT", [](const std::string& a, const Branch&, Task&) {
        // Without a current character both this and CURCHAR_IS fail.
        return Of(Cur() && Cur()->CurCharacterItem && ClipName(Cur()->CurCharacterItem) != a);
    });
    add("CURCHAR_IS_VISIBLE", [](const std::string&, const Branch&, Task&) {
        Clip* c = Cur() ? Cur()->Personaje.get() : nullptr;
        return Of(c && c->visible);
    });
    add("CURCHAR_IS_NOT_VISIBLE", [](const std::string&, const Branch&, Task&) {
        Clip* c = Cur() ? Cur()->Personaje.get() : nullptr;
        return Of(c && !c->visible);
    });
    add("CURCHAR_HAS_ITEM", [](const std::string& a, const Branch&, Task& t) {
        Item* it = Engine::FindItem(a, false, &t);
        // Ownership is asked by the clip name of the current character; without a scene or
        // character the hook receives an empty owner.
        std::string owner = Cur() ? ClipName(Cur()->CurCharacterItem) : std::string();
        return Of(it && FlowHooks::isOwnedBy && FlowHooks::isOwnedBy(*it, owner));
    });
    add("IS_FROZEN", [](const std::string& a, const Branch&, Task& t) {
        Item* it = Engine::FindItem(Up(a), false, &t);
        if (!it) {
            Main::Log("IS_FROZEN No existe el item: " + Up(a) + " en la escena actual!!!!! REVISAR!!!");
            return O::Fails;
        }
        return Of(FlowHooks::isFrozen && FlowHooks::isFrozen(*it));
    });
    // Tells whether the item's clip still has the horizontal direction it started with, by
    // comparing signs and ignoring size. With a starting scale of -1, a scaleX of -0.8 matches and
    // 0.8 does not. Without the hook a positive start is assumed. An item that is missing or has
    // no clip gives no value, which fails both orientation tests.
    auto designSign = [](const std::string& a, Task& t) -> std::optional<bool> {
        Item* it = Engine::FindItem(Up(a), false, &t);
        if (!it || !it->Movie) return std::nullopt;
        double start = FlowHooks::startXScale ? FlowHooks::startXScale(*it) : 1.0;
        return SameSign(it->Movie.get()->scaleX, start);
    };
    // The rows need lambdas without captures, since Test is a function pointer. A static local can
    // be used without capturing it, hence this copy; the helpers below follow the same pattern.
    static auto sign = designSign;
    add("ORIENTATION_DESIGN", [](const std::string& a, const Branch&, Task& t) { return Of(sign(a, t).value_or(false)); });
    add("NOT_ORIENTATION_DESIGN", [](const std::string& a, const Branch&, Task& t) {
        std::optional<bool> s = sign(a, t);
        return Of(s && !*s);
    });
    auto facing = [](const std::string& a, const Branch&, Task&) {
        size_t eq = a.find('=');
        // Exactly one "=" is accepted: "BOB=LEFT" looks for the item whose clip is named BOB and
        // compares its Facing with LEFT. A malformed argument merely fails, while a character
        // missing from the scene stops the engine and aborts the decision.
        if (eq == std::string::npos || a.find('=', eq + 1) != std::string::npos) return O::Fails;
        const std::string clipName = a.substr(0, eq);
        Item* found = nullptr;
        if (Cur())
            for (Item* it : Cur()->Items)
                if (it && ClipName(it) == clipName) {
                    found = it;
                    break;
                }
        if (!found) {
            Main::Log("FATAL ERROR!!! ... el caracter : " + clipName + " no existe en la escena actual");
            Engine::StopEngine();
            return O::Abort;
        }
        return Of(ClipFieldsOf(*found->Movie.get()).Facing == a.substr(eq + 1));
    };
    add("CHAR_ORIENTATION", facing);
    add("CHAR_POSITION", facing);

    // Clips, positions and the walk grid.
    add("MATCHXY_CHAR", [](const std::string& a, const Branch& b, Task& t) {
        Clip* sceneClip = Cur() ? Cur()->Movie.get() : nullptr;
        Clip* c = sceneClip ? sceneClip->getChildByName(a) : nullptr;
        Clip* ch = TestedCharacterClip(b, t);
        return Of(c && ch && Near(*c, *ch, b));
    });
    add("MATCHXY_MOVIES", [](const std::string&, const Branch& b, Task&) {
        Clip* a = FromRoot(b.MovieA);
        Clip* c = FromRoot(b.MovieB);
        return Of(a && c && Near(*a, *c, b));
    });
    // Shared by HIT_CHAR and DONTHIT_CHAR, which differ in the wanted result. Only one point of
    // the character is tested, the origin of its clip in global coordinates. A missing zone ends
    // the task, stops all tasks and aborts; a missing character clip fails both tests.
    auto hitChar = [](const std::string& a, const Branch& b, Task& t, bool wantHit) {
        Clip* zone = TestClip(a, b);
        if (!zone) {
            t.Finish();
            FlowScheduler::StopAllTasks();
            return O::Abort;
        }
        // A named character must belong to the current scene to count as hitting. DONTHIT_CHAR
        // skips this check and goes on to the point test.
        if (wantHit && !b.CharacterName.empty()) {
            Item* it = TestedCharacter(b, t);
            if (!it || it->Scene != Cur()) return O::Fails;
        }
        Clip* ch = TestedCharacterClip(b, t);
        if (!ch) return O::Fails;
        Point p = Origin(*ch);
        bool hit = zone->hitTestPoint(p.x, p.y, true);
        return Of(hit == wantHit);
    };
    static auto hit = hitChar;
    add("HIT_CHAR", [](const std::string& a, const Branch& b, Task& t) { return hit(a, b, t, true); });
    add("DONTHIT_CHAR", [](const std::string& a, const Branch& b, Task& t) { return hit(a, b, t, false); });
    auto mouseOver = [](const std::string& a, const Branch& b, bool wantOver) {
        Clip* c = TestClip(a, b);
        if (!c) {
            Main::Log("NO SE HA DEFINIDO EL MOVIE PARA " + a + " !!!!!!");
            return O::Fails;
        }
        // The position of the last release is the default; the present pointer position replaces
        // it only if the branch asks for it and the stage can be reached.
        double x = E().ReleaseXMouse, y = E().ReleaseYMouse;
        if (b.UseRealMouse)
            if (Stage* st = Main::Root() ? Main::Root()->stage() : nullptr) {
                x = st->mouseX();
                y = st->mouseY();
            }
        return Of(c->hitTestPoint(x, y, true) == wantOver);
    };
    static auto over = mouseOver;
    add("MOUSE_OVER_MOVIE", [](const std::string& a, const Branch& b, Task&) { return over(a, b, true); });
    add("MOUSE_NOT_OVER_MOVIE", [](const std::string& a, const Branch& b, Task&) { return over(a, b, false); });
    // Subtracts child indices, each taken within the clip's own parent: item at 7 and character at
    // 4 give 3, so the item counts as greater. Two different clips under one parent cannot give 0,
    // but clips under different parents can, and then both depth tests hold. A missing clip or
    // parent fails both.
    auto depth = [](const Branch& b, Task& t) -> std::optional<int> {
        Item* it = b.ItemName.empty() ? nullptr : Engine::FindItem(b.ItemName, false, &t);
        Clip* ic = it && it->Movie ? it->Movie.get() : nullptr;
        Clip* ch = TestedCharacterClip(b, t);
        if (!ic || !ch || !ic->parent() || !ch->parent()) return std::nullopt;
        return ic->parent()->getChildIndex(ic) - ch->parent()->getChildIndex(ch);
    };
    static auto dep = depth;
    add("DEPTH_ITEM_GREATER_THAN_CHAR", [](const std::string&, const Branch& b, Task& t) {
        std::optional<int> d = dep(b, t);
        return Of(d && *d >= 0);
    });
    add("DEPTH_ITEM_LESS_THAN_CHAR", [](const std::string&, const Branch& b, Task& t) {
        std::optional<int> d = dep(b, t);
        return Of(d && *d <= 0);
    });
    // No value means the clip was not found, which fails both MOVIE_IS_WALKABLE and
    // MOVIE_ISNOT_WALKABLE; a plain false would make the second one hold.
    auto clipWalkable = [](const std::string& a) -> std::optional<bool> {
        Clip* c = FromScene(a);
        if (!c) return std::nullopt;
        Point p = Origin(*c);
        return Walkable(p.x, p.y);
    };
    static auto cw = clipWalkable;
    add("MOVIE_IS_WALKABLE", [](const std::string& a, const Branch&, Task&) { return Of(cw(a).value_or(false)); });
    add("MOVIE_ISNOT_WALKABLE", [](const std::string& a, const Branch&, Task&) {
        std::optional<bool> w = cw(a);
        return Of(w && !*w);
    });
    auto targetWalkable = [](const std::string& a, Task& t) -> std::optional<bool> {
        Item* it = Engine::FindItem(Up(a), false, &t);
        // The point tested is the item's "mcTarget" child and not the item itself; an item without
        // that child fails both tests.
        Clip* c = it && it->Movie ? it->Movie.get()->getChildByName("mcTarget") : nullptr;
        if (!c) return std::nullopt;
        Point p = Origin(*c);
        return Walkable(p.x, p.y);
    };
    static auto tw = targetWalkable;
    add("TARGETITEM_IS_WALKABLE", [](const std::string& a, const Branch&, Task& t) { return Of(tw(a, t).value_or(false)); });
    add("TARGETITEM_ISNOT_WALKABLE", [](const std::string& a, const Branch&, Task& t) {
        std::optional<bool> w = tw(a, t);
        return Of(w && !*w);
    });

    // Platform and build.
    add("LANGUAGE_IS", [](const std::string& a, const Branch&, Task&) {
        // Only the setting is upper-cased, so the argument has to be written in upper case to
        // match.
        return Of(Up(Main::RootSetting("Language").toString()) == a);
    });
    add("HAVE_TOUCH_SCREEN", [](const std::string&, const Branch&, Task&) { return Of(E().TouchMode); });
    add("HAVE_MOBILE_DEVICE", [](const std::string&, const Branch&, Task&) { return Of(Main::S().IsApp); });
    add("HAVE_SOUND_ENABLED", [](const std::string&, const Branch&, Task&) { return Of(E().AudioDetected); });
    add("TEST_VERSION", [](const std::string&, const Branch&, Task&) { return Of(Main::S().TestVersion); });

    // Dynamic variables.
    add("DYNVAR", [](const std::string& a, const Branch&, Task& t) {
        std::string name, op, expected;
        if (!Conditions::SplitComparison(a, name, op, expected)) {
            Main::Log("No se detectó el operador de la condicional de variable: " + a);
            return O::Fails;
        }
        std::optional<std::string> v = Engine::GetDynamicVar(name, &t);
        expected = Engine::ResolveText(expected, &t).text();
        // "COINS>=3" with COINS at "5" compares 5 >= 3 and holds. A variable that does not exist
        // is passed as a default Value, not as empty text.
        return Of(Conditions::CompareValues(v ? Value(*v) : Value(), op, Value(expected)));
    });
    // Resolution is off because DynVarEquals must split the raw argument first and then resolves
    // the expected part itself.
    add("DYNVAR_IS", [](const std::string& a, const Branch&, Task& t) { return Of(DynVarEquals(a, t)); }, false);
    add("DYNVAR_ISNOT", [](const std::string& a, const Branch&, Task& t) { return Of(!DynVarEquals(a, t)); });
}

}  // namespace

}  // namespace wag
