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

void TSpriteHolder::Draw()
{
    if (mResort)
    {
        std::stable_sort(mSprites.begin(), mSprites.end(), lessLayer);
        mResort = false;
    }
    for (TGraphSyncObject* object : mGraphSync)
        object->GraphicsSync();
    const TDrawSpec origin;
    for (const TSpritePtr& sprite : mSprites)
        sprite->Draw(origin, -1);
}
