// TSlider: a rail of three pictures (top or left cap, a middle piece stretched to the slider's
// length, bottom or right cap) and a thumb the player drags ("Slider" in layout scripts; the
// options screen's volume sliders). The value runs from 0 to 1 along the free length of the rail.
// The slider tells its parent at once (SendWindowMessage, named after the slider) about every
// value change while dragging (kSliderValChanged), the end of a drag (kSliderMouseUp) and a press
// on the rail before or after the thumb (kSliderPageUp, kSliderPageDown); it never pages itself.
//
// Rail pictures are drawn upright for a vertical slider and transposed for a horizontal one, so
// one set serves both: a picture's width is the size across the rail, its height the length
// along it.
//
// Style keys: "hslider" (else horizontal when "w" > "h"), "railtop", "railmid", "railbot",
// "sliderimage", "sliderrollimage", "scale", "yoffset" (the thumb's offset across the rail),
// "value".
#pragma once

#include <memory>

#include "ox/window.h"

namespace VT51 {

class TTexture;
class TImage;
struct TTransformedLitVert;

class TSlider : public TWindow
{
    OX_DYNAMIC_CLASS(TSlider, TWindow)

    TSlider();
    ~TSlider() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    float GetValue() const { return mValue; }
    // Clamps to 0..1, places the thumb and, unless silent, tells the parent.
    void SetValue(float value, bool silent);
    void SetRailTexture(const std::shared_ptr<TTexture>& top, const std::shared_ptr<TTexture>& middle,
                        const std::shared_ptr<TTexture>& bottom);
    // The thumb's picture and the one shown while the pointer is over it or dragging.
    void SetSliderTexture(const std::shared_ptr<TTexture>& normal, const std::shared_ptr<TTexture>& rollover);
    // Sizes the slider across the rail to the widest rail picture or the thumb.
    void SetSliderSize();
    void UpdateSliderPos();
    // Writes one rail piece as six vertices at the offset along the rail; answers its length
    // (the picture's height, or the stretched length; 0 without a picture).
    int BuildTexture(const std::shared_ptr<TTexture>& picture, int offset, TTransformedLitVert* vertices, bool stretch);

    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    bool IsDragging() const { return mDragging != 0; }
    TImage* GetThumb() const { return mThumb; }

    // Opacity of the rail.
    float mRailAlpha = 1.0f;

protected:
    bool OnThumb(const TPoint& point) const;
    // Shows the rollover picture (when there is one) or the normal one.
    void ShowThumb(bool rollover);
    void Notify(int type);

    int mDragging = 0;
    bool mInitialised = false;
    TImage* mThumb; // a child once adopted; owned here until then
    std::shared_ptr<TTexture> mThumbTexture;
    std::shared_ptr<TTexture> mThumbRollTexture;
    std::shared_ptr<TTexture> mRailTop;
    std::shared_ptr<TTexture> mRailMid;
    std::shared_ptr<TTexture> mRailBot;
    float mValue = 0.0f;
    float mScale = 1.0f;
    int mCrossOffset = 0;
    int mThickness = 0;
    TPoint mGrab;
    bool mHorizontal = false;
};

} // namespace VT51
