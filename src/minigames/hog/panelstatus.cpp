/*
 * Runs the status window from the data container. Init builds the pictures, the combo timer and
 * the order lines from the style and the level file; PostChildrenInit then adds the score and
 * starts the animation, so it needs Init to have run. Each tick of OnTaskAnimate slides the panel,
 * takes landed items and dishes out of the container, passes a found label to the order list and
 * moves the combo clock. Values taken from the container are cleared as they are read, so one
 * landing is counted once. mProgressCount and mComboBroken carry the current set from frame to
 * frame.
 */
#include "minigames/hog/panelstatus.h"

#include <algorithm>
#include <cmath>

#include "levelui/panelsupport.h"
#include "minigames/framework/tutorial.h"
#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/level.h"
#include "minigames/hog/tutorialsteps.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "toolkit/event.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// A finished set's dish flight: trail period, scales at both ends, no delay.
constexpr float kSetTrailPeriod = 0.05f;

// Cuts the fraction off towards zero: 12.9 gives 12 and -12.9 gives -12.
float Whole(double value)
{
    return float(int(std::trunc(value)));
}

TVec2 StylePoint(TWindowStyle& style, const str& prefix)
{
    return TVec2(float(style.GetNumber(prefix + "_pos_x", 0)), float(style.GetNumber(prefix + "_pos_y", 0)));
}

int StyleLayer(TWindowStyle& style, const str& prefix)
{
    return int(style.GetNumber(prefix + "_layer", 0));
}

// A picture of the style: "<prefix>_layer", "<prefix>_pos_x", "<prefix>_pos_y", and the texture
// given (the style's "<prefix>_texture" or the level's dish).
TSpritePtr Picture(TWindowStyle& style, const str& prefix, const str& texture)
{
    TSpritePtr sprite = TSprite::Create(StyleLayer(style, prefix), fx::Texture(texture));
    fx::SetTranslation(*sprite, StylePoint(style, prefix));
    return sprite;
}

str StyleTexture(TWindowStyle& style, const str& prefix)
{
    return style.GetString(prefix + "_texture", str());
}

TVec2 Where(const TSpritePtr& sprite)
{
    // The matrix's third vector holds the translation, so this is where the sprite stands now, not
    // its style position.
    const TVec3& translation = sprite->mDrawSpec.mMatrix[2];
    return TVec2(translation.x, translation.y);
}

const TiXmlElement* LevelElement()
{
    // Null while no level document is loaded; the order list then loads empty.
    const TiXmlDocument* document = TVLHogLevel::GetLevelXml();
    return document ? document->FirstChildElement() : nullptr;
}

void Resume(eHogTutorialStep step)
{
    if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
        tutorial->ResumeIf(step);
}

} // namespace

TVLHogPanelStatus::~TVLHogPanelStatus()
{
    for (TSpritePtr* picture : {&mBackground, &mHolder, &mReward, &mProgressBack, &mProgress})
        fx::ReleaseSprite(*picture);
    fx::ReleaseSprite(mComboTimer);
    mOrders.Clear();
    mScore.reset();
}

void TVLHogPanelStatus::Init(TWindowStyle& style)
{
    // The base window is set up first, because the rest of Init builds on it.
    TWindow::Init(style);
    const TiXmlElement* level = LevelElement();

    mSlide.Init(style, *this);
    mDishTexture = xmlattr::AttributeText(level, "dish_texture");

    mBackground = Picture(style, "pic_background", StyleTexture(style, "pic_background"));
    mHolder = Picture(style, "pic_holder", StyleTexture(style, "pic_holder"));
    mReward = Picture(style, "pic_reward", mDishTexture);
    mProgressBack = Picture(style, "pic_progress_back", StyleTexture(style, "pic_progress_back"));

    // The progress picture hangs by its top-left corner, so that it fills from the left; nothing
    // shows until progress is set.
    mProgress = Picture(style, "pic_progress", mDishTexture);
    // The style names the picture's middle, so the corner is moved back by half the dish. A 120 by
    // 80 dish styled at (200, 100) is placed at (140, 60). Without a texture the styled point
    // stays.
    if (const TTexturePtr dish = mProgress->GetTexture())
        fx::SetTranslation(*mProgress, StylePoint(style, "pic_progress") -
                                           TVec2(float(dish->GetWidth() / 2), float(dish->GetHeight() / 2)));
    mProgress->mDrawSpec.mFlags |= TDrawSpec::kSourceRect | TDrawSpec::kCenterGiven;
    mProgress->mDrawSpec.mCenter = TVec2(0.0f, 0.0f);
    mProgress->mDrawSpec.mSrcRect = TRect(0, 0, 0, 0);

    mComboTimer = TAnimatedSprite::Create(StyleLayer(style, "pic_combo_timer"));
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mComboTimer->SetTexture(resources->GetAnimTexture(StyleTexture(style, "pic_combo_timer")));
    fx::SetTranslation(*mComboTimer, StylePoint(style, "pic_combo_timer"));
    mComboTimer->SetVisible(false);

    // LoadOrders lays the lines out with these parameters, so they must be read first.
    mOrderParams.Read(style);
    LoadOrders();

    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        // Taken from the placed sprite, so the published target agrees with the picture on screen.
        const TVec2 target = Where(mProgressBack);
        data->SetFloat(hogkeys::kCollectTargetX, target.x);
        data->SetFloat(hogkeys::kCollectTargetY, target.y);
        data->SetFloat(hogkeys::kTimerPosX, Whole(style.GetNumber("timer_pos_x", 0)));
        data->SetFloat(hogkeys::kTimerPosY, Whole(style.GetNumber("timer_pos_y", 0)));
    }
}

void TVLHogPanelStatus::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // Until this point mScore is null, which is why the other methods test it before use.
    mScore = std::make_unique<TVLMgScore>(style);
    mScore->mArrivedEvent.Subscribe(MakeDelegate(this, &TVLHogPanelStatus::OnScoreShown));
    // Gives the counter its current value before the first animation tick.
    UpdateProgress();
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void TVLHogPanelStatus::RegisterSprites()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    if (!holder)
        return;
    const TSpritePtr pictures[] = {mBackground, mHolder, mReward, mProgressBack, mProgress, mComboTimer};
    // The screen registers them at every fade-in, a replay's too: each stays in the overlay once.
    for (const TSpritePtr& picture : pictures)
    {
        holder->RemoveChild(picture);
        holder->AddChild(picture);
    }
    // The pictures were added again at the end, so the holder has to sort its children by layer
    // once more.
    holder->SetResort();
}

void TVLHogPanelStatus::LoadOrders()
{
    mOrders.Load(LevelElement(), mOrderParams);
}

void TVLHogPanelStatus::Reset()
{
    // Loading again replaces struck and done lines with fresh ones, and ResetCombo lifts a broken
    // combo left from the last run.
    LoadOrders();
    ResetCombo();
    if (mScore)
        mScore->Reset();
    // A new run starts its first set from nothing.
    mProgressCount = 0;
    ShowProgress(0.0f);
}

void TVLHogPanelStatus::UpdateOrders(float dt)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        const str found = data->GetStr(hogkeys::kFoundObject, str());
        if (!found.empty())
        {
            // Emptied before counting, otherwise the same object would be counted again in the
            // next frame. The count comes before Update, so a line finished now starts its
            // strike-through in this frame.
            data->SetStr(hogkeys::kFoundObject, str());
            mOrders.CountFound(found);
        }
    }
    mOrders.Update(dt);
}

void TVLHogPanelStatus::UpdateProgress()
{
    TDataContainer* data = TDataContainer::GetInstance();
    if (!data)
        return;
    const int points = data->GetInt(hogkeys::kPointsForSub, 1);
    // This runs every frame, so the flag keeps a bad set size from filling the log.
    if (points < 1 && !mPointsReported)
    {
        mPointsReported = true;
        oxWriteDbg(str::getFormatted("Hidden object: %d found objects a set cannot be; a set is one object", points));
    }
    const int items = data->GetInt(hogkeys::kItemCollected, 0);
    // Written only when something landed. A negative count is cleared too, but the loop below then
    // counts nothing.
    if (items != 0)
        data->SetInt(hogkeys::kItemCollected, 0);
    // Items are counted one by one, so several landing together can finish more than one set. The
    // lower limit of 1 keeps the division in CountItem away from zero.
    for (int i = 0; i < items; ++i)
        CountItem(std::max(points, 1));

    // Every dish that lands is one set, also when several land in one frame.
    const int dishes = data->GetInt(hogkeys::kDishCollected, 0);
    if (dishes != 0)
        data->SetInt(hogkeys::kDishCollected, 0);
    if (dishes > 0)
        data->SetInt(hogkeys::kCurrSubs, data->GetInt(hogkeys::kCurrSubs, 0) + dishes);
    // Passes the total rather than a step, so a change made to it elsewhere reaches the counter as
    // well.
    if (mScore)
        mScore->SetScore(data->GetInt(hogkeys::kCurrSubs, 0));
}

// With a set of 3, the first item shows 1/3 and starts the combo clock, the second shows 2/3 and
// restarts the clock if it has not run out, and the third sends the dish off and leaves 0. With a
// set of 1 every item finishes a set and the clock never starts.
void TVLHogPanelStatus::CountItem(int pointsForSub)
{
    ++mProgressCount;
    if (mProgressCount >= pointsForSub)
    {
        // Subtracting instead of zeroing keeps a remainder when the set size has dropped: 5 items
        // against a size of 3 leave 2.
        mProgressCount -= pointsForSub;
        // The completed-sets total is not raised here; UpdateProgress adds to it when
        // kDishCollected reports the landing.
        new TVLHogFxFlyImage(mDishTexture, Where(mProgress), Where(mReward), kSetTrailPeriod, 1.0f, 1.0f, 0.0f);
        // Must be tested before ResetCombo below clears the flag, or a set whose clock ran out
        // would earn the bonus too.
        if (!mComboBroken)
            if (TDataContainer* data = TDataContainer::GetInstance())
            {
                const TVec2 timer = Where(mComboTimer);
                data->SetInt(hogkeys::kComboBonus, 1);
                data->SetFloat(hogkeys::kBonusBeginX, timer.x);
                data->SetFloat(hogkeys::kBonusBeginY, timer.y);
            }
        ResetCombo();
    }
    else if (mProgressCount == 1 || !mComboBroken)
    {
        // Each item in time gives the full combo time again for the next one.
        StartCombo();
        Resume(kHogCollectProgress);
    }
    ShowProgress(float(mProgressCount) / float(pointsForSub));
    Resume(kHogCollectItem2);
}

void TVLHogPanelStatus::ShowProgress(float fraction)
{
    TUtils::SetSpriteProgress(mProgress, fraction);
}

void TVLHogPanelStatus::StartCombo()
{
    // Read at every start, so a changed combo time applies from the next item on.
    mComboTime = hogkeys::ReadFloat(hogkeys::kComboTime);
    mComboElapsed = 0.0f;
    mComboTimer->SetVisible(true);
    // A step of 0 shows the first frame at once instead of the one left from the last run.
    UpdateCombo(0.0f);
}

void TVLHogPanelStatus::UpdateCombo(float dt)
{
    // The timer's visibility doubles as the running flag: a hidden timer means no combo is being
    // timed.
    if (!mComboTimer || !mComboTimer->IsVisible())
        return;
    mComboElapsed += dt;
    // A combo time of 0 or less runs out at once.
    if (mComboElapsed >= mComboTime)
    {
        BreakCombo();
        return;
    }
    const int frames = mComboTimer->GetNumFrames();
    // Elapsed time is below the combo time here, so the divisor is above zero and the index stays
    // inside the animation. With 11 frames and 2 s, 0.5 s gives 10 * 0.5 / 2 = 2.5, frame 2.
    mComboTimer->SetCurrentFrame(int(float(frames - 1) * mComboElapsed / mComboTime));
}

void TVLHogPanelStatus::ResetCombo()
{
    mComboBroken = false;
    if (mComboTimer)
        mComboTimer->SetVisible(false);
}

void TVLHogPanelStatus::BreakCombo()
{
    // Stays set until ResetCombo, so later items of this set do not restart the clock and the set
    // brings no bonus.
    mComboBroken = true;
    mComboTimer->SetVisible(false);
}

void TVLHogPanelStatus::OnScoreShown()
{
    Resume(kHogCollectComplete);
}

bool TVLHogPanelStatus::AllowPickObject(str label)
{
    return mOrders.AllowPick(label);
}

bool TVLHogPanelStatus::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    // Without TUtils the step is 0: nothing moves, but landed items are still taken.
    const float dt = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    mSlide.Update(dt);
    // Runs before UpdateCombo, so an item landing in the very frame the clock would end restarts
    // it and saves the combo.
    UpdateProgress();
    UpdateOrders(dt);
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    // While the tutorial locks the timer only the combo clock stands still; the slide and the
    // order lines go on.
    UpdateCombo(tutorial && tutorial->LockedTimer() ? 0.0f : dt);
    if (mScore)
        mScore->Update();
    if (TDataContainer* data = TDataContainer::GetInstance(); data && data->GetInt(hogkeys::kCreateBonusDish, 0) == 1)
    {
        // Cleared at once, so one request makes one bonus dish.
        data->SetInt(hogkeys::kCreateBonusDish, 0);
        new TVLHogFxBonusDish(mDishTexture, Where(mProgressBack), Where(mReward),
                              data->GetFloat(hogkeys::kBonusDishDelay, 0.0f));
    }
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
