/*
 * Reorders the children of the room clip so that characters pass in front of or behind the props
 * they touch. CheckVisibility chooses the pass. A room marked MultiCharacterScene gets a layered
 * sort, where characters are put into the slots of each sort rule and the rule is then stacked
 * from back to front. Other rooms get one pass per walking character, or one around the scene's
 * own character, with CurWalkingMovie carrying the character into the pass. Results stay on the
 * items (SortType, SortValidated and the touch marks), so they hold only for the character handled
 * last and are reset before the next.
 */
#include "world/Depth.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/MovieCharacter.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/SortRules.h"

namespace wag {

namespace {

Clip* RoomClip() {
    Scene* s = Engine::S().curScene;
    return s ? s->Movie.get() : nullptr;
}

// Moving a clip to the last index shifts those above it down by one and keeps their order, so a
// series of calls stacks clips with the last one raised on top. A clip that is not a direct child
// of the room is left alone.
void ToTop(Clip& room, Clip* c) {
    if (c && c->parent() == &room) room.setChildIndex(c, room.numChildren() - 1);
}

// R lies wholly right of, left of or above the graphic rectangle.
bool Apart(const Rect& r, const Rect& g) { return r.x > g.right() || r.right() < g.x || r.bottom() < g.y; }

// The test uses the mcGraph child and not the whole clip, so an item without that child never
// meets a block.
bool GraphMeets(const Item& item, const Clip& block) {
    const Clip* c = item.Movie.get();
    const Clip* graph = c ? c->getChildByName("mcGraph") : nullptr;
    return graph && graph->hitTestObject(block);
}

bool InFront(Item& item, Clip* block, const Rect& r) { return SceneLinks::IsInFront(item, block, r); }

Clip* BlockOf(const Item& item) { return item.Block(); }

bool Visible(const Item* item) {
    const Clip* c = item ? item->Movie.get() : nullptr;
    return c && c->visible;
}

void Trace(const std::string& line) {
    if (Engine::S().ShowVisibility) Main::Log(line);
}

// Touch marks of one rule for the sort character S (block B, rectangle R).
void MarkTouches(SortRule& rule, Item& s, Clip& b, const Rect& r, Scene& scene) {
    // Such a rule needs no hit tests: every item is marked as touched directly, which makes
    // FindSlot look at all of them.
    if (rule.ProcessAllItems) {
        for (Item* item : rule.Items) {
            item->HitCharacterSortRule = item->HitCharacterSortRuleDirect = true;
            item->HitCharacterSortRuleIndirect = false;
        }
        return;
    }
    for (Item* item : rule.Items) {
        // The marks live on the items and are shared by all sort characters, so they are cleared
        // here and must be read by FindSlot before the next character is marked.
        item->HitCharacterSortRule = item->HitCharacterSortRuleDirect = item->HitCharacterSortRuleIndirect = false;
        Clip* c = item->Movie.get();
        if (!c) continue;
        // The rectangle test is cheap and rules out most pairs before the shape test. An item
        // without GraphRect can still be touched through mcFront below.
        bool direct = item->GraphRect && !Apart(r, *item->GraphRect) && GraphMeets(*item, b);
        if (!direct && item->HitFrontVisibility)
            if (Clip* front = c->getChildByName("mcFront")) direct = front->hitTestObject(b);
        if (direct) item->HitCharacterSortRule = item->HitCharacterSortRuleDirect = true;
    }
    // Props touched through another character that stands against this one.
    for (Item* other : scene.SceneSortCharacters) {
        // Only characters standing directly against this one count; the search does not go on from
        // them to further characters. Their items are marked indirect, which counts when FindSlot
        // starts looking but not once it holds a slot.
        if (other == &s || !Visible(other)) continue;
        Clip* tb = BlockOf(*other);
        if (!tb || !tb->hitTestObject(b)) continue;
        for (Item* item : rule.Items)
            if (!item->HitCharacterSortRule && GraphMeets(*item, *tb))
                item->HitCharacterSortRule = item->HitCharacterSortRuleIndirect = true;
    }
}

// The slot of a rule that the sort character S goes into.
int FindSlot(SortRule& rule, Item& s, Clip* b, const Rect& r) {
    // When nothing is touched, every item is examined until the first one that the character is in
    // front of. When something is touched, untouched items have no say.
    bool anyTouched = false;
    for (Item* item : rule.Items) anyTouched = anyTouched || item->HitCharacterSortRule;
    bool lock = false;
    int slot = -1;
    // Items count from 1 and slots from 0: slot k - 1 lies just in front of item k and behind item
    // k - 1.
    for (int k = 1; k <= rule.nItems(); ++k) {
        Item* item = rule.Items[k];
        const bool examined = (!lock || item->HitCharacterSortRuleDirect) && (item->HitCharacterSortRule || !anyTouched);
        if (!examined) continue;
        const bool front = InFront(*item, b, r);
        // The first item that the character is in front of fixes the slot, and from then on only
        // directly touched items are examined. Say it is in front of item 2, so slot 1 is taken.
        // If it is behind directly touched item 4, the lock opens, and being in front of touched
        // item 5 then gives slot 4.
        if (front && !lock) {
            slot = k - 1;
            lock = true;
            Trace("El caracter :" + s.ID + " esta delante de :" + item->ID);
        } else if (!front && lock) {
            lock = false;
            Trace("Está detrás de un item de choque directo con front compuesto. volvemos a foja cero!!!!");
        }
    }
    if (slot < 0) {
        Trace("El caracter :" + s.ID + " esta detras de todos los items va al fondo (último slot)");
        // In front of none of the examined items means behind them all. With 3 items that is slot
        // 3, which is processed before item 3 is raised.
        slot = rule.nItems();
    }
    return slot;
}

void AddToSlot(SortRule& rule, int slot, Item* s) {
    // A slot outside the rule's layers is dropped silently, which also covers the -1 that a rule
    // without layers gives for its last slot.
    if (slot >= 0 && slot < rule.nLayers()) rule.Layers[static_cast<size_t>(slot)].AddElement(s);
}

}  // namespace

void DepthSort::CheckVisibility() {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    if (e.VisibilityDisabled || !scene) return;
    // The mode is set on each refresh that gets this far, before the branch, and needs both the
    // room's mark and more than one visible character.
    e.MultiCharacterMode = scene->nVisibleChars > 1 && scene->MultiCharacterScene;
    if (scene->MultiCharacterScene) {
        if (scene->SceneCharacterSort)
            SceneLinks::SortCharacters(*scene);
        else
            SortItemsBySortRules();
        return;
    }
    if (e.WalkingMovieCharacters.count() > 0) {
        Clip* room = RoomClip();
        // Each walking character gets a full pass of its own, and the later passes work on the
        // order left by the earlier ones. CurWalkingMovie stays on the last one handled.
        for (MovieCharacter* mc : e.WalkingMovieCharacters) {
            Clip* c = mc ? mc->CurMovie.get() : nullptr;
            // Only characters of the room on screen take part.
            if (!c || c->parent() != room) continue;
            e.CurWalkingMovie = mc->CurMovie;
            SortItemsAroundCharacter();
        }
        return;
    }
    e.CurWalkingMovie = scene->Personaje;
    SortItemsAroundCharacter();
}

void DepthSort::SortItemsAroundCharacter() {
    EngineState& e = Engine::S();
    Scene* scene = e.curScene;
    Clip* k = e.CurWalkingMovie.get();
    Clip* room = RoomClip();
    // The block's bounds are taken in room coordinates and depths are compared between siblings,
    // so the character must be a direct child of the room.
    if (!scene || !k || !room || k->parent() != room) return;
    Clip* b = k->getChildByName("mcBlock");
    if (!b) return;
    const Rect r = b->getBounds(room);

    for (Item* item : scene->GraphItems) {
        item->SortType = "NONE";
        const Clip* c = item->Movie.get();
        // Validated here means nothing to measure: the item has no clip, is hidden, or is the
        // character itself, known by its clip name.
        item->SortValidated = !(c && c->visible && c->name != k->name);
    }
    bool found = false;
    std::vector<std::string> ruleNames;
    for (Item* item : scene->GraphItems) {
        if (item->SortValidated) continue;
        GetSortType(*item, b, r, false);
        item->SortValidated = true;
        if (item->SortType == "NONE") continue;
        found = true;
        if (!item->HaveRule) continue;
        if (std::find(ruleNames.begin(), ruleNames.end(), item->RuleName) == ruleNames.end())
            ruleNames.push_back(item->RuleName);
        SortRule* rule = scene->FindSortRule(item->RuleName);
        // A strict rule is judged as a whole: one touched item brings in the others, even those
        // the character does not touch.
        if (!rule || !rule->Strict) continue;
        for (Item* other : rule->Items) {
            if (other->SortType != "NONE") continue;
            GetSortType(*other, b, r, true);
            // Without this mark the outer loop would measure the item again without force, and an
            // untouched one would fall back to NONE.
            other->SortValidated = true;
        }
    }
    // With no item on either side the order stays as it is, and no rule is run.
    if (!found) return;

    int number = 0;
    for (Item* item : scene->GraphItems) {
        // Counted before the skips, so the number in the log is the item's place in GraphItems,
        // from 1.
        ++number;
        Clip* c = item->Movie.get();
        if (!c || c->parent() != room) continue;
        // Most items have no side of the character to be on: their depths are not looked for.
        const bool front = item->SortType == "FRONT";
        if (!front && item->SortType != "BACK") continue;
        // Both depths are read anew for each item because an earlier swap or move may have changed
        // them.
        const int at = DepthOf(*c);
        const int kAt = DepthOf(*k);
        if (front && at >= kAt) {
            // Swapping trades the two places: with the item at 7 and the character at 4, the item
            // goes to 4 and the character to 7.
            room->swapChildren(c, k);
            if (e.ShowVisibility2)
                Main::Log("El item " + std::to_string(number) + " " + item->ID + " se manda detras del personaje");
        } else if (!front && at < kAt) {
            // Here the item goes above everything in the room, not just above the character.
            ToTop(*room, c);
            if (e.ShowVisibility2)
                Main::Log("El item " + std::to_string(number) + " " + item->ID + " se cambia delante del personaje");
        }
    }
    LogVisibility("DESPUES DE SWAPDEPTHS POR SORTYPE");
    // The rules run after the single swaps, so they have the last word on the order of their
    // items. Each name was collected once, in the order the items were met.
    for (const std::string& name : ruleNames)
        if (SortRule* rule = scene->FindSortRule(name); rule && rule->Enabled) rule->Process();
    LogVisibility("DESPUES SORT RULE Depths de los items y del personaje");
}

// SortType names the character's side, not the item's: FRONT means the character is in front. An
// item that is AlwaysForward therefore gives BACK. The engine's flags win over the item's, and
// both win over any hit test.
void DepthSort::GetSortType(Item& item, Clip* block, const Rect& r, bool force) {
    const EngineState& e = Engine::S();
    if (e.CharacterAlwaysForward) {
        item.SortType = "FRONT";
        return;
    }
    if (e.CharacterAlwaysBackward) {
        item.SortType = "BACK";
        return;
    }
    if (item.AlwaysForward) {
        item.SortType = "BACK";
        return;
    }
    if (item.AlwaysBackward) {
        item.SortType = "FRONT";
        return;
    }
    if (!item.GraphRect) {
        Main::Log("El item: " + item.ID + " tiene RectMovieRef=undefined .... GETSORTTYPE");
        item.SortType = "NONE";
        return;
    }
    const bool touch = block && !Apart(r, *item.GraphRect) && GraphMeets(item, *block);
    item.HitGraph = touch;
    // Force matters only for items with a rule; an untouched item without one still ends as NONE.
    if (item.HaveRule && (touch || force)) {
        item.SortType = InFront(item, block, r) ? "FRONT" : "BACK";
        if (item.SortRule) item.SortRule->HasFrontCompuesto = false;
        return;
    }
    if (!touch) {
        item.SortType = "NONE";
        return;
    }
    item.SortType = SceneLinks::HitFrontBlocks(item, block) ? "FRONT" : "BACK";
}

void DepthSort::SortItemsBySortRules() {
    Scene* scene = Engine::S().curScene;
    Clip* room = RoomClip();
    if (!scene || !room) return;
    // Slots are filled by adding, so all rules are reset before the first character is placed.
    for (SortRule* rule : scene->SortRules) rule->Reset();

    for (Item* s : scene->SceneSortCharacters) {
        // A hidden character, or one without a block, gets no slot in any rule.
        if (!Visible(s)) continue;
        Clip* b = BlockOf(*s);
        if (!b) continue;
        const Rect r = b->getBounds(room);
        if (s->AlwaysForward) {
            for (SortRule* rule : scene->SortRules) AddToSlot(*rule, 0, s);
            Trace(s->ID + "....Lo mandamos al frente(Slot 0)porque AlwaysForward=true");
        } else if (s->AlwaysBackward) {
            for (SortRule* rule : scene->SortRules) AddToSlot(*rule, rule->nLayers() - 1, s);
            Trace(s->ID + "....Lo mandamos al fondo(último slot)porque AlwaysBackward=true");
        } else {
            for (SortRule* rule : scene->SortRules) {
                MarkTouches(*rule, *s, *b, r, *scene);
                AddToSlot(*rule, FindSlot(*rule, *s, b, r), s);
            }
        }
    }
    // These are raised first, so that everything raised afterwards covers them.
    for (SortRule* rule : scene->SortRules)
        for (int k = rule->nItems(); k >= 1; --k)
            if (Item* item = rule->Items[k]; item->AlwaysBackward && Visible(item)) ToTop(*room, item->Movie.get());
    for (SortRule* rule : scene->SortRules) {
        // Each raise goes on top, so the rule is built from its last item to its first. With two
        // items the order is layer 2, item 2, layer 1, item 1, layer 0, which leaves the first
        // slot in front.
        for (int k = rule->nItems(); k >= 1; --k) {
            if (k < rule->nLayers()) rule->Layers[static_cast<size_t>(k)].Process(*room, k);
            Item* item = rule->Items[k];
            if (!item->AlwaysBackward && !item->AlwaysForward) ToTop(*room, item->Movie.get());
        }
        if (rule->nLayers() > 0) rule->Layers[0].Process(*room, 0);
    }
    // Raised last, these end above the characters and items of every rule.
    for (SortRule* rule : scene->SortRules)
        for (int k = rule->nItems(); k >= 1; --k)
            if (Item* item = rule->Items[k]; item->AlwaysForward && Visible(item)) ToTop(*room, item->Movie.get());
}

void DepthSort::LogVisibility(const std::string& title) {
    const EngineState& e = Engine::S();
    if (!e.ShowVisibility2) return;
    Main::Log("------------------------------------------------------------");
    Main::Log("---------------LOG DE VISIBILIDAD-----------------");
    Main::Log(title);
    const Clip* k = e.CurWalkingMovie.get();
    Main::Log("Personaje: " + std::to_string(k ? DepthOf(*k) : -1));
    Main::Log("DETRAS");
    // The headings tell where the items are, while SortType tells where the character is: FRONT
    // items are listed as behind it.
    for (Item* item : GetItemsBySortType("FRONT"))
        Main::Log(item->ID + " " + std::to_string(item->Movie ? DepthOf(*item->Movie.get()) : -1));
    Main::Log("DELANTE");
    for (Item* item : GetItemsBySortType("BACK"))
        Main::Log(item->ID + " " + std::to_string(item->Movie ? DepthOf(*item->Movie.get()) : -1));
}

std::vector<Item*> DepthSort::GetItemsBySortType(const std::string& side) {
    std::vector<Item*> out;
    Scene* scene = Engine::S().curScene;
    if (!scene) return out;
    // Items without a clip are left out, as the sort below reads the depth of every clip.
    for (Item* item : scene->GraphItems)
        if (item->SortType == side && item->Movie) out.push_back(item);
    std::stable_sort(out.begin(), out.end(),
                     [](Item* a, Item* b) { return DepthOf(*a->Movie.get()) > DepthOf(*b->Movie.get()); });
    return out;
}

std::string ReplaceAll(const std::string& text, const std::string& part, const std::string& replacement) {
    // An empty part would be found at every position without moving on, and the loop would not
    // end.
    if (part.empty()) return text;
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t p = text.find(part, start);
        if (p == std::string::npos) break;
        out.append(text, start, p - start).append(replacement);
        // The search goes on after the match in the source text, so replacements are not searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba".
        start = p + part.size();
    }
    return out.append(text, start, std::string::npos);
}

bool HasFrameLabel(const Clip& clip, const std::string& label) { return HasLabel(clip, label); }

}  // namespace wag
