// TVLFlyText: a floating text (earned money, a penalty) that rises and fades along a curve file.
// Its text is centred 120 pixels left of and 100 pixels above the curve position.
#pragma once

#include <memory>

#include "ox/color.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"
#include "toolkit/spritetext.h"

class TVLFlyText
{
public:
    // The box size is truncated to whole pixels.
    TVLFlyText(int layer, const VT51::str& text, const VT51::TVec2& position, const VT51::str& curves,
               const VT51::TVec2& boxSize, const VT51::TColor& color = VT51::TColor(0, 0, 0, 0));
    virtual ~TVLFlyText();
    void Update();

    const std::shared_ptr<TSpriteText>& GetSprite() const { return mSprite; }

private:
    VT51::TVec2 mPosition;
    float mAlpha = 1.0f;
    std::shared_ptr<TSpriteText> mSprite;
    unsigned mBoxWidth;
    unsigned mBoxHeight;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
};
