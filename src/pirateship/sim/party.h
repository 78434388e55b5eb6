// TPSCustomerGroup: a party of walk-in guests from its arrival in the waiting row until it is
// seated. The arrival queue owns it, places it in a waiting place, updates it every frame and
// deletes it when it answers NeedDelete. The player presses on a member, drags the party over the
// tables and releases it: while the finger moves the party works out which tables its members
// would take (an odd table and the even one after it make a pair) and shows them there, or
// follows the finger with a hint; released over a valid arrangement, each member goes to its
// table, which owns it from then on.
//
//   party->HitTest(point, spec);      // finds the member under the finger
//   party->OnMouseMove(point, table); // the level's move comes before the press
//   party->OnMouseDown();
//   party->OnMouseMove(point, table);
//   party->OnMouseUp();               // seated when shown at tables
#pragma once

#include <memory>
#include <vector>

#include "pirateship/sim/gameobject.h"
#include "toolkit/seatinghints.h"

class TPSCustomer;
class TPSCustomerPlace;

class TPSCustomerGroup : public TPSGameObject
{
public:
    static constexpr const char* kQueueFile = "config/{world}/c_customers_queue.xml";
    static constexpr int kHints = TSeatingHints::kCount;
    enum eHint
    {
        kHintNeed1Seat = TSeatingHints::kNeed1Seat,
        kHintNeed2Seats = TSeatingHints::kNeed2Seats,
        kHintClearDishes = TSeatingHints::kClearDishes,
    };

    // The party's state (GetState), from its grabbed member and its target tables.
    enum eState
    {
        kStateWaitingInRow = 0,    // nobody grabbed
        kStateFollowingFinger = 1, // grabbed, no tables the members fit at
        kStateAtTargetTables = 2,  // grabbed and shown at its target tables
    };

    TPSCustomerGroup();
    ~TPSCustomerGroup() override;

    int GetObjectID() const override { return kPsObjectCustomerGroup; }
    // Reads the member spacing of "customers_queue" (missing values read as 0).
    void Init() override;
    // Updates every member; a member walking out of the row takes back the offered tables.
    void Update(float dt) override;
    // Never while locked; the topmost member under the point becomes the one under the finger.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    void SetScale(float scale) override;
    void DrawTouchAreas() override;

    // Appends the customer (owned until seated); every member learns the party size.
    void AddCustomer(TPSCustomer* customer);
    // The level's tables in the level's order (not owned); filled by the queue.
    void AddCustomerPlace(TPSCustomerPlace* place);
    void ResetOverCustomer();

    void OnMouseDown();
    // The finger's point and the table the queue found under it, or null.
    void OnMouseMove(const VT51::TPoint& point, TPSCustomerPlace* place);
    void OnMouseUp();

    int GetState() const;
    // Arranges the members at the table under the finger and its partner: true when they fit.
    bool CustomersSeating(TPSCustomerPlace* place);
    // The other table of the table's pair; GetPrevPlace answers null for the first table.
    TPSCustomerPlace* GetNextPlace(TPSCustomerPlace* place) const;
    TPSCustomerPlace* GetPrevPlace(TPSCustomerPlace* place) const;
    void SetPositionAndLayer();
    void SetQueuePosition(const VT51::TVec2& position);
    void SetQueueScale(float scale);
    // Every target table gets the chair state; clear empties the target list.
    void SetStateForCurrPlates(int state, bool clear);
    void FillCustomersFromPattern();
    void FillCustomersFromGrabPattern();
    void SetCustomersState(int state);
    // A member is walking out of the row.
    bool CustomersLeave() const;
    // A member of the party has gone, or the party has been seated.
    bool NeedDelete() const;

    bool DirectorNoiseStarted() const;
    void DirectorDecreaseMood();
    void DirectorNoiseProcessed();
    void SetDenyOrder(bool deny);
    void SetDenyDecreaseMood(bool deny);

    int GetOverCustomer() const { return mOverCustomer; }
    int GetGrabbedCustomer() const { return mGrabbedCustomer; }
    const std::vector<TPSCustomer*>& GetCustomers() const { return mCustomers; }
    const std::vector<TPSCustomer*>& GetGrabOrder() const { return mGrabOrder; }
    const std::vector<TPSCustomerPlace*>& GetTargetPlaces() const { return mTargets; }
    const std::shared_ptr<TSpriteText>& GetHint(eHint hint) const { return mHints.Get(hint); }

private:
    // Chairs of the target tables back out, the list emptied.
    void ReleaseTargets() { SetStateForCurrPlates(1, true); }
    // The member whose half of the seam between two neighbouring members (between their middles,
    // at the height both are drawn) holds the point; -1 for none.
    int MemberAtSeam(const VT51::TPoint& point) const;
    // The position of the table in the level's list; -1 when it is not there.
    int IndexOf(const TPSCustomerPlace* place) const;

    VT51::TVec2 mRowStep;
    VT51::TVec2 mDragStep;
    std::vector<TPSCustomer*> mCustomers;
    std::vector<TPSCustomer*> mArrivalOrder; // owned until seated
    std::vector<TPSCustomer*> mGrabOrder;
    std::vector<TPSCustomerPlace*> mPlaces;
    std::vector<TPSCustomerPlace*> mTargets; // member i goes to table i
    VT51::TVec2 mRowPosition;
    VT51::TVec2 mFingerPosition;
    int mOverCustomer = -1;
    int mGrabbedCustomer = -1;
    float mRowScale = 1.0f;
    TSeatingHints mHints;
    bool mDirtyDishes = false;
};
