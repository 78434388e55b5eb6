#include "toolkit/spriteholder.h"

#include <algorithm>

using namespace VT51;

TSpriteHolder* TSpriteHolder::msSpriteHolder = nullptr;

void TSpriteHolder::Create()
{
    Delete();
    msSpriteHolder = new TSpriteHolder();
}

void TSpriteHolder::Delete()
{
    delete msSpriteHolder;
    msSpriteHolder = nullptr;
}

void TSpriteHolder::AddChild(const TSpritePtr& sprite)
{
    if (!sprite)
        return;
    if (sprite->mDrawSpec.mBlendMode == TDrawSpec::kInheritBlend)
        sprite->mDrawSpec.mBlendMode = 0;
    mSprites.push_back(sprite);
    mResort = true;
}

void TSpriteHolder::RemoveChild(const TSpritePtr& sprite)
{
    const auto found = std::find(mSprites.begin(), mSprites.end(), sprite);
    if (found == mSprites.end())
        return;
    mSprites.erase(found);
    mResort = true;
}

void TSpriteHolder::RemoveChildren()
{
    mSprites.clear();
    mGraphSync.clear();
    mResort = true;
}

bool TSpriteHolder::lessLayer(const TSpritePtr& a, const TSpritePtr& b)
{
    return a->GetLayer() < b->GetLayer();
}

void TSpriteHolder::SortByLayer()
{
    // A stable insertion sort in place: the list is sorted but for the sprites added since the
    // last draw (a trail adds and removes one every frame), so each finds its place by a binary
    // search behind the sprites of its layer, and no buffer is needed, unlike a merge sort's.
    for (auto next = mSprites.begin(); next != mSprites.end(); ++next)
    {
        if (next == mSprites.begin() || !lessLayer(*next, *(next - 1)))
            continue; // in order behind the one before it
        const auto place = std::upper_bound(mSprites.begin(), next, *next, lessLayer);
        std::rotate(place, next, next + 1);
    }
}

void TSpriteHolder::Draw()
{
    if (mResort)
    {
        SortByLayer();
        mResort = false;
    }
    for (TGraphSyncObject* object : mGraphSync)
        object->GraphicsSync();
    const TDrawSpec origin;
    for (const TSpritePtr& sprite : mSprites)
        sprite->Draw(origin, -1);
}
