// TPSGameObject: the base of every object of the pirate-ship restaurant (world 1) and of the
// shop's first-world room preview: position, layer, scale, guest colour, the walk-grid cell the
// heroine uses it from, one item, the tutorial lock, the numbered check marks of her queue of
// taps and the objects it passes items or notices to.
//
// Its virtual operations are the one interface through which the level updates, hit-tests and
// lays out the objects and through which the heroine and her apprentice exchange items with
// them. The level creates and deletes every object; linked objects are never owned.
//
//   if (object->HitTest(point, spec) && !object->mLocked) queue.push_back(object);
//   object->AquireKettaItem(rightHand, leftHand, /*trial*/ true);   // would she swap items?
#pragma once

#include <algorithm>
#include <list>
#include <vector>

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/vectors.h"
#include "pirateship/sim/iteminfo.h"
#include "toolkit/pointervisual.h"

namespace VT51 {
class TDrawSpec;
class TiXmlElement;
} // namespace VT51

// The kinds GetObjectID answers; the level and the staff compare against them.
enum ePSObjectKind
{
    kPsObjectBase = 0,
    kPsObjectCustomerQueue = 1,
    kPsObjectCustomerGroup = 2,
    kPsObjectCustomerPlace = 3,
    kPsObjectCarPlace = 4,
    kPsObjectCloud = 5,
    kPsObjectCarCloud = 6,
    kPsObjectRoom = 7,
    kPsObjectItem = 8,
    kPsObjectCustomerItem = 9,
    kPsObjectPlate = 10,
    kPsObjectKetta = 11,
    kPsObjectApprentice = 12,
    kPsObjectCook = 13,
    kPsObjectCustomer = 14, // seated guests and car guests alike
    kPsObjectCoffeeSt = 16,
    kPsObjectColaSt = 17,
    kPsObjectTrashSt = 18,
    kPsObjectMainSt = 20,
    kPsObjectItemPlace = 21,
    kPsObjectHolderSt = 27,
    kPsObjectSupplySt = 28,
    kPsObjectDishDaySupplySt = 29,
};

class TPSGameObject
{
public:
    // A touch area: the polygon as read (kept; only its box is tested) and its box.
    struct TBounds
    {
        std::vector<VT51::TVec2> points;
        float top = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    TPSGameObject();
    virtual ~TPSGameObject();
    TPSGameObject(const TPSGameObject&) = delete;
    TPSGameObject& operator=(const TPSGameObject&) = delete;

    virtual int GetObjectID() const { return kPsObjectBase; }
    virtual void Init() {}
    virtual void Update(float /*dt*/) {}
    // The base object cannot be tapped.
    virtual bool HitTest(const VT51::TPoint& /*point*/, const VT51::TDrawSpec& /*spec*/) { return false; }
    // Whether the point lies on a sign the object draws over the room (a bubble asking for
    // something), as drawn: a tap there is this object's before any object drawn under the sign.
    virtual bool SignCovers(const VT51::TPoint& /*point*/) const { return false; }
    // Check marks on the same layer; the overlay re-sorts before it next draws.
    virtual void SetLayer(int layer);
    virtual int GetLayer() const { return mLayer; }
    virtual bool SetItem(TPSItemInfo item);
    virtual TPSItemInfo GetItem() { return mItem; }
    virtual void SetControlPoint(const VT51::TPoint& point) { mControlPoint = point; }
    virtual const VT51::TPoint& GetControlPoint() const { return mControlPoint; }
    // Moves the check marks along.
    virtual void SetPosition(const VT51::TVec2& position);
    virtual VT51::TVec2& GetPosition() { return mPosition; }
    virtual void SetScale(float scale) { mScale = scale; }
    virtual float GetScale() { return mScale; }
    virtual void SetColor(int color) { mColor = color; }
    virtual int GetColor() { return mColor; }
    // The heroine (or the apprentice) arrives with her hands in the order she passes them; the
    // object may take from them, give to them or both, and answers whether it took part. A
    // trial only asks: the object's own state stays as it was.
    virtual bool AquireKettaItem(TPSItemInfo& /*first*/, TPSItemInfo& /*second*/, bool /*trial*/) { return false; }
    virtual void SetTint(VT51::TColor /*tint*/) {}
    virtual void UpgradeCenterSt() {}
    virtual void UpgradeHeater() {}
    // Whether the object has something for the apprentice to do or fetch.
    virtual bool IsAIReady() { return false; }
    virtual int GetAIItem() { return 0; }
    // Removes from the apprentice's wanted codes those this object already covers.
    // The codes are a vector that the apprentice keeps from frame to frame: no allocation.
    virtual void FilterApprenticeList(std::vector<int>& /*codes*/) {}
    virtual void HighLight(bool /*on*/) {}
    virtual void DrawTouchAreas() {}

    // On shows the next check mark with the queue number; off hides them all.
    void SetPointer(bool on, int number);
    bool IsPointed() const { return mPointed; }
    const TPointerVisual& GetCheckMarks() const { return mCheckMarks; }
    const VT51::TColor& GetTouchAreaColor() const { return mTouchAreaColor; }

    // Removes the first element equal to the code, only that one.
    template <class Codes>
    static void ExcludeItemFromList(int code, Codes& codes)
    {
        const auto found = std::find(codes.begin(), codes.end(), code);
        if (found != codes.end())
            codes.erase(found);
    }

    // Objects this one forwards items or notices to; filled by the level, not owned.
    std::list<TPSGameObject*> mLinked;
    // The tutorial lock: a locked object is not queued when tapped.
    bool mLocked = false;

protected:
    // The check marks from the element's child "checkmarks".
    void InitPointers(const VT51::TiXmlElement* element);
    // The element's attributes, whatever their names, in document order as x, y pairs (appended
    // to the points; the call's first pair starts the box afresh); a last
    // attribute without a partner is ignored. An element without attributes changes nothing.
    static void InitBBox(const VT51::TiXmlElement* element, TBounds& bounds);
    // Strictly inside the box moved by the offset: a point on an edge is outside.
    static bool HitBBox(const VT51::TPoint& point, const VT51::TVec2& offset, const TBounds& bounds);
    // The box moved by the offset, as a 2-pixel frame in the touch-area colour.
    void DrawBBox(const VT51::TVec2& offset, const TBounds& bounds) const;

    TPSItemInfo mItem;

private:
    VT51::TPoint mControlPoint{-1, -1};
    VT51::TVec2 mPosition;
    float mScale = 1.0f;
    int mColor = 0;
    bool mPointed = false;
    int mLayer = 0;
    TPointerVisual mCheckMarks;
    VT51::TColor mTouchAreaColor;
};
