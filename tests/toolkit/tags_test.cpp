// Tag tables between enumerations and their names in data files.
#include <gtest/gtest.h>

#include "toolkit/gametags.h"

namespace {

TEST(TTags, NamesAndValuesGoBothWays)
{
    EXPECT_EQ(TTags<eProduct>::parse("meat_bad"), 12);
    EXPECT_EQ(TTags<eProduct>::getTag(PRODUCT_MEAT_BAD), "meat_bad");
    EXPECT_EQ(TTags<eProduct>::parse("dirty_glass"), 63);
    EXPECT_EQ(TTags<eProduct>::parse("soup_clam_bad"), 21);
    EXPECT_EQ(TTags<eDirection>::parse("left"), DIR_LEFT);
    EXPECT_EQ(TTags<eDirection>::getTag(DIR_DOWN), "down");
    EXPECT_EQ(TTags<eObjectID>::parse("ketta"), 1);
    EXPECT_EQ(TTags<eObjectID>::parse("trashbin"), 23);
    EXPECT_EQ(TTags<eObjectID>::getTag(OBJ_QUALITY_REQUEST), "quality_request");
}

TEST(TTags, EveryProductHasItsOwnName)
{
    for (int value = 0; value < PRODUCT_COUNT; ++value)
    {
        const VT51::str name = TTags<eProduct>::getTag(eProduct(value));
        ASSERT_FALSE(name.empty()) << value;
        EXPECT_EQ(TTags<eProduct>::parse(name), value) << name.get_utf8();
    }
    EXPECT_EQ(PRODUCT_COUNT, 64);
}

TEST(TTags, UnknownNamesAndUnnamedValues)
{
    EXPECT_EQ(TTags<eDirection>::parse("Left"), DIR_NONE) << "names are case-sensitive";
    EXPECT_GT(int(TTags<eDirection>::parse("sideways")), 3);
    EXPECT_EQ(TTags<eProduct>::parse("caviar"), PRODUCT_NONE);
    EXPECT_EQ(TTags<eObjectID>::parse("dragon"), 0);
    EXPECT_EQ(TTags<eObjectID>::getTag(eObjectID(21)), "");
    EXPECT_EQ(TTags<eObjectID>::getTag(eObjectID(22)), "");
}

TEST(TTags, ASecondRegistrationDoesNotReplaceTheFirst)
{
    TBasicTagTable<eDirection> table(DIR_NONE);
    table.registerTag(DIR_LEFT, "left");
    table.registerTag(DIR_LEFT, "west");  // value taken
    table.registerTag(DIR_RIGHT, "left"); // name taken
    EXPECT_EQ(table.getTag(DIR_LEFT), "left");
    EXPECT_EQ(table.parse("left"), DIR_LEFT);
    EXPECT_EQ(table.parse("west"), DIR_LEFT) << "the new name still leads to its value";
    EXPECT_EQ(table.getTag(DIR_RIGHT), "left");
}

} // namespace
