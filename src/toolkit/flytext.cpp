#include "toolkit/flytext.h"

#include <cmath>

#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

const str kFlyOffX("off_x"), kFlyOffY("off_y"), kFlyAlpha("alpha");

// Where the text box sits against the curve position.
constexpr int kShiftX = 120;
constexpr int kShiftY = 100;
// Pixels between two texts stacked at one place.
constexpr int kStackGap = 2;
// A column at one place holds four texts: a flood of texts there (which play never makes) lays
// the later ones over the column's last rather than walking down the screen.
constexpr int kColumnBelow = 3;

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

unsigned WholePixels(float size)
{
    return size > 0.0f ? unsigned(size) : 0u;
}

} // namespace

TVLFlyText::TVLFlyText(int layer, const str& text, const TVec2& position, const str& curves, const TVec2& boxSize,
                       const TColor& color)
    : mPosition(position), mBoxWidth(WholePixels(boxSize.x)), mBoxHeight(WholePixels(boxSize.y))
{
    fx::Enter(this);
    mSprite = TSpriteText::Create(layer);
    mSprite->mDrawSpec.mBlendMode = 0;
    mSprite->mTextGraphic = TSpriteText::NewGraphic(text, mBoxWidth, mBoxHeight, 5, "fonts/vagrounded.mvec", 20, color);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
    mCurves = fx::StartCurves(curves);
    StackBelowEarlierTexts();
    // A text made after this frame's texts moved is drawn before its first move: where it starts.
    Place();
}

TVLFlyText::~TVLFlyText()
{
    fx::ReleaseSprite(mSprite);
}

TRect TVLFlyText::TextRectAt(const TVec2& point) const
{
    return TextRectAround(int(std::trunc(point.x)) - kShiftX, int(std::trunc(point.y)) - kShiftY);
}

TRect TVLFlyText::TextRectAround(int x, int y) const
{
    TRect bounds;
    mSprite->mTextGraphic->GetTextBounds(&bounds, 1.0f);
    return TRect(x + bounds.left, y + bounds.top, x + bounds.right, y + bounds.bottom);
}

// Every text of a layer rises along the same kind of curve, one that never turns back down,
// so a text that starts below an earlier one stays below it for the rest of both lives: the
// earlier one is always at least as far along its rise.
void TVLFlyText::StackBelowEarlierTexts()
{
    const TVec2 start(mPosition.x + mCurves->getValue(kFlyOffX, 0.0f), mPosition.y + mCurves->getValue(kFlyOffY, 0.0f));
    mStartRect = TextRectAt(start);
    const int layer = mSprite->GetLayer();
    const int deepest = mStartRect.top + kColumnBelow * (mStartRect.Height() + kStackGap);
    // Each move goes below one earlier text, and nothing moves back up: every text moves this
    // one at most once.
    for (bool moved = true; moved;)
    {
        moved = false;
        for (const TVLFlyText* other : TStorage<TVLFlyText>::mHolder)
        {
            if (other == this || other->mSprite->GetLayer() != layer || !Overlap(mStartRect, other->mStartRect))
                continue;
            const int down = other->mStartRect.bottom + kStackGap - mStartRect.top;
            if (mStartRect.top + down > deepest)
                return;
            mPosition.y += float(down);
            mStartRect.top += down;
            mStartRect.bottom += down;
            moved = true;
        }
    }
}

TRect TVLFlyText::GetTextRect() const
{
    const TRect& box = mSprite->mBox;
    return TextRectAround(box.left + box.Width() / 2, box.top + box.Height() / 2);
}

void TVLFlyText::Update()
{
    mCurves->Advance(fx::Step());
    Place();
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}

void TVLFlyText::Place()
{
    const float x = mPosition.x + mCurves->getValue(kFlyOffX, 0.0f);
    const float y = mPosition.y + mCurves->getValue(kFlyOffY, 0.0f);
    mAlpha = mCurves->getValue(kFlyAlpha, 0.0f);
    const float halfWidth = float(mBoxWidth >> 1);
    const float halfHeight = float(mBoxHeight >> 1);
    mSprite->mBox = TRect(int(std::trunc(x - halfWidth)) - kShiftX, int(std::trunc(y - halfHeight)) - kShiftY,
                          int(std::trunc(x + halfWidth)) - kShiftX, int(std::trunc(y + halfHeight)) - kShiftY);
    mSprite->mDrawSpec.mAlpha = mAlpha;
}
