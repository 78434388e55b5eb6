#include "restaurant/play/panelstart.h"

#include "progress/metrics.h"
#include "progress/userdata.h"
#include "restaurant/play/panelsupport.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kWinkLayer = 100;

void StartLevelTutorial(int level)
{
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
        tutorial->StartTutorial(level);
}

} // namespace

void (*TLRPanelStart::sStartTutorial)(int) = &StartLevelTutorial;

TLRPanelStart::TLRPanelStart() : TLRPanel(kScriptFunction, "_%d_intro") {}

void TLRPanelStart::Init(TWindowStyle& style)
{
    TLRPanel::Init(style);
    mWink = play::ClockedSprite(kWinkLayer, "ui/levelintro/ketta_wink", TUtils::kPanelSpriteClock);
    mWinkAt = StylePoint(style, "wink_x", "wink_y");
}

void TLRPanelStart::FindButtons()
{
    mStart = play::FindChild(*this, "lr_start");
    mStartDisabled = play::FindChild(*this, "lr_start_dis");
}

void TLRPanelStart::OnShow()
{
    play::ShowChild(mStart, false);
    PlaySound("audio/sfx/game_interface/panel_appear");
}

void TLRPanelStart::OnCurveFrame()
{
    // The button shows from the enter animation's first frame; once pressed, its disabled
    // picture stays until the panel has gone.
    if (GetState() != kEntering)
        return;
    play::ShowChild(mStart, true);
    play::ShowChild(mStartDisabled, false);
}

void TLRPanelStart::OnHide()
{
    if (mWink)
        mWink->SetVisible(false);
    play::ShowChild(mStart, false);
    play::ShowChild(mStartDisabled, true);
}

void TLRPanelStart::AfterHide()
{
    const TUserData* progress = TUserData::GetInstance();
    sStartTutorial(progress ? int(progress->GetCurrLevelNum()) : 0);
}

void TLRPanelStart::EnterEnd()
{
    fx::SetTranslation(*mWink, mWinkAt);
    mWink->SetVisible(true);
    mWink->Play("main");
    LightLamp("start");
    RaiseFadeCount();
}

void TLRPanelStart::ExitEnd()
{
    Run("SetPauseMenuCanShow(true)");
    Run("SetConfirmExitCanShow(true)");
    Run("SetGamePause(false)");
    Run("CloseWindow()");
    // The modal closes with the next window-manager pass: the panel is still here.
    TMetrics::SwitchToStory();
    LowerFadeCount();
}

void TLRPanelStart::PostDraw()
{
    play::DrawSprites({mWink.get(), GetLamp().get()});
}
