// TSHLevelThingLooks: what the shop's preview does for the upgrade steps whose thing it builds as
// the level builds it (a stove or fryer, the cook): the room object of such a step shows no
// picture of its own, and tells the preview instead when its look is lit (the pointer rests on
// its button) or rests again; the list tells it when a purchase raised the working record. The
// preview rebuilds its level parts from those, lazily, on its next update.
#pragma once

class TSHLevelThingLooks
{
public:
    virtual ~TSHLevelThingLooks() = default;

    // The step's look lit or resting.
    virtual void LightStep(int id, bool lit) = 0;
    // A purchase raised the working record: what this visit bought shows from now on.
    virtual void RecordRaised() = 0;
};
