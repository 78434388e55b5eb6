// TPSCustomerPlace: one guest table of the pirate ship: a chair that slides out while the table
// is free and in when it is taken or offered to a dragged party, a tray, the colour-streak marks,
// three touch areas and the one guest sitting there, which the table owns from SetCustomer until
// the guest has gone. The heroine serves the guest through the table
// (AquireKettaItem, GetItem, SetItem). Tables stand in pairs: an odd-numbered table and the even
// one after it, which is drawn mirrored and seats its guest facing left.
//
// The level builds tables in the order of its places: SetColor, SetControlPoint, SetNumber, then
// Init (count, number), which reads "place<number>" of "set6" of "customer_places" in
// "config/{world}/c_customer_tables.xml".
//
//   table->SetCustomer(guest);                       // seated: it reads the menu
//   table->AquireKettaItem(first, second, false);    // the heroine serves from her hands
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/texture.h"
#include "pirateship/sim/gameobject.h"

class TPSCustomer;

class TPSCustomerPlace : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/{world}/c_customer_tables.xml";
    static constexpr int kColors = 7;
    static constexpr int kMaxStreak = 4;

    TPSCustomerPlace();
    ~TPSCustomerPlace() override;

    int GetObjectID() const override { return kPsObjectCustomerPlace; }
    using TPSGameObject::Init;
    // The layout of "place<number>"; the count selects nothing (every level reads "set6").
    // A missing element leaves zeros, with a debug line.
    virtual void Init(int count, int number);
    // Deletes a guest that has gone, else keeps its mood from falling while the heroine is on
    // her way with its blinking order, updates it, and slides the chair.
    void Update(float dt) override;
    // Never while locked; else HitTestDrawn.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // Where the seat is drawn, locked or not: a seated guest (until it is gone) with her pictures
    // (GuestDrawnAt) or the taken seat's box (its half of the barrel table, its chair, tray and the
    // guest's dishes), else the free seat's box. The level decides what a tap there does while a
    // lesson locks the seat.
    bool HitTestDrawn(const VT51::TPoint& point) const;
    // The seated guest's own pictures are drawn at the point, until she leaves the table: her
    // figure, her order bubble while it shows, her tray and what stands on it.
    bool GuestDrawnAt(const VT51::TPoint& point) const;
    // Both ignore their argument: the table lays itself out from its file.
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // To the seated guest; nothing when free.
    bool SetItem(TPSItemInfo item) override;
    // What the seated guest wants; the table's own item when free.
    TPSItemInfo GetItem() override;
    void SetControlPoint(const VT51::TPoint& point) override { TPSGameObject::SetControlPoint(point); }
    // 0 to 6; the chair and tray take that colour's pictures.
    void SetColor(int color) override;
    // The heroine arrives with her hands (first, second): the seated guest is handed what it
    // wants from the first hand that holds it (coffee from either, the first hand first, unless
    // it is about to pay or wants dessert); a photo wish is answered with an empty item. A trial
    // empties the copies of the hands it was given but hands nothing to the guest.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    void SetTint(VT51::TColor tint) override;
    void DrawTouchAreas() override;

    void SetNumber(int number);
    int GetNumber() const { return mNumber; }
    // The other seat of the same barrel table: tables 1 and 2, 3 and 4, 5 and 6 share one.
    bool SharesTableWith(const TPSCustomerPlace& other) const
    {
        return &other != this && (other.mNumber + 1) / 2 == (mNumber + 1) / 2;
    }
    bool IsMirrored() const { return mMirrored; }
    // Seats the guest (owned from now on): it faces the table's way and reads the menu; an
    // uncoloured guest takes the table's colour; a guest of the table's colour earns the colour
    // bonus with the table's streak, any other colour recolours the table.
    void SetCustomer(TPSCustomer* customer);
    TPSCustomer* GetCustomer() const { return mCustomer.get(); }
    // 1 free (chair out), 0 taken or offered (chair in).
    void SetChairState(int state);
    int GetChairState() const { return mChairState; }
    // The streak marks show (frame streak - 2) only when asked and the streak is 2 or more.
    void UpdateNumsFrame(bool show);
    // The seated guest has gone and left its dirty dishes here. Only while a guest sits.
    bool DirtyPlate() const;
    void SetOrderBlink(bool blink);
    // The box a dragged party is dropped into; never while locked.
    bool HitTestBBoxSitting(const VT51::TPoint& point) const;
    // The same box, locked or not.
    bool HitTestSittingArea(const VT51::TPoint& point) const;
    // The seat's own pictures, its chair or its guest, are drawn at the point (not its tray, which
    // lies on the barrel table the two seats share).
    bool PicturesCover(const VT51::TPoint& point) const;

    int GetColorStreak() const { return mColorStreak; }
    const VT51::TVec2& GetSeatPosition() const { return mSeatPosition; }
    int GetSeatLayer() const { return mSeatLayer; }
    const VT51::TVec2& GetChairPosition() const { return mChairPosition; }
    const VT51::TVec2& GetChairOffset() const { return mChairOffset; }
    const VT51::TVec2& GetEmptyChairOffset() const { return mEmptyChairOffset; }
    const VT51::TVec2& GetTrayPosition() const { return mTrayPosition; }
    const VT51::TVec2& GetStreakPosition() const { return mStreakPosition; }
    const VT51::TSpritePtr& GetChairSprite() const { return mChair; }
    const VT51::TSpritePtr& GetTraySprite() const { return mTray; }
    const VT51::TAnimatedSpritePtr& GetStreakSprite() const { return mStreak; }

private:
    void UpdateChairPos(float dt);
    void PlaceChair();

    VT51::TTexturePtr mChairTextures[kColors];
    VT51::TTexturePtr mTrayTextures[kColors];
    VT51::TSpritePtr mChair;
    VT51::TSpritePtr mTray;
    VT51::TAnimatedSpritePtr mStreak;
    int mChairState = 1;
    int mNumber = 0;
    VT51::TVec2 mChairPosition;
    VT51::TVec2 mEmptyChairOffset;
    VT51::TVec2 mChairOffset;
    float mChairSpeed = 0.0f;
    VT51::TVec2 mTrayPosition;
    VT51::TVec2 mStreakPosition;
    int mChairLayer = 0;
    int mTrayLayer = 0;
    std::unique_ptr<TPSCustomer> mCustomer;
    VT51::TVec2 mSeatPosition;
    int mSeatLayer = 0;
    int mColorStreak = 1;
    TBounds mFreeArea;
    TBounds mBusyArea;
    TBounds mSeatArea;
    bool mPhoto = false;
    bool mMirrored = false;
};
