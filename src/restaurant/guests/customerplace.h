// TLRCustomerPlace: a numbered seat of a restaurant level. A coloured chair that slides out while
// the seat is free and in when it is taken, a tray of the same colour, the colour-streak number
// on a free chair, three touch areas and the guest sitting there, which the seat owns, updates
// every frame and deletes when it has gone. Even seats face the odd seat before them across the
// table and are drawn mirrored.
//
// The level builds seats in file order: SetColor, SetControlPoint, SetNumber, then Init, which
// reads "config/{world}/c_customer_tables.xml" ("customer_places", "set6", "place<n>").
#pragma once

#include <vector>

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/texture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/kitchen/object.h"
#include "toolkit/geometry.h"

class TLRCustomerPlace : public TLRObject
{
public:
    static constexpr int kColors = 7;
    static constexpr int kMaxStreak = 4;

    TLRCustomerPlace();
    ~TLRCustomerPlace() override;

    eObjectID GetObjectID() const override { return kObjCustomerPlace; }
    bool IsObjectID(eObjectID id) const override { return id == kObjCustomerPlace; }
    void Update(float seconds) override;
    bool HitTest(const VT51::TPoint& point) override;
    // Both ignore their argument: the seat lays itself out from its file.
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    void SetTint(const VT51::TColor& color) override;
    void DrawTouchAreas() override;
    // Of the box that takes taps now: the taken seat's, else the free seat's.
    VT51::TPoint GetTouchCentre() const override;
    void SetControlPoint(const VT51::TPoint& point) override { TLRObject::SetControlPoint(point); }

    // The seat count selects nothing: every level reads the set of six.
    virtual void Init(int seats, int number);
    virtual void SetColor(eCustomerColor color);
    virtual eCustomerColor GetColor() const { return mColor; }
    virtual bool PutCustomerOrder(const TLRDish& dish);

    void SetNumber(int number);
    int GetNumber() const { return mNumber; }
    // The number of the other seat of this seat's table: an odd seat faces the one after it.
    int GetTableMateNumber() const { return mNumber % 2 == 1 ? mNumber + 1 : mNumber - 1; }
    bool IsMirrored() const { return mMirrored; }
    // Seats the guest: it faces the seat's way, reads the menu, takes an uncoloured seat's
    // colour or scores a colour match.
    void SetCustomer(TLRCustomer* customer);
    TLRCustomer* GetCustomer() const { return mCustomer.get(); }
    // 1 free (the chair slides out, the streak shows), 0 taken.
    void SetChairState(int state);
    int GetChairState() const { return mChairState; }
    void UpdateNumsFrame(bool show);
    // The seating area holds the point (false while the lesson locks the seat).
    bool HitTestBBoxSitting(const VT51::TPoint& point) const;
    // The seating area holds the point, locked or not.
    bool InSeatingArea(const VT51::TPoint& point) const;
    // The guest table of this seat as the room draws it: a tap or a guest let go on this seat's
    // half of its picture reaches the seat, as on the seat's own areas. Without one (the shop's
    // previews) only the areas count.
    void SetTable(const VT51::TSpritePtr& table) { mTable = table; }
    // The point lies on this seat's half of its table's drawn picture.
    bool OnItsHalfOfTheTable(const VT51::TPoint& point) const;
    // Free and not locked: a party may sit down here.
    bool TakesAGuest() const { return !mLocked && !mCustomer; }
    // The seat of the list at this seat's table (GetTableMateNumber), or null.
    static TLRCustomerPlace* FindTableMate(const std::vector<TLRCustomerPlace*>& seats, const TLRCustomerPlace& seat);

    bool IsNeedDessert() const;
    bool IsNeedGetMoney() const;
    bool HaveDirtyItem() const;
    // Empty without a guest.
    TLROrder GetDirtyItem();

    int GetColorStreak() const { return mColorStreak; }
    const VT51::TVec2& GetChairOffset() const { return mChairOffset; }
    const VT51::TVec2& GetEmptyChairOffset() const { return mEmptyChairOffset; }
    const VT51::TVec2& GetChairPosition() const { return mChairPosition; }
    const VT51::TVec2& GetTrayPosition() const { return mTrayPosition; }
    const VT51::TVec2& GetCounterPosition() const { return mCounterPosition; }
    const VT51::TVec2& GetCustomerPosition() const { return mCustomerPosition; }
    int GetCustomerLayer() const { return mCustomerLayer; }
    const VT51::TSpritePtr& GetChairSprite() const { return mChair; }
    const VT51::TSpritePtr& GetTraySprite() const { return mTray; }
    const VT51::TAnimatedSpritePtr& GetStreakSprite() const { return mStreak; }

private:
    void UpdateChairPos(float seconds);
    void PlaceChair();

    VT51::TTexturePtr mChairTextures[kColors];
    VT51::TTexturePtr mTrayTextures[kColors];
    VT51::TSpritePtr mChair;
    VT51::TSpritePtr mTray;
    VT51::TAnimatedSpritePtr mStreak;
    int mChairState = 1;
    int mNumber = 0;
    VT51::TVec2 mChairPosition, mEmptyChairOffset, mChairOffset;
    float mChairSpeed = 0;
    VT51::TVec2 mTrayPosition, mCounterPosition;
    int mChairLayer = 0, mTrayLayer = 0;
    std::unique_ptr<TLRCustomer> mCustomer;
    VT51::TVec2 mCustomerPosition;
    int mCustomerLayer = 0;
    int mColorStreak = 1;
    TPoly mEmptyArea, mBusyArea, mSittingArea;
    VT51::TSpritePtr mTable;
    bool mMirrored = false;
    eCustomerColor mColor = kColorGray;
};
