// What a pirate-ship player looks at before a tap, as feed conditions, registered while a
// TPSPlayerWatch lives (the game's own conditions follow a lesson; these follow the guests and
// the kitchen once it is over):
//     wants @seatN     the guest there waits for its order or its dessert
//     seat @seatN      the guest there waits to pay, or has left its dishes on the table
//     table @seatN     ... or the table is clear (the second tap of money and dishes, which a
//                      guest who waited too long to pay leaves together)
//     ready @name      the station, cola tap or counter there has a dish or glass to take (a
//                      station's dish also while it overcooks)
//     turn @name       the station there asks for its turn
#pragma once

namespace VT51::Testing {

class TPSPlayerWatch
{
public:
    TPSPlayerWatch();
    ~TPSPlayerWatch();
    TPSPlayerWatch(const TPSPlayerWatch&) = delete;
    TPSPlayerWatch& operator=(const TPSPlayerWatch&) = delete;
};

} // namespace VT51::Testing
