/*
 * Drives the lesson from a table instead of a switch. Process takes the row that mFrame points at,
 * asks its condition, and when that holds runs its change, writes its record if it has one, and
 * steps to the next row. The changes open one thing and close the one just used, so the number of
 * items held is enough to tell what the player did. OnStart and OnEnd set and release the
 * level-wide protections around the table.
 */
#include "pirateship/play/tutorial_complex_dish.h"

#include <array>

#include "pirateship/play/level.h"

namespace {

constexpr int kComplexDish = 11100;
constexpr int kLessonTables = 3;
// Marks a row without a record, so the step numbers used in the table have to start at 1.
constexpr int kNoRecord = 0;

// A frame: what it waits for, what it changes when that comes, and its record's step number.
struct TFrame
{
    // The condition gets a read-only level and a copy of the timer, while the change gets both by
    // reference. Waiting therefore cannot alter the timer, and a change can set it for the next
    // row, as the order row does with 5.0.
    bool (*done)(const TPSLevel& level, float stepTime);
    void (*then)(TPSLevel& level, float& stepTime);
    int record;
};

// Through the loading rows the count goes 1, 2, 1, 0: first supply, second supply, left station,
// right station. The same value 1 means something different in two rows, and just the row order
// tells them apart.
int Holds(const TPSLevel& level)
{
    return level.ItemsKettaHas_Count(false);
}

// The row's position is its frame number, so inserting or moving a row renumbers the frames after
// it. Record numbers are kept separately and do not follow the position.
constexpr std::array<TFrame, 16> kFrames = {{
    {[](const TPSLevel& l, float) { return !l.IsCustomerQueueEmpty(); },
     [](TPSLevel& l, float&) {
         l.SetCustomersDenyDecreaseMood(true);
         l.SetLockCustomerQueue(true);
     },
     kNoRecord},
    {[](const TPSLevel& l, float) { return l.IsCustomerSitting(); },
     [](TPSLevel& l, float&) { l.SetLockCustomerPlaces(true, kLessonTables); }, kNoRecord},
    {[](const TPSLevel& l, float) { return l.IsItemOrdered(kComplexDish); },
     [](TPSLevel&, float& stepTime) { stepTime = 5.0f; }, kNoRecord},
    // A reading frame that only the skip button ends: its timer is never counted down.
    {[](const TPSLevel&, float stepTime) { return stepTime <= 0.0f; },
     [](TPSLevel& l, float&) { l.SetLockRawRice(false); }, 1},
    {[](const TPSLevel& l, float) { return Holds(l) == 1; },
     [](TPSLevel& l, float&) {
         // The supply just used closes as the next one opens; otherwise a second portion of rice
         // could also bring the count to 2 and pass the meat row.
         l.SetLockRawRice(true);
         l.SetLockRawMeat(false);
     },
     2},
    {[](const TPSLevel& l, float) { return Holds(l) == 2; },
     [](TPSLevel& l, float&) {
         l.SetLockRawMeat(true);
         l.SetLockLeftSt(false);
         l.SetRightStDenyLoseHeart(true);
     },
     3},
    {[](const TPSLevel& l, float) { return Holds(l) == 1; },
     [](TPSLevel& l, float&) {
         // The left station closes before the right one opens, so the drop from 1 to 0 has to come
         // from the right station.
         l.SetLockLeftSt(true);
         l.SetLeftStDenyLoseHeart(true);
         l.SetLockRightSt(false);
     },
     4},
    {[](const TPSLevel& l, float) { return Holds(l) == 0; }, [](TPSLevel& l, float&) { l.SetLockRightSt(true); }, 5},
    {[](const TPSLevel& l, float) { return l.IsLeftOperationRequested(); },
     [](TPSLevel& l, float&) { l.SetLockLeftSt(false); }, kNoRecord},
    {[](const TPSLevel& l, float) { return !l.IsLeftOperationRequested(); },
     [](TPSLevel& l, float&) { l.SetLockLeftSt(true); }, 6},
    {[](const TPSLevel& l, float) { return l.IsRightOperationRequested(); },
     [](TPSLevel& l, float&) { l.SetLockRightSt(false); }, kNoRecord},
    {[](const TPSLevel& l, float) { return !l.IsRightOperationRequested(); },
     [](TPSLevel& l, float&) { l.SetLockRightSt(true); }, 6},
    {[](const TPSLevel& l, float) { return l.IsMeatReady(); }, [](TPSLevel& l, float&) { l.SetLockRightSt(false); },
     kNoRecord},
    {[](const TPSLevel& l, float) { return l.IsMainRightEmpty(); }, [](TPSLevel& l, float&) { l.SetLockRightSt(true); },
     7},
    {[](const TPSLevel& l, float) { return l.IsRiceReady(); },
     [](TPSLevel& l, float&) {
         // The guest places that were closed in row 1, once the guest sat down, open again here.
         l.SetLockLeftSt(false);
         l.SetLockCustomerPlaces(false, kLessonTables);
     },
     kNoRecord},
    {[](const TPSLevel& l, float) { return l.IsMainLeftEmpty(); }, [](TPSLevel&, float&) {}, 8},
}};

} // namespace

void TPSTutorial_ComplexDish::OnStart()
{
    TPSTutorial::OnStart();
    mStepTime = 1.0f;
    if (!mLevel)
        return;
    mLevel->SetLockAll(true);
    mLevel->SetTimeFrozen(true);
    // The line and the places are opened after the general lock, since rows 0 and 1 wait for a
    // guest to arrive and sit down.
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockCustomerPlaces(false, kLessonTables);
    mLevel->SetLeftStDenyOverCook(true);
    mLevel->SetRightStDenyOverCook(true);
}

void TPSTutorial_ComplexDish::OnEnd()
{
    TPSTutorial::OnEnd();
    if (!mLevel)
        return;
    mLevel->SetLockAll(false);
    mLevel->SetCustomersDenyDecreaseMood(false);
    mLevel->SetTimeFrozen(false);
    mLevel->SetLockCustomerQueue(false);
    mLevel->SetLockCustomers(false);
    mLevel->SetLeftStDenyOverCook(false);
    mLevel->SetRightStDenyOverCook(false);
    // Rows 5 and 6 turn these two on; they are cleared here without checking whether the lesson
    // got that far.
    mLevel->SetLeftStDenyLoseHeart(false);
    mLevel->SetRightStDenyLoseHeart(false);
}

void TPSTutorial_ComplexDish::Process()
{
    TPSTutorial::Process();
    // The range check has to come before the table is indexed: after the last row mFrame becomes
    // 16, and from then on the call ends here.
    if (!mLevel || mFrame < 0 || mFrame >= int(kFrames.size()))
        return;
    const TFrame& frame = kFrames[size_t(mFrame)];
    if (!frame.done(*mLevel, mStepTime))
        return;
    frame.then(*mLevel, mStepTime);
    if (frame.record != kNoRecord)
        WriteRecord(frame.record);
    NextFrame();
}
