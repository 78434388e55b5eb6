/*
 * Shows one fresh box per place by hanging further boxes on the object's own sprite. They move
 * with that sprite, but picture and tint are copied to them at creation and again on each change
 * of state or tint.
 */
#include "shop/freshboxes.h"

#include "pirateship/sim/itemplace.h"
#include "shop/nextlevelrecord.h"
#include "shop/roomlooks.h"

using namespace VT51;

TSHFreshBoxes::TSHFreshBoxes(int id) : TSHShopObject(id) {}

void TSHFreshBoxes::Init()
{
    TSHShopObject::Init();
    // The place upgrade in the next level's record decides which set of places is used.
    const auto numbers = TPSItemPlace::Numbers(shop_next_level::Record().mUpgVegetPlace > 0);
    const TPSItemPlace::TBoxPlacement first = TPSItemPlace::BoxPlacement(numbers[0]);
    SetPosition(first.at);
    SetLayer(first.layer);
    // Entry 0 is already the object's own sprite, and a zero number marks no place.
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != 0)
        {
            // A child stands relative to the first box.
            TSpritePtr box = TSprite::Create(0);
            room_looks::MoveTo(*box, TPSItemPlace::BoxPlacement(numbers[i]).at - first.at);
            box->SetTexture(mSprite->GetTexture());
            box->mDrawSpec.mTint = mSprite->mDrawSpec.mTint;
            mSprite->AddChild(box);
            mFurtherBoxes.push_back(box);
        }
}

void TSHFreshBoxes::SetState(int state)
{
    TSHShopObject::SetState(state);
    for (const TSpritePtr& box : mFurtherBoxes)
        box->SetTexture(mSprite->GetTexture());
}

void TSHFreshBoxes::SetTint(TColor tint)
{
    TSHShopObject::SetTint(tint);
    for (const TSpritePtr& box : mFurtherBoxes)
        box->mDrawSpec.mTint = tint;
}
