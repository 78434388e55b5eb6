// TSprite: a shared scene-graph node. A sprite carries an optional texture, a layer, a visible
// flag, its placement relative to its parent (a TDrawSpec) and its children, kept in
// ascending layer order (children of equal layer in the order they were added).
//
// Drawing composes each sprite's spec with its parent's on the way down. Children below layer
// 0 are drawn before (under) the parent's own image, the others after (over) it. A hidden
// sprite hides its whole subtree. A root sprite is drawn by whoever holds it:
//
//   root->Draw(TDrawSpec(), -1);   // the whole tree; depth 0 draws the sprite alone
//
// Sprites belong to the main thread. The configuration entry "current_sprite_count" holds the
// number of live sprites.
#pragma once

#include "ox/classid.h"
#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/texture.h"

#include <memory>
#include <vector>

namespace VT51 {

class TSprite;
using TSpritePtr = std::shared_ptr<TSprite>;

class TSprite : public TOxObject, public std::enable_shared_from_this<TSprite>
{
    OX_CLASS(TSprite, TOxObject)

    // A new sprite on the layer showing the texture (given through SetTexture when not empty).
    static TSpritePtr Create(int layer, const TTexturePtr& texture = nullptr);

    // For derived classes; always wrap the result in a shared pointer at once.
    explicit TSprite(int layer);
    ~TSprite() override;
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }
    int GetLayer() const { return mLayer; }
    // Stores a changed layer and, unless noResort, re-sorts the parent's children. An unchanged
    // layer does nothing.
    void SetLayer(int layer, bool noResort = false);
    TSprite* GetParent() const { return mParent; }

    // Adopts the child, taking it from its old parent. A child of this sprite already stays
    // where it is. With noSort the child stays at the end until the next sort.
    void AddChild(const TSpritePtr& child, bool noSort = false);
    // True when the child was found and removed.
    virtual bool RemoveChild(const TSpritePtr& child);
    // Detaches every child.
    void RemoveChildren();
    const std::vector<TSpritePtr>& GetChildren() const { return mChildren; }

    // Draws the sprite (with its spec composed into the parent's) and, while depth is not 0,
    // its children with depth - 1.
    virtual void Draw(const TDrawSpec& parentSpec, int depth);
    // Draws the sprite's own texture with an already composed spec.
    virtual void DrawSprite(const TDrawSpec& spec);
    // Screen bounds of the sprite's texture quad and, while depth is not 0, of its subtree
    // (hidden sprites count). Nothing at all gives {10000000, 10000000, -10000000, -10000000}.
    virtual TRect GetRect(const TDrawSpec& parentSpec, int depth);
    // True when the sprite is visible and the point lies in GetRect (left and top edges in,
    // right and bottom out). The integer is for derived sprites.
    virtual bool HitTest(const TPoint& point, const TDrawSpec& parentSpec, int, int depth);
    virtual void SetTexture(const TTexturePtr& texture);
    TTexturePtr GetTexture() const { return mTexture; }
    // Sorts the children by layer, keeping the order of equal layers.
    virtual void ResortSprites();

    // This sprite as a T sharing ownership with its holders, or empty when it is not a T.
    template <class T>
    std::shared_ptr<T> GetCast()
    {
        T* cast = TOxObject::GetCast<T>();
        if (!cast)
            return nullptr;
        TSpritePtr self = weak_from_this().lock();
        return self ? std::shared_ptr<T>(self, cast) : nullptr;
    }

    // The placement relative to the parent; assign or change freely.
    TDrawSpec mDrawSpec;

    // The number of live sprites.
    static int GetLiveCount();

protected:
    TSprite* mParent = nullptr;
    bool mVisible = true;
    int mLayer;
    TTexturePtr mTexture;
    // Ascending layer order. Walked by index on the draw path, which allocates nothing.
    std::vector<TSpritePtr> mChildren;
};

} // namespace VT51
