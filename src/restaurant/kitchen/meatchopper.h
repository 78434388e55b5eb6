// TLRMeatChopper: a station that minces the meat the heroine (or her apprentice) puts on it and
// tells whoever listens when a run is done: the level hands every completed run to the minced
// meat tray (TLRMincedMeat::FillMeat). It reads the station's keys only (object file
// "o_meat_chopper").
#pragma once

#include "restaurant/kitchen/station.h"
#include "toolkit/event.h"

class TLRMeatChopper : public TLRStation
{
public:
    eObjectID GetObjectID() const override { return kObjMeatChopper; }
    bool IsObjectID(eObjectID id) const override { return id == kObjMeatChopper || id == kObjStation; }
    // The station's completion, then the completed event.
    void Complete() override;

    // Called after every completed run, in subscription order.
    TEvent0<void>& CompletedEvent() { return mCompleted; }

private:
    TEvent0<void> mCompleted;
};
