// The car's state machine, mood and what it takes from the heroine at the window.
#include "restaurant/guests/car.h"

#include <algorithm>

#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/carcloud.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// Where the window's payments, deliveries and penalties fly up; a quality delivery further right.
const TVec2 kPayPoint(640, 180);
const TVec2 kQualityDeliverPoint(700, 180);
const TVec2 kPenaltyPoint(660, 140);

bool IsExactly(const TLROrder& order, const TLROrder& wanted)
{
    return order.Compare(wanted);
}

// Null without user data, so callers test it before reading an upgrade; coffee then counts as
// mCoffeeStep1.
const TLevelData* WorkingLevel()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

} // namespace

// ---- frame step ----

void TLRCar::Update(float seconds)
{
    // During a glad reaction at the window the effective state is still the window, so
    // mTimeAtWindow keeps counting while mState is kStateGlad.
    const int effective = GetEffectiveState();
    if (effective <= kStateGlad)
        mTimePresent += seconds;
    if (effective == kStateAtWindow)
        mTimeAtWindow += seconds;
    // SetState refuses changes while the game clock is paused, so an exit refused in DecreaseMood
    // is tried again here on each frame until it goes through.
    if (mMood < 1)
    {
        mMood = 0;
        if (mState < kStateLeavingHappy) // a car already leaving or gone is not lost again
            SetState(kStateLeavingAngry);
    }
    if (IsGameClockPaused() || seconds == 0.0f || mState == kStateGone || mState == kStateNotStarted)
        return;
    UpdateAnger();
    UpdateHearts(seconds);
    // The mask has no timeline of its own here: it copies the body's frame, so it has to run every
    // frame to stay aligned.
    mMask->SetCurrentFrame(mBody->GetCurrentFrame());
    mCloud->Update(seconds);
    UpdateState(seconds);
    // Tested after UpdateState, which may just have changed the state. The gong repeats only in
    // kStateAtWindow itself, so its timer stands still during a glad reaction.
    if (mState == kStateAtWindow)
    {
        mGong.Advance(seconds);
        if (mGong.Elapsed())
        {
            kitchen::PlaySound("audio/sfx/game/car_gong");
            mGong.Reset();
            mGongReady = true;
        }
    }
}

void TLRCar::UpdateState(float seconds)
{
    switch (mState)
    {
    case kStateDrivingIn:
        if (!Appear(seconds))
            SetState(kStateAtWindow);
        break;
    case kStateAtWindow:
        // DecreaseMood borrowed the exit timeline for an angry flash; once that has played out,
        // the normal window texture comes back.
        if (mRetexturePending && !IsBodyPlaying())
        {
            ChangeTexture();
            mRetexturePending = false;
        }
        // Stops counting once below zero. PutCustomerOrder gives the fast-service gain only while
        // this is above zero.
        if (mServeBonusTime >= 0.0f)
            mServeBonusTime -= seconds;
        // Each full wait costs one mood point. A glad reaction pauses the wait, since this case
        // does not run then.
        mWait.Advance(seconds);
        if (mWait.Elapsed())
        {
            DecreaseMood(1);
            mWait.Reset();
        }
        break;
    case kStateGlad:
        if (!IsBodyPlaying())
            RestoreOldState();
        break;
    case kStateLeavingHappy:
    case kStateLeavingAngry:
        if (!Disappear(seconds))
            SetState(kStateGone);
        break;
    default: break;
    }
}

// ---- states ----

void TLRCar::SetState(int state)
{
    // Entering the current state again does nothing, so its sounds, counters and penalties are not
    // repeated.
    if (IsGameClockPaused() || state == mState)
        return;
    // EnterState must run before mState changes: the glad case saves the state being left, and the
    // angry exit asks whether the car was at the window. ChangeTexture comes last and sees the new
    // state.
    EnterState(state);
    mState = state;
    ChangeTexture();
}

void TLRCar::EnterState(int state)
{
    switch (state)
    {
    case kStateDrivingIn:
        for (TSprite* sprite : {mCarSprite.get(), mCarBack.get(), static_cast<TSprite*>(mBody.get()),
                                static_cast<TSprite*>(mMask.get()), static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(true);
        mCurve->Start(false);
        Appear(0.0f); // shown where the drive starts, not at the window
        break;
    case kStateAtWindow:
        MakeOrder();
        mCloud->Show();
        mWait.Reset();
        kitchen::PlaySound("audio/sfx/game/car_appear");
        mGongReady = true;
        break;
    case kStateGlad:
        // The test keeps mOldState from ever becoming kStateGlad, which would leave
        // RestoreOldState going back to the reaction itself.
        if (mState != kStateGlad)
            mOldState = mState;
        if (mHappySound)
            kitchen::PlaySound("audio/sfx/game/person_happy");
        // Muting lasts for one reaction: callers clear the flag just before, and entering the
        // state sets it again.
        mHappySound = true;
        break;
    // No orders are withdrawn from the cooking manager here, because Pay has already removed each
    // one as it was served.
    case kStateLeavingHappy:
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        kitchen::PlaySound("audio/sfx/game/car_exit_happy");
        StartLeaving();
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersServed;
        break;
    case kStateLeavingAngry:
        // From the glad reaction at the window too: the orders must not stay open all level.
        if (GetEffectiveState() == kStateAtWindow)
            if (TLRCookingManager* manager = TLRCookingManager::m_this)
                for (const TLROrder& order : mOrders)
                    manager->RemoveOrder(order);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        if (mPenalty)
        {
            // A gray car costs the VIP penalty, other colors the ordinary one. Both this and the
            // lost-customer count depend on mPenalty.
            if (TLRScoreSys* score = TLRScoreSys::GetInstance())
                mColor == kColorGray ? score->AddVipPenalty(kPenaltyPoint) : score->AddPenalty(kPenaltyPoint);
            if (TUserData* progress = TUserData::GetInstance())
                ++progress->mLevelData.mCustomersLostOnDriveThrough;
        }
        kitchen::PlaySound("audio/sfx/game/car_exit_angry");
        mGongReady = true;
        StartLeaving();
        break;
    case kStateGone:
        for (TSprite* sprite : {mCarSprite.get(), mCarBack.get(), static_cast<TSprite*>(mBody.get()),
                                static_cast<TSprite*>(mMask.get()), static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(false);
        break;
    default: break;
    }
}

// Shared by both exits. It reports mood and times as they stand now, so mood changes must be
// finished before the state is entered.
void TLRCar::StartLeaving()
{
    TStatistics::GetInstance()->CustomerLeft(false, mMood);
    TMetrics::CustomerExit(1, 1, mMood, mTimePresent, 0, 0, mTimeAtWindow, 0, 0, mMoodGained);
    mCurve->Start(false);
}

void TLRCar::RestoreOldState()
{
    // Sets mState directly instead of calling SetState: entering the window state again would show
    // the bubble, restart the wait and ring the gong after every glad reaction.
    mState = mOldState;
    mOldState = kStateLeavingHappy; // unread: the next glad reaction saves the state it interrupts
    ChangeTexture();
}

// ---- mood ----

void TLRCar::IncreaseMood(int points, bool silent)
{
    // Relies on the order of the state constants: everything from kStateLeavingHappy upwards is
    // past taking mood.
    if (mState == kStateDrivingIn || mState >= kStateLeavingHappy)
        return;
    mHeartsLeft = guests::kHeartsPerGain;
    mEffectTimer = guests::kHeartSpacing;
    // Zero is not "no gain" but a request for the default, mFastServiceStep.
    if (points == 0)
        points = mFastServiceStep;
    const int before = mMood;
    mMood = std::min(kMaxMood, mMood + points);
    // Counts only what the cap let through: a gain of 3 that starts one point below kMaxMood adds
    // 1.
    mMoodGained += std::max(0, mMood - before);
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    // A silent gain still raises the mood and sends hearts, but the body does not play the glad
    // reaction.
    if (!silent && mState != kStateGlad)
        SetState(kStateGlad);
}

void TLRCar::DecreaseMood(int points)
{
    const bool driving = mState == kStateDrivingIn || mState == kStateLeavingHappy || mState == kStateLeavingAngry;
    // The celebrity's waiting note promises that nobody loses patience while it is up: the car
    // at the window keeps that promise as the seated guests do.
    if (mHeld || driving || kitchen::CurrentTutorialStep() == kTutorialCelebrityWait)
        return;
    mMood -= points;
    if (mMood < 1)
    {
        mMood = 0;
        SetState(kStateLeavingAngry);
    }
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    // Comes after UpdateStateCase, whose ChangeTexture would otherwise replace the flash. Falling
    // from 6 to 5 stays in case 0 and shows none; falling from 5 to 4 enters case 1 and flashes.
    if (mMood > 0 && mMoodCase != 0)
    {
        ChangeTextureToState(kStateLeavingAngry, 2); // an angry flash with the exit timeline
        mRetexturePending = true;
    }
}

// Sorts mood into three looks: 5 and up is 0, 3 and 4 are 1, 2 and below is 2. During a glad
// reaction only the case is stored; RestoreOldState applies the texture later.
void TLRCar::UpdateStateCase()
{
    const int moodCase = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    if (moodCase == mMoodCase)
        return;
    mMoodCase = moodCase;
    if (mState != kStateGlad)
        ChangeTexture();
}

// The reaction plays without the happy voice. Jukebox level 1 gives mJukeboxStep, other levels
// mPoweredJukeboxStep.
void TLRCar::JukeBoxIncMood()
{
    mHappySound = false;
    const TLevelData* level = WorkingLevel();
    IncreaseMood(level && level->mUpgJukebox == 1 ? mJukeboxStep : mPoweredJukeboxStep, false);
}

// Releases the hearts IncreaseMood queued one at a time, kHeartSpacing apart, the first after one
// full spacing. A new gain restarts the count instead of adding to it.
void TLRCar::UpdateHearts(float seconds)
{
    if (mHeartsLeft <= 0)
        return;
    mEffectTimer -= seconds;
    if (mEffectTimer > 0.0f)
        return;
    --mHeartsLeft;
    mEffectTimer = guests::kHeartSpacing;
    // They rise through the car's order bubble, under it: the orders stay in sight.
    guests::RiseHeart(mRandom, GetPosition() + mBodyOffset, mCloud->GetBubbleSprite()->GetLayer() - 1);
}

void TLRCar::UpdateAnger()
{
    const bool puffing = mSteam1->IsPlaying(0);
    mSteam1->SetVisible(puffing);
    mSteam2->SetVisible(puffing);
    if (mState != kStateAtWindow || mMoodCase == 0)
        return;
    mSteamFrame = mSteamFrames[mMoodCase == 2 ? 1 : 0];
    // Steam is tied to one frame of the body's timeline, chosen by mood case. The puffing test
    // keeps it from restarting while the body lingers on that frame.
    if (mBody->GetCurrentFrame() == mSteamFrame && !puffing)
    {
        guests::PuffSteam(*mSteam1, *mSteam2);
    }
}

// ---- orders and the window ----

void TLRCar::MakeOrder()
{
    mCloud->SetOrders(mOrders);
    // The bubble is filled on every call, but the kitchen hears of the orders once, or they would
    // be registered twice.
    if (mOrdersRegistered)
        return;
    mOrdersRegistered = true;
    if (TLRCookingManager* manager = TLRCookingManager::m_this)
        for (const TLROrder& order : mOrders)
            manager->AddOrder(order);
}

void TLRCar::SetOrderBlink(bool blink)
{
    mCloud->SetOrderBlink(blink);
}

bool TLRCar::IsOrderBlinking() const
{
    return mCloud->IsBlinking();
}

// Reading clears the flag, so each ring is reported once. A second caller in the same frame would
// take the ring away from the first.
bool TLRCar::IsGongReady()
{
    const bool ready = mGongReady;
    mGongReady = false;
    return ready;
}

std::vector<TLROrder>::iterator TLRCar::FindOrder(const TLROrder& dish)
{
    return std::find_if(mOrders.begin(), mOrders.end(), [&](const TLROrder& order) { return order.Compare(dish); });
}

bool TLRCar::PutCustomerOrder(const TLRDish& dish)
{
    // Only at the window: a car driving in or away takes nothing, coffee included (a car leaving
    // angry would otherwise turn glad, leave again and cost a second penalty).
    if (GetEffectiveState() != kStateAtWindow)
        return false;
    if (IsExactly(dish, TLROrder(kProductCoffee)))
    {
        kitchen::PlaySound("audio/sfx/game/ketta_bring_coffee");
        const bool happySound = mHappySound;
        // The flag is put back afterwards because a car that is already glad does not enter the
        // state again, and the mute would otherwise silence a later reaction.
        mHappySound = false;
        const TLevelData* level = WorkingLevel();
        IncreaseMood(!level || level->mUpgCoffee <= 1 ? mCoffeeStep1 : mCoffeeStep2, false);
        mHappySound = happySound;
        SetState(kStateGlad);
        return true;
    }
    const auto found = FindOrder(dish);
    if (found == mOrders.end())
        return false;
    // A copy, since Pay needs the order after the erase has ended the iterator. The iterator
    // itself survives until then: the bubble erases from its own list.
    const TLROrder order = *found;
    mCloud->SetOrderBlink(false);
    mCloud->EraseOrder(order);
    if (mServeBonusTime > 0.0f)
        IncreaseMood(mFastServiceStep, false);
    mOrders.erase(found);
    // Pay runs after the erase so that an empty mOrders marks the last dish, and after the
    // fast-service gain so that the mood it passes on includes it.
    Pay(dish, order);
    kitchen::PlaySound("audio/sfx/game/ketta_bring");
    if (mOrders.empty())
        SetState(kStateLeavingHappy);
    return true;
}

// Cola costs the same class with or without ice; whatever is neither snack nor cola is priced as a
// dish.
int TLRCar::PriceClass(const TLROrder& order)
{
    if (IsExactly(order, TLROrder(kProductSnack)))
        return TLRScoreSys::kCostSnack;
    if (IsExactly(order, TLROrder(kProductCola)) || IsExactly(order, TLROrder(kProductCola, kProductIce)))
        return TLRScoreSys::kCostDrink;
    return TLRScoreSys::kCostDish;
}

void TLRCar::Pay(const TLRDish& dish, const TLROrder& order)
{
    TLRScoreSys* score = TLRScoreSys::GetInstance();
    const int price = score ? score->GetCost(PriceClass(order)) : 0;
    if (TLRCookingManager* manager = TLRCookingManager::m_this)
        manager->RemoveOrder(order);
    if (score)
    {
        // The mood goes along only with the last order; earlier ones pass 0. With orders A and B,
        // serving A sends 0 and serving B sends mMood.
        score->AddMoney(kPayPoint, price, mOrders.empty() ? mMood : 0);
        score->AddDeliver(dish.mQuality > 0 ? kQualityDeliverPoint : kPayPoint, dish.mQuality, false);
    }
    // Raised after the money is booked, so this point does not count in that payment, though it
    // does in the mood reported on leaving.
    if (dish.mQuality > 0)
        IncreaseMood(1, false);
}
