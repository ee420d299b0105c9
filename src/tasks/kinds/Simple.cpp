// One-step kinds that switch an engine setting, and the wait for a story flag.
#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "platform/Stage.h"
#include "shell/DebugFlags.h"
#include "shell/Main.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowHooks.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRules.h"

namespace wag::kinds {

namespace {

// PROCESS asks for one check through the per-frame flag and leaves the enabled state as it was.
void PerformVisibility(Task& t, bool) {
    if (t.SubType == "ENABLED")
        Engine::S().VisibilityDisabled = false;
    else if (t.SubType == "DISABLED")
        Engine::S().VisibilityDisabled = true;
    else if (t.SubType == "PROCESS")
        Engine::S().CheckVisibilityEnterFrame = true;
    t.Finish();
}

// The plain sub-kinds switch the engine-wide setting; the CHARACTER_ ones pass on one character's
// clip name and leave that setting alone.
void PerformProximity(Task& t, bool) {
    if (t.SubType == "ENABLED") Engine::S().CheckProximity = true;
    if (t.SubType == "DISABLED") Engine::S().CheckProximity = false;
    if (t.SubType == "CHARACTER_ENABLED" || t.SubType == "CHARACTER_DISABLED")
        FlowHooks::SetCharacterProximity(Engine::ResolveText(t.CharacterMovieName, &t).text(),
                                         t.SubType == "CHARACTER_ENABLED");
    t.Finish();
}

// The repeats are reset whatever the sub-kind, so changing either mode also clears them.
void PerformPool(Task& t, bool) {
    FlowHooks::ResetRepeats();
    if (t.SubType == "STATE") Engine::S().StateMode = t.val.toBool();
    if (t.SubType == "COUNTER_STATE") Engine::S().CounterStateMode = t.val.toBool();
    t.Finish();
}

void PerformScoreTimer(Task& t, bool) {
    if (t.SubType == "START") Engine::S().ProcessScoreTimer = true;
    if (t.SubType == "STOP") Engine::S().ProcessScoreTimer = false;
    t.Finish();
}

void PerformTestMode(Task& t, bool) {
    DebugFlags::SetDebugMode(t.val.toBool());
    t.Finish();
}

// Stores and removes nothing (no script uses it), but ends so that its flow is not held up.
void PerformData(Task& t, bool) { t.Finish(); }

void PerformFrameRate(Task& t, bool) {
    double fps = t.val.toNumber();
    // Stored even when there is no root or stage to take the rate.
    Engine::S().GameFrameRate = fps;
    if (Clip* root = Main::Root())
        if (Stage* stage = root->stage()) stage->setFrameRate(fps);
    Main::Log("FRAME_RATE: " + Value::numberToString(fps) + " GameFrameRate: " + t.val.toString());
    t.Finish();
}

void PerformDisfraz(Task& t, bool) {
    Main::Log("Entra a procesar disfraz!!!!!");
    FlowHooks::RefreshDisguises();
    t.Finish();
}

// Only resets the count. The flag is first looked at in ProcessWaitForAction, so one that is
// already held does not end the task here.
void PerformWaitForAction(Task& t, bool) {
    t.CurWaitForActionFrames = 0;
    t.State = 10;
}

void ProcessWaitForAction(Task& t) {
    // The flag is tested before the limit, and its name is resolved on each call, so text that
    // resolves differently later is followed. With WaitForActionFrames 3, three calls count and
    // the fourth finishes; with 0 the first call does. Both ends finish alike, so a later step
    // that needs to know must test the flag itself.
    if (Engine::HaveAction(Engine::ResolveText(t.val.toString(), &t).text())) {
        t.Finish();
    } else if (t.CurWaitForActionFrames >= t.WaitForActionFrames) {
        t.Finish();
    } else {
        t.CurWaitForActionFrames++;
    }
}

// FRIEND CHANGE_TEXT: relabels a flow of the target item.
void PerformFriend(Task& t, bool) {
    // Without a target item, or when the named flow is not found on it, nothing is relabelled and
    // the task still finishes.
    if (t.SubType == "CHANGE_TEXT" && t.TaskFriend && t.TaskFriend->TargetItem) {
        if (Friend* f = FlowScheduler::FindFriend(t.TaskFriend->TargetItem, t.TargetFriendName)) {
            f->SetFlowLabel(t.NewFriendText);
            FlowHooks::ProcessRollOver();
        }
    }
    t.Finish();
}

// The character stands in front of (FRONT) or behind (BACK) another clip of its room.
void PerformCharacterPosition(Task& t, bool) {
    Item* character = t.ItemCharacter;
    // The named character's own scene is used; without one, the current scene and its controlled
    // character stand in.
    Scene* scene = character ? character->Scene : Engine::S().curScene;
    if (!character && scene) character = scene->CurCharacterItem;
    Clip* room = scene ? scene->Movie.get() : nullptr;
    Clip* self = character ? character->Movie.get() : nullptr;
    Clip* other = room && !t.MovieName.empty() ? room->getChildByName(t.MovieName) : nullptr;
    // Both clips must be direct children of the room, since the indexes and the swap below work on
    // its child list.
    if (!self || !other || self->parent() != room) {
        // Nothing to order against: reported, and the flow goes on.
        Main::Log("WARNING: CHARACTER_POSITION sin personaje o sin el movie: " + t.MovieName + " (tarea: " + t.ID + ")");
        t.Finish();
        return;
    }
    // A higher index is drawn on top. The two clips trade places only when they stand the wrong
    // way round, so repeating the task changes nothing: with the character at 2 and the other at
    // 5, FRONT puts them at 5 and 2, and BACK leaves them. The other children keep their indexes.
    const bool otherAbove = room->getChildIndex(other) > room->getChildIndex(self);
    if ((t.SubType == "FRONT" && otherAbove) || (t.SubType == "BACK" && !otherAbove)) room->swapChildren(self, other);
    t.Finish();
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
}

// Scene and rule names may both hold text to resolve. A missing scene is reported like a missing
// rule, and the flow goes on in either case.
void PerformSortRule(Task& t, bool) {
    Scene* scene = Engine::FindScene(Engine::ResolveText(t.SceneName, &t).text());
    const std::string ruleName = Engine::ResolveText(t.SortRuleID, &t).text();
    SortRule* rule = scene ? scene->FindSortRule(ruleName) : nullptr;
    if (!rule) {
        Main::Log("WARNING: SORT_RULE no existe la regla: " + ruleName + " (tarea: " + t.ID + ")");
    } else if (t.SubType == "STATE" && t.val.toString() == "ENABLED") {
        // The rule is enabled and attached before it runs, so enabling takes effect in this step
        // and not only at the next sort.
        rule->Enabled = true;
        rule->Attach();
        rule->Process();
    } else if (t.SubType == "STATE" && t.val.toString() == "DISABLED") {
        // Only the mark is cleared: nothing is detached and no order is restored.
        rule->Enabled = false;
    } else if (t.SubType == "PROCESS") {
        // Runs the rule once from here without looking at or changing Enabled.
        rule->Process();
    }
    if (t.CheckVisibility) Engine::S().CheckVisibilityEnterFrame = true;
    t.Finish();
}

// Where a channel name becomes its page; a root setting, so that no address is built in.
std::string ChannelPage(const std::string& user) {
    // A setting that is not a string counts as an empty prefix, so the channel name is then passed
    // on alone.
    const Value prefix = Main::RootSetting("ChannelPagePrefix");
    return (prefix.isString() ? prefix.toString() : std::string()) + user;
}

void PerformLinkYoutube(Task& t, bool) {
    const std::string v = t.val.toString();
    // With URL the value is used as it stands; any other sub-kind treats it as a channel name.
    Main::getURL(t.SubType == "URL" ? v : ChannelPage(v), "_blank");
    t.Finish();
}

void PerformFacebookShare(Task& t, bool) {
    // With sharing off the task ends before the flag is touched, so PLAYER_SHARED_GAME keeps
    // whatever state it had.
    if (!Engine::S().ShareEnabled) {
        t.Finish();
        return;
    }
    // Cleared before the panel opens, so that a flag left by an earlier share is not taken for the
    // result of this one.
    Engine::RemoveAction("PLAYER_SHARED_GAME");
    // The task stays open from here on; this slot is how it can be found while the panel shows.
    Engine::S().ShareTask = &t;
    if (Clip* root = Main::Root())
        if (Clip* panel = root->getChildByName("mcFacebookShare")) panel->visible = true;
}

// The share panel's close, whatever closed it.
void ShareEnds(Task& t) {
    // The slot is freed only by the task that holds it, so a newer share is not dropped. The panel
    // is hidden in either case.
    if (Engine::S().ShareTask == &t) Engine::S().ShareTask = nullptr;
    if (Clip* root = Main::Root())
        if (Clip* panel = root->getChildByName("mcFacebookShare")) panel->visible = false;
}

void PerformRequestAd(Task& t, bool) {
    Main::Log("Empieza la tarea: PerformRequestAd");
    // Removed ahead of the test below, so the flag is gone too when no ad is requested, and a
    // later wait for it cannot be met by an old one.
    Engine::RemoveAction("ADS_RETURNED");
    if (Main::S().IsApp && Main::S().ShowAds) {
        // The slot is filled before the request goes out, so that an answer arriving during the
        // call can find its task. On this path the task is left unfinished.
        Engine::S().RequestAdTask = &t;
        Lifecycle::RequestMidRollAd();
        return;
    }
    Main::Log("No se muestra anuncio: el juego no es una aplicacion o ShowAds=false");
    t.Finish();
}

void PerformShowAd(Task& t, bool) {
    if (!Main::S().ShowAds) {
        t.Finish();
        Main::Log("Anuncio no mostrado porque no ShowAds=false");
        return;
    }
    Main::Log("Empieza la tarea: PerformShowAd");
    // Both are set before the call because the service may come back within it; set afterwards,
    // they would overwrite what that return had already cleared. The test after the call relies on
    // this: a slot that no longer holds this task shows that the return has taken place.
    Engine::S().ShowingAd = true;
    Engine::S().ShowAdTask = &t;
    Lifecycle::ShowInterstitialAd();
    // A service that cannot show resumes the game at once, which finishes this task.
    if (Engine::S().ShowAdTask != &t && t.State == 3) {
        Engine::S().ShowingAd = false;
        Main::Log("Anuncio falló");
    }
}

}  // namespace

// Registers the start steps by kind name. Only WAIT_FOR_ACTION has a per-frame step here;
// FACEBOOK_SHARE, REQUEST_AD and SHOW_AD can stay open after their start with none, so something
// outside their own steps has to finish them.
void InstallSimpleKinds() {
    TaskDispatch::Set("CHARACTER_POSITION", {.start = PerformCharacterPosition});
    TaskDispatch::Set("SORT_RULE", {.start = PerformSortRule});
    TaskDispatch::Set("LINK_YOUTUBE", {.start = PerformLinkYoutube});
    TaskDispatch::Set("FACEBOOK_SHARE", {.start = PerformFacebookShare, .cleanUp = ShareEnds});
    TaskDispatch::Set("REQUEST_AD", {.start = PerformRequestAd});
    TaskDispatch::Set("SHOW_AD", {.start = PerformShowAd});
    TaskDispatch::Set("VISIBILITY", {.start = PerformVisibility});
    TaskDispatch::Set("PROXIMITY", {.start = PerformProximity});
    TaskDispatch::Set("POOL", {.start = PerformPool});
    TaskDispatch::Set("SCORE_TIMER", {.start = PerformScoreTimer});
    TaskDispatch::Set("TEST_MODE", {.start = PerformTestMode});
    TaskDispatch::Set("DATA", {.start = PerformData});
    TaskDispatch::Set("FRAME_RATE", {.start = PerformFrameRate});
    TaskDispatch::Set("DISFRAZ", {.start = PerformDisfraz});
    TaskDispatch::Set("WAIT_FOR_ACTION", {.start = PerformWaitForAction, .process = ProcessWaitForAction});
    TaskDispatch::Set("FRIEND", {.start = PerformFriend});
}

}  // namespace wag::kinds
