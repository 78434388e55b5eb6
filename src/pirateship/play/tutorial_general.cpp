/*
 * Runs the long basic lesson: a first guest served from greeting to clearing away (frames 0 to
 * 17), then a second service using both main stations (18 to 40). Process first makes sure a
 * second guest will come, then hands the frame to one of two switches. A frame waits for an event,
 * writes its record, steps on and unlocks what the next action needs. Locks, the step timer and
 * mGuestForced carry state from one frame to the next, so a frame relies on what earlier ones left
 * behind.
 */
#include "pirateship/play/tutorial_general.h"

#include "pirateship/play/level.h"
#include "pirateship/sim/ketta.h"
#include "shell/utils.h"

namespace {

constexpr int kCentreDish = 100100;      // the cook's dish from the centre raw supply
constexpr int kRightStationDish = 10100; // the right main station's dish
constexpr int kBatterItem = 16;          // what the batter supply hands out
constexpr int kFirstTable = 1;
constexpr int kFirstTwoTables = 2;

} // namespace

void TPSTutorial_General::OnStart()
{
    TPSTutorial::OnStart();
    // Reset at each start so that a repeated run can force its extra guest again.
    mGuestForced = false;
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    // Opened after the general lock, because frame 0 waits for the first guest to join the line.
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockKetta(true);
    mLevel->SetLeftStDenyOverCook(true);
    mLevel->SetRightStDenyOverCook(true);
    mLevel->SetLeftStDenyLoseHeart(true);
    mLevel->SetRightStDenyLoseHeart(true);
    mLevel->SetTimeFrozen(true);
    mLevel->SetLockCustomerPlaces(true, kFirstTwoTables);
    mLevel->SetDenyGrandmaHearts(true);
}

void TPSTutorial_General::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockKetta(false);
    mLevel->SetLeftStDenyOverCook(false);
    mLevel->SetRightStDenyOverCook(false);
    mLevel->SetLeftStDenyLoseHeart(false);
    mLevel->SetRightStDenyLoseHeart(false);
    mLevel->SetCustomersDenyDecreaseMood(false);
    mLevel->SetLockCustomersInQueue(false, kFirstTwoTables);
    mLevel->SetLockCustomerPlaces(false, kFirstTwoTables);
    mLevel->SetTimeFrozen(false);
    mLevel->SetDenyGrandmaHearts(false);
}

void TPSTutorial_General::Process()
{
    TPSTutorial::Process();
    if (!mLevel)
        return;
    // A slow player still gets a guest for the second service.
    if (mLevel->IsCustomerSpawnRequiredLvl1() && !mGuestForced)
    {
        // This can happen at any frame. ForceExtraGuest sets mGuestForced, so neither this test
        // nor the one in frame 13 brings another guest in the same run.
        ForceExtraGuest();
        // Keeps the early guest from being picked up while the first is still being served; frame
        // 14 lifts this lock.
        mLevel->SetLockCustomersInQueue(true, 1);
    }
    // A step from 17 to 18 made inside the first switch takes effect in the second one on the next
    // Process call.
    if (mFrame <= 17)
        ProcessFirstService();
    else
        ProcessSecondService();
}

// Opens the line just long enough to let one guest in. It does not test mGuestForced itself: both
// callers do that before calling.
void TPSTutorial_General::ForceExtraGuest()
{
    mLevel->SetLockCustomerQueue(false);
    mLevel->ForceNextCustomer(1);
    mLevel->SetLockCustomerQueue(true);
    mLevel->SetCustomersDenyDecreaseMood(true);
    mGuestForced = true;
}

// Handles one frame per call. Frames step forward on success; frames 2 and 15 can also step back
// when the player lets go of a guest without seating them.
void TPSTutorial_General::ProcessFirstService()
{
    TPSLevel& level = *mLevel;
    switch (mFrame)
    {
    case 0:
        if (!level.IsCustomerQueueEmpty())
        {
            NextFrame();
            level.SetLockCustomerQueue(true);
            level.SetCustomersDenyDecreaseMood(true);
        }
        break;
    case 1:
        if (level.IsCustomerGrabbed())
        {
            WriteRecord(1);
            NextFrame();
            level.SetLockCustomerPlaces(false, kFirstTable);
        }
        break;
    case 2:
        // Being seated is tested before being let go, since a seated guest is presumably no longer
        // grabbed and would otherwise look dropped.
        if (level.IsCustomerSitting())
        {
            WriteRecord(2);
            NextFrame();
            mStepTime = 7.0f;
            level.SetLockCustomerPlaces(true, kFirstTable);
            level.SetTimeFrozen(false);
        }
        else if (!level.IsCustomerGrabbed()) // dropped back into the line: drag it again
        {
            // The hint asked for a seat, which the player has not given: its text stays to come.
            PrevFrame();
            // Frame 1 opens this table when a guest is grabbed, so going back to it means closing
            // the table again.
            level.SetLockCustomerPlaces(true, kFirstTable);
        }
        break;
    case 3:
        // The below-zero test lets a timer of exactly 0.0 wait for one more step.
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            WriteRecord(3);
            NextFrame();
        }
        break;
    case 4:
        if (level.IsItemOrdered(kCentreDish))
        {
            WriteRecord(4);
            NextFrame();
            level.SetLockCookPizza(false);
        }
        break;
    case 5:
        if (level.IsMorvaCooking())
        {
            WriteRecord(5);
            NextFrame();
            level.SetLockCookPizza(true);
        }
        break;
    case 6:
        if (level.IsPizzaReady())
        {
            WriteRecord(6);
            NextFrame();
            level.SetLockTakePizza(false);
        }
        break;
    case 7:
        // Counting items is enough here because the other sources are still locked: 1 means the
        // pizza was taken, and in the next frame 0 means it was handed over.
        if (ItemsHeld() == 1)
        {
            WriteRecord(7);
            NextFrame();
            level.SetLockTakePizza(true);
            level.SetLockCustomers(false);
        }
        break;
    case 8:
        if (ItemsHeld() == 0)
        {
            WriteRecord(8);
            NextFrame();
            level.SetLockCustomers(true);
        }
        break;
    case 9:
        if (level.CustomersFinishedEating())
        {
            WriteRecord(9);
            NextFrame();
            // Guests are unlocked so that the payment can be collected, and locked again as soon
            // as it has been.
            level.SetLockCustomers(false);
        }
        break;
    case 10:
        if (level.CustomersPayed())
        {
            WriteRecord(10);
            NextFrame();
            level.SetLockCustomers(true);
            mStepTime = 10.0f;
        }
        break;
    // CountDown has to stay on the left of the &&, or the timer would stand still until the guests
    // had gone. If they leave with 4.0 of the 10.0 remaining, the frame lasts just those 4.0 more.
    case 11:
        // The timer runs while the guests leave; both must be over.
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock) && level.CustomersGone())
        {
            WriteRecord(11);
            NextFrame();
            level.SetLockDirtyPlates(false);
        }
        break;
    case 12:
        if (ItemsHeld() == 1)
        {
            WriteRecord(12);
            NextFrame();
            // The general lock comes first and the bin is opened after it; the other way round the
            // lock would close the bin too.
            level.SetLockAll(true);
            level.SetLockTrashbin(false);
        }
        break;
    case 13:
        if (ItemsHeld() == 0)
        {
            WriteRecord(13);
            NextFrame();
            level.SetLockTrashbin(true);
            // Process may already have brought the extra guest during an earlier frame, and then
            // that one is used.
            if (!mGuestForced)
                ForceExtraGuest();
        }
        break;
    case 14:
        // Lifts the lock that Process put on an early guest, as the grab tested next depends on
        // it. It runs on each call, including after a step back from frame 15.
        level.SetLockCustomersInQueue(false, 1);
        if (level.IsCustomerGrabbed())
        {
            WriteRecord(14);
            NextFrame();
            level.SetLockCustomerPlaces(false, kFirstTwoTables);
        }
        break;
    case 15:
        if (level.IsCustomerQueueEmpty())
        {
            WriteRecord(15);
            NextFrame();
            // This time serves whichever hint follows. A colour match steps twice, from 15 to 17;
            // otherwise frame 16 shows and then steps twice itself, to 18. One run therefore sees
            // one of the two hints.
            mStepTime = 7.0f;
            level.SetLockCustomerPlaces(true, kFirstTwoTables);
            // Seated by colour: the colour-streak hint (frame 17) replaces the plain one.
            if (level.IsCustomerColorMatch())
                NextFrame();
        }
        else if (!level.IsCustomerGrabbed()) // dropped back into the line: drag it again
        {
            // Returns to frame 14, which opens the two tables again at the next grab.
            PrevFrame();
            level.SetLockCustomerPlaces(true, kFirstTwoTables);
        }
        break;
    case 16:
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            WriteRecord(16);
            NextFrame();
            NextFrame(); // the colour-streak hint is only for a party seated by colour
        }
        break;
    case 17:
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            WriteRecord(17);
            NextFrame();
        }
        break;
    default: break;
    }
}

// Continues from frame 18 with the same pattern, now for two dishes cooked side by side. The held
// count is read against the frame: in the loading part 1 is raw meat and 0 means a station took
// what she carried, while later 1 and 2 are the finished dishes. Opening more than the expected
// source at once would make these counts ambiguous.
void TPSTutorial_General::ProcessSecondService()
{
    TPSLevel& level = *mLevel;
    switch (mFrame)
    {
    case 18:
        if (level.IsItemOrdered(kRightStationDish))
        {
            NextFrame();
            level.SetLockRawMeat(false);
        }
        break;
    case 19:
        if (ItemsHeld() == 1)
        {
            WriteRecord(18);
            NextFrame();
            level.SetLockRawMeat(true);
            level.SetLockRightSt(false);
        }
        break;
    case 20:
        if (ItemsHeld() == 0)
        {
            WriteRecord(19);
            NextFrame();
            level.SetLockRightSt(true);
            // The meat supply opens a second time, because the left station's dish needs a portion
            // too.
            level.SetLockRawMeat(false);
        }
        break;
    case 21:
        if (ItemsHeld() == 1)
        {
            WriteRecord(20);
            NextFrame();
            level.SetLockRawMeat(true);
            level.SetLockBatter(false);
        }
        break;
    case 22:
        // She already holds the meat from frame 21, so this looks for the batter by its code
        // instead of counting. Without a Ketta object the frame keeps waiting.
        if (level.GetKetta() && level.GetKetta()->HasItem(kBatterItem))
        {
            WriteRecord(21);
            NextFrame();
            level.SetLockBatter(true);
            level.SetLockLeftSt(false);
        }
        break;
    case 23:
        if (ItemsHeld() == 0)
        {
            WriteRecord(22);
            NextFrame();
            level.SetLockLeftSt(true);
        }
        break;
    case 24:
        // Station requests come as two frames: this one waits for the request and opens the
        // station, and the next waits until it has gone and closes it. The left station does the
        // same in frames 27 and 28.
        if (level.IsRightOperationRequested())
        {
            NextFrame();
            level.SetLockRightSt(false);
        }
        break;
    case 25:
        if (!level.IsRightOperationRequested())
        {
            WriteRecord(23);
            NextFrame();
            level.SetLockRightSt(true);
            mStepTime = 9.0f;
        }
        break;
    case 26:
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            WriteRecord(24);
            NextFrame();
            level.SetLockRightSt(true);
        }
        break;
    case 27:
        if (level.IsLeftOperationRequested())
        {
            NextFrame();
            level.SetLockLeftSt(false);
        }
        break;
    case 28:
        if (!level.IsLeftOperationRequested())
        {
            WriteRecord(25);
            NextFrame();
            level.SetLockLeftSt(true);
            // With 0.0 and a below-zero test, frame 29 ends at the first countdown that takes
            // anything off the timer.
            mStepTime = 0.0f;
        }
        break;
    case 29:
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            NextFrame();
            level.SetLockRightSt(true);
        }
        break;
    case 30:
        if (level.IsMeatReady())
        {
            NextFrame();
            level.SetLockRightSt(false);
        }
        break;
    case 31:
        // The right station's dish makes 1. She keeps it while the left one finishes, so frame 33
        // waits for 2.
        if (ItemsHeld() == 1)
        {
            WriteRecord(26);
            NextFrame();
            level.SetLockRightSt(true);
        }
        break;
    case 32:
        if (level.IsRiceReady())
        {
            NextFrame();
            level.SetLockLeftSt(false);
        }
        break;
    case 33:
        if (ItemsHeld() == 2)
        {
            WriteRecord(26);
            NextFrame();
            level.SetLockLeftSt(true);
            mStepTime = 6.0f;
        }
        break;
    case 34:
        // This frame has no condition: it records, unlocks the guests and steps on within a single
        // call.
        WriteRecord(27);
        NextFrame();
        level.SetLockCustomers(false);
        break;
    case 35:
        // With one dish left in her hands she cannot hand it to a guest who already eats.
        if (ItemsHeld() == 1)
            level.SetLockEatingCustomers(true);
        if (ItemsHeld() == 0)
        {
            WriteRecord(28, 2);
            NextFrame();
            level.SetLockCustomers(true);
            // Repeated here because both dishes may be gone between two calls, in which case a
            // count of 1 was not seen and the lock above was not set.
            level.SetLockEatingCustomers(true);
            mStepTime = 2.2f;
        }
        break;
    case 36:
        level.SetLockCustomers(true);
        if (level.CustomersFinishedEating())
        {
            WriteRecord(29, 2);
            NextFrame();
        }
        break;
    case 37:
        level.SetLockCustomers(true);
        // The general guest lock is set first and the paying guests are excepted after it, so the
        // exception has the last word.
        level.SetLockPayingCustomers(false);
        if (level.CustomersPayed())
        {
            level.SetLockCustomers(false);
            WriteRecord(30, 2);
            NextFrame();
        }
        break;
    case 38:
        // Two items have to be carried this time, where frame 12 waited for one.
        if (ItemsHeld() == 2)
        {
            WriteRecord(31, 2);
            NextFrame();
            level.SetLockAll(true);
            level.SetLockTrashbin(false);
        }
        break;
    case 39:
        if (ItemsHeld() == 0)
        {
            NextFrame();
            level.SetLockAll(true);
            mStepTime = 9.0f;
        }
        break;
    case 40:
        // The last step leads to frame 41, which has no case, so later calls change nothing in
        // this switch.
        if (CountDown(eTimeUp::kBelowZero, TUtils::kGameClock))
        {
            WriteRecord(32);
            NextFrame();
        }
        break;
    default: break;
    }
}

// Reads mLevel without a check, which holds because Process returns early when there is no level.
int TPSTutorial_General::ItemsHeld() const
{
    return mLevel->ItemsKettaHas_Count(false);
}
