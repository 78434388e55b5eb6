/*
 * Runs a sliding panel as a small state machine. Show and Hide only pick a curve and start it;
 * OnTaskAnimate then advances that curve, writes the body's position and the fade's alpha, and
 * calls EnterEnd or ExitEnd when it completes. Init has to come before PostChildrenInit, because
 * the latter ends in Show, which needs the curves loaded there. Derived panels hook in through the
 * virtual steps and use the lamp, fade count and script helpers.
 */
#include "restaurant/play/panel.h"

#include <cmath>

#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/userdata.h"
#include "restaurant/play/panelsupport.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/bezierunion.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr int kFadeLayer = 1;
constexpr int kLampLayer = 100;
// The fade picture is a quarter of the screen in each direction, centred on it.
const TVec2 kScreenCentre(512, 384);
constexpr float kFadeScale = 4.0f;
constexpr const char* kDisappearSound = "audio/sfx/game_interface/panel_disappear";

const str kX("x_coord"), kY("y_coord"), kAlpha("alpha");

// The caller owns the returned curve. The style value under the key is the curve's path; without a
// resource manager the result is null.
std::unique_ptr<TBezierFunctionUnion> Curve(TWindowStyle& style, const char* key)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const str path = style.GetString(str(key), str());
    return std::unique_ptr<TBezierFunctionUnion>(resources ? resources->GetBezierUnion(path) : nullptr);
}

} // namespace

// The three strings are kept as bare pointers, so they must outlive the panel; the destructor
// still reads the script function's name.
TLRPanel::TLRPanel(const char* scriptFunction, const char* textFormat, const char* viewButton)
    : mScriptFunction(scriptFunction), mTextFormat(textFormat), mViewButtonName(viewButton)
{
    PublishScriptFunction();
}

TLRPanel::~TLRPanel()
{
    // The published global is bound to this object, so it has to go before the object does.
    WithdrawFunction(GetWindowScriptState(), mScriptFunction);
}

void TLRPanel::PublishScriptFunction()
{
    if (lua_State* L = GetWindowScriptState())
        PublishMethod(L, mScriptFunction, this, &TLRPanel::Hide);
}

void TLRPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mEnter = Curve(style, "enter_curve");
    mExit = Curve(style, "exit_curve");

    mFade = TSprite::Create(kFadeLayer, play::Texture("ui/surfaces/panel_fade"));
    // Four times a quarter gives the full size: a 256 by 192 picture covers 1024 by 768.
    mFade->mDrawSpec.mMatrix[0][0] = kFadeScale;
    mFade->mDrawSpec.mMatrix[1][1] = kFadeScale;
    fx::SetTranslation(*mFade, kScreenCentre);
    // Starts transparent, so Draw leaves the fade out until the enter curve supplies an alpha
    // above 0.
    mFade->mDrawSpec.mAlpha = 0.0f;

    mLamp = play::ClockedSprite(kLampLayer, "ui/surfaces/panel_lamps", TUtils::kPanelSpriteClock);
    mLampAt = StylePoint(style, "lamps_x", "lamps_y");

    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    TPlatform* platform = TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor("cursor/arrow"), TPoint(1, 1));
}

TVec2 TLRPanel::StylePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(style.GetString(str(x), str()).to_float(), style.GetString(str(y), str()).to_float());
}

// The children are looked up before Show, since Show already hides the view button.
void TLRPanel::PostChildrenInit(TWindowStyle& style)
{
    mBody = play::FindChild(*this, "lr_panel");
    if (mViewButtonName)
        mViewButton = play::FindChild(*this, mViewButtonName);
    FindButtons();
    if (mTextFormat)
    {
        const TUserData* progress = TUserData::GetInstance();
        // Without progress data the panel falls back to story mode and level 0. With the format
        // "_%d_fail", story level 3 gives the label "story_3_fail".
        const bool story = !progress || progress->GetCurrGameMode() == 0;
        const unsigned level = progress ? progress->GetCurrLevelNum() : 0;
        const str label = str(story ? "story" : "expert") + str::getFormatted(mTextFormat, level);
        const str text = play::Label(label);
        play::SetChildText(play::FindText(*this, "main_text_shadow"), text);
        play::SetChildText(play::FindText(*this, "main_text"), text);
    }
    Show();
    TWindow::PostChildrenInit(style);
}

void TLRPanel::Show()
{
    mState = kEntering;
    mActive = mEnter.get();
    if (mActive)
        mActive->Start(false);
    play::ShowChild(mViewButton, false);
    OnShow();
}

void TLRPanel::Hide()
{
    // A second call would start the exit again: the sound, the buttons and the level's
    // tutorial anew, and the commands at its end would still run once.
    if (mState == kLeaving || mState == kClosed)
        return;
    // Set before the hooks run, so a Hide called from OnHide or AfterHide returns at the check
    // above.
    mState = kLeaving;
    if (mLamp)
        mLamp->SetVisible(false);
    // Replaces the enter curve even when it is still playing; an enter animation cut short this
    // way never reaches EnterEnd.
    mActive = mExit.get();
    if (mActive)
        mActive->Start(false);
    play::ShowChild(mViewButton, false);
    OnHide();
    PlaySound(kDisappearSound);
    AfterHide();
}

bool TLRPanel::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    // Without the scene utilities the step is 0 and the curve stands still.
    const float step = utils ? utils->GetTimer(TUtils::kPanelClock).GetTickTime() : 0.0f;
    if (TBezierFunctionUnion* curve = mActive)
    {
        curve->Advance(step);
        MoveBody(curve->getValue(kX, 0.0f), curve->getValue(kY, 0.0f));
        mFade->mDrawSpec.mAlpha = curve->getValue(kAlpha, 0.0f);
        // Called after the body and the fade are updated, so the hook sees this frame's values.
        OnCurveFrame();
        if (curve->IsComplete())
        {
            // Cleared before the end hooks, so a hook that calls Show or Hide can set a new curve
            // without losing it here.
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
    // Requested with no curve playing too, because the lamp is animated on a clock of its own.
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void TLRPanel::MoveBody(float x, float y)
{
    if (!mBody)
        return;
    // The curve gives the body's centre, while the window is placed by its corner. With a width of
    // 401 and x at 512.7, the half is 200 and the left edge lands at 312.
    const unsigned halfWidth = unsigned(mBody->GetWindowWidth()) / 2;
    const unsigned halfHeight = unsigned(mBody->GetWindowHeight()) / 2;
    mBody->SetWindowPos(int(std::trunc(x)) - int(halfWidth), int(std::trunc(y)) - int(halfHeight));
}

void TLRPanel::ShowViewButton()
{
    play::ShowChild(mViewButton, true);
}

void TLRPanel::ResumeAndClose(const char* command)
{
    // The order matters: the command runs with the game already resumed, and closing the window
    // comes last.
    Run("SetGamePause(false)");
    Run(command);
    Run("CloseWindow()");
}

void TLRPanel::LightLamp(const char* animation)
{
    fx::SetTranslation(*mLamp, mLampAt);
    mLamp->SetVisible(true);
    mLamp->Play(str(animation));
}

const char* TLRPanel::WonLampAnimation()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->GetLevelScore() >= progress->GetLevelExpert() ? "expert" : "goal";
}

void TLRPanel::RaiseFadeCount()
{
    if (TUtils* utils = TUtils::GetInstance())
    {
        // The flag is set only when the count really went up, which keeps the later decrease
        // paired with it.
        utils->IncreaseFadeCount();
        mRaisedFade = true;
    }
}

void TLRPanel::LowerFadeCount()
{
    if (!mRaisedFade)
        return;
    mRaisedFade = false;
    if (TUtils* utils = TUtils::GetInstance())
        utils->DecreaseFadeCount();
}

void TLRPanel::Run(const char* command)
{
    RunScriptCommand(str(command));
}

void TLRPanel::PlaySound(const char* sound)
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(str(sound));
}

void TLRPanel::Draw()
{
    if (mFade && mFade->mDrawSpec.mAlpha > 0.0f)
        play::DrawSprites({mFade.get()});
}

void TLRPanel::PostDraw()
{
    play::DrawSprites({mLamp.get()});
}
