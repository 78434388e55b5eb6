// TLRCustomerGroup: a party of one or two guests that arrived together. It stands on a place of
// the waiting line, is picked up by a touch on one of its guests, dragged over the tables where
// it previews its guests on the seats under the finger (or shows why it cannot sit), and hands
// its guests to the seats when released over a valid preview. The waiting line owns the party;
// the party owns its guests until they sit.
#pragma once

#include <memory>
#include <vector>

#include "restaurant/kitchen/object.h"
#include "toolkit/seatinghints.h"
#include "toolkit/spritetext.h"

class TLRCustomer;
class TLRCustomerPlace;

class TLRCustomerGroup : public TLRObject
{
public:
    static constexpr int kHints = TSeatingHints::kCount;
    enum eHint
    {
        kHintNeed1Seat = TSeatingHints::kNeed1Seat,
        kHintNeed2Seats = TSeatingHints::kNeed2Seats,
        kHintClearDishes = TSeatingHints::kClearDishes,
    };

    // The party's state (GetState), from its grabbed guest and its previewed seats.
    enum eState
    {
        kStateInLine = 0,         // nobody grabbed
        kStateDragged = 1,        // grabbed, no seats the guests fit on
        kStateDraggedPreview = 2, // grabbed and previewed on the seats under the finger
    };

    TLRCustomerGroup();
    ~TLRCustomerGroup() override;

    eObjectID GetObjectID() const override { return kObjCustomerGroup; }
    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void Update(float seconds) override;
    // Never while locked; the topmost guest under the point becomes the hovered one.
    bool HitTest(const VT51::TPoint& point) override;
    void DrawTouchAreas() override;
    // Reads the guest spacing of the waiting-line file.
    virtual void Init();
    virtual void SetScale(float scale);

    // Appends the guest (owned until it sits); every member learns the party size.
    void AddCustomer(TLRCustomer* customer);
    void AddCustomerPlace(TLRCustomerPlace* place);
    void SetQueuePosition(const VT51::TVec2& position);
    void SetQueueScale(float scale);
    void ResetOverCustomer();

    void OnMouseDown();
    // The point and the seat the waiting line found under it, or null.
    void OnMouseMove(const VT51::TPoint& point, TLRCustomerPlace* seat);
    void OnMouseUp();

    int GetState() const;
    // Previews the party on the seat and its table partner: true when it may sit there.
    bool CustomersSeating(TLRCustomerPlace* seat);
    // The other seat of the seat's table, or null.
    TLRCustomerPlace* GetPrevPlace(const TLRCustomerPlace* seat) const { return Partner(seat); }
    TLRCustomerPlace* GetNextPlace(const TLRCustomerPlace* seat) const { return Partner(seat); }
    void SetStateForCurrPlates(int chairState, bool release);
    void FillCustomersFromPattern();
    void FillCustomersFromGrabPattern();
    void SetCustomersState(int state);
    // Some member is leaving the line.
    bool CustomersLeave() const;
    // Seated, or every guest has gone from the line.
    bool NeedDelete() const;
    void SetPositionAndLayer();

    void ChangeCustomersMood(int amount);
    void JukeBoxIncMood();
    void SetDenyOrder(bool deny);
    void SetDenyDecreaseMood(bool deny);

    bool HasHoveredCustomer() const { return mOverCustomer >= 0; }
    bool IsGrabbed() const { return mGrabbedCustomer >= 0; }
    const std::vector<TLRCustomer*>& GetCustomers() const { return mCustomers; }
    const std::vector<TLRCustomerPlace*>& GetPreviewPlaces() const { return mPreview; }
    const std::shared_ptr<TSpriteText>& GetHint(eHint hint) const { return mHints.Get(hint); }

private:
    TLRCustomerPlace* Partner(const TLRCustomerPlace* seat) const;
    void ReleasePreview() { SetStateForCurrPlates(1, true); }
    // A guest leaving the line takes the whole party with it.
    void FollowLeavingCustomer();

    VT51::TVec2 mLineStep, mDragStep;
    std::vector<TLRCustomer*> mCustomers;
    std::vector<TLRCustomer*> mLineOrder; // owned
    std::vector<TLRCustomer*> mGrabOrder;
    std::vector<TLRCustomerPlace*> mPlaces; // not owned
    std::vector<TLRCustomerPlace*> mPreview;
    VT51::TVec2 mQueuePosition, mDragPosition;
    int mOverCustomer = -1;
    int mGrabbedCustomer = -1;
    float mQueueScale = 1.0f;
    TSeatingHints mHints;
    bool mSeatHasDishes = false;
};
