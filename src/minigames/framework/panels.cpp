/*
 * Four constant rows carry what differs between the games, and the shared panel classes read their
 * texts, keys and script lines from the row they were built with. The constructors pick one design
 * and one label key from the row, and PostChildrenInit turns the label stored under that key into
 * the visible message. The start panel swaps its live and disabled buttons around the flights. The
 * hide code is read in ExitEnd, which runs the chosen script lines and finishes with
 * LowerFadeCount.
 */
#include "minigames/framework/panels.h"

#include <string>

#include "levelui/flyingstartpanel.h"
#include "levelui/panelsupport.h"
#include "minigames/framework/tutorial.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "shell/scriptcall.h"

using namespace VT51;

namespace {

constexpr const char* kBody = "panel";
constexpr const char* kSkippedKey = "mg_skipped";

// Every panel of the design: the body "panel", no text of the level screens, no view button,
// its closing lines chosen by the code, a second Hide restarting the exit, the fade clear at
// first, and the lamps on the interface timer, which the game pause does not stop.
constexpr TFlyingPanel::TDesign Design(const char* scriptFunction, const char* lamps, TFlyingPanel::eHideArgument code)
{
    return {kBody, scriptFunction,     nullptr, nullptr, lamps, {}, TFlyingPanel::kRestartExit, 0.0f,
            code,  TUtils::kPanelClock};
}

// Without a data container the choice is not recorded and the panel's exit carries on.
void SetSkipped(int skipped)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetInt(str(kSkippedKey), skipped);
}

void Run(const char* line)
{
    RunScriptCommand(str(line));
}

} // namespace

namespace mg_panels {

// The initialisers follow the field order of TMgPanelGame. The six strings share one type, so two
// swapped entries would still compile and show up as a wrong message or a wrong exit.
const TMgPanelGame kFlipThePlate{
    Design("HideFpStartPanel", "start", TFlyingPanel::kSignedCode),
    Design("HideFpContinuePanel", "goal", TFlyingPanel::kUnsignedCode),
    Design("HideFpFailPanel", "goal", TFlyingPanel::kUnsignedCode),
    "fp_msg_start",
    "fp_msg_end",
    "fp_msg_end_fail",
    "FpToMainGame()",
    "FpToMainMenu()",
    "FpResetLevel()",
    false,
};

// All three designs take a signed code here, while the other games' continue and fail panels take
// an unsigned one.
const TMgPanelGame kHiddenObject{
    Design("HideHogStartPanel", "start", TFlyingPanel::kSignedCode),
    Design("HideHogContinuePanel", "goal", TFlyingPanel::kSignedCode),
    Design("HideHogFailPanel", "goal", TFlyingPanel::kSignedCode),
    "hog_msg_start",
    "hog_msg_end",
    "hog_msg_end_fail",
    "HogToMainGame()",
    "HogToMainMenu()",
    "HogResetLevel()",
    true,
};

const TMgPanelGame kStacker{
    Design("HideStackerStartPanel", "start", TFlyingPanel::kSignedCode),
    Design("HideStackerContinuePanel", "goal", TFlyingPanel::kUnsignedCode),
    Design("HideStackerFailPanel", "goal", TFlyingPanel::kUnsignedCode),
    "st_msg_start",
    "st_msg_end",
    "st_msg_end_fail",
    "StackerToMainGame()",
    "StackerToMainMenu()",
    "StackerResetLevel()",
    false,
};

const TMgPanelGame kUpInTheAir{
    Design("HideUaStartPanel", "start", TFlyingPanel::kSignedCode),
    Design("HideUaContinuePanel", "goal", TFlyingPanel::kUnsignedCode),
    Design("HideUaFailPanel", "goal", TFlyingPanel::kUnsignedCode),
    "ua_msg_start",
    "ua_msg_end",
    "ua_msg_end_fail",
    "UaToMainGame()",
    "UaToMainMenu()",
    "UaResetLevel()",
    true,
};

} // namespace mg_panels

// The row is kept by reference and the two strings as bare pointers, so all must outlive the
// panel; the rows above and string literals do.
TVLMgPanel::TVLMgPanel(const TMgPanelGame& game, const TDesign& design, const char* labelKey, const char* message)
    : TFlyingPanel(design), mGame(game), mLabelKey(labelKey), mMessage(message)
{
}

void TVLMgPanel::PostChildrenInit(TWindowStyle& style)
{
    TFlyingPanel::PostChildrenInit(style);
    const TDataContainer* data = TDataContainer::GetInstance();
    // The label is read once, here, so the level must have stored it before the panel initialises
    // its children. With no container the label is empty.
    const str label = data ? data->GetStr(str(mLabelKey), str()) : str();
    const str text = levelui::Label(label);
    // "msg_start" gives "msg_start_sh". The string is a named local because FindText gets a
    // pointer into it.
    const std::string shadow = std::string(mMessage) + "_sh";
    levelui::SetChildText(levelui::FindText(*this, mMessage), text);
    levelui::SetChildText(levelui::FindText(*this, shadow.c_str()), text);
}

TVLMgPanelStart::TVLMgPanelStart(const TMgPanelGame& game)
    : TVLMgPanel(game, game.start, game.startLabelKey, "msg_start")
{
}

void TVLMgPanelStart::FindButtons()
{
    mStart = levelui::FindChild(*this, "start");
    mStartDisabled = levelui::FindChild(*this, "start_dis");
}

void TVLMgPanelStart::OnShow()
{
    // The button stays hidden until EnterEnd, so play cannot be started with it during the flight
    // in.
    levelui::ShowChild(mStart, false);
    PlaySound("audio/sfx/game_interface/panel_appear");
}

void TVLMgPanelStart::OnHide()
{
    // The reverse of the swap in EnterEnd: the disabled look stands in for the button while the
    // panel flies out.
    levelui::ShowChild(mStart, false);
    levelui::ShowChild(mStartDisabled, true);
}

void TVLMgPanelStart::EnterEnd()
{
    levelui::ShowChild(mStart, true);
    levelui::ShowChild(mStartDisabled, false);
    TFlyingPanel::EnterEnd();
}

void TVLMgPanelStart::ExitEnd()
{
    if (GetHideCode() == 0)
    {
        SetSkipped(0);
        for (const char* line : TFlyingStartPanel::kClosingLines)
            Run(line);
        // Both conditions must hold: a tutorial exists and the game's row asks for it. Otherwise
        // play starts without touching the tutorial.
        if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance(); tutorial && Game().startResumesTutorial)
            tutorial->ResumeIf(0);
        TMetrics::SwitchToMiniGame();
    }
    else
    {
        SetSkipped(1);
        Run(Game().toMainGame);
        Run("CloseWindow()");
        TMetrics::SwitchToStory();
    }
    LowerFadeCount();
}

// Both kinds write to the same "msg_end" texts; the result selects just the design and the label
// key and is not stored.
TVLMgPanelEnd::TVLMgPanelEnd(const TMgPanelGame& game, eResult result)
    : TVLMgPanel(game, result == kContinue ? game.won : game.failed,
                 result == kContinue ? game.wonLabelKey : game.failedLabelKey, "msg_end")
{
}

void TVLMgPanelEnd::ExitEnd()
{
    Run("SetGamePause(false)");
    const long long code = GetHideCode();
    // For flip the plate, code 0 runs "FpToMainGame()", 1 runs "FpToMainMenu()" and 2 falls
    // through to "FpResetLevel()".
    Run(code == 0 ? Game().toMainGame : code == 1 ? Game().toMainMenu : Game().resetLevel);
    Run("CloseWindow()");
    LowerFadeCount();
}
