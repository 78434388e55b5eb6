// The guest's mood, its order, what it accepts from the heroine, how a meal ends and how it pays.
#include "restaurant/guests/customer.h"

#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customeritem.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// Wraps the single product in an order of its own, so that Compare judges order against order.
bool IsExactly(const TLROrder& order, eProduct product)
{
    return order.Compare(TLROrder(product));
}

bool IsDirtyItem(const TLROrder& order)
{
    return IsExactly(order, kProductDirtyPlate) || IsExactly(order, kProductDirtyGlass);
}

// Returns a pointer into the user data singleton, so callers do not own it. It is null when there
// is no user data, and each caller must choose a default for that case.
const TLevelData* CurrentLevelData()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

} // namespace

// ---- mood ----

void TLRCustomer::DecreaseMood(int points)
{
    // EnterState sets mPhotoGuard when a photo begins and the exits from the photo clear it, so
    // impatience costs nothing while the guest poses.
    if (mPhotoGuard || mDenyDecreaseMood || kitchen::CurrentTutorialStep() == kTutorialCelebrityWait)
        return;
    // A guest still arriving, already leaving or in the middle of a noise loses no mood. Without
    // this a leaving guest could be pushed into an angry exit.
    if (IsOneOf(mState,
                {kStateAppearing, kStateLeavingLine, kStateMakingNoise, kStateLeavingHappy, kStateLeavingTable}))
        return;
    mMood -= points;
    if (mMood <= 0)
    {
        mMood = 0;
        // States up to kStateOverTable leave from the line, later ones from the table. SetState
        // drops the request while the game clock is paused, and Update then repeats the same
        // choice on later frames.
        if (mState <= kStateWaitingToPay)
            SetState(mState > kStateOverTable ? kStateLeavingTable : kStateLeavingLine);
    }
    // The mood value is itself the frame number of the mood sprite, so it has to stay between 0
    // and kMaxMood.
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (mMood > 0 && mMoodCase != 0 && mState == kStateWaitingToPay)
    {
        // Only the picture changes here, mState stays kStateWaitingToPay. UpdateState sees
        // mRetexturePending and puts the normal picture back once the flash has played.
        ChangeTextureToState(kStateLeavingTable, 2); // a very angry flash while waiting to pay
        mRetexturePending = true;
    }
}

// Raises the mood, starts the hearts and, unless silent, sends the guest into a short joy state
// that later returns to what it interrupted. Zero points do not mean no gain: they stand for
// mFastServiceStep, which the quick serving and quick paying bonuses use.
void TLRCustomer::IncreaseMood(int points, bool silent)
{
    if (mState <= kStateLeavingLine || HasLeftSeat())
        return;
    // Only the count and the spacing are set here; UpdateHearts releases the hearts one by one.
    // They rise even when the mood is already at its top.
    mHeartsLeft = guests::kHeartsPerGain;
    mEffectTimer = guests::kHeartSpacing;
    if (points == 0)
        points = mFastServiceStep;
    const int before = mMood;
    mMood = std::min(kMaxMood, mMood + points);
    // Counts the gain that really took effect, for the exit report. A guest one point below
    // kMaxMood who is given 2 points adds 1.
    mMoodGained += std::max(0, mMood - before);
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    // The mood has changed by now, but a guest who is greeting, rejoicing, making noise or posing
    // is not interrupted by a new joy.
    if (silent || IsOneOf(mState, {kStateGreeting, kStateLoweringHand, kStateGladInLine, kStateGladAtTable,
                                   kStateMakingNoise, kStatePhoto}))
        return;
    SetState(mState >= kStateOverTable ? kStateGladAtTable : kStateGladInLine);
}

// Zero goes to DecreaseMood on purpose of its meaning there, a loss of nothing, whereas
// IncreaseMood would read it as the fast service step.
void TLRCustomer::ChangeMood(int amount)
{
    if (HasLeftSeat())
        return;
    if (amount > 0)
        IncreaseMood(amount, false);
    else
        DecreaseMood(-amount);
}

void TLRCustomer::UpdateStateCase()
{
    // Mood 0 to 2 is very angry (2), 3 and 4 angry (1), 5 and more calm (0).
    const int moodCase = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    // With the timer at zero, the angry sound comes at the next update after the mood falls to 2
    // again, not after a leftover delay.
    if (mMood > 2)
        mAngrySoundTimer = 0.0f;
    if (moodCase == mMoodCase)
        return;
    // The case is stored even when the picture must wait. The greeting and joy pictures play on,
    // and the change of state that ends them picks the new one through ChangeTexture.
    mMoodCase = moodCase;
    if (!IsOneOf(mState, {kStateGreeting, kStateLoweringHand, kStateGladInLine, kStateGladAtTable}))
        ChangeTexture();
}

// Releases at most one heart per call, each after a full kHeartSpacing, until the number set by
// IncreaseMood is used up.
void TLRCustomer::UpdateHearts(float seconds)
{
    if (mHeartsLeft <= 0)
        return;
    mEffectTimer -= seconds;
    if (mEffectTimer > 0.0f)
        return;
    --mHeartsLeft;
    mEffectTimer = guests::kHeartSpacing;
    // They rise through her order bubble, under it: the order stays in sight.
    guests::RiseHeart(mRandom, GetPosition() + (mState < kStateOverTable ? mOffsets.standHead : mOffsets.sitHead),
                      mCloud->GetBubbleSprite()->GetLayer() - 1);
}

void TLRCustomer::UpdateAnger()
{
    // Visibility is refreshed before the mood is looked at, so a puff begun in anger is still
    // hidden at its end if the guest has calmed down meanwhile.
    const bool puffing = mSteam1->IsPlaying(0);
    mSteam1->SetVisible(puffing);
    mSteam2->SetVisible(puffing);
    if (mMoodCase == 0)
        return;
    const bool veryAngry = mMoodCase == 2;
    int steamFrame;
    // mSteamFrames holds the body frame at which steam comes out: entries 0 and 1 for a seated
    // guest, angry and very angry, entries 2 and 3 for the same moods in line.
    if (mState == kStateWaitingInLine)
        steamFrame = mSteamFrames[veryAngry ? 3 : 2];
    else if (IsOneOf(mState, {kStateOverTable, kStateWaitingForDish, kStateWaitingForDessert, kStateWaitingToPay}))
        steamFrame = mSteamFrames[veryAngry ? 1 : 0];
    else
        return;
    // The body can stay on one frame for several updates; the puffing test keeps the steam from
    // starting anew in each of them.
    if (mBody->GetCurrentFrame() == steamFrame && !puffing)
    {
        guests::PuffSteam(*mSteam1, *mSteam2);
    }
}

void TLRCustomer::JukeBoxIncMood()
{
    // Mutes the happy voice for the next joy at the table. Entering kStateGladAtTable switches it
    // on again.
    mHappySound = false;
    const TLevelData* level = CurrentLevelData();
    IncreaseMood(level && level->mUpgJukebox == 1 ? mJukeboxStep : mPoweredJukeboxStep, false);
}

// ---- orders ----

TLROrder TLRCustomer::GetOrder() const
{
    // The dessert is never written to mOrder, so it has to be answered from the state.
    return mState == kStateWaitingForDessert ? TLROrder(kProductDessert) : mOrder;
}

void TLRCustomer::SetOrderBlink(bool blink)
{
    mCloud->SetOrderBlink(blink);
}

// Runs on entering kStateWaitingForDish, before MakeOrder, and may swap the wish for the dish of
// the day. It does nothing for a guest without such a wish or one who already holds a reservation.
void TLRCustomer::ChangeOrder()
{
    TLRLevel* level = TLRLevel::m_this;
    if (mDishDayOrder.empty() || !level || mDishDayReserved || !level->CanChangeOrder())
        return;
    // She takes the dish the counter holds, whichever dish her line wished: the minigame before
    // the level made it, and she must know it as the counter and her bubble draw it (a guest who
    // changed to a dish no counter held was served nothing the player could bring from there).
    const TLROrder counter = level->GetDishOfTheDayOrder();
    if (counter.empty())
        return;
    // The order changes only if the level grants the reservation; otherwise the guest keeps the
    // original wish.
    if (level->ReserveDishOfTheDay())
    {
        mDishDayReserved = true;
        mDishDayOrder = counter;
        mOrder = counter;
    }
}

// Gives the reservation back once. Serving and angry exits both call it, and the flag makes a
// second call harmless.
void TLRCustomer::FreeDishDayOrder()
{
    if (!mDishDayReserved)
        return;
    mDishDayReserved = false;
    if (TLRLevel* level = TLRLevel::m_this)
        level->FreeDishOfTheDay();
}

// Publishes the order in the bubble and to the cooking manager, then derives price, table item and
// the eating state from it. mEatState is only prepared here; PutCustomerOrder enters it when the
// dish arrives. The order added to the manager is taken off again on serving or on leaving the
// table.
void TLRCustomer::MakeOrder()
{
    mCloud->SetItem(mOrder);
    if (TLRCookingManager* manager = TLRCookingManager::m_this)
        manager->AddOrder(mOrder);
    const TLROrder item = mCloud->GetItem();
    const int priceClass = PriceClass(item);
    if (priceClass != kKeepsPrice)
    {
        const TLRScoreSys* score = TLRScoreSys::GetInstance();
        mPrice = score ? score->GetCost(priceClass) : 0;
    }
    if (priceClass == TLRScoreSys::kCostSnack)
    {
        mEatState = kStateEatingSnack;
        mItem->SetProduct(kProductSnack);
    }
    else if (priceClass == TLRScoreSys::kCostDrink)
    {
        mEatState = kStateDrinking;
        // Ice is looked for first: a cola with ice contains both products and would otherwise be
        // shown as a plain cola.
        mItem->SetProduct(item.FindProduct(kProductIce)           ? kProductIce
                          : item.FindProduct(kProductCola)        ? kProductCola
                          : item.FindProduct(kProductOrangeJuice) ? kProductOrangeJuice
                                                                  : kProductGreenJuice);
    }
    else if (priceClass == kKeepsPrice)
    {
        mEatState = kStateEatingDessert;
        mItem->SetProduct(kProductDessert);
    }
    else
        mEatState = kStateEatingDish;
}

// Sorts an order into snack, drink or dessert by comparing it whole; whatever matches none of them
// is priced as a dish. Cola with ice is therefore listed as a drink beside plain cola.
int TLRCustomer::PriceClass(const TLROrder& order)
{
    if (IsExactly(order, kProductSnack))
        return TLRScoreSys::kCostSnack;
    if (IsExactly(order, kProductCola) || order.Compare(TLROrder(kProductCola, kProductIce)) ||
        IsExactly(order, kProductOrangeJuice) || IsExactly(order, kProductGreenJuice))
        return TLRScoreSys::kCostDrink;
    // Tells MakeOrder to leave mPrice as it is.
    if (IsExactly(order, kProductDessert))
        return kKeepsPrice;
    return TLRScoreSys::kCostDish;
}

// The mood that counts for the tip is not the real one for two kinds: a big eater tips as at mood
// 0, a generous guest as at kMaxMood, whatever they feel.
int TLRCustomer::TipMood(int kind, int mood)
{
    return kind == kKindBigEater ? 0 : (kind == kKindGenerous ? kMaxMood : mood);
}

void TLRCustomer::MakePlate()
{
    mPlate->Setup(mOrder);
}

// ---- the heroine at the table ----

bool TLRCustomer::PutCustomerOrder(const TLRDish& dish)
{
    // The effective state is used so that a guest in a short joy or annoyance can still be served.
    // A posing guest counts as kStatePhoto and matches none of the waits below.
    const int effective = GetEffectiveState();
    // While the guest waits for dessert or to pay, coffee is not drunk: it falls through to the
    // payment below.
    if (IsExactly(dish, kProductCoffee) && effective != kStateWaitingToPay && effective != kStateWaitingForDessert)
    {
        kitchen::PlaySound("audio/sfx/game/ketta_bring_coffee");
        // The gain should come without the happy voice. The joy state resets the flag by itself,
        // so the former value is kept and put back.
        const bool happySound = mHappySound;
        mHappySound = false;
        const TLevelData* level = CurrentLevelData();
        IncreaseMood(!level || level->mUpgCoffee <= 1 ? mCoffeeStep1 : mCoffeeStep2, false);
        mHappySound = happySound;
        SetState(kStateGladAtTable);
        return true;
    }
    if (effective == kStateWaitingForDish)
    {
        // The dish is compared with the bubble, not with mOrder, and an empty bubble accepts
        // nothing.
        const TLROrder wanted = mCloud->GetItem();
        if (wanted.empty() || !wanted.Compare(dish))
            return false;
        FreeDishDayOrder(); // served: the reservation is used
        mCloud->SetOrderBlink(false);
        if (mServeBonusTime > 0.0f)
            IncreaseMood(0, false);
        if (TLRCookingManager* manager = TLRCookingManager::m_this)
            manager->RemoveOrder(dish);
        if (TLRScoreSys* score = TLRScoreSys::GetInstance())
            score->AddDeliver(GetPosition(), dish.mQuality, false);
        // This gain comes on top of the quick serving one, so a fast and good dish raises the mood
        // twice.
        if (dish.mQuality > 0)
            IncreaseMood(mHeartStep, false);
        kitchen::PlaySound("audio/sfx/game/ketta_bring");
        if (dish.mSpiced)
            mEatState = kStateEatingSpicedDish;
        // Entered after the mood gains, whose joy state it replaces, so the meal begins at once.
        // The other way round the joy would interrupt the eating.
        SetState(mEatState);
        if (mEatState == kStateDrinking)
            kitchen::PlaySound("audio/sfx/game/person_drink");
        else if (mEatState != kStateEatingDessert)
            kitchen::PlaySound(dish.mSpiced ? "audio/sfx/game/person_eat_fast" : "audio/sfx/game/person_eat");
        kitchen::CompleteTutorialSteps({kTutorialLrSandwichToCustomer, kTutorialHhEyesToCustomer,
                                        kTutorialHhPastaToCustomer, kTutorialSubToCustomer, kTutorialSubHamToCustomer});
        return true;
    }
    if (effective == kStateWaitingForDessert && IsExactly(dish, kProductDessert))
    {
        mCloud->SetOrderBlink(false);
        if (TLRScoreSys* score = TLRScoreSys::GetInstance())
            score->AddDeliver(GetPosition(), 0, true);
        kitchen::PlaySound("audio/sfx/game/ketta_bring");
        kitchen::PlaySound("audio/sfx/game/person_eat");
        SetState(kStateEatingDessert);
        return true;
    }
    // Whatever else the heroine brings now collects the money. A guest waiting for dessert can
    // thus be sent off without it.
    if (effective == kStateWaitingToPay || effective == kStateWaitingForDessert)
    {
        Pay();
        return true;
    }
    return false;
}

void TLRCustomer::Pay()
{
    // The quick payment gain comes before AddMoney, so the tip is already reckoned from the raised
    // mood.
    if (mPayBonusTime > 0.0f)
        IncreaseMood(0, false);
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->AddMoney(GetPosition(), mPrice, TipMood(mKind, mMood));
    if (!IsExactly(mPlate->GetOrder(), kProductDirtyPlate))
        mBonus = 0; // a drink's dirty glass gives no bonus
    ShowBonus(true);
    SetState(kStateLeavingHappy);
}

// Leaves the dirty dish and decides what follows: dessert, another order or the bill. A guest who
// had dessert comes through here a second time, with mWantsDessert cleared, and can still order
// again if the kind and mood allow it.
void TLRCustomer::EndMeal()
{
    const bool drink = mState == kStateDrinking;
    mPlate->Setup(TLROrder());
    mPlate->Setup(TLROrder(drink ? kProductDirtyGlass : kProductDirtyPlate));
    // The mood must lie above the threshold: with mDoubleOrder at 3, mood 3 goes to the bill and
    // mood 4 may order again.
    const bool content = mMood > mDoubleOrder;
    if (mMood >= mDessertThreshold && mWantsDessert)
    {
        mWantsDessert = false;
        SetState(kStateWaitingForDessert);
    }
    else if (mKind == kKindGenerous && content)
    {
        if (mReordered)
            SetState(kStateWaitingToPay);
        else
        {
            mReordered = true;
            StartOrderAgain();
        }
    }
    else if (mKind == kKindBigEater && content)
    {
        if (!mReordered)
        {
            mReordered = true;
            // Decides between two and three meals. If true, the second meal is followed by the
            // bill; if false, the end of the second sets mLastMeal and orders a third. The mood is
            // tested anew after each meal.
            mLastMeal = NextRandom() < 0.5f;
            StartOrderAgain();
        }
        else if (!mLastMeal)
        {
            mLastMeal = true;
            StartOrderAgain();
        }
        else
            SetState(kStateWaitingToPay);
    }
    else
        SetState(kStateWaitingToPay);
}

// Entering the wait runs ChangeOrder and MakeOrder again, so the repeated order gets its own
// bubble, kitchen entry and possibly the dish of the day.
void TLRCustomer::StartOrderAgain()
{
    mOrder = mSecondOrder;
    SetState(kStateWaitingForDish);
}

// Called when the wait for payment begins and again at payment. A mood below the threshold at
// either moment sets mBonus to 0, and nothing here restores it, so a bonus already on show can
// still be lost.
void TLRCustomer::ShowBonus(bool atPayment)
{
    if (mMood < mBonusThreshold || mBonus == 0)
    {
        mBonus = 0;
        return;
    }
    if (mBonusShown)
        return;
    const char* picture = "restaurants/common/hearts_bonus";
    if (mBonus == kSpeedBonus)
    {
        if (!atPayment)
            kitchen::CompleteTutorialSteps({kTutorialCelebrityWait});
        picture = "restaurants/common/ketta_speed_bonus";
    }
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mBonusSprite->SetTexture(resources->GetAnimTexture(picture, false));
    mBonusSprite->Play("main");
    mBonusSprite->SetLayer(mBody->GetLayer() + 7, true);
    // Starts invisible; AnimateBonus fades it in along the curve.
    mBonusSprite->mDrawSpec.mAlpha = 0.0f;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
    (atPayment ? mBigBonusCurve : mBonusCurve)->Start(true);
    mBonusSprite->SetVisible(true);
    mBonusShown = true;
    TStatistics::GetInstance()->PowerupAppeared();
}

void TLRCustomer::AnimateBonus(TBezierFunctionUnion& curve, float seconds)
{
    static const str sScale("scale"), sAlpha("alpha"); // read every frame: made once
    curve.Advance(seconds);
    guests::SetUniformScale(*mBonusSprite, curve.getValue(sScale, 1.0f));
    // Once fully opaque the alpha is left alone, so starting the second curve does not fade the
    // bonus in again.
    if (mBonusSprite->mDrawSpec.mAlpha < 1.0f)
        mBonusSprite->mDrawSpec.mAlpha = curve.getValue(sAlpha, 1.0f);
}

// Hands the dirty dish over and empties the plate, which lets UpdateState move the guest from
// kStateGoneDishesLeft to kStateGone. Returns an empty order while the guest is still at the table
// or nothing dirty is left.
TLROrder TLRCustomer::GetDirtyItem()
{
    const bool leftTable = mState >= kStateLeavingHappy && mState <= kStateGoneDishesLeft;
    if (!leftTable || !IsDirtyItem(mPlate->GetOrder()))
        return TLROrder();
    const TLROrder dirty = mPlate->GetOrder();
    mPlate->Setup(TLROrder());
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->AddClear(GetPosition());
    kitchen::PlaySound("audio/sfx/game/ketta_clear");
    // The bonus takes effect when the dish is cleared, not at payment. mBonus is tested too, since
    // it may have been lost after the picture appeared.
    if (mBonusShown && mBonus != 0)
        if (TLRLevel* level = TLRLevel::m_this)
            level->ActivateBonus(eBonus(mBonus));
    return dirty;
}

// A celebrity keeps one neighbour at most: with mLeft set the upper one, otherwise the lower one.
// Other kinds keep both.
void TLRCustomer::SetNeighbourUp(TLRCustomer* customer)
{
    mNeighbourUp = mKind == kKindCelebrity && !mLeft ? nullptr : customer;
}

void TLRCustomer::SetNeighbourDown(TLRCustomer* customer)
{
    mNeighbourDown = mKind == kKindCelebrity && mLeft ? nullptr : customer;
}
