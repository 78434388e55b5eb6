// Readers of numbers, points and colours in data texts, file extensions, and the game's random
// numbers.
#include <gtest/gtest.h>

#include <set>

#include "toolkit/gamerandom.h"
#include "toolkit/strutils.h"

using VT51::str;
using VT51::TColor;
using VT51::TPoint;
using VT51::TVec2;

namespace {

// Checks small helpers that turn data texts into numbers, points, ranges, colours and file
// extensions, mostly through tables of input and expected result. The readers pick numbers out of
// whatever text surrounds them and fill in missing ones with zero, a fallback or a default,
// instead of failing. The last test covers the game's random numbers, whose generator is shared
// static state, so it is seeded before use.
TEST(StrUtils, Vec2ReadsTwoNumbersEachZeroWhenMissing)
{
    const struct
    {
        const char* text;
        TVec2 expected;
    } kCases[] = {
        {"3.5 -2", {3.5f, -2.0f}}, {"7", {7.0f, 0.0f}},  {"", {0.0f, 0.0f}},     {"10, 20", {10, 20}},
        {"x=10 y=20", {10, 20}},   {"1e2;+4", {100, 4}}, {"no numbers", {0, 0}}, {"0.25 0.5 9", {0.25f, 0.5f}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(str_utils::strToVec2(c.text), c.expected) << c.text;
}

TEST(StrUtils, PointTakesMissingNumbersFromTheFallback)
{
    EXPECT_EQ(str_utils::strToPoint("12", TPoint(5, 6)), TPoint(12, 6));
    EXPECT_EQ(str_utils::strToPoint("", TPoint(5, 6)), TPoint(5, 6));
    EXPECT_EQ(str_utils::strToPoint("-3 4.9", TPoint(5, 6)), TPoint(-3, 4)) << "integers stop at the dot";
}

TEST(StrUtils, RangeAndColour)
{
    EXPECT_EQ(str_utils::strToFloatRange("0.5 1.5"), std::make_pair(0.5f, 1.5f));
    // The missing upper end becomes 0, so a range written as a single number comes back with its
    // second value below the first.
    EXPECT_EQ(str_utils::strToFloatRange("2"), std::make_pair(2.0f, 0.0f));

    TColor orange, halfBlack, held;
    orange.Init(255, 128, 0, 255);
    halfBlack.Init(0, 0, 0, 128);
    held.Init(255, 0, 0, 255);
    // With only three numbers the alpha is 255, fully opaque.
    EXPECT_EQ(str_utils::strToColor("255 128 0"), orange);
    EXPECT_EQ(str_utils::strToColor("0 0 0 128"), halfBlack);
    // 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(str_utils::strToColor("300 -5 0"), held) << "channels are held to 0..255";
}

TEST(StrUtils, FileExtensions)
{
    // Only a dot after the last slash starts an extension, so "dir.old/file" has none and gets
    // ".pvr" appended. A path ending in a slash has no file name and stays as it is, while an
    // empty path becomes just ".pvr".
    const struct
    {
        const char* path;
        const char* extension;
        const char* changed; // with ".pvr"
    } kCases[] = {
        {"a/b.png", ".png", "a/b.pvr"}, {"dir.old/file", "", "dir.old/file.pvr"},
        {"file", "", "file.pvr"},       {"a.b/c.d.xml", ".xml", "a.b/c.d.pvr"},
        {"folder/", "", "folder/"},     {"", "", ".pvr"},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(str_utils::extractFileExtension(c.path), str(c.extension)) << c.path;
        EXPECT_EQ(str_utils::changeFileExtension(c.path, ".pvr"), str(c.changed)) << c.path;
    }
    EXPECT_TRUE(str_utils::startWith("config/menu", "config/"));
    EXPECT_FALSE(str_utils::startWith("config", "config/"));
    EXPECT_TRUE(str_utils::startWith("anything", ""));
}

TEST(GameRandom, RangesIncludeBothEndsAndRepeatFromTheSameSeed)
{
    TGameRandom::Seed(1234);
    std::set<int> seen;
    std::vector<int> first;
    // With 200 draws from three values, missing one of them is practically impossible, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i)
    {
        const int value = TGameRandom::RandRange(1, 3);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        seen.insert(value);
        first.push_back(value);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // Seeding again restarts the sequence, so the same 200 values must follow in the same order.
    TGameRandom::Seed(1234);
    for (int expected : first)
        ASSERT_EQ(TGameRandom::RandRange(1, 3), expected);

    EXPECT_EQ(TGameRandom::RandFloatRange(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float u = TGameRandom::RandFloat();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

} // namespace
