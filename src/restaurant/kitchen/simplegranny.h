// TLRSimpleGranny: the cook of the haunted house and the tree tops. For each order she prepares
// the product at her table, carries it to a free product place, puts it down and walks back to
// her work spot; the heroine takes it from the place.
//
//   work: 0 idle, 1 preparing ("cooking_time<cook level>"), 2 waiting for a place, 3 carrying,
//         4 putting down ("install_time"), 5 returning; 6 until Init.
//
// Own keys: the level element's "place" children (a TLRPlace each, with "offset"), the root's
// "offset_granny_work" (where she returns to, and whose y she walks on).
#pragma once

#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/place.h"

class TLRSimpleGranny : public TLRGrannyCook
{
public:
    // The cook level selects the preparation time.
    explicit TLRSimpleGranny(unsigned cookLevel);

    eObjectID GetObjectID() const override { return kObjSimpleGranny; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override { UpdateWork(seconds); }

    // The first place, in file order, holding nothing.
    const TSlot* GetFreePlace() const { return FirstEmptySourceSlot(); }
    void SetWorkState(int state);
    void UpdateWork(float seconds);

    int GetWorkState() const { return mWorkState; }
    TLRPlace* GetPlace(size_t index) const { return static_cast<TLRPlace*>(mSlots[index].object); }
    const VT51::TVec2& GetWorkOffset() const { return mWorkOffset; }

private:
    int mWorkState = 6;
    VT51::TVec2 mWorkOffset;
    const TSlot* mTarget = nullptr;
};
