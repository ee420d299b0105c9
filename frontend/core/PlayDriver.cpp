/*
 * Plays script actions on the running game as a player would: it finds a clip by name, looks for a
 * point on it that the pointer reaches, and queues a mouse press there through the runner. play()
 * takes the handler for an action from a table; the handler answers "" or the reason it failed, to
 * which the runner adds found(). Waiting means stepping frames through until(), so the game moves
 * on only while a handler steps it. Clips and items are looked up by name when needed, since a
 * step can change the scene and a restart replaces the whole session.
 */
#include "core/PlayDriver.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

namespace {

// Null when there is no root or no child of that name. Shown() and press() take null as hidden, so
// the result can go straight to them.
Clip* RootChild(const std::string& name) {
    Clip* root = Main::Root();
    return root ? root->getChildByName(name) : nullptr;
}

// Visible itself and through all its parents.
bool Shown(const Clip* c) {
    if (!c) return false;
    for (; c; c = c->parent())
        if (!c->visible) return false;
    return true;
}

// A clip counts as within itself, and a null c is within nothing.
bool Within(const Clip* c, const Clip* ancestor) {
    for (; c; c = c->parent())
        if (c == ancestor) return true;
    return false;
}

// The first shown clip of that name in the tree under c, depth first.
Clip* FindShown(Clip* c, const std::string& name) {
    // A hidden clip ends the search of its whole branch, so a hidden clip of the same name is
    // passed over. The parents of the starting clip are not looked at; OpenScreen(), which gives
    // that clip, has checked them.
    if (!c || !c->visible) return nullptr;
    if (c->name == name) return c;
    for (int i = 0; i < c->numChildren(); ++i)
        if (Clip* found = FindShown(c->getChildAt(i), name)) return found;
    return nullptr;
}

// The screen clip the screen task shows, while it shows.
Clip* OpenScreen() {
    EngineState& e = Engine::S();
    Clip* shown = e.curMovieScreen.get();
    // Both must hold: a screen clip without a task, or one hidden by itself or a parent, counts as
    // no screen.
    return e.ScreenTask && Shown(shown) ? shown : nullptr;
}

Item* SceneItem(const std::string& id) {
    Scene* s = Engine::S().curScene;
    if (!s) return nullptr;
    for (Item* item : s->Items)
        if (item && item->ID == id) return item;
    return nullptr;
}

// Carried items are found in all scenes: the inventory is shared.
Item* CarriedItem(const std::string& id) {
    // Being in the list is not enough: an entry counts while its InInventory flag is set.
    for (Item* item : Inventario::S().Items)
        if (item && item->ID == id && item->InInventory) return item;
    return nullptr;
}

// The clip whose label frame tasks set: the whole clip or its look, as the item kind picks it.
Clip* Driven(const Item& item) {
    // The item must have a Movie; expectLabel() checks that before it calls.
    return item.DrivenAsWholeClip() ? item.Movie.get() : item.Movie->getChildByName("mcGraph");
}

// A clip at a path of instance names ("mcGuiaInicio", "mcFlecha.mcTarget") inside the scene clip.
Clip* SceneClip(const std::string& path) {
    Scene* s = Engine::S().curScene;
    Clip* c = s ? s->Movie.get() : nullptr;
    // For "mcFlecha.mcTarget" the first dot is at 8, so the first name is characters 0 to 7; from
    // becomes 9, no further dot is found, and the size, 17, ends the second name. Then from is 18
    // and the loop stops. A name that is not found makes c null and ends the walk early.
    for (size_t from = 0; c && from <= path.size();) {
        const size_t dot = std::min(path.find('.', from), path.size());
        c = c->getChildByName(path.substr(from, dot - from));
        from = dot + 1;
    }
    return c;
}

// Empty when there is no menu, so a comparison with a page name also tells that the menu exists.
std::string MenuPage() {
    Clip* m = RootChild("mcPresentation");
    return m ? m->currentFrameLabel() : std::string();
}

// For failure messages: the clip with its direct parent, such as "mcExit.mcSave", not the full
// path.
std::string NameOf(const Clip* c) {
    if (!c) return "nothing";
    std::string path = c->name;
    if (c->parent() && !c->parent()->name.empty()) path = c->parent()->name + "." + path;
    return path;
}

}  // namespace

const std::map<ScriptAction::Kind, PlayDriver::Handler>& PlayDriver::Handlers() {
    using K = ScriptAction;
    using D = PlayDriver;
    // Built on the first call and shared by all drivers. Kinds that differ in one point share a
    // handler, which reads a.kind to tell them apart: expectFlag() serves both the set and the
    // not-set check. A kind missing here falls to the runner's own switch, because Plays() looks
    // in this same table.
    static const std::map<ScriptAction::Kind, PlayDriver::Handler> table = {
        {K::Lang, &D::lang},
        {K::Seed, &D::seed},
        {K::NewGame, &D::newGame},
        {K::ClickItem, &D::clickItem},
        {K::Bar, &D::bar},
        {K::Drop, &D::drop},
        {K::Combine, &D::drop},
        {K::Verb, &D::verb},
        {K::Choose, &D::choose},
        {K::Keypad, &D::keypad},
        {K::KeypadCode, &D::keypadCode},
        {K::Close, &D::close},
        {K::Idle, &D::idle},
        {K::UntilFlag, &D::untilFlag},
        {K::Save, &D::save},
        {K::Load, &D::load},
        {K::ExpectFlag, &D::expectFlag},
        {K::ExpectNoFlag, &D::expectFlag},
        {K::ExpectScene, &D::expectScene},
        {K::ExpectCharacter, &D::expectCharacter},
        {K::ExpectInventory, &D::expectInventory},
        {K::ExpectNoInventory, &D::expectInventory},
        {K::ExpectLabel, &D::expectLabel},
        {K::ExpectAt, &D::expectAt},
        {K::Skip, &D::skip},
        {K::ExpectVisible, &D::expectShown},
        {K::ExpectHidden, &D::expectShown},
        {K::ExpectLose, &D::expectLose},
        {K::ExpectWon, &D::expectWon},
    };
    return table;
}

bool PlayDriver::Plays(ScriptAction::Kind kind) { return Handlers().count(kind) > 0; }

std::string PlayDriver::play(const ScriptAction& a, const ScriptAction* next) {
    // Looked at in enterPlay(): when the next line skips the intro, play must not wait for rest
    // first, or the intro would be over before the skip.
    skipNext_ = next && next->kind == ScriptAction::Skip;
    auto it = Handlers().find(a.kind);
    if (it == Handlers().end()) return "the driver does not play this action";
    // The first line that looks at play waits for the game to start it (the loader's steps).
    const bool setsUp = a.kind == ScriptAction::Lang || a.kind == ScriptAction::Seed ||
                        a.kind == ScriptAction::NewGame || a.kind == ScriptAction::Load;
    // Waiting once is enough here, as later handlers settle by themselves where they need rest.
    // Those that don't, such as the expect checks, look at the game exactly as the line before
    // left it.
    if (!setsUp && !begun_)
        if (std::string e = settle(); !e.empty()) return e;
    // Lang and seed leave begun_ as it was: in a script of lang, seed and a click on an item, the
    // wait comes at the click. A new game or a load sets it, because enterPlay() does its own
    // waiting.
    begun_ = begun_ || !setsUp || a.kind == ScriptAction::NewGame || a.kind == ScriptAction::Load;
    return (this->*(it->second))(a);
}

// Rest is the state in which the next player action can be given. A finished game or an open
// screen counts as rest whatever else runs, so a line that follows either does not wait out the
// bound. Otherwise the game must be in play with no main flow running, none about to start and no
// scene change under way.
bool PlayDriver::Idle() {
    EngineState& e = Engine::S();
    if (e.GameOver || OpenScreen()) return true;
    return e.GameState == GAME_STATE_PLAYING && !e.curFlowFriend && !e.FriendToLunch && !e.SceneChangeTask;
}

// Tests before each step and once more after the last, so a bound of 10 gives at most ten frames
// and eleven tests, and a condition that already holds costs no frame. Once the game has quit, the
// runner's step() shows no frame, but the loop still ends at its bound.
bool PlayDriver::until(const std::function<bool()>& cond, int bound) {
    for (int k = 0; k < bound; ++k) {
        if (cond()) return true;
        runner_.step();
    }
    return cond();
}

std::string PlayDriver::settle() {
    return until(Idle) ? "" : "never idle within " + std::to_string(kIdleBound) + " steps";
}

// Describes the state for the failure message. It reads and never steps, so what it tells is the
// moment of the failure.
std::string PlayDriver::found() const {
    EngineState& e = Engine::S();
    std::string out = "scene " + (e.curScene ? e.curScene->Name : std::string("none"));
    if (e.curScene && e.curScene->CurCharacterItem && e.curScene->CurCharacterItem->Movie)
        out += ", character " + e.curScene->CurCharacterItem->Movie->name;
    if (Clip* screen = OpenScreen()) out += ", screen " + screen->name + " at \"" + screen->currentLabel() + "\"";
    if (e.curFlowFriend) out += ", a main flow runs";
    if (e.GameOver) out += ", the game has ended";
    std::string flags;
    for (const std::string& f : e.Actions) flags += (flags.empty() ? "" : " ") + f;
    out += ", flags: " + (flags.empty() ? std::string("none") : flags);
    return out;
}

// An empty answer means that the press was delivered in one frame, not that the game reacted to
// it; callers that need an effect wait for it afterwards.
std::string PlayDriver::press(Clip* clip, const std::string& what) {
    if (!clip || !Shown(clip)) return what + " is hidden";
    Stage& stage = runner_.stage();
    // Bounds in stage coordinates, the same space as the stage's size and the queued mouse
    // positions.
    const Rect b = clip->getBounds(nullptr);
    // Points of a grid over the clip's bounds, the nearest its centre first; the first that the
    // pointer reaches within the clip is where a player would press.
    constexpr int kSteps = 12;
    struct Spot {
        double x, y, d;
    };
    std::vector<Spot> spots;
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // Thirteen points a side, edges included. A clip at x 100 and 120 wide is tried at 100, 110
    // and so on to 220; the middle index, 6, gives the centre, 160, at distance 0.
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const double x = b.x + b.width * i / kSteps, y = b.y + b.height * j / kSteps;
            // Points off the stage are dropped, so a clip that is partly outside is pressed on the
            // part that remains. A clip wholly outside leaves no spots and is reported as covered.
            if (x < 0 || y < 0 || x >= stage.width() || y >= stage.height()) continue;
            spots.push_back({x, y, std::hypot(x - cx, y - cy)});
        }
    // Stable, so spots equally far from the centre keep their grid order and a script presses the
    // same point on each run.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& l, const Spot& r) { return l.d < r.d; });
    // The pick multiplies the transforms out from the top clip down, in that order: with the
    // clip's transform reached the same way, a spot where nothing of the clip is drawn cannot
    // reach it, and is passed over without asking the whole stage.
    std::vector<const Clip*> path;
    for (const Clip* c = clip; c; c = c->parent()) path.push_back(c);
    // The quick test below is used just for a clip hanging under the stage's top clip; otherwise
    // hitTarget() alone decides.
    const bool underTop = path.back() == &stage.top() && clip != &stage.top();
    // path runs from the clip up to the top, so it is walked backwards: the top's matrix first,
    // the clip's own last. Matrix products depend on their order, and the clip's matrix must be
    // the rightmost.
    Matrix toStage = path.back()->localMatrix();
    for (auto it = path.rbegin() + 1; it != path.rend(); ++it) toStage = toStage * (*it)->localMatrix();
    for (const Spot& s : spots) {
        if (underTop && !clip->contentHitWith(toStage, {s.x, s.y})) continue;
        // If another clip lies in front, hitTarget() answers that one and the next nearest spot is
        // tried. A hit on a child of the clip counts as a hit on the clip.
        if (!Within(stage.hitTarget(s.x, s.y), clip)) continue;
        stage.queueMouseDown(s.x, s.y);
        stage.queueMouseUp(s.x, s.y);
        // Down and up are both queued before this one frame, which is reported to the runner's
        // afterStep hook as a press.
        runner_.stepPress();
        return "";
    }
    return what + " is covered (at its centre the pointer reaches " + NameOf(stage.hitTarget(cx, cy)) + ")";
}

std::string PlayDriver::pressItem(const std::string& id) {
    Item* item = SceneItem(id);
    if (!item) return "no item " + id + " in the scene";
    if (!item->Movie) return "the item " + id + " has no clip";
    return press(item->Movie.get(), "the item " + id);
}

// A drop lands by drag areas, not by the pointer: an item with a drag area (a prop that takes no
// clicks, such as a trapdoor, included) is let go over at its centre, where a player lets go;
// an item without one is let go over a point of it that the pointer reaches.
std::string PlayDriver::dropOn(const std::string& id) {
    Item* item = SceneItem(id);
    Clip* zone = item && item->Movie ? item->Movie->getChildByName("mcDrag") : nullptr;
    if (!zone) return pressItem(id);
    if (!Shown(item->Movie.get())) return "the item " + id + " is hidden";
    Stage& stage = runner_.stage();
    const Rect b = zone->getBounds(nullptr);
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // Here the centre is the one point tried, with no search for another spot, so a zone whose
    // centre lies off the stage fails even if part of it shows.
    if (cx < 0 || cy < 0 || cx >= stage.width() || cy >= stage.height()) return "the drop zone of " + id + " is off the stage";
    stage.queueMouseDown(cx, cy);
    stage.queueMouseUp(cx, cy);
    runner_.stepPress();
    return "";
}

// The item's box in the inventory bar, paging forward and then back to reach it.
std::string PlayDriver::pressBox(const std::string& id) {
    Item* item = CarriedItem(id);
    if (!item) return "the item " + id + " is not carried";
    // A limit on the paging in each direction, so that an arrow that stays visible cannot keep the
    // loop going: with 5 items in the list it makes at most 6 rounds per arrow.
    const int pages = static_cast<int>(Inventario::S().Items.size()) + 1;
    for (Clip* arrow : {Inventario::S().NextArrow.get(), Inventario::S().PrevArrow.get()}) {
        for (int k = 0; k < pages; ++k) {
            const int box = Inventario::FindBox(item);
            if (box >= 0) return press(Inventario::Box(box), "the box of " + id);
            // A hidden arrow means there are no more pages that way; the loop over arrows then
            // turns to the other one.
            if (!Shown(arrow)) break;
            if (std::string e = press(arrow, "the inventory arrow"); !e.empty()) return e;
            // The page must come to rest before FindBox() is asked again.
            if (std::string e = settle(); !e.empty()) return e;
        }
    }
    return "the item " + id + " has no box in the inventory bar";
}

std::string PlayDriver::lang(const ScriptAction& a) {
    // The runner applied the script's leading lang and seed lines before the start, so such a line
    // has nothing left to do here. One placed later was not applied and must fail rather than be
    // passed over silently.
    if (runner_.appliedBeforeStart(a.line)) return "";
    return "lang " + a.names[0] + " must stand before the first line that plays";
}

std::string PlayDriver::seed(const ScriptAction& a) {
    if (runner_.appliedBeforeStart(a.line)) return "";
    return "seed must stand before the first line that plays";
}

std::string PlayDriver::toMenu() {
    if (!until([] { return MenuPage() == "Intro"; })) return "no main menu within " + std::to_string(kIdleBound) + " steps";
    return "";
}

// From the menu's instructions page into play.
std::string PlayDriver::enterPlay() {
    if (MenuPage() != "Instructions") return "the main menu shows \"" + MenuPage() + "\", not its instructions";
    // Not null here: MenuPage() is empty without a menu, so the check above would have returned.
    Clip* menu = RootChild("mcPresentation");
    if (std::string e = press(menu->getChildByName("btnMainContinuar"), "the menu's continue button"); !e.empty()) return e;
    if (!until([] { return Engine::S().GameState == GAME_STATE_PLAYING; })) return "play did not start";
    // With a skip line next, waits for the skip-intro text and returns while it shows, leaving the
    // intro running for skip() to press. If the game comes to rest first, there is no text and the
    // normal wait follows.
    if (skipNext_ && until([] { return Idle() || Shown(RootChild("mcSkipIntroText")); }) &&
        Shown(RootChild("mcSkipIntroText")))
        return "";
    return settle();
}

// From the menu's instructions page to the first step of play, without waiting for rest.
std::string PlayDriver::startPlay() {
    if (MenuPage() != "Instructions") return "the main menu shows \"" + MenuPage() + "\", not its instructions";
    Clip* menu = RootChild("mcPresentation");
    if (std::string e = press(menu->getChildByName("btnMainContinuar"), "the menu's continue button"); !e.empty()) return e;
    return until([] { return Engine::S().GameState == GAME_STATE_PLAYING; }) ? "" : "play did not start";
}

std::string PlayDriver::newGame(const ScriptAction&) {
    // Once in play, a new game starts in a fresh program, as the player who quits and comes back.
    if (Engine::S().GameState != GAME_STATE_MENU)
        if (std::string e = runner_.restart(); !e.empty()) return e;
    if (std::string e = toMenu(); !e.empty()) return e;
    Clip* menu = RootChild("mcPresentation");
    // Over a saved game the new game button asks first; without one the play button starts.
    Clip* fresh = menu->getChildByName("btnMainNuevoJuego");
    if (Shown(fresh)) {
        if (std::string e = press(fresh, "the new game button"); !e.empty()) return e;
        if (std::string e = press(menu->getChildByName("mcConfirmacionSI"), "the menu's yes button"); !e.empty())
            return e;
    } else if (std::string e = press(menu->getChildByName("btnMainJugar"), "the play button"); !e.empty()) {
        return e;
    }
    return enterPlay();
}

std::string PlayDriver::load(const ScriptAction&) {
    if (std::string e = toContinue(); !e.empty()) return e;
    return enterPlay();
}

std::string PlayDriver::continueSaved() {
    if (std::string e = toContinue(); !e.empty()) return e;
    return startPlay();
}

// A fresh program's main menu, past its continue button.
std::string PlayDriver::toContinue() {
    if (std::string e = runner_.restart(); !e.empty()) return e;
    if (std::string e = toMenu(); !e.empty()) return e;
    Clip* menu = RootChild("mcPresentation");
    // The new game button is what tells that a save exists: without one the same btnMainJugar
    // starts a new game, so pressing it here would not be a load.
    if (!Shown(menu->getChildByName("btnMainNuevoJuego"))) return "no saved game to continue";
    return press(menu->getChildByName("btnMainJugar"), "the continue button");
}

std::string PlayDriver::save(const ScriptAction&) {
    // Saving through the script waits for rest first; saveFromPauseMenu() by itself presses at
    // whatever moment it is called.
    if (std::string e = settle(); !e.empty()) return e;
    return saveFromPauseMenu();
}

std::string PlayDriver::saveFromPauseMenu() {
    if (std::string e = press(RootChild("mcSetupGame"), "the options button"); !e.empty()) return e;
    if (!until([] { return Shown(RootChild("mcExit")); }, 10)) return "the pause menu did not open";
    runner_.step(3);  // the menu takes clicks once it has opened
    Clip* menu = RootChild("mcExit");
    if (std::string e = press(menu->getChildByName("mcSave"), "the pause menu's save button"); !e.empty()) return e;
    // The closing of the menu is the sign taken for a finished save; the saved file itself is not
    // looked at.
    if (!until([] { return !Shown(RootChild("mcExit")); }, 20)) return "the pause menu did not close after saving";
    return "";
}

std::string PlayDriver::clickItem(const ScriptAction& a) {
    if (std::string e = settle(); !e.empty()) return e;
    return pressItem(a.names[0]);
}

std::string PlayDriver::bar(const ScriptAction& a) {
    if (std::string e = settle(); !e.empty()) return e;
    return pressBox(a.names[0]);
}

// drop ITEM on TARGET (a scene item) and combine ITEM on ITEM (a carried one): the box picks the
// item up, a press on the target lets it go there.
std::string PlayDriver::drop(const ScriptAction& a) {
    if (std::string e = settle(); !e.empty()) return e;
    const std::string& target = a.names[1];
    // The target is checked before anything is picked up, so a wrong name fails without leaving an
    // item on the pointer.
    if (a.kind == ScriptAction::Drop ? !SceneItem(target) : !CarriedItem(target))
        return a.kind == ScriptAction::Drop ? "no item " + target + " in the scene" : "the item " + target + " is not carried";
    if (std::string e = pressBox(a.names[0]); !e.empty()) return e;
    // A delivered press does not prove a pick-up, so the dragged item is compared before the
    // second press.
    if (Inventario::S().ItemDragged != CarriedItem(a.names[0])) return "the bar did not pick up " + a.names[0];
    if (a.kind == ScriptAction::Drop) return dropOn(target);
    Item* other = CarriedItem(target);
    // Looked up after pressBox(), which may have turned the page. There is no paging for the
    // second item: its box must be on the page where the first was picked up.
    const int box = Inventario::FindBox(other);
    if (box < 0) return "the item " + target + " has no box on the bar's page";
    return press(Inventario::Box(box), "the box of " + target);
}

std::string PlayDriver::verb(const ScriptAction& a) {
    if (std::string e = settle(); !e.empty()) return e;
    if (std::string e = pressItem(a.names[0]); !e.empty()) return e;
    if (!until([] { return Shown(RootChild("mcMenuScene")); })) return "no verb menu opened for " + a.names[0];
    const std::string& v = a.names[1];
    // The verb's first letter is raised to match the clip names: "look" becomes "mcTouchLook".
    const std::string touch = "mcTouch" + std::string(1, static_cast<char>(std::toupper(v[0]))) + v.substr(1);
    return press(RootChild("mcMenuScene")->getChildByName(touch), "the verb " + v);
}

std::string PlayDriver::choose(const ScriptAction& a) {
    const std::string name = "mcOption" + std::to_string(a.count) + "Button";
    // Looks the button up anew at each test, as the dialog window may appear or change while
    // frames are stepped. Option 2 is "mcOption2Button".
    auto button = [name] {
        Clip* w = RootChild("mcDialogWindow");
        return w ? w->getChildByName(name) : nullptr;
    };
    // The wait also ends when the game rests with no dialog running, since no option will come
    // then. The button is tested again afterwards to tell the two endings apart.
    if (!until([&] { return Shown(button()) || (Idle() && !Engine::S().DialogTask); }) || !Shown(button()))
        return "no option " + std::to_string(a.count) + " shows";
    return press(button(), "option " + std::to_string(a.count));
}

std::string PlayDriver::typeDigits(const std::string& digits) {
    if (!until([] { return OpenScreen() && OpenScreen()->name == "mcIngresoCodigo"; }) )
        return "no keypad shows";
    Clip* pad = OpenScreen();
    // One press, and so one frame, for each digit; "407" presses btnNum4, btnNum0 and btnNum7
    // before the accept button.
    for (char d : digits)
        if (std::string e = press(FindShown(pad, std::string("btnNum") + d), std::string("the key ") + d); !e.empty())
            return e;
    return press(FindShown(pad, "btnAceptarTablero"), "the keypad's accept button");
}

std::string PlayDriver::keypad(const ScriptAction& a) { return typeDigits(a.names[0]); }

std::string PlayDriver::keypadCode(const ScriptAction& a) {
    // The code is read from the game's own state when the line plays, so a script need not know
    // it. An empty text or one with anything but digits has no keys to press and is refused.
    const std::string code = Engine::ResolveText(Value(a.names[0])).text();
    if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos)
        return a.names[0] + " gives \"" + code + "\", not a code";
    return typeDigits(code);
}

std::string PlayDriver::close(const ScriptAction&) {
    if (!until([] { return OpenScreen() != nullptr; })) return "no screen shows";
    return press(FindShown(OpenScreen(), "btnCerrarSpanish"), "the screen's close button");
}

std::string PlayDriver::idle(const ScriptAction&) { return settle(); }

std::string PlayDriver::untilFlag(const ScriptAction& a) {
    const std::string& flag = a.names[0];
    // Does not wait for rest, so it can catch a flag set in the middle of a flow. A flag set by
    // the very last of the a.count steps still counts.
    if (until([&] { return Engine::HaveAction(flag); }, a.count)) return "";
    return "the flag " + flag + " was not set within " + std::to_string(a.count) + " steps";
}

std::string PlayDriver::expectFlag(const ScriptAction& a) {
    const bool want = a.kind == ScriptAction::ExpectFlag;
    if (Engine::HaveAction(a.names[0]) == want) return "";
    return want ? "the flag " + a.names[0] + " is not set" : "the flag " + a.names[0] + " is set";
}

std::string PlayDriver::expectScene(const ScriptAction& a) {
    Scene* s = Engine::S().curScene;
    if (s && s->Name == a.names[0]) return "";
    return "the scene is " + (s ? s->Name : std::string("none"));
}

std::string PlayDriver::expectCharacter(const ScriptAction& a) {
    Scene* s = Engine::S().curScene;
    Item* c = s ? s->CurCharacterItem : nullptr;
    const std::string name = c && c->Movie ? c->Movie->name : "none";
    if (name == a.names[0]) return "";
    return "the character is " + name;
}

std::string PlayDriver::expectInventory(const ScriptAction& a) {
    const bool want = a.kind == ScriptAction::ExpectInventory;
    Item* item = Engine::FindItem(Value(a.names[0]), true);
    // An unknown name fails both forms of the check, so a misspelt item cannot pass as "not
    // carried".
    if (!item) return "no item " + a.names[0] + " in the game";
    if (item->InInventory == want) return "";
    return want ? "the item " + a.names[0] + " is not carried" : "the item " + a.names[0] + " is carried";
}

std::string PlayDriver::expectLabel(const ScriptAction& a) {
    Item* item = SceneItem(a.names[0]);
    // The scene's item is preferred; a carried one is the fallback.
    if (!item) item = CarriedItem(a.names[0]);
    if (!item) return "no item " + a.names[0] + " in the scene or the inventory";
    Clip* driven = item->Movie ? Driven(*item) : nullptr;
    const std::string label = driven ? driven->currentLabel() : std::string();
    if (label == a.names[1]) return "";
    return "the item " + a.names[0] + " stands at label \"" + label + "\"";
}

// Where the item's clip has its registration point, within a pixel of the guide's.
std::string PlayDriver::expectAt(const ScriptAction& a) {
    Item* item = SceneItem(a.names[0]);
    if (!item || !item->Movie) return "no item " + a.names[0] + " with a clip in the scene";
    Clip* guide = SceneClip(a.names[1]);
    if (!guide) return "no guide " + a.names[1] + " in the scene clip";
    const Point at = item->Movie->localToGlobal({0, 0}), want = guide->localToGlobal({0, 0});
    // Each axis is compared by itself, in stage coordinates, and a difference of exactly 1 passes:
    // 1 across and 1 down is accepted, 1.5 on either axis is not. The message rounds, so the
    // printed positions can look closer than they are.
    if (std::abs(at.x - want.x) <= 1 && std::abs(at.y - want.y) <= 1) return "";
    auto xy = [](Point p) { return '(' + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")"; };
    return "the item " + a.names[0] + " stands at " + xy(at) + ", the guide " + a.names[1] + " at " + xy(want);
}

// The skip-intro button shows while an intro plays, so it is pressed without waiting for rest; at
// rest without it no intro plays.
std::string PlayDriver::skip(const ScriptAction&) {
    auto button = [] { return Shown(RootChild("mcSkipIntroText")); };
    if (!until([&] { return button() || Idle(); }) || !button()) return "no skip-intro button shows";
    return press(RootChild("mcSkipIntroText"), "the skip-intro button");
}

std::string PlayDriver::expectShown(const ScriptAction& a) {
    const bool want = a.kind == ScriptAction::ExpectVisible;
    Item* item = SceneItem(a.names[0]);
    if (!item) return "no item " + a.names[0] + " in the scene";
    // An item without a clip counts as hidden, because Shown() is false for null.
    if (Shown(item->Movie.get()) == want) return "";
    return want ? "the item " + a.names[0] + " is hidden" : "the item " + a.names[0] + " is visible";
}

std::string PlayDriver::expectLose(const ScriptAction& a) {
    Clip* lose = RootChild("mcPerdiste");
    // Looks at once, without stepping, so a script must first wait until the lose screen is up.
    if (!Shown(lose)) return "the lose screen does not show";
    if (lose->currentLabel() == a.names[0]) return "";
    return "the lose screen shows \"" + lose->currentLabel() + "\"";
}

std::string PlayDriver::expectWon(const ScriptAction&) {
    Clip* root = Main::Root();
    const std::string label = root ? root->currentLabel() : std::string();
    if (label == END_LABEL) return "";
    return "play has not reached \"" + std::string(END_LABEL) + "\" (the root stands at \"" + label + "\")";
}

}  // namespace wag
