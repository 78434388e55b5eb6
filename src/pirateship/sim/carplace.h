// TPSCarPlace: the service window of the pirate-ship restaurant. The player taps it to send the
// heroine to the car guest waiting behind it, and the heroine's items reach that guest through
// it; the current car guest is read from the arrival queue every time it is needed. It also owns
// the window's opening in the wall (drawn under the car, so the window shows while no car waits),
// the window's bell, which swings whenever the car guest rings (arrival, gong, angry exit), and
// the shutters that board it up in the first levels: levels 1-5 boarded (no bell, no taps),
// level 6 boarded until RemovePlanks fades the shutters out and the bell in, level 7 on open.
//
// The level makes one right after the arrival queue, updates it every frame and adds it to the
// heroine's and the apprentice's serving targets.
//
//   TPSCarPlace window(&queue);
//   window.AquireKettaItem(first, second, /*dryRun*/ false);   // hands ordered items over
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/bezierunion.h"

class TPSCar;
class TPSCustomerQueue;

class TPSCarPlace : public TPSGameObject
{
public:
    // The levels up to this one keep the window boarded up; from the next but one it is open.
    static constexpr unsigned kLastBoardedLevel = 5;
    static constexpr unsigned kOpeningLevel = 6;

    // Reads the window file (Init). The queue is not owned; null means never a car guest.
    explicit TPSCarPlace(TPSCustomerQueue* queue);
    ~TPSCarPlace() override;

    int GetObjectID() const override { return kPsObjectCarPlace; }
    void Init() override;
    // The opening fade; the bell rings when the car guest signals; while the car guest waits it
    // loses no mood as long as the heroine has the window queued and its bubble blinks.
    void Update(float dt) override;
    // Unless locked or boarded up (level 5 or lower): inside the touch box, car guest or not, and
    // wherever the waiting car, its guest, her mood face or the car's bubble is drawn.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The waiting car's bubble as drawn.
    bool SignCovers(const VT51::TPoint& point) const override;
    // Without a car guest: false.
    bool SetItem(TPSItemInfo item) override;
    // The car guest's first order; the empty item without one.
    TPSItemInfo GetItem() override;
    // The heroine's visit: the hands' ordered items go to the car guest, the first hand first.
    // A dry run only answers whether either hand holds an ordered item.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool dryRun) override;
    void DrawTouchAreas() override;
    // The bell; the shutters keep their colours (the shop's preview dims the rest of the room).
    void SetTint(VT51::TColor tint) override;

    // The arrival queue's current car guest, or null.
    TPSCar* GetCar() const;
    // The car guest ordered the code.
    bool FindItem(int code) const;
    void SetOrderBlink(bool on);
    TPSItemInfo GetItem2();
    TPSItemInfo GetItem3();
    // Opens the window: the boards sound on the next frame, the shutters fade out as the bell
    // fades in.
    void RemovePlanks();
    void UpdateBellPlanks(float dt);

    bool IsOpening() const { return mOpening; }
    const VT51::TSpritePtr& GetOpening() const { return mOpeningPicture; }
    const VT51::TAnimatedSpritePtr& GetBell() const { return mBell; }
    const VT51::TSpritePtr& GetShutters() const { return mShutters; }
    const TBounds& GetTouchBox() const { return mTouchBox; }

private:
    // The car guest while she waits at the window (served in part too), or null.
    const TPSCar* WaitingCar() const;
    TPSCustomerQueue* mQueue; // not owned
    TBounds mTouchBox;
    VT51::TSpritePtr mOpeningPicture;
    VT51::TAnimatedSpritePtr mBell;
    VT51::TSpritePtr mShutters;
    bool mOpening = false;
    bool mBoardsSound = false;
    std::unique_ptr<TBezierFunctionUnion> mBellCurves;
    std::unique_ptr<TBezierFunctionUnion> mPlanksCurves;
};
