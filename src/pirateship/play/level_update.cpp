// The pirate-ship level while its shift runs: the frame (objects, effects, clock, goal
// announcements), the dish-of-the-day sign, and the rule that ends the shift.
#include "pirateship/play/level.h"

#include <algorithm>

#include "pirateship/play/room.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/userdata.h"
#include "toolkit/goalannouncements.h"
#include "toolkit/leveleffects.h"

namespace {

bool IsDirty(const TPSItemInfo& item)
{
    return item.code == psitems::kDirtyGlass || item.code == psitems::kDirtyPlate;
}

} // namespace

void TPSLevel::Update(float dt)
{
    // A frame without time (the game paused) changes nothing, not even the cursor.
    if (dt == 0.0f)
        return;
    TUserData* progress = TUserData::GetInstance();
    UpdateHighlightDishDay();
    if (mApprentice)
        mApprentice->Update(dt);
    // The hovered guest was served or left: its order no longer needs its sources.
    if (mHoverOrderObject && mHoverOrderObject->GetItem().code == 0)
    {
        HighLightOrder(mHighlightCode1, false);
        mHighlightCode1 = 0;
    }
    // The apprentice at work keeps the line moving.
    if (mQueue && mQueue->EmptyQueue() && progress->mLevelData.mApprenticeActive && progress->mLevelTimeLeft > 0.0f)
        mQueue->ForceCustomer(1);
    for (TPSGameObject* object : mObjects)
        object->Update(dt);
    // The tables once more without time: what their guests changed this frame shows at once.
    for (TPSCustomerPlace* table : mTables)
        table->Update(0.0f);
    level_effects::UpdateAll();
    UpdateCursor();
    if (!mTimeFrozen)
        progress->mLevelTimeLeft = std::max(progress->mLevelTimeLeft - dt, 0.0f);
    // The messages rise along the top of the wall, between the dish of the day's board and the
    // drive-up window, above the guests' bubbles: the ship's middle holds its tables, and its
    // floor the kitchen, which the shift goes on needing.
    static const VT51::TVec2 kAlongTheWall(643.0f, 60.0f);
    level_goals::Announce(progress->GetLevelScore(), progress->GetLevelGoal(), progress->GetLevelExpert(), mGoalReached,
                          mExpertReached, kAlongTheWall);
    TidyUpAfterClosing(dt);
}

int TPSLevel::DirtyDishesLeft() const
{
    if (mForceFinish || !mKetta || TUserData::GetInstance()->GetLevelTime() > 0.0f || mTimeFrozen)
        return 0;
    // A lesson at work locks objects (the first one teaches the bin at closing time): it leads.
    for (const TPSGameObject* object : mObjects)
        if (object->mLocked)
            return 0;
    if (mQueue && (!mQueue->EmptyQueue() || mQueue->GetCar()))
        return 0;
    int dirty = int(IsDirty(mKetta->GetItem(TPSKetta::kRight))) + int(IsDirty(mKetta->GetItem(TPSKetta::kLeft)));
    for (const TPSCustomerPlace* table : mTables)
        if (const TPSCustomer* guest = table->GetCustomer())
        {
            if (guest->GetState() != TPSCustomer::kStateGoneDishesLeft)
                return 0;
            ++dirty;
        }
    return dirty;
}

void TPSLevel::TidyUpAfterClosing(float dt)
{
    const int dirtyLeft = DirtyDishesLeft();
    ShowClosingHint(dirtyLeft);
    if (!mClosingTidyUp.Update(dirtyLeft, dt))
        return;
    // Nothing is left to say: the shift may reach its panel before its next frame.
    mClosingHint.Hide();
    // Taken off the tables unscored: the clearing points are the player's to earn.
    for (TPSCustomerPlace* table : mTables)
        if (TPSCustomer* guest = table->GetCustomer(); guest && guest->GetState() == TPSCustomer::kStateGoneDishesLeft)
            guest->SetState(TPSCustomer::kStateGone);
    mKetta->BinDirtyDishes();
}

void TPSLevel::ShowClosingHint(int dirtyDishesLeft)
{
    if (dirtyDishesLeft == 0)
    {
        mClosingHint.Hide();
        return;
    }
    const bool carried = IsDirty(mKetta->GetItem(TPSKetta::kRight)) || IsDirty(mKetta->GetItem(TPSKetta::kLeft));
    if (carried && mTrashSt)
    {
        mClosingHint.ShowOver(TClosingHint::kBin, *mTrashSt->GetBinSprite());
        return;
    }
    // Otherwise a table's dishes (or dishes in her hands with no bin to show, which she will bin
    // herself): the hint stands over the first dish left on a table.
    for (const TPSCustomerPlace* table : mTables)
        if (const TPSCustomer* guest = table->GetCustomer();
            guest && guest->GetState() == TPSCustomer::kStateGoneDishesLeft)
        {
            mClosingHint.ShowOver(TClosingHint::kTable, *guest->GetPlate().GetSlotSprite(0));
            return;
        }
    mClosingHint.Hide();
}

bool TPSLevel::Finished() const
{
    if (mForceFinish)
        return true;
    if (TUserData::GetInstance()->GetLevelTime() > 0.0f || level_effects::AnyFloating())
        return false;
    if (mQueue && !mQueue->EmptyQueue())
        return false;
    for (const TPSCustomerPlace* table : mTables)
        if (table->GetCustomer())
            return false;
    if (mQueue && mQueue->GetCar())
        return false;
    // However long ago the time ran out, the shift waits for her to bin what she carries.
    return !mKetta || (!IsDirty(mKetta->GetItem(TPSKetta::kRight)) && !IsDirty(mKetta->GetItem(TPSKetta::kLeft)));
}

// ---- dish of the day ----

void TPSLevel::UpdateHighlightDishDay()
{
    if (!mDishDaySt || !mRoom || mDishDaySt->GetItemQuantity() == 0)
        return;
    const TPSKitchenProcessor* orders = TPSKitchenProcessor::GetInstance();
    mRoom->HighLight(orders && orders->NeedsDish(mDishDaySt->GetItem().code));
}

// ---- developer aids and the tutorials' call ----

void TPSLevel::DrawTouchAreas()
{
    if (!mShowTouchAreas)
        return;
    for (TPSGameObject* object : mObjects)
        object->DrawTouchAreas();
    if (mQueue)
        mQueue->DrawTouchAreas();
    for (TPSCustomerPlace* table : mTables)
        table->DrawTouchAreas();
}

void TPSLevel::DropChain()
{
    if (mKetta)
        mKetta->DropChain();
}
