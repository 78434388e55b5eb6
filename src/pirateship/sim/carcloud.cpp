/*
 * Draws a car guest's order bubble from a bubble sprite, a glow sprite and one picture per ordered
 * item, and keeps them placed, layered and faded as one. SetOrders and EraseOrder change the list
 * of pictures and then run the same three steps: choose the shape for the new count, place the
 * pictures, apply the layer. Update turns the showing, hiding and blinking flags into alpha and
 * scale changes. The bubble sprite's alpha is the alpha of the whole cloud: GetAlpha reads it
 * back, and each fade step starts from it.
 */
#include "pirateship/sim/carcloud.h"

#include <algorithm>

#include "ox/oxos.h"
#include "pirateship/sim/carwindow.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/item.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// The bubble and its glow for n items, n = 1 to 3.
str BubbleTexture(int items)
{
    return str::getFormatted("customers/car_cloud%d", items);
}

str GlowTexture(int items)
{
    return str::getFormatted("customers/car_cloud%d_a", items);
}

} // namespace

TPSCarCloud::TPSCarCloud(bool bare)
    : mBubble(TSprite::Create(0, bare ? nullptr : fx::Texture(BubbleTexture(kShapes)))),
      mGlow(TSprite::Create(0, bare ? nullptr : fx::Texture(GlowTexture(kShapes)))), mBare(bare),
      mBlinkCurves(fx::StartCurves("config/curves/fx_blink.xml"))
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mBubble);
        holder->AddChild(mGlow);
    }
    // Starts fully transparent, so nothing shows until Show lets Update raise the alpha.
    mBubble->mDrawSpec.mAlpha = 0.0f;
    mGlow->mDrawSpec.mAlpha = TPSCloud::kGlowAlpha;
    mGlow->SetVisible(false);
    LoadOffsets();
    // Must follow LoadOffsets, which reads mSize from the window file.
    if (!bare)
    {
        fx::SetUniformScale(*mBubble, mSize);
        fx::SetUniformScale(*mGlow, mSize);
    }
}

TPSCarCloud::~TPSCarCloud()
{
    fx::RemoveFromOverlay(mBubble);
    fx::RemoveFromOverlay(mGlow);
}

void TPSCarCloud::LoadOffsets()
{
    const TiXmlElement* window = carwindow::Element("TPSCarCloud");
    const float size = xmlattr::AttributeFloat(window, "cloud_scale");
    // A missing, zero or negative scale falls back to 1, so the bubble cannot vanish or flip.
    mSize = !mBare && size > 0.0f ? size : 1.0f;
    for (int items = 1; items <= kShapes; ++items)
    {
        const TiXmlElement* shape = xmlattr::ChildElement(window, str::getFormatted("items%d", items).get_utf8());
        // Row n - 1 gets n places: for items2, off_x1 and off_x2 fill mOffsets[1][0] and [1][1],
        // and [1][2] stays zero. The values are stored unscaled; GetItemOffset multiplies by
        // mSize, so 40 at size 0.5 gives 20.
        for (int index = 1; index <= items; ++index)
            mOffsets[size_t(items - 1)][size_t(index - 1)] =
                carwindow::Pair(shape, str::getFormatted("off_x%d", index), str::getFormatted("off_y%d", index));
    }
}

void TPSCarCloud::SetOrders(const std::vector<int>& codes)
{
    for (int code : codes)
    {
        auto picture = std::make_unique<TPSItem>();
        picture->SetItem(TPSItemInfo{0, 0, code, 0, 0});
        picture->HideQuality();
        if (!mBare)
            picture->SetScale(kItemScale * mSize);
        // New pictures join at the cloud's present alpha; otherwise they would stand out opaque in
        // a bubble still faded out.
        picture->SetAlpha(GetAlpha());
        mItems.push_back({code, std::move(picture)});
    }
    UpdateCloudGraphics();
    // The new pictures have no place or layer of their own yet, so the cloud's current ones are
    // applied again.
    SetPosition(GetPosition());
    SetLayer(mLayer);
}

void TPSCarCloud::EraseOrder(int code)
{
    const auto found =
        std::find_if(mItems.begin(), mItems.end(), [code](const TOrderPicture& item) { return item.code == code; });
    // Only one picture goes per call: with codes 5, 5 the second 5 stays.
    if (found != mItems.end())
        mItems.erase(found);
    UpdateCloudGraphics();
    // The remaining pictures have moved up in the list. After the first of three goes, the old
    // second and third become index 0 and 1 and take their places from the two-item row.
    SetPosition(GetPosition());
    SetLayer(mLayer);
}

void TPSCarCloud::UpdateCloudGraphics()
{
    const int items = GetItemCount();
    if (mBare || items < 1 || items > kShapes)
        return;
    mBubble->SetTexture(fx::Texture(BubbleTexture(items)));
    mGlow->SetTexture(fx::Texture(GlowTexture(items)));
}

void TPSCarCloud::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mBubble, position);
    fx::SetTranslation(*mGlow, position);
    // The offset table has rows for 1 to kShapes only; a count of 0 would index row -1.
    const int items = GetItemCount();
    if (items < 1 || items > kShapes)
        return;
    for (int index = 0; index < items; ++index)
        mItems[size_t(index)].picture->SetPosition(position + GetItemOffset(items, index));
}

void TPSCarCloud::SetLayer(int layer)
{
    mBubble->SetLayer(layer, true);
    mGlow->SetLayer(layer + 1, true);
    for (const TOrderPicture& item : mItems)
        item.picture->SetLayer(layer + 2);
    // Kept so that SetOrders and EraseOrder can layer the changed list again.
    mLayer = layer;
    TPSGameObject::SetLayer(layer);
}

void TPSCarCloud::SetScale(float scale)
{
    // The caller's scale is relative to the size at rest: 1.1 on a bubble of size 0.8 draws it at
    // 0.88.
    scale *= mSize;
    fx::SetUniformScale(*mBubble, scale);
    fx::SetUniformScale(*mGlow, scale);
    for (const TOrderPicture& item : mItems)
        item.picture->SetScale(scale);
}

bool TPSCarCloud::DrawnCovers(const TPoint& point) const
{
    if (GetAlpha() < TPSCloud::kDrawnAlpha)
        return false;
    return PictureCovers(*mBubble, point) ||
           std::any_of(mItems.begin(), mItems.end(),
                       [&point](const TOrderPicture& order) { return order.picture->DrawnCovers(point); });
}

void TPSCarCloud::SetAlpha(float alpha)
{
    mBubble->mDrawSpec.mAlpha = alpha;
    for (const TOrderPicture& item : mItems)
        item.picture->SetAlpha(alpha);
}

void TPSCarCloud::Show()
{
    mShowing = true;
    mHiding = false;
}

void TPSCarCloud::Hide()
{
    mShowing = false;
    mHiding = true;
    SetOrderBlink(false);
}

void TPSCarCloud::SetOrderBlink(bool on)
{
    mGlow->SetVisible(on);
    mBlinking = on;
}

void TPSCarCloud::Update(float dt)
{
    if (mShowing || mHiding)
        SetAlpha(TPSCloud::FadeStep(GetAlpha(), dt, mShowing, mHiding));
    if (mBlinking)
        SetScale(TPSCloud::PulseStep(*mBlinkCurves));
}
