/*
 * Slides a status strip between two style positions and mirrors the level's saved progress in it.
 * Init reads the positions and builds the sprites; PostChildrenInit finds the children and starts
 * the animation. From then on each OnTaskAnimate takes one slide step, refreshes the dial, texts,
 * sign and bars, and asks for a redraw. Show and Hide choose the direction through two flags that
 * those steps act on. mShown and mLastScore keep the values last seen, so that the texts, sign and
 * lamps respond to changes only.
 */
#include "levelui/statuspanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelui/panelsupport.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr int kDialLayer = 700;
constexpr int kLampLayer = 700;
constexpr int kScoreLayer = 700;
constexpr int kExpertLayer = 710;
constexpr int kBackLayer = 600;
// The lamp strip rests on this frame until the score first rises.
constexpr int kLampRestFrame = 7;

// Cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12, not -13.
int Whole(double value)
{
    return int(std::trunc(value));
}

// A style position in whole pixels.
TVec2 WholePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(float(Whole(style.GetNumber(str(x), 0))), float(Whole(style.GetNumber(str(y), 0))));
}

// A bar anchored at its top-left corner, drawn through its source rectangle.
TSpritePtr MakeBar(int layer, const char* texture, const TVec2& at)
{
    TSpritePtr bar = TSprite::Create(layer, levelui::Texture(texture));
    bar->mDrawSpec.mBlendMode = 0;
    bar->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect;
    fx::SetTranslation(*bar, at);
    return bar;
}

// The rectangle starts at the texture's left edge, where the bar is anchored, so a smaller width
// shortens the right end only.
void Crop(TSprite& bar, int width, int height)
{
    bar.mDrawSpec.mSrcRect = TRect(0, 0, width, height);
}

// The score bar's length: the share of the goal reached. A goal of 0 is reached by any point.
int ScoreCrop(unsigned score, unsigned goal, int full)
{
    if (goal == 0)
        return score > 0 ? full : 0;
    const float share = float(score) / float(goal);
    // The share is compared before the cast, since a very large one times the width might not fit
    // an int. A score of 150 with a goal of 200 and a full width of 300 gives 0.75, so 225.
    return share > 1.0f ? full : std::clamp(int(share * float(full)), 0, full);
}

// The expert bar's length once the goal is reached: the share of the way from the goal to the
// expert goal. An expert goal at the goal is reached with it; one below the goal (a level file
// out of order) leaves the bar empty rather than drawing a negative length.
int ExpertCrop(unsigned score, unsigned goal, unsigned expert, int full)
{
    const bool goalReached = goal == 0 ? score > 0 : score >= goal;
    if (!goalReached)
        return 0;
    // Subtracted as ints, so that an expert goal below the goal gives a negative number instead of
    // wrapping round. With goal 200, expert goal 300, score 250 and full width 300 the share is 50
    // / 100, so 150.
    float share = float(int(score) - int(goal)) / float(int(expert) - int(goal));
    // With the expert goal equal to the goal the divisor is 0: a score exactly at the goal gives
    // NaN and a higher one infinity, and both must fill the bar.
    if (std::isnan(share) || share > 1.0f)
        share = 1.0f;
    return std::clamp(int(share * float(full)), 0, full);
}

} // namespace

TLevelStatusPanel::TLevelStatusPanel(const char* childPrefix) : mChildPrefix(childPrefix) {}
TLevelStatusPanel::~TLevelStatusPanel() = default;

void TLevelStatusPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mStart = TVec2(float(style.GetNumber("start_pos_x", 0)), float(style.GetNumber("start_pos_y", 0)));
    mEnd = TVec2(float(style.GetNumber("end_pos_x", 0)), float(style.GetNumber("end_pos_y", 0)));
    mMoveSpeed = float(style.GetNumber("move_speed", 0));
    MoveTo(mStart);

    // The dial is given no clock, because UpdateClockDial picks its frame from the level time.
    mClockDial = TAnimatedSprite::Create(kDialLayer);
    mClockDial->SetTexture(levelui::AnimatedTexture("restaurants/timer"));
    mClockDial->mDrawSpec.mBlendMode = 0;
    fx::SetTranslation(*mClockDial, WholePoint(style, "timer_pos_x", "timer_pos_y"));

    mLampStrip = TAnimatedSprite::Create(kLampLayer);
    mLampStrip->SetTexture(levelui::AnimatedTexture("ui/surfaces/status_lamps"));
    mLampStrip->mDrawSpec.mBlendMode = 0;
    fx::SetTranslation(*mLampStrip, WholePoint(style, "lamps_pos_x", "lamps_pos_y"));
    if (TUtils* utils = TUtils::GetInstance())
        mLampStrip->SetClock(utils->GetTimer(TUtils::kLevelTimeClock).GetClock());
    mLampStrip->SetCurrentFrame(kLampRestFrame);

    const TVec2 barAt = WholePoint(style, "progress_pos_x", "progress_pos_y");
    mScoreBar = MakeBar(kScoreLayer, "ui/surfaces/progress_score", barAt);
    // Without a texture both sizes stay 0, and every crop computed from them is then 0 wide.
    if (const TTexturePtr& texture = mScoreBar->GetTexture())
    {
        mBarWidth = int(texture->GetWidth());
        mBarHeight = int(texture->GetHeight());
    }
    // A rectangle of no width or height stands until UpdateProgress finds saved progress to crop
    // the bars by.
    mScoreBar->mDrawSpec.mSrcRect = TRect(mBarWidth, mBarHeight, mBarWidth, mBarHeight);
    mExpertBar = MakeBar(kExpertLayer, "ui/surfaces/progress_score_expert", barAt);
    mExpertBar->mDrawSpec.mSrcRect = mScoreBar->mDrawSpec.mSrcRect;
    mBackBar = MakeBar(kBackLayer, "ui/surfaces/progress_score_back", barAt);
    Crop(*mBackBar, mBarWidth, mBarHeight);
    mScoreFullWidth = mExpertFullWidth = mBarWidth;
}

void TLevelStatusPanel::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mPause = FindChild("pause");
    mLevel = FindText("level");
    mLevelShade = FindText("level_shade");
    mScore = FindText("score");
    mGoalExpert = FindText("goal_expert");
    mOpen = FindChild("open");
    mClosed = FindChild("closed");
    // Forgets what was shown, so that the next UpdateTexts and UpdateSign write to the children
    // just found even if the values are the same.
    mShown = TShown();
    UpdateProgress();
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

TWindow* TLevelStatusPanel::FindChild(const char* name)
{
    // The joined string is a temporary that lives until the call returns, so the pointer must not
    // be kept beyond it.
    return levelui::FindChild(*this, (std::string(mChildPrefix) + name).c_str());
}

TText* TLevelStatusPanel::FindText(const char* name)
{
    return levelui::FindText(*this, (std::string(mChildPrefix) + name).c_str());
}

void TLevelStatusPanel::Show()
{
    mShowing = true;
    mHiding = false;
    levelui::ShowChild(mPause, false);
    // Only the stored position goes back to the start here; the window itself follows at the next
    // slide step.
    mCurrent = mStart;
    const TUserData* progress = TUserData::GetInstance();
    const str level = levelui::Label("level", levelui::Number(progress ? progress->GetCurrLevelNum() : 0));
    levelui::SetChildText(mLevel, level);
    levelui::SetChildText(mLevelShade, level);
}

void TLevelStatusPanel::Hide()
{
    mShowing = false;
    mHiding = true;
    levelui::ShowChild(mPause, false);
}

bool TLevelStatusPanel::Showing(float step)
{
    // Sliding in lowers y, so the style's end position must have a smaller y than its start. Only
    // y is stepped; x takes its end value when the slide ends.
    mCurrent.y -= step * mMoveSpeed;
    // From y 100 to 40 at speed 100, steps of 0.25 seconds give 75 and 50; the third gives 25,
    // past the end, so the panel is set to exactly 40.
    const bool ended = !(mCurrent.y > mEnd.y);
    if (ended)
        mCurrent = mEnd;
    MoveTo(mCurrent);
    return ended;
}

bool TLevelStatusPanel::Hiding(float step)
{
    mCurrent.y += step * mMoveSpeed;
    const bool ended = !(mCurrent.y < mStart.y);
    if (ended)
        mCurrent = mStart;
    MoveTo(mCurrent);
    return ended;
}

void TLevelStatusPanel::MoveTo(const TVec2& position)
{
    mCurrent = position;
    // The window gets whole pixels while mCurrent keeps the fraction, so steps smaller than a
    // pixel still add up.
    SetWindowPos(Whole(position.x), Whole(position.y));
}

bool TLevelStatusPanel::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    // Without the utilities the step is 0, and a slide under way stands still with its flag set.
    const float step = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    if (mShowing)
    {
        if (Showing(step))
            mShowing = false;
    }
    else if (mHiding)
    {
        if (Hiding(step))
            mHiding = false;
    }
    UpdateClockDial();
    UpdateTexts();
    UpdateSign();
    UpdateProgress();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void TLevelStatusPanel::UpdateClockDial()
{
    const TUserData* progress = TUserData::GetInstance();
    const float share = progress ? progress->GetLevelTimePerc() : 0.0f;
    const int frames = mClockDial->GetNumFrames();
    // A dial without frames, or a share below 0 (more time left than the level has), shows nothing.
    if (frames <= 0 || !(share >= 0.0f))
    {
        if (mClockDial->IsVisible())
            mClockDial->SetVisible(false);
        return;
    }
    if (!mClockDial->IsVisible())
        mClockDial->SetVisible(true);
    // Scaling by the last index spreads the share over all frames: with 61 frames 0.5 gives frame
    // 30 and 1.0 gives frame 60. A share above 1 stays on the last one.
    const int frame = std::min(int(share * float(frames - 1)), frames - 1);
    if (frame != mClockDial->GetCurrentFrame())
        mClockDial->SetCurrentFrame(frame);
}

void TLevelStatusPanel::UpdateTexts()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    const unsigned score = progress->GetLevelScore();
    if (!mShown.valid || score != mShown.score)
        levelui::SetChildText(mScore, levelui::Label("black_outline", levelui::Number(score)));
    const bool expertTarget = score >= progress->GetLevelGoal();
    const unsigned target = expertTarget ? progress->GetLevelExpert() : progress->GetLevelGoal();
    // The kind of target is compared as well as its number: with equal goals only the kind
    // changes, yet the label must go from "goal" to "expert".
    if (!mShown.valid || expertTarget != mShown.expertTarget || target != mShown.target)
    {
        const str inner = levelui::Label(expertTarget ? "expert" : "goal", levelui::Number(target));
        levelui::SetChildText(mGoalExpert, levelui::Label("goal_outline", inner));
    }
    mShown.valid = true;
    mShown.score = score;
    mShown.expertTarget = expertTarget;
    mShown.target = target;
}

void TLevelStatusPanel::UpdateSign()
{
    const TUserData* progress = TUserData::GetInstance();
    // Without saved progress the level counts as open. The result is 0 or 1, so it differs from
    // the initial -1 and the first call writes both signs.
    const int closed = progress && progress->GetLevelTime() == 0.0f ? 1 : 0;
    if (closed == mShown.closed)
        return;
    mShown.closed = closed;
    levelui::ShowChild(mOpen, !closed);
    levelui::ShowChild(mClosed, closed);
}

void TLevelStatusPanel::UpdateProgress()
{
    const TUserData* progress = TUserData::GetInstance();
    // The sprites are made in Init, so a call before it must stop here.
    if (!progress || !mScoreBar)
        return;
    const unsigned score = progress->GetLevelScore();
    const unsigned goal = progress->GetLevelGoal();
    const unsigned expert = progress->GetLevelExpert();
    // With goal 200 and expert goal 300, a rise from 150 to 320 plays only "expert", 150 to 250
    // plays "goal", and 250 to 280 plays "score".
    if (score > mLastScore)
    {
        // One lamp per rise: the highest mark it crosses.
        if (score >= expert && mLastScore < expert)
            mLampStrip->Play("expert");
        else if (score >= goal && mLastScore < goal)
            mLampStrip->Play("goal");
        else
            mLampStrip->Play("score");
    }
    // Stored after a fall too, so that once the score drops back the marks can be crossed again.
    mLastScore = score;
    Crop(*mScoreBar, ScoreCrop(score, goal, mScoreFullWidth), mBarHeight);
    Crop(*mExpertBar, ExpertCrop(score, goal, expert, mExpertFullWidth), mBarHeight);
}

void TLevelStatusPanel::Draw()
{
    // The bars share one position, so the order matters: past the goal the expert bar grows from
    // the left over the filled score bar.
    levelui::DrawSprites({mBackBar.get(), mScoreBar.get(), mExpertBar.get()});
}

void TLevelStatusPanel::PostDraw()
{
    levelui::DrawSprites({mClockDial.get(), mLampStrip.get()});
}
