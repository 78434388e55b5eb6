/*
 * Builds the small world a guest needs and moves it frame by frame. Setup seeds the random
 * numbers, records what the game state writes and fills a kitchen with recipes. A test then makes
 * its seats, creates guests and hands each to a seat, which owns and updates it from then on;
 * stepping the seats is what moves the seated guests. Seats must exist before anyone sits down,
 * because the shared place holder is created along with them.
 */
#include "guest_fixture.h"

#include <algorithm>

#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/random.h"
#include "progress/progress_fixture.h"
#include "restaurant/guests/placeholder.h"
#include "toolkit/curveeffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

namespace guests_test {

void GuestTest::SetUp()
{
    RestaurantTest::SetUp();
    // A fixed seed makes each run repeat the same random choices.
    SeedPlatform(1);
    VT51::TGameState::RegisterHandler(new progress_test::TStateRecorder(&mStateWrites));
    VT51::TGameState::GetInstance(); // made now, deleted with its recorder when the test ends
    mPlay = std::make_unique<restaurant_test::TPlayDoubles>(true);
    mKitchen = std::make_unique<TLRCookingManager>();
    mKitchen->Init(ObjectRoot("recipes"));
}

void GuestTest::TearDown()
{
    mSeats.clear();
    TLRPlaceHolder::Delete();
    TStorage<TVLFXHippieHeart>::DestroyAll();
    TStorage<TVLFXNoise>::DestroyAll();
    mKitchen.reset();
    mPlay.reset();
    VT51::TGameState::Delete();
    RestaurantTest::TearDown();
}

void GuestTest::SeedPlatform(uint32_t seed)
{
    VT51::TPlatform::GetInstance()->GetPlatformData()->GetRandom().Seed(seed);
}

TLRCustomer* GuestTest::NewGuest(int kind, eCustomerColor color, const TLROrder& order, const TLROrder& second)
{
    auto* guest = new TLRCustomer();
    guest->SetCustomerType(kind);
    guest->SetColor(color);
    guest->SetOrder(order);
    guest->SetSecondOrder(second);
    guest->Init();
    guest->SetState(0);
    return guest;
}

void GuestTest::MakeSeats(const std::vector<eCustomerColor>& colors)
{
    for (size_t i = 0; i < colors.size(); ++i)
    {
        auto seat = std::make_unique<TLRCustomerPlace>();
        seat->SetColor(colors[i]);
        seat->SetControlPoint(VT51::TPoint(int(i) + 1, 5));
        seat->SetNumber(int(i) + 1);
        mSeats.push_back(std::move(seat));
    }
    // A second pass, because Init takes the total number of seats, known only when all are made.
    for (size_t i = 0; i < mSeats.size(); ++i)
    {
        mSeats[i]->Init(int(mSeats.size()), int(i) + 1);
        if (!TLRPlaceHolder::mInstance)
            TLRPlaceHolder::Create();
        TLRPlaceHolder::mInstance->AddPlace(mSeats[i].get());
    }
}

void GuestTest::Seat(int number, TLRCustomer* guest)
{
    // No seat updates the guest yet, so it is stepped directly until it leaves state 0, for one
    // second at most.
    for (int frame = 0; frame < 20 && guest->GetState() == 0; ++frame)
        Frame(50, [&](float dt) { guest->Update(dt); });
    SeatAt(number).SetCustomer(guest);
    TLRPlaceHolder::mInstance->UpdateCustomerLinks();
}

void GuestTest::Step(uint32_t ms)
{
    Frame(ms, [&](float dt) {
        for (auto& seat : mSeats)
            seat->Update(dt);
    });
}

void GuestTest::Run(float seconds)
{
    for (float t = 0; t < seconds; t += 0.05f)
        Step(50);
}

// The state is checked before each step, so a guest already there costs no frame. The guest is
// read after each step and must not be deleted meanwhile.
bool GuestTest::RunUntil(const TLRCustomer* guest, int state, float seconds)
{
    for (float t = 0; t < seconds && guest->GetState() != state; t += 0.05f)
        Step();
    return guest->GetState() == state;
}

TLRDish GuestTest::DishOf(const TLROrder& order, int quality)
{
    TLRDish dish;
    dish.SetOrder(order);
    dish.mQuality = quality;
    return dish;
}

int GuestTest::MetricsRecords(const std::string& kind) const
{
    // Counts whole entries, such as begin-status=CustomerExit, so a longer kind with the same
    // beginning doesn't match.
    return int(std::count(mStateWrites.begin(), mStateWrites.end(), "begin-status=" + kind));
}

} // namespace guests_test
