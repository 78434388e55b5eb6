// TVLFlyText: a floating text (earned money, a penalty) that rises and fades along a curve file.
// Its text is centred 120 pixels left of and 100 pixels above the curve position.
//
// Texts that start together stay readable: a new text whose start would overlap the start of a
// live text of its layer begins just below it instead (so one event's two or three texts, or a
// payment's texts over a delivery's, stand as a column in the order they came), down to a column
// of four.
#pragma once

#include <memory>

#include "ox/color.h"
#include "ox/rect.h"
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
    // Where the text itself (not its box) lies on the screen at its start.
    const VT51::TRect& GetStartRect() const { return mStartRect; }
    // Where the text itself (not its box) lies on the screen now.
    VT51::TRect GetTextRect() const;

private:
    // The screen rectangle of the laid-out text when the curves put it at the point.
    VT51::TRect TextRectAt(const VT51::TVec2& point) const;
    // The laid-out text's rectangle where the sprite draws it from the point: the middle of its
    // box, the text's bounds around it.
    VT51::TRect TextRectAround(int x, int y) const;
    void StackBelowEarlierTexts();
    // The sprite's box and alpha from the curves where they stand now.
    void Place();

    VT51::TVec2 mPosition;
    float mAlpha = 1.0f;
    std::shared_ptr<TSpriteText> mSprite;
    unsigned mBoxWidth;
    unsigned mBoxHeight;
    VT51::TRect mStartRect;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
};
