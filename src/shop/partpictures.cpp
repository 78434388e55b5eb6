#include "shop/partpictures.h"

#include <algorithm>
#include <cmath>

#include "ox/sprite.h"
#include "shop/roomlooks.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// The picture a sprite shows: its own texture, or its first child's that has one.
const TTexture* ShownPicture(const TSprite& sprite)
{
    if (const TTexturePtr& texture = sprite.GetTexture())
        return texture.get();
    for (const TSpritePtr& child : sprite.GetChildren())
        if (const TTexturePtr& texture = child->GetTexture())
            return texture.get();
    return nullptr;
}

TVec2 PlaceOf(const TSprite& sprite)
{
    return TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
}

// Tints do not pass from a sprite to its children: a lit part lights them all.
void LightTree(TSprite& sprite)
{
    sprite.mDrawSpec.mTint = room_looks::kBright;
    for (const TSpritePtr& child : sprite.GetChildren())
        LightTree(*child);
}

// The parts place their sprites when the overlay is about to draw; their places are read after.
TSpriteHolder* SyncedOverlay()
{
    TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    if (overlay)
        for (TGraphSyncObject* sync : overlay->mGraphSync)
            sync->GraphicsSync();
    return overlay;
}

} // namespace

void TSHPartPictures::KeepResting(size_t from)
{
    mResting.clear();
    TSpriteHolder* overlay = SyncedOverlay();
    if (!overlay)
        return;
    const auto& sprites = overlay->GetSprites();
    for (size_t i = from; i < sprites.size(); ++i)
        mResting.push_back({ShownPicture(*sprites[i]), PlaceOf(*sprites[i])});
}

bool TSHPartPictures::LightChanged(size_t from) const
{
    TSpriteHolder* overlay = SyncedOverlay();
    if (!overlay)
        return false;
    constexpr float kSamePlace = 0.5f;
    bool any = false;
    const auto& sprites = overlay->GetSprites();
    for (size_t i = from; i < sprites.size(); ++i)
    {
        TSprite& sprite = *sprites[i];
        const TTexture* picture = ShownPicture(sprite);
        const TVec2 at = PlaceOf(sprite);
        const bool resting = std::any_of(mResting.begin(), mResting.end(), [&](const TPlacedPicture& kept) {
            return kept.picture == picture && std::fabs(kept.at.x - at.x) < kSamePlace &&
                   std::fabs(kept.at.y - at.y) < kSamePlace;
        });
        if (resting || !picture)
            sprite.mDrawSpec.mTint = room_looks::kDimmed;
        else
        {
            LightTree(sprite);
            any = true;
        }
    }
    return any;
}
