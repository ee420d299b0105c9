// The ITEM kind's start step, its per-frame steps (fade, resize, a playing animation) and its
// part of the task's end.
#include "tasks/kinds/ItemKind.h"

#include <cmath>
#include <unordered_map>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/ClipUtil.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {

// An emptied hook is a valid state: the code below tests a hook before calling it, so after a
// reset the item steps still run to their end and only the grid, placement, sorting, costume and
// expression effects are skipped.
void ItemKindHooks::Reset() {
    blockItemBase = {};
    bringCharacterToScene = {};
    processRule = {};
    refreshDisguises = {};
    applyExpression = {};
}

namespace kinds {

namespace {

bool Is(const Task& t, std::initializer_list<const char*> subs) {
    for (const char* s : subs)
        if (t.SubType == s) return true;
    return false;
}

// Both spellings are listed because FindItemMovie rewrites GOTOANDSTOP and GOTOANDPLAY to their MC
// forms for items driven as a whole clip. A test for the plain name alone no longer matches such a
// task once it has started.
bool IsGoTo(const Task& t) { return Is(t, {"GOTOANDSTOP", "GOTOANDPLAY", "GOTOANDPLAYMC", "GOTOANDSTOPMC"}); }
bool IsPlay(const Task& t) { return Is(t, {"GOTOANDPLAY", "GOTOANDPLAYMC"}); }
bool Waits(const Task& t) { return t.CompletionMode == "WAIT"; }

std::string LabelOf(Task& t) { return Engine::ResolveText(Value(t.Label), &t).text(); }

void BlockBase(Item& item, bool block, bool nearBases = true) {
    if (ItemKindHooks::blockItemBase) ItemKindHooks::blockItemBase(item, block, nearBases);
}

void RefreshParts(Item& item, const std::string& reason) {
    if (ItemKindHooks::refreshDisguises) ItemKindHooks::refreshDisguises(item, reason);
}

// The item of the clip the task drives (the character's when it is one).
Item* TargetItemOf(Task& t) {
    // The lookup goes from the clip's own OwnerItem to its Parent and then to the task's item.
    // FindItemMovie writes OwnerItem on the item's clip, not on its mcGraph, so with a graph as
    // target the answer depends on what that graph's own fields hold.
    Clip* target = t.mcTarget.get();
    if (!target) return t.Item;
    const EngineClipFields* f = target->findExt<EngineClipFields>();
    if (f && f->OwnerItem) return f->OwnerItem;
    if (f && f->Parent) return f->Parent;
    return t.Item;
}

void Animating(Clip* c, bool on) {
    if (c) ClipFieldsOf(*c).Animating = on;
}

// A label the clip does not have leaves it on its present frame and is only logged; the task
// itself goes on.
bool JumpTo(Clip& c, const std::string& label, bool play, const std::string& missingLog) {
    if (!HasLabel(c, label)) {
        Main::Log(missingLog + label);
        return false;
    }
    if (play)
        c.gotoAndPlay(label);
    else
        c.gotoAndStop(label);
    return true;
}

// Terrain decision: whether the item's base is freed at the start and blocked again at the end.
bool DecideRefreshTerrain(Task& t, Item& item, Clip& clip) {
    Clip* target = t.mcTarget.get();
    Clip* graph = clip.getChildByName("mcGraph");
    // When the target is the graph, the base is its sibling inside the item's clip; otherwise it
    // is looked for inside the target. With no graph and no target both pointers are null and
    // compare equal, so the item clip's own mcBase is used.
    Clip* base = target == graph ? clip.getChildByName("mcBase") : (target ? target->getChildByName("mcBase") : nullptr);
    // A missing base counts as a base of one frame.
    const bool singleFrameBase = !base || base->totalFrames() == 1;
    if (item.Scene && item.Scene->CurCharacter == item.ID) return false;
    // A play that does not wait is finished in its start step while the clip is still running, so
    // its end is not the end of the animation.
    if (IsPlay(t) && !Waits(t)) return false;
    // A base with one frame keeps its shape whatever label is jumped to, so the grid needs no
    // update unless the item is a space movie.
    if (IsGoTo(t) && singleFrameBase && !item.IsSpaceMovie) return false;
    if (Is(t, {"BRING_FORWARD", "SEND_BACKWARD", "ALWAYS_BACKWARD", "ALWAYS_FORWARD", "ALPHA", "MOUSE_ENABLED",
               "MOUSE_DISABLED", "CHANGE_INFO", "CHANGE_LOOK", "CHANGE_OWNER"}))
        return false;
    if (ClipFieldsOf(clip).Moving) return false;
    return true;
}

// Runs for each sub kind that gets past the item lookup; one that matches no test here passes
// through unchanged. Only val, read as a boolean, decides the on/off flags.
void ApplyFlagSubKind(Task& t, Item& item, Clip& clip) {
    const bool on = t.val.toBool();
    Clip* sceneClip = clip.parent();
    if (t.SubType == "ALWAYS_WALKABLE") item.AlwaysWalkable = on;
    if (t.SubType == "ALWAYS_FORWARD") item.AlwaysForward = on;
    // Child index 0 is drawn first, behind its siblings, and the last index is drawn in front of
    // them. The order changes once, here, while the ALWAYS_ sub kinds only store a flag on the
    // item.
    if (t.SubType == "BRING_FORWARD" && sceneClip) sceneClip->setChildIndex(&clip, sceneClip->numChildren() - 1);
    if (t.SubType == "SEND_BACKWARD" && sceneClip) sceneClip->setChildIndex(&clip, 0);
    if (t.SubType == "ALWAYS_BACKWARD") item.AlwaysBackward = on;
    if (t.SubType == "BLOCK_BASE") {
        item.BaseBlocked = false;
        if (!Engine::S().NoTerrain) BlockBase(item, true);
    }
    if (t.SubType == "FREE_BASE") {
        item.BaseBlocked = true;
        if (!Engine::S().NoTerrain) BlockBase(item, false);
    }
    if (t.SubType == "RESTORE_VISUAL_PROPERTIES") item.RestoreStart();
    if (t.SubType == "FLIP") {
        // The sign is put on the magnitude, so repeating the task does not flip the clip back: a
        // scaleX of -0.5 becomes 0.5 with POSITIVE and stays -0.5 with any other ScaleSign.
        const double sx = std::fabs(clip.scaleX);
        clip.scaleX = t.ScaleSign == "POSITIVE" ? sx : -sx;
    }
    if (t.SubType == "FORCE_OWNER") item.ForceOwner = on;
    if (t.SubType == "MOUSE_ENABLED") item.MouseBlocked = false;
    if (t.SubType == "MOUSE_DISABLED") item.MouseBlocked = true;
}

// False when the start ends here (the sync point is missing).
bool SyncPosition(Task& t, Clip& clip) {
    Clip* sync = clip.getChildByName("mcSincro");
    if (!sync) {
        t.Finish();
        return false;
    }
    // The sync point's origin goes through stage coordinates into the parent's space, because that
    // is the space clip.x and clip.y are measured in. With no scaling or rotation, a clip at (100,
    // 50) whose mcSincro sits at (20, 0) moves to (120, 50).
    const Point stage = sync->localToGlobal({0, 0});
    const Point local = clip.parent() ? clip.parent()->globalToLocal(stage) : stage;
    clip.x = local.x;
    clip.y = local.y;
    return true;
}

// The target size has three sources. An empty TargetMovieName gives the original size times the
// optional scales, so 200 wide with 0.5 gives 100. A name that resolves gives that clip's size.
// ORIGINAL, or a name found neither from the root nor from the current scene, leaves the original
// size.
void StartResize(Task& t, Item& item, Clip& clip) {
    t.MovingClip = clip.ref();
    double tw = item.OriginalWidth, th = item.OriginalHeight;
    if (!t.TargetMovieName.empty() && t.TargetMovieName != "ORIGINAL") {
        Thing found = Main::eval(Main::Root(), Value(t.TargetMovieName));
        if (!found.clip && Engine::S().curScene && Engine::S().curScene->Movie)
            found = Main::eval(Engine::S().curScene->Movie.get(), Value(t.TargetMovieName));
        if (found.clip) {
            tw = found.clip->width();
            th = found.clip->height();
        }
    } else if (t.TargetMovieName.empty()) {
        tw = item.OriginalWidth * t.ResizeScaleX.value_or(1);
        th = item.OriginalHeight * t.ResizeScaleY.value_or(1);
    }
    const bool fast = Main::RootSetting("FastTesting").toBool();
    // Without a number of frames a resize has no step: it applies at once.
    if (t.SubType == "RESIZE_DIRECT" || fast || !t.Duration || *t.Duration <= 0) {
        clip.setWidth(tw);
        clip.setHeight(th);
        t.Finish();
        return;
    }
    const double cw = clip.width(), ch = clip.height();
    // The step is the distance divided by the frame count, with its sign set below: 100 to 160 in
    // 30 frames gives 2, and 160 to 100 gives -2. The division relies on the return above for a
    // missing, zero or negative duration.
    double dw = std::fabs((tw - cw) / *t.Duration), dh = std::fabs((th - ch) / *t.Duration);
    if (cw > tw) dw = -dw;
    if (ch > th) dh = -dh;
    t.DeltaWidth = dw;
    t.DeltaHeight = dh;
    t.DeltaX = dw;
    t.DeltaY = dh;
    // In a resize the X and Y fields hold widths and heights, not positions. CurrentX is the
    // running width that ProcessResize advances by DeltaX until it meets TargetX.
    t.TargetX = tw;
    t.TargetY = th;
    t.CurrentX = cw;
    t.CurrentY = ch;
    // An axis already at its target, such as 100 to 100, has a step of 0. ProcessResize then finds
    // current >= target true on its first frame, so this axis does not hold up the other one.
    if (cw + dw == cw) {
        clip.setWidth(tw);
        t.DeltaX = 0;
    }
    if (ch + dh == ch) {
        clip.setHeight(th);
        t.DeltaY = 0;
    }
    // From here ProcessItem calls ProcessResize each frame, and that step finishes the task. The
    // start step must therefore return without finishing it.
    t.State = TASK_PER_FRAME;
}

// Reached only from the whole-clip jumps. A jump without an expression is harmless by itself and
// is logged only while a dialogue task is running.
void ExpressionStep(Task& t, Item& item) {
    if (!t.Expresion.empty()) {
        if (ItemKindHooks::applyExpression) ItemKindHooks::applyExpression(t, item);
    } else if (Engine::S().DialogTask) {
        Main::Log("WARNING!!!!! ESTA HACIENDO UN GOTOANDSTOP A UN CHARACTER QUE ESTA EJECUTANDO UN DIALOGO ... "
                  "TIENE QUE ESPECIFICAR LA EXPRESION DENTRO DEL GOTOANDSTOP");
    }
}

void ShowOrHide(Task& t, Item& item, Clip& clip, bool mustChange) {
    const bool show = t.val.toBool();
    // Has to come before the visibility changes, since it tests for a used item that is still
    // hidden and about to be shown.
    if (!clip.visible && show && item.Used) Inventario::PurgeUsedItem(&item);
    if (mustChange) {
        // When the item is a character's and its hook is installed, the hook does the whole
        // appearance: neither the clip's visible flag nor the grid is touched here.
        if (show && t.MoveCharacterToScene && Engine::FindMovieCharacterOf(&item) &&
            ItemKindHooks::bringCharacterToScene) {
            ItemKindHooks::bringCharacterToScene(item);
        } else {
            clip.visible = show;
            // The grid follows the visibility only when the clip has a base and the terrain
            // decision was positive. On showing, the sort rule runs before the base is blocked; on
            // hiding, the base is freed.
            if (clip.getChildByName("mcBase") && t.pRefreshTerrain) {
                if (show) {
                    if (ItemKindHooks::processRule) ItemKindHooks::processRule(item);
                    BlockBase(item, true);
                } else {
                    BlockBase(item, false);
                }
            }
        }
    }
    // Runs even when the clip already had the wanted visibility.
    RefreshParts(item, "VISIBLE");
}

void FrameSubKind(Task& t, Item& item, Clip& clip, bool mustChange) {
    Clip* target = t.mcTarget.get();
    // An item without mcGraph that is not driven as a whole clip has no target, so its jumps and
    // plays do nothing. VISIBLE still works for it because the start step has made the item's clip
    // the target.
    if (!target) return;
    const std::string missing = "El movie: " + target->name + " no tiene definido el label:";
    if (t.SubType == "GOTOANDSTOP") {
        // Replaces whatever task an earlier play left registered on the clip before the jump is
        // made, so that task is no longer the one recorded there when the clip lands on the new
        // label.
        ClipFieldsOf(*target).WaitingTask = Engine::S().NullTask;
        JumpTo(*target, LabelOf(t), false, missing);
        Animating(target, false);
    } else if (t.SubType == "STOP") {
        target->stop();
        Animating(target, false);
    } else if (IsPlay(t)) {
        JumpTo(*target, LabelOf(t), true, missing);
        Animating(target, true);
        if (t.SubType == "GOTOANDPLAYMC") ExpressionStep(t, item);
    } else if (t.SubType == "GOTOANDSTOPMC") {
        // The later parts of the start step read mcTarget again for the costume refresh and the
        // wait registration, so it has to point at the whole clip from here on.
        t.mcTarget = clip.ref();
        JumpTo(clip, LabelOf(t), false, "WARNING!!!!! EL CARACTER NO TIENE EL LABEL:");
        Animating(&clip, false);
        ExpressionStep(t, item);
    } else if (t.SubType == "PLAY") {
        target->play();
        Animating(target, true);
    } else if (t.SubType == "VISIBLE") {
        ShowOrHide(t, item, clip, mustChange);
    }
}

void Shadow(Task& t, Clip& clip) {
    if (!Is(t, {"GOTOANDPLAY", "GOTOANDSTOP"})) return;
    Clip* shadow = clip.getChildByName("mcSombra");
    Clip* graph = clip.getChildByName("mcGraph");
    if (!shadow) return;
    // The item's own shadow is hidden when the graph brings a mcSombra of its own, since two
    // shadows would show otherwise. It is checked again after each jump because the graph's
    // children can differ from frame to frame.
    shadow->visible = !(graph && graph->getChildByName("mcSombra"));
}

void ChangeLook(Task& t, Item& item, Clip& clip) {
    if (t.MoveItemToFront.value_or(false)) Inventario::MoveItemToFront(&item);
    const std::string label = Engine::ResolveText(Value(t.ItemFrameLabel), &t).text();
    // The look is stored on the item even when no clip has the label.
    item.curGraphFrame = label;
    t.CurrentMovie = clip.ref();
    Clip* graph = clip.getChildByName("mcGraph");
    InventarioState& inv = Inventario::S();
    // Collects the graphs that show this item in its inventory box, in both the drag and the show
    // lists. An item without a box gets index -1, which fails the range test, so the list stays
    // empty; an index past a list's end or a dead clip is skipped too.
    auto boxGraphs = [&] {
        std::vector<Clip*> out;
        const int box = item.BoxIndex.value_or(-1);
        for (const ClipRefs* list : {&inv.DragBoxMovies, &inv.ShowBoxMovies})
            if (box >= 0 && box < static_cast<int>(list->size()))
                if (Clip* c = (*list)[static_cast<size_t>(box)].get())
                    if (Clip* g = c->getChildByName("mcGraph")) out.push_back(g);
        return out;
    };
    if (t.FramePlayMode == "STOP") {
        if (graph)
            JumpTo(*graph, label, false,
                   "WARNING!!!!! El item: " + item.ID + " no tiene definido el label: ");
        if (item.InInventory) {
            for (Clip* g : boxGraphs()) StopAtLabelIfAny(*g, label);
        } else if (graph) {
            if (!StopAtLabelIfAny(*graph, label))
                Main::Log("El item: " + item.ID + " no tiene definido el label: " + label);
            Animating(graph, false);
        }
    } else {
        if (item.InvMovie) {
            for (Clip* g : boxGraphs())
                if (HasLabel(*g, label)) g->gotoAndPlay(label);
        } else if (graph && HasLabel(*graph, label)) {
            graph->gotoAndPlay(label);
            Animating(graph, true);
        }
    }
    // The boxes are filled again only after the label has been applied, and only when the item was
    // moved to the front above.
    if (t.MoveItemToFront.value_or(false)) Inventario::FillBoxes(0, 0);
    if (Waits(t) && graph) {
        ClipFieldsOf(*graph).WaitingTask = &t;
        t.AniMovieTarget = graph->ref();
    }
}

// The start step resolves the item, frees its base if needed, applies the sub kind and then
// settles how the task ends. A fade, a resize and CHANGE_INFO return early; the other sub kinds
// reach the bottom, where the task either stays open for the clip's cue or finishes at once.
void PerformMovieItem(Task& t, bool) {
    if (!FindItemMovie(t, true)) return;
    Item& item = *t.Item;
    Clip& clip = *item.Movie.get();
    EngineState& e = Engine::S();

    // For another RefreshTerrainState the value already in pRefreshTerrain stands.
    if (t.RefreshTerrainState == 1) t.pRefreshTerrain = DecideRefreshTerrain(t, item, clip);
    bool mustChange = true;
    if (t.SubType == "VISIBLE") {
        t.mcTarget = clip.ref();
        // Showing a visible item, or hiding a hidden one, must not free its base or touch the
        // grid.
        mustChange = clip.visible != t.val.toBool();
    }
    // The base is freed before any sub kind moves, resizes or relabels the clip, while it still
    // stands where its cells were blocked.
    if (t.pRefreshTerrain && mustChange) {
        if (!item.ReScanBase) {
            if (Is(t, {"BLOCK_BASE", "FREE_BASE"})) {
                Main::Log("PerformMovieItem");
                Main::Log("Pasamos Item.ReScanBase a false para : Item.ID" + item.ID);
            } else {
                item.ReScanBase = true;
            }
        }
        BlockBase(item, false, true);
        if (DebugFlags::DebugMode() && !DebugFlags::DebugNoAutoStep) Engine::Services().ShowMap(true);
    }

    ApplyFlagSubKind(t, item, clip);
    if (t.SubType == "SYNC_POSITION" && !SyncPosition(t, clip)) return;

    if (t.SubType == "ALPHA") {
        // AlphaFrom and AlphaTo are percentages, while a clip's alpha runs from 0 to 1, hence the
        // 100. A fade from 100 to 0 in 20 frames gives (0 - 100) / 2000, or -0.05 a frame.
        if (t.Duration && *t.Duration != 0) t.DeltaAlpha = (t.AlphaTo - t.AlphaFrom) / (100.0 * *t.Duration);
        // Matters for a DeltaAlpha that was set beforehand with no duration: a positive step is
        // turned round when the fade goes down.
        if (t.DeltaAlpha && t.AlphaFrom > t.AlphaTo && *t.DeltaAlpha > 0) t.DeltaAlpha = -*t.DeltaAlpha;
        Clip* faded = t.CurrentMovie.get();
        // Any mode but DIRECT sets the starting alpha and leaves the rest to ProcessAlpha. DIRECT
        // takes its percentage from val and goes on to the normal end of this step.
        if (t.AlphaMode != "DIRECT") {
            if (faded) faded->alpha = t.AlphaFrom / 100;
            t.State = TASK_PER_FRAME;
            return;
        }
        if (faded) faded->alpha = t.val.toNumber() / 100;
    }
    if (Is(t, {"RESIZE", "RESIZE_DIRECT"})) {
        StartResize(t, item, clip);
        return;
    }

    FrameSubKind(t, item, clip, mustChange);
    Shadow(t, clip);

    if (t.SubType == "CHANGE_INFO") {
        Item* info = Engine::FindItem(Value(t.ItemName), false, &t);
        if (info) {
            info->nMessages = t.nMessages;
            info->Messages.assign(t.Messages.begin(), t.Messages.end());
            // The list is forced to nMessages + 1 entries, so index nMessages is valid: with
            // nMessages at 3 it has four. A shorter list is padded with empty messages and a
            // longer one is cut.
            info->Messages.resize(static_cast<size_t>(t.nMessages) + 1);
        }
        t.Finish();
        return;
    }
    if (t.SubType == "CHANGE_LOOK") ChangeLook(t, item, clip);
    if (t.SubType == "CHANGE_OWNER") {
        item.Owner = t.val.toString();
        if (t.RefreshInventory) Inventario::FillBoxes(0, 0);
    }
    if (IsGoTo(t))
        if (Item* owner = TargetItemOf(t)) RefreshParts(*owner, t.SubType);

    Clip* target = t.mcTarget.get();
    // A waiting task returns without finishing. It is registered on the target clip, whose cue
    // will end it, and a play also holds back its terrain work until then.
    if (Waits(t)) {
        if (target) {
            ClipFieldsOf(*target).WaitingTask = &t;
            t.AniMovieTarget = target->ref();
        }
        if (IsPlay(t)) t.WaitTerrainUntilFinish = true;
        return;
    }
    if (IsGoTo(t) && target) {
        // A play that does not wait still registers itself before it finishes, so the clip's later
        // cue reaches BeforeItemEnd and stops the clip. A jump that stops has no such cue, and the
        // null task takes its place.
        ClipFieldsOf(*target).WaitingTask = &t;
        t.AniMovieTarget = target->ref();
        if (Is(t, {"GOTOANDSTOP", "GOTOANDSTOPMC"})) ClipFieldsOf(*target).WaitingTask = e.NullTask;
    }
    t.Finish();
}

void ProcessAlpha(Task& t) {
    Clip* c = t.CurrentMovie.get();
    if (!c || !t.DeltaAlpha) return;
    const double step = *t.DeltaAlpha, to = t.AlphaTo / 100;
    // The test looks one step ahead so the alpha never passes its target: at 0.96 with a step of
    // 0.05 and a target of 1, the sum 1.01 counts as reached and 1 is set. A step of 0 takes the
    // second branch and finishes at once when the alpha is already at the target.
    const bool reached = step > 0 ? c->alpha + step >= to : c->alpha + step <= to;
    if (reached) {
        c->alpha = to;
        t.Finish();
    } else {
        c->alpha += step;
    }
}

void ProcessResize(Task& t) {
    Clip* c = t.MovingClip.get();
    if (!c) return;
    // The running size is kept in the task and not read back from the clip. An axis that gets
    // there first keeps counting past its target, which keeps it done while the other one catches
    // up.
    t.CurrentX += t.DeltaX;
    t.CurrentY += t.DeltaY;
    auto axis = [](double step, double current, double target, auto set) {
        const bool done = step < 0 ? current <= target : current >= target;
        set(done ? target : current);
        return done;
    };
    // Without a target the current size stands in for it, so that axis counts as done.
    const bool w = axis(t.DeltaX, t.CurrentX, t.TargetX.value_or(t.CurrentX), [c](double v) { c->setWidth(v); });
    const bool h = axis(t.DeltaY, t.CurrentY, t.TargetY.value_or(t.CurrentY), [c](double v) { c->setHeight(v); });
    if (w && h) t.Finish();
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
}

// While the graph plays, its frames can change its outline and costume parts, so the rectangle and
// the parts are brought up to date on each call. The shadow is put on the graph's frame only when
// the task asks for it.
void ProcessPlayingMovie(Task& t) {
    Item* item = t.Item;
    Clip* clip = item ? item->Movie.get() : nullptr;
    if (!clip) return;
    if (t.UpdateShadow) Engine::SyncPartFrame(clip->getChildByName("mcSombra"), clip->getChildByName("mcGraph"));
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    item->UpdateGraphRect();
    if (Item* owner = TargetItemOf(t)) RefreshParts(*owner, "GOTOANDPLAY");
}

// State and sub kind together choose the step: fades and resizes need TASK_PER_FRAME, set by the
// start step, while a playing animation is followed in TASK_STARTED. Other combinations do
// nothing.
void ProcessItem(Task& t) {
    if (t.State == TASK_PER_FRAME && Is(t, {"ALPHA", "ALPHA_TWEEN"})) ProcessAlpha(t);
    else if (t.State == TASK_PER_FRAME && t.SubType == "RESIZE") ProcessResize(t);
    else if (t.State == TASK_STARTED && t.SubType == "GOTOANDPLAY") ProcessPlayingMovie(t);
}

void StopAwaited(Task& t) {
    Clip* target = t.mcTarget.get();
    if (!target) return;
    target->stop();
    Animating(target, false);
}

// Finish, before the end wait: the awaited clip stops at its cue.
bool BeforeItemEnd(Task& t) {
    Item* item = t.Item;
    Scene* scene = Engine::S().curScene;
    // A space movie gets its expression here unless its clip has the same name as the scene's own
    // character.
    if (item && item->IsSpaceMovie && scene && scene->Personaje && item->Movie &&
        item->Movie->name != scene->Personaje->name && ItemKindHooks::applyExpression)
        ItemKindHooks::applyExpression(t, *item);
    if (IsPlay(t) && t.mcTarget) {
        if (Item* owner = TargetItemOf(t)) RefreshParts(*owner, t.SubType);
        if (item) item->UpdateGraphRect();
        const bool flowIdle = !t.TaskFriend || t.TaskFriend->State != 1;
        if (!Waits(t) && (t.State == TASK_FINISHED || flowIdle)) {
            // The task ended when it started; the clip's later cue only stops the clip.
            if (!FindItemMovie(t, false)) return true;
            // The lookup above has set mcTarget afresh, so the right clip is stopped. It is told
            // not to finish the task on failure, because this code already runs inside a finish.
            StopAwaited(t);
            return true;
        }
    } else if (item && (IsGoTo(t) || Is(t, {"STOP", "RESTORE_VISUAL_PROPERTIES", "SYNC_POSITION", "FLIP", "RESIZE",
                                             "RESIZE_DIRECT", "PLAY", "CHANGE_LOOK"}))) {
        item->UpdateGraphRect();
        RefreshParts(*item, t.SubType);
    }
    if (t.AniMovieTarget && IsPlay(t)) {
        // A play that did not wait is stopped here only once NewVersion has passed its StartFrame:
        // with StartFrame 50, it keeps running at 50 and stops at 51.
        if (Waits(t) || Engine::S().NewVersion > t.StartFrame) StopAwaited(t);
    }
    return false;
}

// Finish, after the end wait: parts on the graph's frame, the front line, the shadow.
void ItemCleanUp(Task& t) {
    Item* item = t.Item;
    if (!item) {
        Main::Log("La tarea no se ejecutará porque el item no existe ... ");
        t.State = TASK_FINISHED;
        return;
    }
    // These sub kinds can change the clip's position, size or direction, so the front line is
    // computed again.
    if (Is(t, {"RESTORE_VISUAL_PROPERTIES", "SYNC_POSITION", "FLIP", "RESIZE", "RESIZE_DIRECT", "SCALE"}))
        item->ComputeFrontLine();
    Clip* clip = t.CurrentMovie.get();
    if (clip && (IsGoTo(t) || t.SubType == "CHANGE_LOOK")) {
        // The parts must be on the graph's frame before the front line is computed: a mcFront with
        // several frames can have a different shape on each one.
        Engine::SyncItemParts(*clip);
        if (Clip* front = clip->getChildByName("mcFront"); front && front->totalFrames() > 1) item->ComputeFrontLine();
        Shadow(t, *clip);
        if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
        item->HideHelperMovies();
    }
}

}  // namespace

bool FindItemMovie(Task& t, bool finishOnFailure) {
    // Set before the lookup can fail, so the mode is filled in even when the item is missing.
    if (t.CompletionMode.empty()) t.CompletionMode = "NO_WAIT";
    Item* item = t.ItemName == "DRAGGED_ITEM" ? Inventario::S().LastItemDragged
                                              : Engine::FindItem(Value(t.ItemName), false, &t);
    if (!item || !item->Movie) {
        if (!item)
            Main::Log("No se encontró el Item:" + t.ItemName + "!!!!!!!!!!!!!!");
        else
            Main::Log("El Item:" + t.ItemName + " no tiene un movie asociado!!!!!!!!");
        if (finishOnFailure) t.Finish();
        return false;
    }
    // Written only once both item and clip are known; a failed lookup leaves the task's earlier
    // item and clips as they were.
    t.Item = item;
    Clip* clip = item->Movie.get();
    Clip* graph = clip->getChildByName("mcGraph");
    // The graph is the default target. Without one the reference is empty, and users of mcTarget
    // have to allow for null.
    t.mcTarget = graph ? graph->ref() : ClipRef();
    t.CurrentMovie = clip->ref();
    ClipFieldsOf(*clip).OwnerItem = item;
    if (item->DrivenAsWholeClip()) {
        t.mcTarget = clip->ref();
        // The whole clip is driven from now on, in every later run of the task too.
        if (t.SubType == "GOTOANDSTOP") t.SubType = "GOTOANDSTOPMC";
        if (t.SubType == "GOTOANDPLAY") t.SubType = "GOTOANDPLAYMC";
    }
    return true;
}

// Until this has run, the dispatcher has none of these steps for ITEM tasks. Beginning, frame work
// and the two halves of the finish, before and after the end wait, are registered together because
// they share state through the task's fields.
void InstallItemKinds() {
    KindSteps steps;
    steps.start = &PerformMovieItem;
    steps.process = &ProcessItem;
    steps.beforeEnd = &BeforeItemEnd;
    steps.cleanUp = &ItemCleanUp;
    TaskDispatch::Set("ITEM", steps);
}

}  // namespace kinds

}  // namespace wag
