// Where a floating text's words lie on the screen: where its text sprite draws them.
#pragma once

#include "ox/rect.h"
#include "support/overlay_text.h"
#include "toolkit/flytext.h"

namespace VT51::Testing {

// As placed by the text's last update.
inline TRect DrawnTextRect(const TVLFlyText& text)
{
    return DrawnTextRect(*text.GetSprite());
}

inline int DrawnTextCentreX(const TVLFlyText& text)
{
    const TRect rect = DrawnTextRect(text);
    return (rect.left + rect.right) / 2;
}

} // namespace VT51::Testing
