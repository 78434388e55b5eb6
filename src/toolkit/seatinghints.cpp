/*
 * Passes the finger's position and the chosen hint to one holder of three hints, placed 70 above
 * the finger.
 */
#include "toolkit/seatinghints.h"

using namespace VT51;

namespace {

constexpr int kAboveFinger = 70;

} // namespace

TSeatingHints::TSeatingHints() : mHints({"need_1_seat", "need_2_seats", "clear_dishes_sit"}) {}

void TSeatingHints::FollowFinger(const TPoint& finger)
{
    mHints.PlaceAbove(finger, kAboveFinger);
}

void TSeatingHints::Show(int hint)
{
    mHints.Show(hint);
}
