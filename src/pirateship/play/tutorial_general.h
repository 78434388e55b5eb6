// TPSTutorial_General: the first level's lesson ("general" in the tutorial file). It walks the
// player through one whole service (seat a party, serve the cook's dish, collect the bill, clear
// the table), then a second party served from the right and left main stations, and a last
// clearing: 41 frames (0 to 40), each waiting for one thing the player does while the level is
// locked down to the objects that frame is about.
//
// The level clock is frozen at the start and runs again once the first party sits. Should the
// shift fall below 16 seconds before the second service, the tutorial brings one extra guest so
// the lesson can finish; frame 13 brings that guest otherwise, never both.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_General : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;

private:
    // Brings the next guest into the waiting line, once per start.
    void ForceExtraGuest();
    // Frames 0 to 17: the first service and the second party's seating.
    void ProcessFirstService();
    // Frames 18 to 40: the stations, the second service and the last clearing.
    void ProcessSecondService();
    int ItemsHeld() const;

    bool mGuestForced = false;
};
