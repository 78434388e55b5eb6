/*
 * Plays one of two curves from the style at a time and centres a child window on the curve's point
 * at each animation step. Init loads the curves, PostChildrenInit starts the entry, and the script
 * function published by the constructor starts the exit. They meet in mCurrent, which is null
 * while nothing plays.
 */
#include "shop/panelbuy.h"

#include <cmath>

#include "levelui/panelsupport.h"
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/bezierunion.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

const str kX("x_coord"), kY("y_coord");

// The caller owns the curve; without a resource manager it is null, which Play takes as nothing to
// run.
std::unique_ptr<TBezierFunctionUnion> Curve(TWindowStyle& style, const char* key)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const str path = style.GetString(str(key), str());
    return std::unique_ptr<TBezierFunctionUnion>(resources ? resources->GetBezierUnion(path) : nullptr);
}

} // namespace

TSHPanelBuy::TSHPanelBuy()
{
    if (lua_State* L = GetWindowScriptState())
        PublishMethod(L, kHideFunction, this, &TSHPanelBuy::Hide);
}

TSHPanelBuy::~TSHPanelBuy()
{
    WithdrawMethod(GetWindowScriptState(), kHideFunction, this);
}

void TSHPanelBuy::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    mEnter = Curve(style, "enter_curve");
    mExit = Curve(style, "exit_curve");
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void TSHPanelBuy::PostChildrenInit(TWindowStyle& style)
{
    Show();
    TWindow::PostChildrenInit(style);
    mPanel = levelui::FindChild(*this, "panel");
}

void TSHPanelBuy::Show()
{
    Play(mEnter.get());
}

void TSHPanelBuy::Hide()
{
    Play(mExit.get());
}

void TSHPanelBuy::Play(TBezierFunctionUnion* curve)
{
    mCurrent = curve;
    if (mCurrent)
        mCurrent->Start(false);
}

bool TSHPanelBuy::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    if (mCurrent)
    {
        mCurrent->Advance(utils ? utils->GetTimer(TUtils::kPanelClock).GetTickTime() : 0.0f);
        if (mPanel)
        {
            const float x = mCurrent->getValue(kX, 0.0f);
            const float y = mCurrent->getValue(kY, 0.0f);
            // The curve gives the centre, so half the size comes off: x 400.7 with width 101 gives
            // 400 - 50 = 350. The halves become int before the subtraction, so a point near the
            // edge can give a negative position.
            const unsigned halfWidth = unsigned(mPanel->GetWindowWidth()) >> 1;
            const unsigned halfHeight = unsigned(mPanel->GetWindowHeight()) >> 1;
            mPanel->SetWindowPos(int(std::trunc(x)) - int(halfWidth), int(std::trunc(y)) - int(halfHeight));
        }
        if (mCurrent->IsComplete())
        {
            // Compared before mCurrent is cleared; the clearing keeps a finished exit from running
            // the command again on the next step.
            const bool leaving = mCurrent == mExit.get();
            mCurrent = nullptr;
            if (leaving)
                RunScriptCommand(str("CloseWindow()"));
        }
    }
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
