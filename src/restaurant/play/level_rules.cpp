// What the level does while it is played: the frame, the end test, the tutorial's locks, the
// guests' moods, the bonuses and the dish-of-the-day reservations.
#include "restaurant/play/level.h"

#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/tutorialmanager.h"
#include "toolkit/audiomanager.h"
#include "toolkit/goalannouncements.h"
#include "toolkit/leveleffects.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace {

constexpr int kDirectorMoodLoss = 2;

bool IsDirtyDish(const TLRDish& dish)
{
    return dish.size() == 1 && (dish.FindProduct(kProductDirtyPlate) || dish.FindProduct(kProductDirtyGlass));
}

void PlaySound(const char* name)
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(name);
}

} // namespace

template <class TFunction>
void TLRLevel::ForEachSeatedGuest(TFunction function) const
{
    for (TLRCustomerPlace* place : mPlaces)
        if (TLRCustomer* guest = place->GetCustomer())
            function(*guest);
}

void TLRLevel::Update(float dt)
{
    if (dt == 0.0f)
        return;
    UpdateHighLightOrders();
    // The level is built without the player's progress too: then there is no time to count.
    TUserData* progress = TUserData::GetInstance();
    if (progress && IsCustomerQueueEmpty() && progress->mLevelData.mApprenticeActive && progress->mLevelTimeLeft > 0.0f)
        ForceNextCustomer(1);
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
        tutorial->Update(dt);
    for (TLRObject* object : mObjects)
        object->Update(dt);
    // The seats once more without time: what their guests changed this frame shows at once.
    for (TLRCustomerPlace* place : mPlaces)
        place->Update(0.0f);
    level_effects::UpdateAll();
    UpdateCursor();
    if (progress && !mLocked)
        progress->mLevelTimeLeft = std::max(progress->mLevelTimeLeft - dt, 0.0f);
    UpdateGoals();
    UpdateJukeBox();
    TidyUpAfterClosing(dt);
}

int TLRLevel::DirtyDishesLeft() const
{
    const TUserData* progress = TUserData::GetInstance();
    if ((progress && progress->GetLevelTime() > 0.0f) || mEnd)
        return 0;
    // A lesson at work leads: it may be teaching the bin.
    if (const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
        tutorial && tutorial->GetCurrentStep() != kTutorialNone)
        return 0;
    if (mCustomerQueue && (!mCustomerQueue->EmptyQueue() || mCustomerQueue->GetCar()))
        return 0;
    int dirty =
        int(IsDirtyDish(mKetta->GetHand(TLRKetta::kRight))) + int(IsDirtyDish(mKetta->GetHand(TLRKetta::kLeft)));
    for (const TLRCustomerPlace* place : mPlaces)
        if (const TLRCustomer* guest = place->GetCustomer())
        {
            if (guest->GetState() != TLRCustomer::kStateGoneDishesLeft)
                return 0;
            ++dirty;
        }
    return dirty;
}

void TLRLevel::TidyUpAfterClosing(float dt)
{
    const int dirtyLeft = DirtyDishesLeft();
    ShowClosingHint(dirtyLeft);
    if (!mClosingTidyUp.Update(dirtyLeft, dt))
        return;
    // Nothing is left to say: the level may reach its panel before its next frame.
    mClosingHint.Hide();
    // Taken off the tables unscored: the clearing points are the player's to earn.
    for (TLRCustomerPlace* place : mPlaces)
        if (TLRCustomer* guest = place->GetCustomer(); guest && guest->GetState() == TLRCustomer::kStateGoneDishesLeft)
            guest->SetState(TLRCustomer::kStateGone);
    mKetta->BinDirtyDishes();
}

void TLRLevel::ShowClosingHint(int dirtyDishesLeft)
{
    if (dirtyDishesLeft == 0)
    {
        mClosingHint.Hide();
        return;
    }
    if (mKetta->HaveDirtyItems())
        for (const TLRObject* object : mObjects)
            if (object->IsObjectID(kObjTrashbin))
            {
                mClosingHint.ShowOver(TClosingHint::kBin, *static_cast<const TLRTrashbin*>(object)->GetPicture());
                return;
            }
    // Otherwise a table's dishes (or dishes in her hands with no bin to show, which she will bin
    // herself): the hint stands over the first dish left on a table.
    for (const TLRCustomerPlace* place : mPlaces)
        if (const TLRCustomer* guest = place->GetCustomer();
            guest && guest->GetState() == TLRCustomer::kStateGoneDishesLeft && !guest->GetPlate().GetShown().empty())
        {
            mClosingHint.ShowOver(TClosingHint::kTable, *guest->GetPlate().GetShown().front().sprite);
            return;
        }
    mClosingHint.Hide();
}

void TLRLevel::UpdateGoals()
{
    // The messages fly over the windows, right of the jukebox and the dish of the day's board: the
    // middle of the screen is the tables', which the level goes on needing.
    static const TVec2 kOverTheWindows(600.0f, 100.0f);
    const TUserData* progress = TUserData::GetInstance();
    if (progress)
        level_goals::Announce(progress->GetLevelScore(), progress->GetLevelGoal(), progress->GetLevelExpert(), mGoal,
                              mExpert, kOverTheWindows);
}

void TLRLevel::UpdateJukeBox()
{
    if (!mJukeBox)
        return;
    if (mJukeBox->GetState() == TLRJukeBox::kStateBoostDue)
    {
        JukeBoxIncMood();
        mJukeBox->SetState(TLRJukeBox::kStatePlaying);
        mKetta->SetState(TLRKetta::kStateStand);
    }
    // The heroine stays at the jukebox while she starts it: sent on before the tune plays (a visit
    // queued behind it ends her turn there at once), she leaves it unplayed, which the jukebox
    // says where it was tapped, or the visit would seem to have done nothing.
    if (mKetta->GetState() != TLRKetta::kStateJukebox && mJukeBox->GetState() == TLRJukeBox::kStateStarting)
    {
        mJukeBox->SetState(TLRJukeBox::kStateReady);
        mKetta->Refuse(mKetta->GetJukeboxTappedAt(), LocalString("refusal_tune_stopped"));
    }
}

bool TLRLevel::Finished() const
{
    if (mEnd)
        return true;
    const TUserData* progress = TUserData::GetInstance();
    if ((progress && progress->GetLevelTime() > 0.0f) || level_effects::AnyFlying())
        return false;
    // A refusal sign made at the last moment (the bin's) is read before the end panel covers it.
    if (mKetta->GetRefusalSign().IsVisible())
        return false;
    if (mCustomerQueue && !mCustomerQueue->EmptyQueue())
        return false;
    for (const TLRCustomerPlace* place : mPlaces)
        if (place->GetCustomer())
            return false;
    if (mCustomerQueue && mCustomerQueue->GetCar())
        return false;
    return !mKetta->HaveDirtyItems();
}

void TLRLevel::DrawTouchAreas()
{
    if (!mTouchAreas)
        return;
    for (TLRObject* object : mObjects)
        object->DrawTouchAreas();
    if (mCustomerQueue)
        mCustomerQueue->DrawTouchAreas();
    for (TLRCustomerPlace* place : mPlaces)
        place->DrawTouchAreas();
}

void TLRLevel::DropChain()
{
    mKetta->DropChain();
}

// ---- the tutorial's tools ----

void TLRLevel::LockAll()
{
    SetAllLocked(true);
}

void TLRLevel::UnlockAll()
{
    SetAllLocked(false);
}

void TLRLevel::SetAllLocked(bool locked)
{
    for (TLRObject* object : mObjects)
        object->mLocked = locked;
    mLocked = locked;
    SetDenyCustomersDecreaseMood(locked);
    SetDenyCustomersOrder(locked);
    SetDenyCustomersPickup(locked);
}

void TLRLevel::UnlockObjectID(eObjectID kind, unsigned n)
{
    unsigned count = 0;
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kind) && (n == 0 || ++count == n))
            object->mLocked = false;
}

void TLRLevel::UnlockSource(eProduct product)
{
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kObjSource) && static_cast<TLRSource*>(object)->GetProductType() == product)
            object->mLocked = false;
}

void TLRLevel::UnlockStation(eProduct product)
{
    for (TLRObject* object : mObjects)
        if (object->IsObjectID(kObjStation) && static_cast<TLRStation*>(object)->IsProductType(product))
            object->mLocked = false;
}

void TLRLevel::UnlockPlace(unsigned index, bool ifEmpty, bool ifOccupied)
{
    if (index >= mPlaces.size())
        return;
    TLRCustomerPlace* place = mPlaces[index];
    const bool occupied = place->GetCustomer() != nullptr;
    if ((!ifEmpty && !ifOccupied) || (ifEmpty && !occupied) || (ifOccupied && occupied))
        place->mLocked = false;
}

void TLRLevel::SetDenyCustomersOrder(bool deny)
{
    ForEachSeatedGuest([deny](TLRCustomer& guest) { guest.SetDenyOrder(deny); });
    if (mCustomerQueue)
        mCustomerQueue->SetCustomersDenyOrder(deny);
}

void TLRLevel::SetDenyCustomersDecreaseMood(bool deny)
{
    ForEachSeatedGuest([deny](TLRCustomer& guest) { guest.SetDenyDecreaseMood(deny); });
    if (mCustomerQueue)
        mCustomerQueue->SetCustomersDenyDecreaseMood(deny);
}

void TLRLevel::SetDenyCustomersPickup(bool deny)
{
    if (mCustomerQueue)
        mCustomerQueue->mDenyPickup = deny;
}

void TLRLevel::ForceNextCustomer(int count)
{
    if (mCustomerQueue)
        mCustomerQueue->ForceCustomer(count);
}

// ---- moods and bonuses ----

void TLRLevel::ChangeCustomersMood(int delta, bool withWaitingLine)
{
    ForEachSeatedGuest([delta](TLRCustomer& guest) {
        if (guest.HasLeftSeat())
            return; // guests leaving or gone keep their mood
        if (delta >= 1)
            guest.IncreaseMood(delta, false);
        else
            guest.DecreaseMood(-delta);
    });
    if (withWaitingLine && mCustomerQueue)
        mCustomerQueue->ChangeCustomersMood(delta);
}

void TLRLevel::DirectorDecreaseMood()
{
    ForEachSeatedGuest([](TLRCustomer& guest) {
        if (!guest.HasLeftSeat())
            guest.DecreaseMood(kDirectorMoodLoss);
    });
}

void TLRLevel::JukeBoxIncMood()
{
    if (mCustomerQueue)
        mCustomerQueue->JukeBoxIncMood();
    PlaySound("audio/sfx/game/person_mood_up");
}

bool TLRLevel::IsCustomerQueueEmpty() const
{
    return !mCustomerQueue || mCustomerQueue->EmptyQueue();
}

void TLRLevel::ActivateBonus(eBonus bonus)
{
    if (bonus == kHeartsBonus)
        mKetta->HeartUp();
    else if (bonus == kSpeedBonus)
        mKetta->SpeedUp();
}

// ---- dish-of-the-day reservations ----

bool TLRLevel::CanChangeOrder() const
{
    return mDishOfTheDay && mReservedDishes >= 0 && unsigned(mReservedDishes) < mDishOfTheDay->mStock;
}

bool TLRLevel::ReserveDishOfTheDay()
{
    if (!CanChangeOrder())
        return false;
    ++mReservedDishes;
    return true;
}

TLROrder TLRLevel::GetDishOfTheDayOrder() const
{
    return mDishOfTheDay ? *mDishOfTheDay->GetOrder() : TLROrder();
}

void TLRLevel::FreeDishOfTheDay()
{
    // More frees than reservations would let guests reserve portions that are not there.
    if (mReservedDishes > 0)
        --mReservedDishes;
}
