// TLRJuiceGranny: the cook of the submarine. For each order she walks to a free blender, blends
// the juice there, leaves it ready in the blender and walks back; the heroine takes it from the
// blender. She has no quality trip and shows nothing cooking at her table.
//
//   work: 0 idle, 2 walking to the blender, 1 blending ("cooking_time<cook level>"),
//         3 done and walking back; 4 until Init. One order runs 0, 2, 1, 3, 0.
//
// Own keys: the level element's "place" children (a TLRBlender each, with "offset").
#pragma once

#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/place.h"

class TLRJuiceGranny : public TLRGrannyCook
{
public:
    // The cook level selects the blending time.
    explicit TLRJuiceGranny(unsigned cookLevel);

    // The same kind as the simple cook.
    eObjectID GetObjectID() const override { return kObjSimpleGranny; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override { UpdateWork(seconds); }

    // The first blender, in file order, holding no juice (a blending one counts as free).
    TLRBlender* GetFreePlace() const
    {
        const TSlot* slot = FirstEmptySourceSlot();
        return slot ? static_cast<TLRBlender*>(slot->object) : nullptr;
    }
    void SetWorkState(int state);
    void UpdateWork(float seconds);

    int GetWorkState() const { return mWorkState; }
    TLRBlender* GetBlender(size_t index) const { return static_cast<TLRBlender*>(mSlots[index].object); }
    TLRBlender* GetTargetBlender() const { return mTarget; }

private:
    int mWorkState = 4;
    TLRBlender* mTarget = nullptr;
};
