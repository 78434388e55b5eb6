// What the guest tests share: the restaurant ground with the recording play stand-ins (level,
// score system, tutorial), an open-order keeper, the play metrics recorded, guests made as the
// arrival schedule makes them and seats made as the level makes them.
//
//   TLRCustomer* guest = NewGuest(0, kColorRed, TLROrder(kProductCola));
//   Seat(1, guest);                          // the seat owns it from now on
//   Run(3.5f);                               // frames of 50 ms: seats update, overlay draws
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customeritem.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"

namespace guests_test {

// The clam soup with its bread: the order the guests of most tests ask for.
inline const TLROrder kSoup(kProductSoupClam, kProductBreadForSoup);

class GuestTest : public restaurant_test::RestaurantTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    restaurant_test::TPlayRecord& Record() { return mPlay->Record(); }
    TLRCookingManager& Kitchen() { return *mKitchen; }

    // Kind, colour and orders set, Init, state 0: as the arrival schedule does. Owned by the
    // caller until seated.
    static TLRCustomer* NewGuest(int kind, eCustomerColor color, const TLROrder& order,
                                 const TLROrder& second = TLROrder());
    // Seats coloured and numbered in order, then initialised and linked, as the level does.
    void MakeSeats(const std::vector<eCustomerColor>& colors);
    TLRCustomerPlace& SeatAt(int number) { return *mSeats[size_t(number - 1)]; }
    // The guest sits down on the seat (its appearing fade done first, as in the line).
    void Seat(int number, TLRCustomer* guest);
    // Frames of 50 ms for the seconds: every seat updates, the overlay draws.
    void Run(float seconds);
    // One frame of that many milliseconds.
    void Step(uint32_t ms = 50);
    // Frames until the guest reaches the state, for at most the seconds: true when it did.
    bool RunUntil(const TLRCustomer* guest, int state, float seconds = 20.0f);
    // A dish of exactly the order's products with the quality points.
    static TLRDish DishOf(const TLROrder& order, int quality = 0);
    // Seeds the platform's generator, from which each guest seeds its own.
    static void SeedPlatform(uint32_t seed);

    // Play metrics records written of that kind.
    int MetricsRecords(const std::string& kind) const;

private:
    std::unique_ptr<restaurant_test::TPlayDoubles> mPlay;
    std::unique_ptr<TLRCookingManager> mKitchen;
    std::vector<std::unique_ptr<TLRCustomerPlace>> mSeats;
    std::vector<std::string> mStateWrites;
};

} // namespace guests_test
