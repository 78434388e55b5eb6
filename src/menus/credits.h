// TCredits: the credits screen ("CreditsWindow", laid out by scripts/credits.lua). It scrolls
// the credits file upward forever in three columns: role and team on either side of the
// window's middle, headings and single lines centred over both. After the intro pause one pass
// takes "time" milliseconds; the text is doubled, so each pass ends where the next begins.
// The scroll follows the platform clock, not the game's pause.
//
// Style keys: "time", "intropause" (ms), "columngap", "columnwidth", "fontsize" (pixels, also
// the line height), "font", "fontcolor", "headercolor", "file" (the credits text).
#pragma once

#include <cstdint>
#include <memory>

#include "ox/color.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TTextGraphic;
}

class TCredits : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TCredits, VT51::TWindow)

    static constexpr const char* kTypeName = "CreditsWindow";

    TCredits();
    ~TCredits() override;

    void Init(VT51::TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;

    // The header colour as markup text: "%02x%02x%02x%02x" of red, green, blue and alpha.
    static VT51::str HeaderColourText(const VT51::TColor& colour);

    // Pixels scrolled now (0 before the first draw).
    float GetScroll() const;
    int GetLoopHeight() const { return mLoopHeight; }
    VT51::TTextGraphic* GetLeft() const { return mLeft.get(); }
    VT51::TTextGraphic* GetRight() const { return mRight.get(); }
    VT51::TTextGraphic* GetCentre() const { return mCentre.get(); }

private:
    void ReadStyle(VT51::TWindowStyle& style);
    void BuildColumns();
    uint32_t Now() const;

    std::unique_ptr<VT51::TTextGraphic> mLeft;
    std::unique_ptr<VT51::TTextGraphic> mRight;
    std::unique_ptr<VT51::TTextGraphic> mCentre;
    uint32_t mStartTime = 0;
    bool mStarted = false;
    int mLoopHeight = 0;
    VT51::str mFont;
    int mFontSize = 16;
    int mColumnGap = 0;
    int mLoopTime = 0;
    int mIntroPause = 0;
    int mColumnWidth = 0;
    VT51::TColor mFontColour;
    VT51::str mHeaderColour;
    VT51::str mFileName;
};
