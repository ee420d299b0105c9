#pragma once
// The hint manager: a hint button that becomes available after a waiting time, a progress bar
// that fills while the player waits, at most MaxTips hints per game, and the choice of the first
// hint whose story flags are not yet set. One per game, made by the first Engine::AddTip.
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "tasks/TaskRecords.h"

namespace wag {

struct EngineServices;

class Tips {
public:
    // Takes mcTips and mcTipButton from the root; when either is missing the manager logs it
    // and stays unusable (Update does nothing).
    explicit Tips(int maxTips = 3, double minutesBetweenTips = 2);

    void AddTip(const std::string& id, const std::string& spanish, const std::string& other, const std::string& flag,
                const std::string& flag2);
    // Called once per game step.
    void Update();
    // The current hint's text in the root's language, or "NO_MORE_TIPS".
    std::string NextTipText();
    // Chooses what the hint clip shows.
    void Init();
    // Starts the root's tip flow when no main flow runs.
    void RunTipFlow();

    void ShowTipButton();
    void HideTipButtons();
    void ShowDisabledTipButton();
    void HideDisabledTipButtons();
    void TipsStop();
    void ShowButtonMovie();
    void HideButtonMovie();

    // Whether both clips were found.
    bool Usable() const { return TipsMovie && TipButtonMovie; }

    ClipRef TipsMovie;
    ClipRef TipButtonMovie;
    int MaxTips = 3;
    double MinutesBetweenTips = 2;
    int TipsWaitFrames = 0;
    int CurWaitFrames = 0;
    double ProgressFullWidth = 0;
    int nTipsShown = 0;
    bool TipButtonShown = false;
    bool Stopped = false;
    std::vector<Tip> TipList;  // 0-based here; CurTipIndex counts from 1
    int nTips = 0;
    int CurTipIndex = 0;
    std::string CurTipText;
    std::string LastTipText;

    // ProcessTips: the manager's step, when one exists.
    static void Process();
    static void Install(EngineServices& services);

private:
    Clip* Child(const std::string& name) const;
    void Show(const std::string& name, bool shown) const;
    bool Shows(const std::string& name) const;
    bool EnabledButtonShows() const;
    bool DisabledButtonShows() const;
    void ShowBar(bool shown) const;
    static std::string Language();
};

}  // namespace wag
