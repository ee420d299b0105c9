/*
 * Counts game steps until the next hint may be asked for, and picks the hint text. Process, hooked
 * into the engine by Install, runs Update, which advances the wait, sizes the bar and shows or
 * hides the button for the root's language. Init chooses the text and the frame of the hint clip,
 * and RunTipFlow starts the flow. The button clip's children are part of the state: Update tests
 * their visibility to decide what to do, so hiding one also changes what later steps do.
 */
#include "dialogue/Tips.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"

namespace wag {

namespace {

// The languages whose button variants the button clip may hold. Every variant is hidden and
// tested, so that a button of a language other than Spanish or English never stays on.
constexpr const char* kLanguages[] = {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"};

}  // namespace

Tips::Tips(int maxTips, double minutesBetweenTips) {
    Clip* root = Main::Root();
    Clip* tips = root ? root->getChildByName("mcTips") : nullptr;
    Clip* button = root ? root->getChildByName("mcTipButton") : nullptr;
    if (!tips) {
        Main::Log("NO SE HA ENCONTRADO EL MOVIE: mcTips");
        return;
    }
    if (!button) {
        Main::Log("NO SE HA ENCONTRADO EL MOVIE: mcTipButton");
        return;
    }
    // Set only once both clips are found, so a missing clip leaves both refs empty. ShowBar and
    // the Hide calls below reach their children through TipButtonMovie and need it set first.
    TipsMovie = tips->ref();
    TipButtonMovie = button->ref();
    if (Clip* bar = button->getChildByName("mcProgressTip")) ProgressFullWidth = bar->width();
    MaxTips = maxTips;
    MinutesBetweenTips = minutesBetweenTips;
    tips->visible = false;
    tips->gotoAndStop(1);
    ShowBar(false);
    HideTipButtons();
    HideDisabledTipButtons();
    // With 2 minutes this is 25 * 60 * 2 = 3000 steps. The counter starts at that value, so the
    // first hint needs no waiting.
    TipsWaitFrames = static_cast<int>(25 * 60 * MinutesBetweenTips);
    CurWaitFrames = TipsWaitFrames;
    Stopped = false;
}

Clip* Tips::Child(const std::string& name) const {
    Clip* button = TipButtonMovie.get();
    return button ? button->getChildByName(name) : nullptr;
}

void Tips::Show(const std::string& name, bool shown) const {
    if (Clip* c = Child(name)) c->visible = shown;
}

bool Tips::Shows(const std::string& name) const {
    Clip* c = Child(name);
    return c && c->visible;
}

bool Tips::EnabledButtonShows() const {
    for (const char* l : kLanguages)
        if (Shows(std::string("btnShowTip") + l)) return true;
    return false;
}

bool Tips::DisabledButtonShows() const {
    for (const char* l : kLanguages)
        if (Shows(std::string("mcShowTipDisabled") + l)) return true;
    return false;
}

void Tips::ShowBar(bool shown) const {
    Show("mcProgressTip", shown);
    Show("mcProgressTipBorder", shown);
}

std::string Tips::Language() {
    const Value language = Main::RootSetting("Language");
    return language.isString() ? language.toString() : std::string();
}

void Tips::AddTip(const std::string& id, const std::string& spanish, const std::string& other, const std::string& flag,
                  const std::string& flag2) {
    // An empty second flag becomes a copy of the first, so NextTipText can test both without a
    // special case.
    TipList.emplace_back(id, spanish, other, flag, flag2.empty() ? flag : flag2);
    nTips = static_cast<int>(TipList.size());
}

void Tips::Update() {
    if (!Usable()) return;
    // Comes before the early returns: TipsStop hides the disabled button, and without that button
    // Update ends before it reaches the bar.
    if (Stopped && Shows("mcProgressTip")) ShowBar(false);
    if (nTipsShown > MaxTips) return;
    if (TipsMovie->visible) return;
    // Moves the count past MaxTips, so the button is hidden once and later steps end at the test
    // above.
    if (nTipsShown == MaxTips) {
        ++nTipsShown;  // done for good
        HideTipButtons();
        return;
    }
    if (!DisabledButtonShows()) return;
    const bool waiting = CurWaitFrames < TipsWaitFrames;
    if (waiting) {
        ++CurWaitFrames;
        if (!Shows("mcProgressTip") && !Stopped) ShowBar(true);
        // The width follows the share of the wait that is over: a full width of 200 at step 750 of
        // 3000 gives 50.
        if (Clip* bar = Child("mcProgressTip"))
            bar->setWidth(std::floor(ProgressFullWidth * CurWaitFrames / TipsWaitFrames));
    }
    const bool waitOver = CurWaitFrames >= TipsWaitFrames;
    // The wait goes on during a main flow, but the button is taken away. HideTipButtons also
    // clears TipButtonShown, so the button can come back once the flow is over.
    if (Engine::S().curFlowFriend) {
        if (EnabledButtonShows()) HideTipButtons();
        return;
    }
    if (!TipButtonShown && waitOver && !Stopped) ShowTipButton();
    else if (EnabledButtonShows() && !waitOver) HideTipButtons();
}

std::string Tips::NextTipText() {
    for (int i = 0; i < nTips; ++i) {
        const Tip& tip = TipList[static_cast<size_t>(i)];
        // Either flag being set is enough to pass over the hint. CurTipIndex keeps its old value
        // when no hint is left.
        if (Engine::HaveAction(tip.Flag) || Engine::HaveAction(tip.Flag2)) continue;
        CurTipIndex = i + 1;
        return Language() == "Spanish" ? tip.TextSpanish : tip.TextOther;
    }
    return "NO_MORE_TIPS";
}

void Tips::Init() {
    CurTipText = NextTipText();
    Clip* tips = TipsMovie.get();
    if (!tips) return;
    // The order matters: a repeated text is shown again without the intro or the confirmation,
    // even when no hint has been counted yet.
    if (CurTipText == LastTipText) tips->gotoAndStop("ShowTip");
    else if (nTipsShown == 0) tips->gotoAndStop("TipIntro");
    else if (CurTipText == "NO_MORE_TIPS") tips->gotoAndStop("ShowTip");
    else tips->gotoAndStop("ConfirmTip");
}

void Tips::RunTipFlow() {
    if (Engine::S().curFlowFriend) return;
    Friend* flow = Main::S().TipFlow;
    if (!flow) {
        Main::Log("WARNING: no hay TipFlow para la pista");
        return;
    }
    FlowScheduler::InitTasks(flow);
}

void Tips::ShowTipButton() {
    HideTipButtons();
    if (nTipsShown >= MaxTips) return;
    const std::string language = Language();
    Show("btnShowTip" + language, true);
    // Must follow HideTipButtons, which clears this flag; Update would otherwise show the button
    // anew on each step.
    TipButtonShown = true;
    ShowBar(false);
    ShowDisabledTipButton();
}

void Tips::HideTipButtons() {
    for (const char* l : kLanguages) Show(std::string("btnShowTip") + l, false);
    TipButtonShown = false;
}

void Tips::ShowDisabledTipButton() {
    HideDisabledTipButtons();
    Show("mcShowTipDisabled" + Language(), true);
}

void Tips::HideDisabledTipButtons() {
    for (const char* l : kLanguages) Show(std::string("mcShowTipDisabled") + l, false);
}

void Tips::TipsStop() {
    Stopped = true;
    HideTipButtons();
    HideDisabledTipButtons();
}

void Tips::ShowButtonMovie() {
    if (Clip* c = TipButtonMovie.get()) c->visible = true;
}

void Tips::HideButtonMovie() {
    if (Clip* c = TipButtonMovie.get()) c->visible = false;
}

void Tips::Process() {
    if (Tips* tips = Engine::S().TipsManager.get()) tips->Update();
}

void Tips::Install(EngineServices& services) { services.ProcessTips = Process; }

}  // namespace wag
