// A level screen's own singleton (its score system): made with the screen, deleted with it, and
// left alone by the deletion of a screen it replaced, which goes after the new one is made.
#include <gtest/gtest.h>

#include "levelui/screensingleton.h"

namespace {

struct TCountedScore
{
    static void Create()
    {
        delete sInstance;
        sInstance = new int(++sMade);
    }
    static void Delete()
    {
        delete sInstance;
        sInstance = nullptr;
    }
    static inline int* sInstance = nullptr;
    static inline int sMade = 0;
};

TEST(ScreenSingleton, BelongsToTheNewestScreen)
{
    auto* old = new levelui::TScreenSingleton<TCountedScore>();
    ASSERT_NE(nullptr, TCountedScore::sInstance);
    auto* replacement = new levelui::TScreenSingleton<TCountedScore>();
    const int made = *TCountedScore::sInstance;
    delete old;
    ASSERT_NE(nullptr, TCountedScore::sInstance) << "the replaced screen leaves the new one's";
    EXPECT_EQ(made, *TCountedScore::sInstance);
    delete replacement;
    EXPECT_EQ(nullptr, TCountedScore::sInstance);
}

} // namespace
