/*
 * Ties the start button and the wink to the stages of the base panel's flight. OnShow hides the
 * start button, the curve frames put it up in place of its disabled picture, and EnterEnd places
 * the wink and starts it. OnHide takes the wink away and swaps the buttons back, and ExitEnd hands
 * over to the level through the closing script lines. PostDraw draws the wink together with the
 * base panel's lamp.
 */
#include "levelui/flyingstartpanel.h"

#include "levelui/panelsupport.h"
#include "progress/metrics.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kWinkLayer = 100;

} // namespace

const char* const TFlyingStartPanel::kClosingLines[4] = {"SetPauseMenuCanShow(true)", "SetConfirmExitCanShow(true)",
                                                         "SetGamePause(false)", "CloseWindow()"};

TFlyingStartPanel::TFlyingStartPanel(const TDesign& design, const char* startButton, const char* startDisabled,
                                     eStartButton startButtonShows)
    : TFlyingPanel(design), mStartName(startButton), mStartDisabledName(startDisabled),
      mStartButtonShows(startButtonShows)
{
}

void TFlyingStartPanel::Init(TWindowStyle& style)
{
    TFlyingPanel::Init(style);
    mWink = levelui::ClockedSprite(kWinkLayer, "ui/levelintro/ketta_wink", TUtils::kPanelSpriteClock);
    mWinkAt = StylePoint(style, "wink_x", "wink_y");
}

void TFlyingStartPanel::FindButtons()
{
    mStart = levelui::FindChild(*this, mStartName);
    mStartDisabled = levelui::FindChild(*this, mStartDisabledName);
}

void TFlyingStartPanel::OnShow()
{
    levelui::ShowChild(mStart, false);
    PlaySound("audio/sfx/game_interface/panel_appear");
}

void TFlyingStartPanel::OnCurveFrame()
{
    // With kShownWhileEntering the frames of the exit stop here, so the disabled picture that
    // OnHide put up stays. With kShownWhileFlying the next curve frame swaps the start button in
    // again.
    if (mStartButtonShows == kShownWhileEntering && GetState() != kEntering)
        return;
    levelui::ShowChild(mStart, true);
    levelui::ShowChild(mStartDisabled, false);
}

void TFlyingStartPanel::OnHide()
{
    if (mWink)
        mWink->SetVisible(false);
    levelui::ShowChild(mStart, false);
    levelui::ShowChild(mStartDisabled, true);
}

void TFlyingStartPanel::EnterEnd()
{
    fx::SetTranslation(*mWink, mWinkAt);
    mWink->SetVisible(true);
    mWink->Play("main");
    TFlyingPanel::EnterEnd();
}

void TFlyingStartPanel::ExitEnd()
{
    RunClosingLines();
    TMetrics::SwitchToStory();
    LowerFadeCount();
}

void TFlyingStartPanel::PostDraw()
{
    levelui::DrawSprites({mWink.get(), GetLamp().get()});
}
