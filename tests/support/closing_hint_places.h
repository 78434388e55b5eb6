// Where a closed level's hints stand, as the player reads them: the one for her hands centred
// just above the bin's picture, the one for a table centred over the dish left there, its words no
// lower than the dish's middle.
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
    EXPECT_NEAR(MiddleX(bin), MiddleX(text), 2) << "over the bin";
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
