/*
 * Drives a waiting line for the tests without running a level. Load makes the parsed element the
 * current level in the user data, then builds the queue and hands it every seat that exists at
 * that moment, so the seats have to be made first and the queue may not be touched earlier. From
 * then on each step updates the seats before the queue with the same frame time. The touch
 * functions feed plain points to that same queue.
 */
#include "line_fixture.h"

#include "progress/userdata.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/placeholder.h"

using namespace VT51;

namespace guests_test {

void LineTest::TearDown()
{
    // The queue was given raw pointers to the seats, so it goes before the base class tears down.
    mQueue.reset();
    GuestTest::TearDown();
}

void LineTest::Load(const char* level, int world)
{
    ASSERT_TRUE(mLevel.Parse(str(level)));
    Load(mLevel.RootElement(), world);
}

void LineTest::Load(const TiXmlElement* level, int world)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mWorld = world;
    // Only the pointer is stored, so the parsed document has to outlive its use as the current
    // level.
    progress->mLevelElement = const_cast<TiXmlElement*>(level);
    progress->mLevelTimeLeft = 300.0f;
    mQueue = std::make_unique<TLRCustomerQueue>();
    if (TLRPlaceHolder::mInstance)
        for (TLRCustomerPlace* seat : TLRPlaceHolder::mInstance->GetPlaces())
            mQueue->AddCustomerPlace(seat);
}

void LineTest::StepLine(uint32_t ms)
{
    Frame(ms, [&](float dt) {
        for (TLRCustomerPlace* seat :
             TLRPlaceHolder::mInstance ? TLRPlaceHolder::mInstance->GetPlaces() : std::vector<TLRCustomerPlace*>())
            seat->Update(dt);
        mQueue->Update(dt);
    });
}

void LineTest::RunLine(float seconds)
{
    // The small margin absorbs float error in the sum: 1.0 second gives 20 steps of 50 ms, not 21.
    for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
        StepLine(50);
}

TLRCustomer* LineTest::Guest(int place, int member) const
{
    TLRCustomerGroup* party = Party(place);
    return party ? party->GetCustomers()[size_t(member)] : nullptr;
}

void LineTest::SettleArrivals()
{
    // Gives up after 40 frames, which is 2 seconds, and ends at once if place 0 is empty.
    for (int frame = 0; frame < 40 && Party(0) && Party(0)->GetCustomers()[0]->GetState() == 0; ++frame)
        StepLine(50);
}

TPoint LineTest::On(const TLRCustomer* guest)
{
    return TPoint(int(guest->GetPosition().x), int(guest->GetPosition().y) - 50);
}

TPoint LineTest::SeatCentre(const TLRCustomerPlace& seat)
{
    const TVec2 chair = seat.GetChairPosition();
    // Low in the box: the boxes of neighbouring seats overlap above the chairs.
    return TPoint(int(chair.x) + 40, int(chair.y) + 40);
}

void LineTest::Press(const TPoint& point)
{
    mQueue->OnMouseMove(point);
    if (mQueue->HitTest(point))
        mQueue->OnMouseDown();
}

void LineTest::MoveTo(const TPoint& point)
{
    mQueue->OnMouseMove(point);
}

void LineTest::Release()
{
    mQueue->OnMouseUp();
}

} // namespace guests_test
