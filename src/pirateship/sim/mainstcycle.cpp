// The main station's cooking cycle: states and their entry actions, the frame update, the
// operation and its heart, the visits of the heroine and the apprentice, the upgrades of the times.
#include "pirateship/sim/mainst.h"

#include <span>

#include "pirateship/sim/cloud.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/curveeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/quality.h"

using namespace VT51;

namespace {

constexpr const char* kReadyWaveTexture = "restaurants/common/wave";
constexpr const char* kReadyWaveCurves = "config/curves/fx_wave.xml";
constexpr const char* kGrillSounds[] = {"audio/sfx/game/cook_grill1", "audio/sfx/game/cook_grill2"};
constexpr const char* kFryerSounds[] = {"audio/sfx/game/cook_deep_fryer1", "audio/sfx/game/cook_deep_fryer2"};
constexpr const char* kLeftReadySound = "audio/sfx/game/ready_boiling_pot";
constexpr const char* kRightReadySound = "audio/sfx/game/ready_frying_pan";
constexpr const char* kOperationSound = "audio/sfx/game/mstation_operation";
constexpr const char* kOperationDoneSound = "audio/sfx/game/mstation_operation_good";
constexpr const char* kBurnWarningSound = "audio/sfx/game/mstation_to_bad";

// The bars show frames up to this one; the red bar then blinks until the dish burns.
constexpr int kLastBarFrame = 8;
// With the tutorial's lose-heart lock the operation (and the cooking with it) stands still this
// long before the wait would run out.
constexpr float kLockedWaitRest = 1.0f;
// The burn warnings sound while this little of overcooking is left.
constexpr float kWarningWindow = 5.0f;
// A done operation's wait is pushed this far on, so it can no longer run out.
constexpr float kDoneWaitPush = 60.0f;

// The item a dish becomes at a state's entry: chili and extra cleared.
TPSItemInfo Dish(int code, uint8_t flag, int quality)
{
    TPSItemInfo item;
    item.flag = flag;
    item.code = code;
    item.quality = quality;
    return item;
}

// Advances a curve player and starts it again once it has run through.
float PlayLooping(TBezierFunctionUnion* curves, float dt, const char* value, float fallback)
{
    if (!curves)
        return fallback;
    curves->Advance(dt);
    const float result = curves->getValue(value, fallback);
    if (curves->IsComplete())
        curves->Start(false);
    return result;
}

void Restart(TBezierFunctionUnion* curves)
{
    if (curves)
        curves->Start(false);
}

void Show(const TSpritePtr& sprite, bool visible)
{
    if (sprite)
        sprite->SetVisible(visible);
}

// Shown and playing its "main" timeline from the start, or stopped and hidden.
void Run(const TAnimatedSpritePtr& sprite, bool running)
{
    if (!sprite)
        return;
    sprite->Stop();
    if (running)
        sprite->Play("main");
    sprite->SetVisible(running);
}

// Shown from the first frame at its full size (the blink may have left it larger).
void StartBar(const TAnimatedSpritePtr& bar, int frame)
{
    if (!bar)
        return;
    fx::SetUniformScale(*bar, 1.0f);
    bar->SetVisible(true);
    bar->SetCurrentFrame(frame);
}

// With the safe flame, the timer stands full while the dish can still be saved; once it
// overcooks the timer goes and the burn icon shows instead.
void ShowSafeFlame(const TAnimatedSpritePtr& timer, const TSpritePtr& icon, bool safeFlame, bool savable)
{
    Show(timer, safeFlame && savable);
    TUtils::SetAnimProgress(timer, savable ? 1.0f : 0.0f);
    Show(icon, safeFlame && !savable);
}

} // namespace

void TPSMainSt::RecordCodes(int rawCode)
{
    mRawCode = rawCode;
    if (rawCode == kLeftRaw2)
    {
        mCookedCode = kLeftCooked2;
        mBurntCode = kLeftBurnt2;
    }
    else if (mSide)
    {
        mCookedCode = kLeftCooked1;
        mBurntCode = kLeftBurnt1;
    }
    else
    {
        mCookedCode = kRightCooked;
        mBurntCode = kRightBurnt;
    }
}

bool TPSMainSt::AcceptableItem(int code) const
{
    return mSide ? code == kLeftRaw1 || code == kLeftRaw2 : code == kRightRaw;
}

bool TPSMainSt::SetItem(TPSItemInfo item)
{
    if (item.code == 0)
    {
        mItem = TPSItemInfo{};
        SetState(kStateEmpty);
        return true;
    }
    if (mState != kStateEmpty || !AcceptableItem(item.code))
        return false;
    RecordCodes(item.code);
    item.quality = 0;
    mItem = item;
    UpdateQuality();
    SetState(kStateCooking);
    return true;
}

bool TPSMainSt::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    switch (mState)
    {
    case kStateCooking:
        if (mOperationRequested && !mOperationWait.Elapsed() && !trial)
        {
            // Any tool or none does: the visit itself is the operation.
            mOperationRequested = false;
            mDenyLoseHeart = false;
            SetSelfItem(Dish(mRawCode, 0, 1));
            UpdateQuality();
            mCloud->Hide();
            mOperationWait.Advance(kDoneWaitPush);
            fx::PlaySound(kOperationDoneSound);
        }
        return true; // a visit to a cooking station is always handled
    case kStateEmpty: {
        TPSItemInfo* hand = AcceptableItem(first.code) ? &first : AcceptableItem(second.code) ? &second : nullptr;
        if (!hand)
            return false;
        const TPSItemInfo raw = *hand;
        *hand = TPSItemInfo{};
        if (!trial)
            SetItem(raw);
        return true;
    }
    default: return false; // the dish is taken through GetItem
    }
}

bool TPSMainSt::IsAIReady()
{
    return mState == kStateEmpty;
}

void TPSMainSt::FilterApprenticeList(std::vector<int>& codes)
{
    if (mState != kStateEmpty && mState != kStateBurnt)
        ExcludeItemFromList(mCookedCode, codes);
}

void TPSMainSt::SetDenyOverCook(bool deny)
{
    mDenyOverCook = deny;
}

void TPSMainSt::SetDenyLoseHeart(bool deny)
{
    mDenyLoseHeart = deny;
}

void TPSMainSt::SetState(int state)
{
    if (state == mState)
        return;
    mState = state;
    switch (state)
    {
    case kStateEmpty:
        mPhaseTimer = 0.0f;
        mItem = TPSItemInfo{};
        SetSelfItem(mItem);
        Show(mGreenBar, false);
        Show(mRedBar, false);
        Run(mCookEffect, false);
        Run(mSteam, false);
        Run(mSteamBad, false);
        Show(mLid, true);
        Show(mStoveGlow, false);
        Show(mOilBubbles, false);
        Show(mOil, false);
        if (mQuality)
            mQuality->SetVisible(false);
        ShowSafeFlame(mPreBurnTimer, mBurnIcon, mSafeFlame, true);
        mOperationDelay.Reset();
        mOperationRequested = false;
        mOperationToCome = true;
        mCloud->Hide(); // a dish thrown away while its tool was asked for
        break;
    case kStateCooking:
        mPhaseTimer = GetCookTime(mRawCode);
        mStepLength = mStepCountdown = GetCookStep(mRawCode);
        mStepCount = 0;
        SetSelfItem(mItem);
        UpdateQuality();
        ShowSafeFlame(mPreBurnTimer, mBurnIcon, mSafeFlame, true);
        Restart(mProgressBlink.get());
        StartBar(mGreenBar, 0);
        Run(mCookEffect, true);
        Show(mLid, true);
        Show(mOil, mSide);
        if (mSide)
        {
            Run(mOilBubbles, true);
            fx::PlaySound(kFryerSounds[mRandom.RandRange(0, 1)]);
        }
        else
        {
            Show(mStoveGlow, true);
            Restart(mStoveGlowCurve.get());
            fx::PlaySound(kGrillSounds[mRandom.RandRange(0, 1)]);
        }
        break;
    case kStateReady:
        // An operation still asked for when the dish is done can no longer be done: its bubble
        // goes and nobody is sent to it.
        if (mOperationRequested)
        {
            mOperationRequested = false;
            mCloud->Hide();
        }
        mPhaseTimer = mSafeFlame ? kSafeFlameReadyTime : GetReadyTime(mRawCode);
        mStepLength = mStepCountdown = GetReadyStep(mRawCode);
        SetSelfItem(Dish(mCookedCode, 1, mItem.quality));
        UpdateQuality();
        Restart(mProgressBlink.get());
        if (mQuality && mQuality->mPulse == 0.0f)
            mQuality->mPulse = 1.0f;
        // The effect pool owns the wave.
        new TVLFXParticle(GetPosition() + mOffsets[kOffsetBakeware], kReadyWaveTexture, kReadyWaveCurves);
        ShowSafeFlame(mPreBurnTimer, mBurnIcon, mSafeFlame, true);
        Show(mLid, false);
        if (mGreenBar)
        {
            mGreenBar->SetVisible(true);
            mGreenBar->SetCurrentFrame(mGreenBar->GetNumFrames() - 1);
        }
        fx::PlaySound(mSide ? kLeftReadySound : kRightReadySound);
        break;
    case kStateOvercooking:
        mPhaseTimer = GetBadTime(mRawCode);
        mStepLength = mStepCountdown = GetBadStep(mRawCode);
        mStepCount = 1;
        mWarningCountdown = 0.0f;
        SetSelfItem(Dish(mCookedCode, 0, 0));
        UpdateQuality();
        ShowSafeFlame(mPreBurnTimer, mBurnIcon, mSafeFlame, false);
        Run(mSteam, true);
        Run(mCookEffect, false);
        Restart(mProgressBlink.get());
        StartBar(mRedBar, 1);
        Show(mGreenBar, false);
        Show(mLid, false);
        break;
    case kStateBurnt:
        mPhaseTimer = 0.0f;
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mBurnCount;
        SetSelfItem(Dish(mBurntCode, 0, 0));
        UpdateQuality();
        ShowSafeFlame(mPreBurnTimer, mBurnIcon, mSafeFlame, false);
        Show(mRedBar, false);
        Show(mGreenBar, false);
        Run(mSteam, false);
        Run(mSteamBad, true);
        Show(mLid, false);
        if (mQuality)
            mQuality->SetVisible(false);
        break;
    default: break;
    }
}

void TPSMainSt::Update(float dt)
{
    const float t = dt;
    if (mState == kStateCooking)
    {
        // The tutorial's lose-heart lock holds the operation, and the cooking with it, just
        // before the wait would run out.
        const auto heldByLock = [this] {
            return mDenyLoseHeart && mOperationWait.length - mOperationWait.elapsed <= kLockedWaitRest;
        };
        if (!mOperationDelay.Elapsed())
            mOperationDelay.Advance(t);
        if (mOperationDelay.Elapsed())
        {
            if (!mOperationRequested && mOperationToCome)
            {
                mOperationToCome = false;
                mOperationRequested = true;
                const int tool = mCookedCode == kLeftCooked1   ? kLeftTool1
                                 : mCookedCode == kLeftCooked2 ? kLeftTool2
                                 : mCookedCode == kRightCooked ? kRightTool
                                                               : 0;
                if (tool != 0)
                {
                    TPSItemInfo toolItem;
                    toolItem.code = tool;
                    mCloud->SetItem(toolItem, false);
                }
                mCloud->Show();
                mCloud->SetOrderBlink(true);
                mOperationWait.Reset();
                mCloud->SetBlinkProgress(mOperationWait.length);
                fx::PlaySound(kOperationSound);
            }
            if (!heldByLock())
                mCloud->Update(t);
            if (mOperationRequested && !mOperationWait.Elapsed() && !heldByLock())
            {
                mOperationWait.Advance(t);
                if (mOperationWait.Elapsed())
                {
                    // Too late: the heart is not to be had this time.
                    mOperationRequested = false;
                    mCloud->Hide();
                    SetSelfItem(Dish(mCookedCode, 0, 0));
                    UpdateQuality();
                }
            }
        }
        if (!(mOperationRequested && heldByLock()))
        {
            mStepCountdown -= t;
            mPhaseTimer -= t;
        }
        if (mStepCountdown <= 0.0f)
        {
            mStepCountdown += mStepLength;
            ++mStepCount;
            if (mStepCount <= kLastBarFrame && mGreenBar)
                mGreenBar->SetCurrentFrame(mStepCount);
        }
        if (mPhaseTimer <= 0.0f)
        {
            mPhaseTimer = 0.0f;
            SetState(kStateReady);
        }
    }
    if (mState == kStateReady)
    {
        SetProgressScale(PlayLooping(mProgressBlink.get(), dt, "scale", 1.0f), mGreenBar);
        mPhaseTimer -= t;
        if (mPhaseTimer <= 0.0f)
        {
            mPhaseTimer = 0.0f;
            if (!mDenyOverCook)
                SetState(kStateOvercooking);
        }
        if (mState == kStateReady)
            TUtils::SetAnimProgress(mPreBurnTimer, mPhaseTimer / kSafeFlameReadyTime);
    }
    else if (mState == kStateOvercooking)
    {
        mStepCountdown -= t;
        if (mStepCountdown <= 0.0f)
        {
            mStepCountdown += mStepLength;
            ++mStepCount;
            if (mStepCount <= kLastBarFrame && mRedBar)
                mRedBar->SetCurrentFrame(mStepCount);
        }
        mPhaseTimer -= t;
        if (mStepCount >= kLastBarFrame)
            SetProgressScale(PlayLooping(mProgressBlink.get(), dt, "scale", 1.0f), mRedBar);
        if (mPhaseTimer > 0.0f && mPhaseTimer <= kWarningWindow)
        {
            mWarningCountdown -= t;
            if (mWarningCountdown <= 0.0f)
            {
                mWarningCountdown = mWarningDelay;
                fx::PlaySound(kBurnWarningSound);
            }
        }
        if (mPhaseTimer <= 0.0f)
        {
            mPhaseTimer = 0.0f;
            SetState(kStateBurnt);
        }
    }
    // A bubble hidden as cooking ended fades out all the same.
    if (mState != kStateCooking && mCloud->IsHiding())
        mCloud->Update(t);
    if (!mSide && mState != kStateEmpty && mStoveGlow)
        mStoveGlow->mDrawSpec.mAlpha = PlayLooping(mStoveGlowCurve.get(), dt, "alpha", 1.0f);
    if (mOvenGlow)
        SetProgressScale(PlayLooping(mFlameBlink.get(), dt, "scale", 1.0f), mOvenGlow);
}

void TPSMainSt::UpdateQuality()
{
    if (!mQuality)
        return;
    mQuality->SetVisible(mItem.quality != 0);
    mQuality->Update();
}

void TPSMainSt::SetProgressScale(float scale, const TSpritePtr& sprite)
{
    if (sprite)
        fx::SetUniformScale(*sprite, scale);
}

void TPSMainSt::RecomputeSteps()
{
    for (const auto& [code, time] : mCookTimes)
        mCookSteps[code] = time / kStepDivisor;
    for (const auto& [code, time] : mBadTimes)
        mBadSteps[code] = (time - kBadBlinkLead) / kStepDivisor;
    for (const auto& [code, time] : mReadyTimes)
        mReadySteps[code] = time / kStepDivisor;
}

void TPSMainSt::Upgrade()
{
    const int leftRaws[] = {kLeftRaw1, kLeftRaw2};
    const int rightRaws[] = {kRightRaw};
    for (const int raw : mSide ? std::span<const int>(leftRaws) : std::span<const int>(rightRaws))
    {
        mCookTimes[raw] -= mTimeDecrease;
        mBadTimes[raw] += mTimeDecrease;
        mReadyTimes[raw] += mTimeDecrease;
    }
    RecomputeSteps();
}

void TPSMainSt::UpgradeBakeware()
{
    const float elapsed = mOperationWait.elapsed;
    mOperationWait.minimum = mOperationWait.maximum = mUpgradedWait;
    mOperationWait.Reset();
    mOperationWait.elapsed = elapsed;
    if (mBakeware)
        mBakeware->SetTexture(fx::Texture(str(Folder()) + "bakeware02"));
}
