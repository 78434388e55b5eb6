/*
 * Puts a box of laid-out text into the sprite tree. Text, font, colour and spacing calls go
 * straight to the owned text graphic, while the sprite keeps the box size and an origin inside the
 * box, chosen by the flags. Drawing composes the sprite's spec with its parent's, then draws the
 * negative-layer children, the base sprite, the text and the remaining children. The text takes
 * its scale, angle and position from the composed matrix, and bounds and hit tests use the same
 * placement.
 */
#include "ox/textsprite.h"

#include <algorithm>
#include <cmath>

#include "ox/textgraphic.h"

namespace VT51 {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// A point of the sprite's own plane placed by the composed spec (row vector times the matrix).
TVec2 Place(const TDrawSpec& spec, float x, float y)
{
    // Row 2 holds the translation: with scale 2 and position (100, 50) the point (-10, 0) lands on
    // (80, 50).
    const TMat3& m = spec.mMatrix;
    return TVec2(x * m[0].x + y * m[1].x + m[2].x, x * m[0].y + y * m[1].y + m[2].y);
}

} // namespace

TTextSpritePtr TTextSprite::Create(unsigned boxWidth, unsigned boxHeight, unsigned flags, const str& fontName,
                                   unsigned lineHeight, const TColor& color, int layer)
{
    auto sprite = std::make_shared<TTextSprite>(boxWidth, boxHeight, layer);
    sprite->SetColor(color);
    // The constructor already made the graphic with flags 0 and an empty font name, so only other
    // values are passed on.
    if (flags != 0)
        sprite->SetFlags(flags);
    if (!fontName.empty())
        sprite->SetFont(fontName);
    sprite->SetLineHeight(lineHeight);
    return sprite;
}

TTextSprite::TTextSprite(unsigned boxWidth, unsigned boxHeight, int layer)
    : TSprite(layer), mBoxWidth(boxWidth), mBoxHeight(boxHeight),
      mGraphic(TTextGraphic::Create(str(), boxWidth, boxHeight, 0, str(), 10, TColor(0, 0, 0, 1)))
{
}

TTextSprite::~TTextSprite() = default;

void TTextSprite::SetText(const str& text)
{
    mGraphic->SetText(text);
}
void TTextSprite::SetFont(const str& fontName)
{
    mGraphic->SetFont(fontName);
}
void TTextSprite::SetLineHeight(unsigned lineHeight)
{
    mGraphic->SetLineHeight(lineHeight);
}
void TTextSprite::SetColor(const TColor& color)
{
    mGraphic->SetColor(color);
}
void TTextSprite::SetLinePadding(int padding)
{
    mGraphic->SetLinePadding(padding);
}
int TTextSprite::GetLineCount() const
{
    return mGraphic->GetLineCount();
}

void TTextSprite::SetFlags(unsigned flags)
{
    mFlags = flags;
    mGraphic->SetFlags(flags);
    const float width = float(mBoxWidth), height = float(mBoxHeight);
    // In a 200 by 40 box, kHAlignCenter with kVAlignBottom gives the origin (100, 40). Centre is
    // tested first, so it wins over right or bottom when both are set.
    mOrigin.x = (flags & kHAlignCenter) ? width * 0.5f : (flags & kHAlignRight) ? width : 0.0f;
    mOrigin.y = (flags & kVAlignCenter) ? height * 0.5f : (flags & kVAlignBottom) ? height : 0.0f;
}

void TTextSprite::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (!mVisible)
        return;
    const TDrawSpec spec = mDrawSpec.GetRelative(parentSpec);

    // Walked by index and re-read on every step, as the base does: a child's drawing may change
    // the list.
    size_t next = 0;
    if (depth != 0)
    {
        // Relies on the children being sorted by layer: this loop stops at the first layer of 0 or
        // more and the later loop carries on from there. Each level passes depth - 1, so 0 draws
        // no children.
        for (; next < mChildren.size() && mChildren[next]->GetLayer() < 0; ++next)
        {
            const TSpritePtr child = mChildren[next];
            child->Draw(spec, depth - 1);
        }
    }
    DrawSprite(spec);
    DrawText(spec);
    if (depth != 0)
    {
        for (; next < mChildren.size(); ++next)
        {
            const TSpritePtr child = mChildren[next];
            child->Draw(spec, depth - 1);
        }
    }
}

void TTextSprite::DrawText(const TDrawSpec& spec)
{
    // The placement's first row holds the rotation and the uniform scale.
    const TVec3& row = spec.mMatrix[0];
    // A row of (0, 2) gives scale 2 and an angle of 90 degrees. The second row is not looked at,
    // so unequal or mirrored scaling does not reach the text.
    const float scale = std::sqrt(row.x * row.x + row.y * row.y);
    mGraphic->SetRotation(std::atan2(row.y, row.x) * kDegreesPerRadian, int(mOrigin.x), int(mOrigin.y));
    const TVec3& translation = spec.mMatrix[2];
    // The graphic adds its line offsets and vertical origin unscaled, so the origin is subtracted
    // unscaled too, which puts the rotation centre on the translation. The clip height is also
    // unscaled: at scale 2 a box 40 high skips lines whose scaled bottom passes 40.
    mGraphic->Draw(TVec2(translation.x - mOrigin.x, translation.y - mOrigin.y), mBoxHeight, scale, spec.mAlpha,
                   nullptr);
}

TRect TTextSprite::GetRect(const TDrawSpec& parentSpec, int depth)
{
    TRect rect = TSprite::GetRect(parentSpec, depth);
    if (mBoxWidth == 0 || mBoxHeight == 0)
        return rect;

    const TDrawSpec spec = mDrawSpec.GetRelative(parentSpec);
    const float left = -mOrigin.x, top = -mOrigin.y;
    const float right = left + float(mBoxWidth), bottom = top + float(mBoxHeight);
    const TVec2 corners[4] = {Place(spec, left, top), Place(spec, right, top), Place(spec, right, bottom),
                              Place(spec, left, bottom)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const TVec2& corner : corners)
    {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // Rounded outwards so that partly covered pixels count: 10.2 to 50.5 becomes 10 to 51.
    const TRect box(int32_t(std::floor(minX)), int32_t(std::floor(minY)), int32_t(std::ceil(maxX)),
                    int32_t(std::ceil(maxY)));
    rect.Union(rect, box);
    return rect;
}

bool TTextSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int, int depth)
{
    if (!mVisible)
        return false;
    // The test uses the upright bounds, so a rotated text is also hit in their empty corners.
    // Right and bottom edges are excluded, so a point on the border of two touching boxes belongs
    // to one of them.
    const TRect r = GetRect(parentSpec, depth);
    return r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom;
}

} // namespace VT51
