/*
 * Runs a level panel as a small state machine: entering, shown, leaving, closed. Show and Hide
 * only choose a curve and start it; OnTaskAnimate then advances that curve, moves the board and
 * the fade by its values, and calls EnterEnd or ExitEnd when it completes. The design passed to
 * the constructor decides the names, the closing script lines and the order of the end steps. Init
 * must load the curves and sprites before PostChildrenInit finds the children and calls Show.
 */
#include "levelui/flyingpanel.h"

#include <cmath>

#include "levelui/panelsupport.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/bezierunion.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr int kFadeLayer = 1;
constexpr int kPanelLampLayer = 100;
// The fade picture is a quarter of the screen in each direction, centred on it.
const TVec2 kFadeCentre(512, 384);
constexpr float kFadeScale = 4.0f;
constexpr const char* kDisappearSound = "audio/sfx/game_interface/panel_disappear";

const str kX("x_coord"), kY("y_coord"), kAlpha("alpha");

// Loads the curve file named by a style key and takes ownership of the result. Without a resource
// manager the result is null, which Show, Hide and OnTaskAnimate all test for.
std::unique_ptr<TBezierFunctionUnion> Curve(TWindowStyle& style, const char* key)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const str path = style.GetString(str(key), str());
    return std::unique_ptr<TBezierFunctionUnion>(resources ? resources->GetBezierUnion(path) : nullptr);
}

} // namespace

TFlyingPanel::TFlyingPanel(const TDesign& design) : mDesign(design)
{
    PublishScriptFunction();
}

// The Lua global is bound to this object, so it has to go with it; a script calling it later would
// reach a deleted panel.
TFlyingPanel::~TFlyingPanel()
{
    WithdrawMethod(GetWindowScriptState(), mDesign.scriptFunction, this);
}

// The design's argument kind picks which member the global is bound to, since the binding follows
// the member's parameter type. Without a script state nothing is published.
void TFlyingPanel::PublishScriptFunction()
{
    lua_State* L = GetWindowScriptState();
    if (!L)
        return;
    switch (mDesign.hideArgument)
    {
    case kNoCode: PublishMethod(L, mDesign.scriptFunction, this, &TFlyingPanel::Hide); break;
    case kSignedCode: PublishMethod(L, mDesign.scriptFunction, this, &TFlyingPanel::HideWithCode); break;
    case kUnsignedCode: PublishMethod(L, mDesign.scriptFunction, this, &TFlyingPanel::HideWithUnsignedCode); break;
    }
}

void TFlyingPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mEnter = Curve(style, "enter_curve");
    mExit = Curve(style, "exit_curve");

    mFade = TSprite::Create(kFadeLayer, levelui::Texture("ui/surfaces/panel_fade"));
    mFade->mDrawSpec.mMatrix[0][0] = kFadeScale;
    mFade->mDrawSpec.mMatrix[1][1] = kFadeScale;
    fx::SetTranslation(*mFade, kFadeCentre);
    mFade->mDrawSpec.mAlpha = mDesign.fadeAlphaAtStart;

    mLamp = levelui::ClockedSprite(kPanelLampLayer, "ui/surfaces/panel_lamps", mDesign.lampClock);
    mLampAt = StylePoint(style, "lamps_x", "lamps_y");

    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    TPlatform* platform = TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor("cursor/arrow"), TPoint(1, 1));
}

TVec2 TFlyingPanel::StylePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(style.GetString(str(x), str()).to_float(), style.GetString(str(y), str()).to_float());
}

// The children exist only from here on. The view button has to be found before Show, which hides
// it for the length of the entry.
void TFlyingPanel::PostChildrenInit(TWindowStyle& style)
{
    mBody = levelui::FindChild(*this, mDesign.body);
    if (mDesign.viewButton)
        mViewButton = levelui::FindChild(*this, mDesign.viewButton);
    FindButtons();
    if (mDesign.textFormat)
        SetMainTexts();
    Show();
    TWindow::PostChildrenInit(style);
}

// In game mode 0 at level 3 the label is "story" followed by the design's format filled with 3;
// any other mode starts it with "expert". Without user data it is the story label for level 0. The
// shadow gets the same text as the main line.
void TFlyingPanel::SetMainTexts()
{
    const TUserData* progress = TUserData::GetInstance();
    const bool story = !progress || progress->GetCurrGameMode() == 0;
    const unsigned level = progress ? progress->GetCurrLevelNum() : 0;
    const str label = str(story ? "story" : "expert") + str::getFormatted(mDesign.textFormat, level);
    const str text = levelui::Label(label);
    levelui::SetChildText(levelui::FindText(*this, "main_text_shadow"), text);
    levelui::SetChildText(levelui::FindText(*this, "main_text"), text);
}

void TFlyingPanel::Show()
{
    mState = kEntering;
    mActive = mEnter.get();
    if (mActive)
        mActive->Start(false);
    levelui::ShowChild(mViewButton, false);
    OnShow();
}

bool TFlyingPanel::IgnoresHide() const
{
    // Once the exit has ended, its closing lines have run: they never run twice.
    return mState == kClosed || (mState == kLeaving && mDesign.secondHide == kIgnoreSecondHide);
}

void TFlyingPanel::HideWithCode(int code)
{
    HideKeeping(code);
}

void TFlyingPanel::HideWithUnsignedCode(unsigned code)
{
    HideKeeping(code);
}

// The test comes before the code is stored, so an ignored call cannot replace the code in use. If
// 3 is kept and 5 arrives during the exit, 5 wins with kRestartExit and 3 stays with
// kIgnoreSecondHide. The long long holds every int and unsigned value unchanged.
void TFlyingPanel::HideKeeping(long long code)
{
    if (IgnoresHide())
        return;
    mHideCode = code;
    Hide();
}

// Tests again because a panel without a code has its script function bound directly to this
// method. Called during the entry, it puts the exit curve in place of the enter curve, so EnterEnd
// does not run for that entry.
void TFlyingPanel::Hide()
{
    if (IgnoresHide())
        return;
    mState = kLeaving;
    if (mLamp)
        mLamp->SetVisible(false);
    mActive = mExit.get();
    if (mActive)
        mActive->Start(false);
    levelui::ShowChild(mViewButton, false);
    OnHide();
    PlaySound(kDisappearSound);
    AfterHide();
}

bool TFlyingPanel::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    // The tick is read after UpdateTimers, so the curve moves by the time of the current update.
    // Without the utilities the step is 0 and the curve stands still.
    const float step = utils ? utils->GetTimer(TUtils::kPanelClock).GetTickTime() : 0.0f;
    if (TBezierFunctionUnion* curve = mActive)
    {
        curve->Advance(step);
        MoveBody(curve->getValue(kX, 0.0f), curve->getValue(kY, 0.0f));
        mFade->mDrawSpec.mAlpha = curve->getValue(kAlpha, 0.0f);
        OnCurveFrame();
        if (curve->IsComplete())
        {
            // The curve is cleared and the state set before the end step runs. A Show called from
            // an end step can then start a new curve without it being wiped here, and a Hide
            // called from the closing lines finds kClosed and is ignored.
            mActive = nullptr;
            if (curve == mEnter.get())
            {
                mState = kShown;
                EnterEnd();
            }
            else
            {
                mState = kClosed;
                ExitEnd();
            }
        }
    }
    // Asked for on every call, also when no curve is active, because the lamps go on playing after
    // the board has stopped.
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// Turns the curve's centre point into the board's top left corner. With x 512.7 and a width of 301
// the left edge is 512 - 150 = 362. The halves are cast back to int before the subtraction, so a
// board off the screen gets a proper negative position: y -100.6 with a height of 200 gives -200.
void TFlyingPanel::MoveBody(float x, float y)
{
    if (!mBody)
        return;
    const unsigned halfWidth = unsigned(mBody->GetWindowWidth()) / 2;
    const unsigned halfHeight = unsigned(mBody->GetWindowHeight()) / 2;
    mBody->SetWindowPos(int(std::trunc(x)) - int(halfWidth), int(std::trunc(y)) - int(halfHeight));
}

void TFlyingPanel::EnterEnd()
{
    const bool countFirst = mDesign.fadeCountOrder == kFadeCountFirst;
    if (countFirst)
        RaiseFadeCount();
    levelui::ShowChild(mViewButton, true);
    fx::SetTranslation(*mLamp, mLampAt);
    mLamp->SetVisible(true);
    mLamp->Play(str(mDesign.lamps ? mDesign.lamps : WonLampAnimation()));
    if (!countFirst)
        RaiseFadeCount();
}

void TFlyingPanel::ExitEnd()
{
    const bool countFirst = mDesign.fadeCountOrder == kFadeCountFirst;
    if (countFirst)
        LowerFadeCount();
    RunClosingLines();
    if (!countFirst)
        LowerFadeCount();
}

void TFlyingPanel::RunClosingLines()
{
    // "CloseWindow()" closes the modal with the window manager's next pass: the panel lives on
    // through the steps after it.
    for (const char* line : mDesign.closing)
        RunScriptCommand(str(line));
}

// A score equal to the expert goal already counts as expert. Without user data the answer is
// "goal".
const char* TFlyingPanel::WonLampAnimation()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->GetLevelScore() >= progress->GetLevelExpert() ? "expert" : "goal";
}

void TFlyingPanel::RaiseFadeCount()
{
    if (TUtils* utils = TUtils::GetInstance())
    {
        utils->IncreaseFadeCount();
        // Set only when the count really went up, so that LowerFadeCount gives back nothing this
        // panel did not add.
        mRaisedFade = true;
    }
}

void TFlyingPanel::LowerFadeCount()
{
    if (!mRaisedFade)
        return;
    // Cleared first, so a repeated call lowers nothing more.
    mRaisedFade = false;
    if (TUtils* utils = TUtils::GetInstance())
        utils->DecreaseFadeCount();
}

void TFlyingPanel::PlaySound(const char* sound)
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(str(sound));
}

void TFlyingPanel::Draw()
{
    // A fully clear fade is not drawn at all.
    if (mFade && mFade->mDrawSpec.mAlpha > 0.0f)
        levelui::DrawSprites({mFade.get()});
}

void TFlyingPanel::PostDraw()
{
    levelui::DrawSprites({mLamp.get()});
}
