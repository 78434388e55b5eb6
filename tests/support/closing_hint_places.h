// Where a closed level's hints stand, as the player reads them: the one for her hands just above
// the bin's picture, its words over the bin's middle and whole on the screen (centred over it
// where the screen leaves room), the one for a table centred over the dish left there, its words
// no lower than the dish's middle.
#pragma once

#include <gtest/gtest.h>

#include "ox/rect.h"
#include "support/overlay_text.h"
#include "toolkit/spritetext.h"

namespace VT51::Testing {

inline int MiddleX(const TRect& rect)
{
    return (rect.left + rect.right) / 2;
}

inline void ExpectHintOverTheBin(const TSpriteText& hint, const TRect& bin)
{
    const TRect text = DrawnTextRect(hint);
    EXPECT_LT(text.left, MiddleX(bin)) << "over the bin";
    EXPECT_GT(text.right, MiddleX(bin)) << "over the bin";
    EXPECT_GE(text.left, 0) << "on the screen";
    EXPECT_LE(text.right, 1024) << "on the screen";
    if (MiddleX(bin) - text.Width() / 2 >= 8 && MiddleX(bin) + text.Width() / 2 <= 1024 - 8)
        EXPECT_NEAR(MiddleX(bin), MiddleX(text), 2) << "centred over the bin";
    EXPECT_LE(text.bottom, bin.top) << "above its picture";
    EXPECT_GT(text.bottom, bin.top - 80) << "and close to it";
}

inline void ExpectHintOverTheDish(const TSpriteText& hint, const TRect& dish)
{
    const TRect text = DrawnTextRect(hint);
    EXPECT_NEAR(MiddleX(dish), MiddleX(text), 2) << "over the dish left";
    EXPECT_LE(text.bottom, (dish.top + dish.bottom) / 2);
}

} // namespace VT51::Testing
