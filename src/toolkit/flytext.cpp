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
    mSprite->mTextGraphic = TSpriteText::NewGraphic(text, mBoxWidth, mBoxHeight, 5, "fonts/vagrounded.mvec",
                                                    20, color);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
    mCurves = fx::StartCurves(curves);
}

TVLFlyText::~TVLFlyText()
{
    fx::ReleaseSprite(mSprite);
}

void TVLFlyText::Update()
{
    mCurves->Advance(fx::Step());
    const float x = mPosition.x + mCurves->getValue(kFlyOffX, 0.0f);
    const float y = mPosition.y + mCurves->getValue(kFlyOffY, 0.0f);
    mAlpha = mCurves->getValue(kFlyAlpha, 0.0f);
    const float halfWidth = float(mBoxWidth >> 1);
    const float halfHeight = float(mBoxHeight >> 1);
    mSprite->mBox = TRect(int(std::trunc(x - halfWidth)) - kShiftX, int(std::trunc(y - halfHeight)) - kShiftY,
                          int(std::trunc(x + halfWidth)) - kShiftX, int(std::trunc(y + halfHeight)) - kShiftY);
    mSprite->mDrawSpec.mAlpha = mAlpha;
    if (mCurves->IsComplete())
        fx::AskToGo(this);
}
