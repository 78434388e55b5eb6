// Tag tables between enumerations and their names in data files.
#include <gtest/gtest.h>

#include "toolkit/gametags.h"

namespace {

TEST(TTags, NamesAndValuesGoBothWays)
{
    EXPECT_EQ(TTags<eProduct>::parse("meat_bad"), 12);
    EXPECT_EQ(TTags<eProduct>::getTag(kProductMeatBad), "meat_bad");
    EXPECT_EQ(TTags<eProduct>::parse("dirty_glass"), 63);
    EXPECT_EQ(TTags<eProduct>::parse("soup_clam_bad"), 21);
    EXPECT_EQ(TTags<eDirection>::parse("left"), kDirLeft);
    EXPECT_EQ(TTags<eDirection>::getTag(kDirDown), "down");
    EXPECT_EQ(TTags<eObjectID>::parse("ketta"), 1);
    EXPECT_EQ(TTags<eObjectID>::parse("trashbin"), 23);
    EXPECT_EQ(TTags<eObjectID>::getTag(kObjQualityRequest), "quality_request");
}

// Parsing each name back to the value it came from also proves the names distinct: if two products
// shared one, it could lead back to only one of them.
TEST(TTags, EveryProductHasItsOwnName)
{
    for (int value = 0; value < kProductCount; ++value)
    {
        const VT51::str name = TTags<eProduct>::getTag(eProduct(value));
        ASSERT_FALSE(name.empty()) << value;
        EXPECT_EQ(TTags<eProduct>::parse(name), value) << name.get_utf8();
    }
    // Pins the count, so adding a product means changing this line too.
    EXPECT_EQ(kProductCount, 64);
}

TEST(TTags, UnknownNamesAndUnnamedValues)
{
    EXPECT_EQ(TTags<eDirection>::parse("Left"), kDirNone) << "names are case-sensitive";
    // The fallback lies above 3, so an unknown direction cannot pass for one of the values 0 to 3.
    EXPECT_GT(int(TTags<eDirection>::parse("sideways")), 3);
    EXPECT_EQ(TTags<eProduct>::parse("caviar"), kProductNone);
    EXPECT_EQ(TTags<eObjectID>::parse("dragon"), 0);
    // 21 and 22 are gaps below the named 23, and an unnamed value gives an empty string.
    EXPECT_EQ(TTags<eObjectID>::getTag(eObjectID(21)), "");
    EXPECT_EQ(TTags<eObjectID>::getTag(eObjectID(22)), "");
}

TEST(TTags, ASecondRegistrationDoesNotReplaceTheFirst)
{
    TBasicTagTable<eDirection> table(kDirNone);
    table.registerTag(kDirLeft, "left");
    table.registerTag(kDirLeft, "west");  // value taken
    // Each way keeps its first entry on its own: kDirRight has no name yet and gets "left", while
    // parsing "left" still gives kDirLeft.
    table.registerTag(kDirRight, "left"); // name taken
    EXPECT_EQ(table.getTag(kDirLeft), "left");
    EXPECT_EQ(table.parse("left"), kDirLeft);
    EXPECT_EQ(table.parse("west"), kDirLeft) << "the new name still leads to its value";
    EXPECT_EQ(table.getTag(kDirRight), "left");
}

} // namespace
