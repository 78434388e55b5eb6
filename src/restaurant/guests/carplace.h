// TLRCarPlace: the drive-up window of a restaurant level. The heroine walks to it to serve the car
// standing there (the waiting line's current car); its bell swings whenever the car rings. The
// level makes one right after the waiting line, keeps it in its object list and updates it every
// frame. Its file is the "c_car_window" element of "config/{world}/c_car_window.xml".
#pragma once

#include "ox/animatedsprite.h"
#include "restaurant/kitchen/object.h"

class TLRCar;
class TLRCustomerQueue;

class TLRCarPlace : public TLRObject
{
public:
    // Reads the window file (Init). The line is not owned; null means never a car (the shop's
    // preview builds the window so).
    explicit TLRCarPlace(TLRCustomerQueue* line);
    ~TLRCarPlace() override;

    eObjectID GetObjectID() const override { return kObjCarPlace; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    // Swings the bell when the car rings; while the car is at the window it loses no mood as long
    // as the heroine has the window queued and the car's bubble blinks.
    void Update(float seconds) override;

    virtual void Init();
    // The bell (the shop's preview dims it).
    void SetTint(const VT51::TColor& color) override;
    // The waiting line's current car, or null.
    TLRCar* GetCar() const;

    const VT51::TAnimatedSpritePtr& GetBell() const { return mBell; }

private:
    TLRCustomerQueue* mLine; // not owned
    VT51::TAnimatedSpritePtr mBell;
};
