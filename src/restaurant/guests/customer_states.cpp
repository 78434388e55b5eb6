// The guest's state machine: entry actions, per-frame work, reactions and the saved state.
#include "restaurant/guests/customer.h"

#include "progress/metrics.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customeritem.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/fxsupport.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// Reactions never overwrite the saved state: they return to what they interrupted.
bool IsNeverSaved(int state)
{
    return state == TLRCustomer::kStateGladAtTable || state == TLRCustomer::kStateMakingNoise ||
           state == TLRCustomer::kStateDisturbed || state == TLRCustomer::kStateDelighted ||
           state == TLRCustomer::kStatePhoto;
}

bool ApprenticeWorks()
{
    // Without user data nobody helps, and reading and eating run at normal speed.
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.mApprenticeActive;
}

} // namespace

// Names the state a short reaction will return to, so serving, timing and order removal see
// through it. The photo is not among the reactions and is returned as itself.
int TLRCustomer::GetEffectiveState() const
{
    switch (mState)
    {
    case kStateGladInLine:
    case kStateGladAtTable:
    case kStateMakingNoise:
    case kStateDisturbed:
    case kStateDelighted: return mOldState;
    default: return mState;
    }
}

// If one reaction follows another, the first saved state stays. Coffee given to a disturbed guest
// who waits for a dish still leads back to the wait for the dish.
void TLRCustomer::SetOldState(int state)
{
    if (!IsNeverSaved(state))
        mOldState = state;
}

// Changes state: the entry actions run first, then mState is set and the picture chosen. A request
// for the current state is ignored, so entry actions do not repeat. While the clock is paused a
// request is dropped, not queued, except for kStateAppearing.
void TLRCustomer::SetState(int state)
{
    if (IsGameClockPaused() && state != kStateAppearing)
        return;
    if (state == mState)
        return;
    // Covers a photo broken off by another state, such as an exit. The regular end goes through
    // RestoreOldState and does not pass here.
    if (mState == kStatePhoto)
    {
        mPhotoGuard = false;
        LeavePhoto();
    }
    // The entry actions must see the old mState, because several of them save it as the state to
    // return to.
    EnterState(state);
    mState = state;
    if (state == kStateLeavingHappy || state == kStateLeavingTable)
    {
        if (!TLRPlaceHolder::mInstance)
            TLRPlaceHolder::Create();
        // The links are rebuilt once mState already says that the guest is leaving.
        TLRPlaceHolder::mInstance->UpdateCustomerLinks();
    }
    ChangeTexture();
}

// Undoes the pose: seat, layer and camera bubble.
void TLRCustomer::LeavePhoto()
{
    SetPosition(mPhotoPosition);
    SetLayer(mSavedLayer);
    mCloud->SetPhotoMode(false);
    mCloud->Hide();
}

// Holds the one-time work of each state. Until SetState is done, mState is still the state being
// left. RestoreOldState does not come here, so timers reset and orders placed below are not
// repeated after a reaction.
void TLRCustomer::EnterState(int state)
{
    switch (state)
    {
    case kStateAppearing:
        SetFadeAlpha(0.0f, false);
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(true);
        if (mKind == kKindCelebrity)
            TStatistics::GetInstance()->CelebAppeared();
        break;
    case kStateLeavingLine:
        LeaveAngry(true);
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersLostOnQueue; // with or without the penalty
        break;
    case kStateWaitingInLine:
        fx::SetTranslation(*mMoodSprite, mOffsets.standMood);
        // Patience in line starts here. A guest who lowers the hand after a greeting gets back
        // through RestoreOldState, so hovering does not refill it.
        mStandWait.Reset();
        break;
    case kStateGreeting:
    case kStateLoweringHand:
    case kStateGladInLine:
        mOldState = kStateWaitingInLine; // the greeting and the joy in line always end in line
        break;
    case kStateOverTable:
        mSitWait.Reset();
        fx::SetTranslation(*mMoodSprite, mOffsets.sitMood);
        break;
    case kStateGladAtTable:
        if (mState != kStateGladAtTable)
        {
            SetOldState(mState);
            if (mHappySound)
                kitchen::PlaySound("audio/sfx/game/person_happy");
            // Muting lasts for one joy only; callers that want silence clear the flag just before.
            mHappySound = true;
        }
        break;
    case kStateReadingMenu:
        mReadTime.Reset();
        kitchen::CompleteTutorialSteps({kTutorialGmBegin, kTutorialTtBegin, kTutorialSubHamBegin, kTutorialSubBegin,
                                        kTutorialHhEyesBegin, kTutorialHhPastaBegin, kTutorialCelebritySit2,
                                        kTutorialCelebritySit, kTutorialLrSoupBegin, kTutorialLrSandwichBegin,
                                        // The special guests' lessons: their guest is seated.
                                        kTutorialCustomerFemaleCelebrity1, kTutorialCustomerMascot1,
                                        kTutorialCustomerStudent1, kTutorialCustomerCellguy1,
                                        kTutorialCustomerBookworm1});
        break;
    case kStateWaitingForDish:
        // Must come before MakeOrder, which passes the order on to the bubble, the kitchen and the
        // price.
        ChangeOrder();
        MakeOrder();
        mCloud->Show();
        mSitWait.Reset();
        kitchen::CompleteTutorialSteps({kTutorialGmSit, kTutorialTtPreWants, kTutorialTtSit, kTutorialSubHamSit,
                                        kTutorialSubSit, kTutorialHhEyesSit, kTutorialHhPastaSit, kTutorialLrSoupSit,
                                        kTutorialLrSandwichSit});
        break;
    case kStateWaitingForDessert:
        mCloud->SetItem(TLROrder(kProductDessert));
        mCloud->Show();
        // mOrder is left alone here; GetOrder and the bubble show the dessert.
        mItem->SetProduct(kProductDessert);
        mDessertWait.Reset();
        break;
    case kStateEatingDessert:
    case kStateEatingSnack:
        mCloud->Hide();
        // mMeal points to the timer that UpdateState advances for whichever meal is running, so it
        // is set before the first eating frame.
        mMeal = state == kStateEatingDessert ? &mEatDessert : &mEatSnack;
        mMeal->Reset();
        mPlate->ForceEmptyPlate();
        break;
    case kStateEatingDish:
    case kStateEatingSpicedDish:
        mCloud->Hide();
        mMeal = state == kStateEatingDish ? &mEatDish : &mEatChili;
        mMeal->Reset();
        if (!mPlate->mEating)
        {
            MakePlate();
            // The plate gets the length of the meal, so its own display of the food matches the
            // meal timer.
            mPlate->SetEatTime(mMeal->length);
            mPlate->StartEat();
        }
        if (state == kStateEatingDish)
            kitchen::CompleteTutorialSteps({kTutorialLrSoupPutOrder});
        break;
    case kStateDrinking:
        mCloud->Hide();
        mMeal = &mEatDrink;
        mMeal->Reset();
        break;
    case kStateMakingNoise:
        if (mState != kStateMakingNoise)
            SetOldState(mState);
        // The first marks come 0.2 seconds into the noise, the following ones at the interval of
        // MakeNoiseEffects.
        mEffectTimer = 0.2f;
        mNoiseTime.Reset();
        break;
    case kStateDisturbed:
    case kStateDelighted: SetOldState(mState); break;
    case kStatePhoto:
        kitchen::CompleteTutorialSteps({kTutorialCelebrityOrder});
        mPhotoGuard = true;
        mPhotoPosition = GetPosition(); // where the guest returns when the photo ends
        // Eating pauses for the photo; RestoreOldState starts the plate again.
        mPlate->StopEat();
        mPhotoDone = true;
        SetOldState(mState);
        // Only the celebrity runs the photo timer, and its end releases both guests.
        if (mKind == kKindCelebrity)
        {
            mPhotoTime.Reset();
            mSpecialDelay.Reset();
        }
        break;
    case kStateWaitingToPay:
        mCloud->Hide();
        mSitWait.Reset();
        mMoney->SetVisible(true);
        mMoney->Play("main");
        mPlate->SetScale(0.75f);
        mState = kStateWaitingToPay; // the bonus display reads the state it enters
        ShowBonus(false);
        break;
    case kStateLeavingHappy:
        mMoney->Stop();
        mMoney->SetVisible(false);
        // The bonus already on show switches to the larger curve, which plays on while the dishes
        // wait.
        if (mBonusShown)
            mBigBonusCurve->Start(true);
        mCloud->Hide();
        mMoodSprite->SetVisible(false);
        kitchen::PlaySound("audio/sfx/game/person_exit_happy");
        ReportExit(false);
        if (TUserData* progress = TUserData::GetInstance())
            ++progress->mLevelData.mCustomersServed;
        break;
    case kStateLeavingTable:
        mMoney->Stop();
        mMoney->SetVisible(false);
        // From a reaction or a photo over the dish wait too: the order must not stay open all level.
        if ((mState == kStatePhoto ? mOldState : GetEffectiveState()) == kStateWaitingForDish && !mOrder.empty())
            if (TLRCookingManager* manager = TLRCookingManager::m_this)
                manager->RemoveOrder(mOrder);
        mCloud->Hide();
        LeaveAngry(false);
        // Unlike the loss in line, this one is counted only for guests who carry a penalty.
        if (TUserData* progress = TUserData::GetInstance(); progress && mPenalty)
            ++progress->mLevelData.mCustomersLostOnTable;
        break;
    case kStateGoneDishesLeft:
    case kStateGone:
        // With dishes left the plate keeps its order, since GetDirtyItem has yet to hand it over.
        // Only the guest's own sprites vanish.
        if (state == kStateGone)
            mPlate->Setup(TLROrder());
        for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                                static_cast<TSprite*>(mLegs.get()), static_cast<TSprite*>(mLegsMask.get()),
                                static_cast<TSprite*>(mMoodSprite.get())})
            sprite->SetVisible(false);
        break;
    default: break;
    }
}

// Returns to the saved state directly, without SetState. No entry action runs: the order is not
// registered a second time and the waiting timers go on from where they stood.
void TLRCustomer::RestoreOldState()
{
    if (mState == kStatePhoto)
    {
        mPhotoGuard = false;
        mPlate->StartEat();
        SetPosition(mPhotoPosition);
        // The seat and the bubble are put back here because LeavePhoto is not called on this path;
        // the layer is left to EndPhoto.
        mCloud->SetPhotoMode(false);
    }
    mState = mOldState;
    mOldState = kStateGreeting;
    ChangeTexture();
}

// Greets while pointed at in line and lowers the hand afterwards. Other states do not react, so a
// seated guest is unaffected.
void TLRCustomer::SetOver(bool over)
{
    if (over && mState == kStateWaitingInLine)
        SetState(kStateGreeting);
    else if (!over && mState == kStateGreeting)
        SetState(kStateLoweringHand);
}

// False during reactions, the photo and after the exit, so noise and photo wishes do not interrupt
// a reaction or reach a guest who is gone.
bool TLRCustomer::CanAcceptInteraction() const
{
    switch (mState)
    {
    case kStateGladAtTable:
    case kStateMakingNoise:
    case kStateDisturbed:
    case kStateDelighted:
    case kStatePhoto:
    case kStateUnused24:
    case kStateGoneDishesLeft:
    case kStateGone: return false;
    default: return true;
    }
}

bool TLRCustomer::IsBodyPlaying() const
{
    return mBody->IsPlaying(0);
}

// Collects the times for the exit report by effective state, so a joy during the wait for a dish
// counts as waiting for the dish. The total and the line time overlap: a second in line adds to
// both.
void TLRCustomer::UpdateTimes(float seconds)
{
    const int effective = GetEffectiveState();
    if (effective <= kStateLeavingTable)
        mTimes.present += seconds;
    if (effective <= kStateOverTable)
        mTimes.line += seconds;
    switch (effective)
    {
    case kStateReadingMenu: mTimes.reading += seconds; break;
    case kStateWaitingForDish: mTimes.dish += seconds; break;
    case kStateWaitingForDessert: mTimes.dessert += seconds; break;
    case kStateWaitingToPay: mTimes.pay += seconds; break;
    default: break;
    }
}

// Runs one frame. The times and the check for lost patience come before the pause test, the rest
// is skipped when the clock stands still.
void TLRCustomer::Update(float seconds)
{
    UpdateTimes(seconds);
    // Catches a mood that reached zero while SetState refused the exit. A guest already leaving
    // the line is left alone.
    if (mMood <= 0)
    {
        mMood = 0;
        if (mState <= kStateWaitingToPay && mState != kStateLeavingLine)
            SetState(mState > kStateOverTable ? kStateLeavingTable : kStateLeavingLine);
    }
    if (IsGameClockPaused() || seconds == 0.0f || mState == kStateGone || mState == kStateNotStarted)
        return;
    // The special guests act before the state's own work: a noise or photo they start runs its
    // first frame at once, and a wait that begins in this frame's state work is counted from the
    // next frame on.
    UpdateCelebrityMale(seconds);
    UpdateCelebrityFemale(seconds);
    UpdateCellGuy(seconds);
    UpdateAnger();
    UpdateHearts(seconds);
    mCloud->Update(seconds);
    mPlate->Update(seconds);
    UpdateState(seconds);
    UpdateAngrySound(seconds);
    UpdateTableItem();
}

void TLRCustomer::UpdateState(float seconds)
{
    // Each full interval of waiting costs one mood point and starts the next. With a length of 10
    // seconds, a wait of 25 seconds costs two points.
    const auto wait = [&](TTimeInterval& interval) {
        interval.Advance(seconds);
        if (interval.Elapsed())
        {
            DecreaseMood(1);
            interval.Reset();
        }
    };
    switch (mState)
    {
    case kStateAppearing:
        // Appear returns false once the guest is fully there.
        if (!Appear(seconds))
            SetState(kStateWaitingInLine);
        break;
    case kStateLeavingLine:
    case kStateLeavingHappy:
    case kStateLeavingTable:
        if (!Disappear(seconds))
        {
            const TLROrder& left = mPlate->GetOrder();
            const bool dishLeft =
                left.Compare(TLROrder(kProductDirtyPlate)) || left.Compare(TLROrder(kProductDirtyGlass));
            // A dirty plate or glass keeps the seat's dishes in place until they are cleared;
            // otherwise the guest is gone at once.
            SetState(dishLeft ? kStateGoneDishesLeft : kStateGone);
        }
        break;
    case kStateWaitingInLine:
    case kStateGreeting: wait(mStandWait); break;
    case kStateLoweringHand:
        wait(mStandWait);
        // The wait above may have used up the last mood and sent the guest away. Without the
        // second look at mState, the restore would cancel that exit.
        if (mState == kStateLoweringHand && !IsBodyPlaying())
            RestoreOldState();
        break;
    case kStateGladInLine:
    case kStateGladAtTable:
        // The joy lasts as long as its animation.
        if (!IsBodyPlaying())
            RestoreOldState();
        break;
    case kStateOverTable: wait(mSitWait); break;
    case kStateReadingMenu:
        if (!mReadTime.Elapsed())
            mReadTime.Advance(seconds * (ApprenticeWorks() ? mApprenticeReadFactor : 1.0f) *
                              (mDenyOrder ? 0.0f : 1.0f));
        // With mDenyOrder set, neither does the reading time advance nor is the order placed, even
        // if the time was already up.
        if (mReadTime.Elapsed() && !mDenyOrder)
        {
            kitchen::PlaySound("audio/sfx/game/person_menu_down");
            SetState(kStateWaitingForDish);
        }
        break;
    case kStateWaitingForDish:
        // The quick serving time runs only in this very state, so it stands still during
        // reactions. It stops falling once below zero.
        if (mServeBonusTime >= 0.0f)
            mServeBonusTime -= seconds;
        wait(mSitWait);
        break;
    case kStateWaitingForDessert:
        mDessertWait.Advance(seconds);
        // Waiting for dessert costs no mood; when the time is up the guest gives it up and wants
        // to pay.
        if (mDessertWait.Elapsed())
            SetState(kStateWaitingToPay);
        break;
    case kStateEatingDessert:
    case kStateEatingDish:
    case kStateEatingSpicedDish:
    case kStateEatingSnack:
    case kStateDrinking:
        // EnterState chose the timer; the test covers a meal state without one.
        if (mMeal)
        {
            mMeal->Advance(seconds * (ApprenticeWorks() ? mApprenticeEatFactor : 1.0f));
            if (mMeal->Elapsed())
                EndMeal();
        }
        break;
    case kStateMakingNoise:
        MakeNoiseEffects(seconds);
        if (mNoiseTime.Elapsed())
        {
            RestoreOldState();
            // The pause before the next noise is counted from the end of this one.
            mSpecialDelay.Reset();
        }
        else
            mNoiseTime.Advance(seconds);
        break;
    case kStateDisturbed:
        if (!IsBodyPlaying())
        {
            // The state is restored before the mood drops. If the loss empties the mood,
            // DecreaseMood starts the exit, which a later restore would overwrite.
            RestoreOldState();
            DecreaseMood(mNoiseReaction);
        }
        break;
    case kStateDelighted:
        if (!IsBodyPlaying())
        {
            RestoreOldState();
            // Silent, because the delighted animation was already the reaction; a joy state is not
            // added to it.
            IncreaseMood(mHappyNoiseReaction, true);
        }
        break;
    case kStatePhoto:
        if (mKind == kKindCelebrity)
        {
            mPhotoTime.Advance(seconds);
            // The wish lapses unshot, but never while the tutorial holds orders back.
            if (mPhotoTime.Elapsed() && !mDenyOrder)
                EndPhoto(false);
        }
        break;
    case kStateWaitingToPay:
        if (mPayBonusTime >= 0.0f)
            mPayBonusTime -= seconds;
        // Ends the angry flash begun by DecreaseMood, once it has played to its end.
        if (mRetexturePending && !IsBodyPlaying())
        {
            ChangeTexture();
            mRetexturePending = false;
        }
        wait(mSitWait);
        if (mBonusShown)
            AnimateBonus(*mBonusCurve, seconds);
        break;
    case kStateGoneDishesLeft:
        if (mBonusShown)
            AnimateBonus(*mBigBonusCurve, seconds);
        // The plate is emptied by GetDirtyItem, and the bonus picture disappears with it.
        if (mPlate->GetOrder().empty())
        {
            SetState(kStateGone);
            mBonusSprite->SetVisible(false);
        }
        break;
    default: break;
    }
}

// Repeats the angry voice every mAngrySoundDelay seconds while the guest is very angry and still
// present.
void TLRCustomer::UpdateAngrySound(float seconds)
{
    if (mMoodCase != 2 || mState == kStateGoneDishesLeft || mState == kStateGone)
        return;
    mAngrySoundTimer -= seconds;
    if (mAngrySoundTimer <= 0.0f)
    {
        mAngrySoundTimer = mAngrySoundDelay;
        kitchen::PlaySound("audio/sfx/game/person_angry");
    }
}

// Keeps the dessert or snack in the guest's hand by following an anchor point of the current body
// frame. Frames without the anchor hide the item.
void TLRCustomer::UpdateTableItem()
{
    if (mState != kStateEatingDessert && mState != kStateEatingSnack)
    {
        mItem->SetVisible(false);
        return;
    }
    static const str sDonut("donut"); // read every frame: made once
    const TAnimatedTexturePtr& texture = mBody->GetAnimatedTexture();
    int x = 0, y = 0;
    const bool held = texture && texture->GetAnchorPoint(mBody->GetCurrentFrame(), sDonut, &x, &y);
    mItem->SetVisible(held);
    if (held)
    {
        const TVec2 body(mBody->mDrawSpec.mMatrix[2].x, mBody->mDrawSpec.mMatrix[2].y);
        // A guest with mLeft set is mirrored, so x is negated: an anchor at x 12 puts the item 12
        // left of the body there and 12 right of it otherwise.
        mItem->SetPosition(TVec2(body.x + float(mLeft ? -x : x), body.y + float(y)));
    }
}

// Sends the mood at the moment of leaving, so the last change of mood has to be made before this
// call.
void TLRCustomer::ReportExit(bool fromLine)
{
    TStatistics::GetInstance()->CustomerLeft(fromLine, mMood);
    TMetrics::CustomerExit(mPartySize, 0, mMood, mTimes.present, mTimes.line, mTimes.reading, mTimes.dish,
                           mTimes.dessert, mTimes.pay, mMoodGained);
}

// Shared by the angry exits from line and table. The exit is reported in both cases, while the
// penalty depends on mPenalty.
void TLRCustomer::LeaveAngry(bool fromLine)
{
    ReportExit(fromLine);
    mMoodSprite->SetVisible(false);
    TLRScoreSys* score = TLRScoreSys::GetInstance();
    if (score && mPenalty)
    {
        // Gray guests cost the special VIP penalty in place of the normal one.
        if (mColor == kColorGray)
            score->AddVipPenalty(GetPosition());
        else
            score->AddPenalty(GetPosition());
    }
    // A dish reserved but not served goes back to the level.
    FreeDishDayOrder();
    kitchen::PlaySound("audio/sfx/game/person_exit_angry");
}
