#include "ox/sprite.h"

#include "core/platform/config.h"
#include "ox/strformat.h"

#include <algorithm>
#include <atomic>

namespace VT51 {
namespace {

std::atomic<int> sLiveSprites{0};

str LiveCountText()
{
    return str::getFormatted("%d", sLiveSprites.load(std::memory_order_relaxed));
}

// From the first sprite on, the configuration entry "current_sprite_count" reads the live count.
void PublishLiveCount()
{
    static const bool sPublished = (TConfig::SetSource("current_sprite_count", LiveCountText), true);
    (void)sPublished;
}

} // namespace

int TSprite::GetLiveCount()
{
    return sLiveSprites.load(std::memory_order_relaxed);
}

TSpritePtr TSprite::Create(int layer, const TTexturePtr& texture)
{
    auto sprite = std::make_shared<TSprite>(layer);
    if (texture)
        sprite->SetTexture(texture);
    return sprite;
}

TSprite::TSprite(int layer) : mLayer(layer)
{
    sLiveSprites.fetch_add(1, std::memory_order_relaxed);
    PublishLiveCount();
}

TSprite::~TSprite()
{
    RemoveChildren();
    sLiveSprites.fetch_sub(1, std::memory_order_relaxed);
}

void TSprite::SetLayer(int layer, bool noResort)
{
    if (layer == mLayer)
        return;
    mLayer = layer;
    if (mParent && !noResort)
        mParent->ResortSprites();
}

void TSprite::AddChild(const TSpritePtr& child, bool noSort)
{
    if (!child || child.get() == this)
        return;
    if (child->mParent)
    {
        if (child->mParent == this)
            return;
        child->mParent->RemoveChild(child);
    }
    mChildren.push_back(child);
    if (!noSort)
        ResortSprites();
    child->mParent = this;
}

bool TSprite::RemoveChild(const TSpritePtr& child)
{
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (!child || found == mChildren.end())
        return false;
    child->mParent = nullptr;
    mChildren.erase(found);
    return true;
}

void TSprite::RemoveChildren()
{
    // Detach first, then let go: a child whose last holder was this list may take its own
    // subtree down with it.
    std::vector<TSpritePtr> children;
    children.swap(mChildren);
    for (const TSpritePtr& child : children)
        child->mParent = nullptr;
}

void TSprite::ResortSprites()
{
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const TSpritePtr& a, const TSpritePtr& b) { return a->mLayer < b->mLayer; });
}

void TSprite::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (!mVisible)
        return;
    const TDrawSpec spec = mDrawSpec.GetRelative(parentSpec);

    // One walk split at the first child on layer 0 or above. The list is re-read on every
    // step (a child's drawing may change it). Children are drawn through the list's own
    // pointers, with no reference taken per sprite and frame: drawing a child must not make
    // the list let go of that child.
    size_t next = 0;
    if (depth != 0)
    {
        for (; next < mChildren.size(); ++next)
        {
            if (mChildren[next]->mLayer >= 0)
                break;
            mChildren[next]->Draw(spec, depth - 1);
        }
    }
    DrawSprite(spec);
    if (depth != 0)
    {
        for (; next < mChildren.size(); ++next)
            mChildren[next]->Draw(spec, depth - 1);
    }
}

void TSprite::DrawSprite(const TDrawSpec& spec)
{
    if (mTexture)
        mTexture->DrawSprite(spec);
}

TRect TSprite::GetRect(const TDrawSpec& parentSpec, int depth)
{
    const TDrawSpec spec = mDrawSpec.GetRelative(parentSpec);
    TRect rect(10000000, 10000000, -10000000, -10000000);
    if (mTexture)
    {
        TVec2 corners[4];
        mTexture->GetRenderVerts(spec, corners, nullptr);
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (int i = 1; i < 4; ++i)
        {
            minX = std::min(minX, corners[i].x);
            maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y);
            maxY = std::max(maxY, corners[i].y);
        }
        rect = TRect(int32_t(minX), int32_t(minY), int32_t(maxX), int32_t(maxY));
    }
    if (depth != 0)
    {
        for (size_t i = 0; i < mChildren.size(); ++i)
        {
            const TSpritePtr child = mChildren[i];
            rect.Union(rect, child->GetRect(spec, depth - 1));
        }
    }
    return rect;
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int, int depth)
{
    if (!mVisible)
        return false;
    const TRect r = GetRect(parentSpec, depth);
    return r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom;
}

void TSprite::SetTexture(const TTexturePtr& texture)
{
    mTexture = texture;
}

} // namespace VT51
