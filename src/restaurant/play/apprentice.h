// TLRApprentice: the heroine's helper in a restaurant level, called by the phone. The level
// builds him with the heroine and hands him the dish-of-the-day counter and the world's granny
// cook; his walks and errands come with the apprentice's own work, so for now he stands by.
#pragma once

#include "restaurant/kitchen/object.h"

class TLRKetta;
class TLRDishOfTheDay;
class TLRGranny;
class TLRSimpleGranny;
class TLRJuiceGranny;

class TLRApprentice : public TLRObject
{
public:
    eObjectID GetObjectID() const override { return OBJ_APPRENTICE; }
    bool IsObjectID(eObjectID id) const override { return id == OBJ_APPRENTICE; }
    // He is never tapped.
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }

    void SetKetta(TLRKetta* ketta) { mKetta = ketta; }
    void SetDishOfTheDay(TLRDishOfTheDay* counter) { mDishOfTheDay = counter; }
    // One granny of each class at most; none is owned.
    void SetGranny(TLRGranny* granny) { mGranny = granny; }
    void SetGranny(TLRSimpleGranny* granny) { mSimpleGranny = granny; }
    void SetGranny(TLRJuiceGranny* granny) { mJuiceGranny = granny; }

    TLRKetta* GetKetta() const { return mKetta; }
    TLRDishOfTheDay* GetDishOfTheDay() const { return mDishOfTheDay; }
    TLRGranny* GetGranny() const { return mGranny; }
    TLRSimpleGranny* GetSimpleGranny() const { return mSimpleGranny; }
    TLRJuiceGranny* GetJuiceGranny() const { return mJuiceGranny; }

private:
    TLRKetta* mKetta = nullptr;
    TLRDishOfTheDay* mDishOfTheDay = nullptr;
    TLRGranny* mGranny = nullptr;
    TLRSimpleGranny* mSimpleGranny = nullptr;
    TLRJuiceGranny* mJuiceGranny = nullptr;
};
