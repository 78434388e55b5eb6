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

bool IsExactly(const TLROrder& order, eProduct product)
{
    return order.Compare(TLROrder(product));
}

bool IsDirtyItem(const TLROrder& order)
{
    return IsExactly(order, PRODUCT_DIRTY_PLATE) || IsExactly(order, PRODUCT_DIRTY_GLASS);
}

const TLevelData* CurrentLevelData()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

} // namespace

// ---- mood ----

void TLRCustomer::DecreaseMood(int points)
{
    if (mPhotoGuard || mDenyDecreaseMood || kitchen::CurrentTutorialStep() == TUTORIAL_CELEBRITY_WAIT)
        return;
    if (IsOneOf(mState,
                {STATE_APPEARING, STATE_LEAVING_LINE, STATE_MAKING_NOISE, STATE_LEAVING_HAPPY, STATE_LEAVING_TABLE}))
        return;
    mMood -= points;
    if (mMood <= 0)
    {
        mMood = 0;
        if (mState <= STATE_WAITING_TO_PAY)
            SetState(mState > STATE_OVER_TABLE ? STATE_LEAVING_TABLE : STATE_LEAVING_LINE);
    }
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (mMood > 0 && mMoodCase != 0 && mState == STATE_WAITING_TO_PAY)
    {
        ChangeTextureToState(STATE_LEAVING_TABLE, 2); // a very angry flash while waiting to pay
        mRetexturePending = true;
    }
}

void TLRCustomer::IncreaseMood(int points, bool silent)
{
    if (mState <= STATE_LEAVING_LINE || HasLeftSeat())
        return;
    mHeartsLeft = guests::kHeartsPerGain;
    mEffectTimer = guests::kHeartSpacing;
    if (points == 0)
        points = mFastServiceStep;
    const int before = mMood;
    mMood = std::min(kMaxMood, mMood + points);
    mMoodGained += std::max(0, mMood - before);
    mMoodSprite->SetCurrentFrame(mMood);
    UpdateStateCase();
    if (silent || IsOneOf(mState, {STATE_GREETING, STATE_LOWERING_HAND, STATE_GLAD_IN_LINE, STATE_GLAD_AT_TABLE,
                                   STATE_MAKING_NOISE, STATE_PHOTO}))
        return;
    SetState(mState >= STATE_OVER_TABLE ? STATE_GLAD_AT_TABLE : STATE_GLAD_IN_LINE);
}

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
    const int moodCase = mMood <= 2 ? 2 : (mMood <= 4 ? 1 : 0);
    if (mMood > 2)
        mAngrySoundTimer = 0.0f;
    if (moodCase == mMoodCase)
        return;
    mMoodCase = moodCase;
    if (!IsOneOf(mState, {STATE_GREETING, STATE_LOWERING_HAND, STATE_GLAD_IN_LINE, STATE_GLAD_AT_TABLE}))
        ChangeTexture();
}

void TLRCustomer::UpdateHearts(float seconds)
{
    if (mHeartsLeft <= 0)
        return;
    mEffectTimer -= seconds;
    if (mEffectTimer > 0.0f)
        return;
    --mHeartsLeft;
    mEffectTimer = guests::kHeartSpacing;
    guests::RiseHeart(mRandom, GetPosition() + (mState < STATE_OVER_TABLE ? mOffsets.standHead : mOffsets.sitHead));
}

void TLRCustomer::UpdateAnger()
{
    const bool puffing = mSteam1->IsPlaying(0);
    mSteam1->SetVisible(puffing);
    mSteam2->SetVisible(puffing);
    if (mMoodCase == 0)
        return;
    const bool veryAngry = mMoodCase == 2;
    int steamFrame;
    if (mState == STATE_WAITING_IN_LINE)
        steamFrame = mSteamFrames[veryAngry ? 3 : 2];
    else if (IsOneOf(mState,
                     {STATE_OVER_TABLE, STATE_WAITING_FOR_DISH, STATE_WAITING_FOR_DESSERT, STATE_WAITING_TO_PAY}))
        steamFrame = mSteamFrames[veryAngry ? 1 : 0];
    else
        return;
    if (mBody->GetCurrentFrame() == steamFrame && !puffing)
    {
        guests::PuffSteam(*mSteam1, *mSteam2);
    }
}

void TLRCustomer::JukeBoxIncMood()
{
    mHappySound = false;
    const TLevelData* level = CurrentLevelData();
    IncreaseMood(level && level->mUpgJukebox == 1 ? mJukeboxStep : mPoweredJukeboxStep, false);
}

// ---- orders ----

TLROrder TLRCustomer::GetOrder() const
{
    return mState == STATE_WAITING_FOR_DESSERT ? TLROrder(PRODUCT_DESSERT) : mOrder;
}

void TLRCustomer::SetOrderBlink(bool blink)
{
    mCloud->SetOrderBlink(blink);
}

void TLRCustomer::ChangeOrder()
{
    TLRLevel* level = TLRLevel::m_this;
    if (mDishDayOrder.empty() || !level || mDishDayReserved || !level->CanChangeOrder())
        return;
    if (level->ReserveDishOfTheDay())
    {
        mDishDayReserved = true;
        mOrder = mDishDayOrder;
    }
}

void TLRCustomer::FreeDishDayOrder()
{
    if (!mDishDayReserved)
        return;
    mDishDayReserved = false;
    if (TLRLevel* level = TLRLevel::m_this)
        level->FreeDishOfTheDay();
}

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
        mEatState = STATE_EATING_SNACK;
        mItem->SetProduct(PRODUCT_SNACK);
    }
    else if (priceClass == TLRScoreSys::kCostDrink)
    {
        mEatState = STATE_DRINKING;
        mItem->SetProduct(item.FindProduct(PRODUCT_ICE)            ? PRODUCT_ICE
                          : item.FindProduct(PRODUCT_COLA)         ? PRODUCT_COLA
                          : item.FindProduct(PRODUCT_ORANGE_JUICE) ? PRODUCT_ORANGE_JUICE
                                                                   : PRODUCT_GREEN_JUICE);
    }
    else if (priceClass == kKeepsPrice)
    {
        mEatState = STATE_EATING_DESSERT;
        mItem->SetProduct(PRODUCT_DESSERT);
    }
    else
        mEatState = STATE_EATING_DISH;
}

int TLRCustomer::PriceClass(const TLROrder& order)
{
    if (IsExactly(order, PRODUCT_SNACK))
        return TLRScoreSys::kCostSnack;
    if (IsExactly(order, PRODUCT_COLA) || order.Compare(TLROrder(PRODUCT_COLA, PRODUCT_ICE)) ||
        IsExactly(order, PRODUCT_ORANGE_JUICE) || IsExactly(order, PRODUCT_GREEN_JUICE))
        return TLRScoreSys::kCostDrink;
    if (IsExactly(order, PRODUCT_DESSERT))
        return kKeepsPrice;
    return TLRScoreSys::kCostDish;
}

int TLRCustomer::TipMood(int kind, int mood)
{
    return kind == KIND_BIG_EATER ? 0 : (kind == KIND_GENEROUS ? kMaxMood : mood);
}

void TLRCustomer::MakePlate()
{
    mPlate->Setup(mOrder);
}

// ---- the heroine at the table ----

bool TLRCustomer::PutCustomerOrder(const TLRDish& dish)
{
    const int effective = GetEffectiveState();
    if (IsExactly(dish, PRODUCT_COFFEE) && effective != STATE_WAITING_TO_PAY && effective != STATE_WAITING_FOR_DESSERT)
    {
        kitchen::PlaySound("audio/sfx/game/ketta_bring_coffee");
        const bool happySound = mHappySound;
        mHappySound = false;
        const TLevelData* level = CurrentLevelData();
        IncreaseMood(!level || level->mUpgCoffee <= 1 ? mCoffeeStep1 : mCoffeeStep2, false);
        mHappySound = happySound;
        SetState(STATE_GLAD_AT_TABLE);
        return true;
    }
    if (effective == STATE_WAITING_FOR_DISH)
    {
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
        if (dish.mQuality > 0)
            IncreaseMood(mHeartStep, false);
        kitchen::PlaySound("audio/sfx/game/ketta_bring");
        if (dish.mSpiced)
            mEatState = STATE_EATING_SPICED_DISH;
        SetState(mEatState);
        if (mEatState == STATE_DRINKING)
            kitchen::PlaySound("audio/sfx/game/person_drink");
        else if (mEatState != STATE_EATING_DESSERT)
            kitchen::PlaySound(dish.mSpiced ? "audio/sfx/game/person_eat_fast" : "audio/sfx/game/person_eat");
        kitchen::CompleteTutorialSteps({TUTORIAL_LR_SANDWICH_TO_CUSTOMER, TUTORIAL_HH_EYES_TO_CUSTOMER,
                                        TUTORIAL_HH_PASTA_TO_CUSTOMER, TUTORIAL_SUB_TO_CUSTOMER,
                                        TUTORIAL_SUB_HAM_TO_CUSTOMER});
        return true;
    }
    if (effective == STATE_WAITING_FOR_DESSERT && IsExactly(dish, PRODUCT_DESSERT))
    {
        mCloud->SetOrderBlink(false);
        if (TLRScoreSys* score = TLRScoreSys::GetInstance())
            score->AddDeliver(GetPosition(), 0, true);
        kitchen::PlaySound("audio/sfx/game/ketta_bring");
        kitchen::PlaySound("audio/sfx/game/person_eat");
        SetState(STATE_EATING_DESSERT);
        return true;
    }
    if (effective == STATE_WAITING_TO_PAY || effective == STATE_WAITING_FOR_DESSERT)
    {
        Pay();
        return true;
    }
    return false;
}

void TLRCustomer::Pay()
{
    if (mPayBonusTime > 0.0f)
        IncreaseMood(0, false);
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->AddMoney(GetPosition(), mPrice, TipMood(mKind, mMood));
    if (!IsExactly(mPlate->GetOrder(), PRODUCT_DIRTY_PLATE))
        mBonus = 0; // a drink's dirty glass gives no bonus
    ShowBonus(true);
    SetState(STATE_LEAVING_HAPPY);
}

void TLRCustomer::EndMeal()
{
    const bool drink = mState == STATE_DRINKING;
    mPlate->Setup(TLROrder());
    mPlate->Setup(TLROrder(drink ? PRODUCT_DIRTY_GLASS : PRODUCT_DIRTY_PLATE));
    const bool content = mMood > mDoubleOrder;
    if (mMood >= mDessertThreshold && mWantsDessert)
    {
        mWantsDessert = false;
        SetState(STATE_WAITING_FOR_DESSERT);
    }
    else if (mKind == KIND_GENEROUS && content)
    {
        if (mReordered)
            SetState(STATE_WAITING_TO_PAY);
        else
        {
            mReordered = true;
            StartOrderAgain();
        }
    }
    else if (mKind == KIND_BIG_EATER && content)
    {
        if (!mReordered)
        {
            mReordered = true;
            mLastMeal = NextRandom() < 0.5f;
            StartOrderAgain();
        }
        else if (!mLastMeal)
        {
            mLastMeal = true;
            StartOrderAgain();
        }
        else
            SetState(STATE_WAITING_TO_PAY);
    }
    else
        SetState(STATE_WAITING_TO_PAY);
}

void TLRCustomer::StartOrderAgain()
{
    mOrder = mSecondOrder;
    SetState(STATE_WAITING_FOR_DISH);
}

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
    if (mBonus == BONUS_SPEED)
    {
        if (!atPayment)
            kitchen::CompleteTutorialSteps({TUTORIAL_CELEBRITY_WAIT});
        picture = "restaurants/common/ketta_speed_bonus";
    }
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mBonusSprite->SetTexture(resources->GetAnimTexture(picture, false));
    mBonusSprite->Play("main");
    mBonusSprite->SetLayer(mBody->GetLayer() + 7, true);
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
    if (mBonusSprite->mDrawSpec.mAlpha < 1.0f)
        mBonusSprite->mDrawSpec.mAlpha = curve.getValue(sAlpha, 1.0f);
}

TLROrder TLRCustomer::GetDirtyItem()
{
    const bool leftTable = mState >= STATE_LEAVING_HAPPY && mState <= STATE_GONE_DISHES_LEFT;
    if (!leftTable || !IsDirtyItem(mPlate->GetOrder()))
        return TLROrder();
    const TLROrder dirty = mPlate->GetOrder();
    mPlate->Setup(TLROrder());
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->AddClear(GetPosition());
    kitchen::PlaySound("audio/sfx/game/ketta_clear");
    if (mBonusShown && mBonus != 0)
        if (TLRLevel* level = TLRLevel::m_this)
            level->ActivateBonus(eBonus(mBonus));
    return dirty;
}

void TLRCustomer::SetNeighbourUp(TLRCustomer* customer)
{
    mNeighbourUp = mKind == KIND_CELEBRITY && !mLeft ? nullptr : customer;
}

void TLRCustomer::SetNeighbourDown(TLRCustomer* customer)
{
    mNeighbourDown = mKind == KIND_CELEBRITY && mLeft ? nullptr : customer;
}
