// TLRRoom01: the restaurant room of worlds 2 to 6 as a world object of the level, first after
// the seats in its update order. It keeps the dish-of-the-day sign's state (HighLight); its
// scenery and pictures come with the room's own work.
#pragma once

#include "restaurant/kitchen/object.h"

class TLRRoom01 : public TLRObject
{
public:
    eObjectID GetObjectID() const override { return OBJ_ROOM; }
    bool IsObjectID(eObjectID id) const override { return id == OBJ_ROOM; }
    // The room is never tapped.
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }
};
