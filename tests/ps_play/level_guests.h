// What the pirate-ship level and lesson tests share about guests: the states of a guest's
// numbered state machine they set or wait for, a dish they order, and a line of guests that
// comes only late.
//
//   Seat(1, kWaitingForFood);
//   EXPECT_EQ(kGone, guest.GetState());
#pragma once

namespace ps_test {

// A guest's states: seated and waiting for the dish, eating, asking a neighbour for a photo,
// waiting to pay, and gone from its table.
constexpr int kWaitingForFood = 11;
constexpr int kEating = 14;
constexpr int kRequestingPhoto = 23;
constexpr int kWaitingToPay = 25;
constexpr int kGone = 28;

// A dish: the centre part on a plate.
constexpr int kCentreDish = 100100;

// Guests of the first line far in the future: the line is empty until something (a lesson, the
// test) brings them.
constexpr const char* kLateGuests = R"(<line1><customer1 type="1" color="2" count="1" time="3" abs_time="50"/>)"
                                    R"(<customer2 type="1" color="3" count="1" time="3" abs_time="55"/></line1>)";

} // namespace ps_test
