// Where a floating text's words lie on the screen: its text sprite draws the text graphic's box
// from the middle of the sprite's own box, and the laid-out text lies within the graphic's box.
#pragma once

#include "ox/rect.h"
#include "toolkit/flytext.h"

namespace VT51::Testing {

// As placed by the text's last update.
inline TRect DrawnTextRect(const TVLFlyText& text)
{
    const TRect& box = text.GetSprite()->mBox;
    TRect bounds;
    text.GetSprite()->mTextGraphic->GetTextBounds(&bounds, 1.0f);
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    return TRect(x + bounds.left, y + bounds.top, x + bounds.right, y + bounds.bottom);
}

inline int DrawnTextCentreX(const TVLFlyText& text)
{
    const TRect rect = DrawnTextRect(text);
    return (rect.left + rect.right) / 2;
}

} // namespace VT51::Testing
