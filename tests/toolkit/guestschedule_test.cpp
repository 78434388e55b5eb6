// The guest lines of a level element: which entries are read, what each attribute gives, and the
// order the walk-in guests come in.
#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"
#include "toolkit/guestschedule.h"

using VT51::str;
using VT51::TiXmlDocument;

namespace {

TGuestSchedule Read(const std::string& level)
{
    TiXmlDocument document;
    EXPECT_TRUE(document.Parse(str(level.c_str())));
    return ReadGuestSchedule(document.RootElement());
}

TEST(GuestSchedule, EveryAttributeIsReadAndAMissingOneIsZero)
{
    const TGuestSchedule schedule = Read(
        R"(<level><line3><customer1 type="2" color="4" count="2" order_1="1" order_2="2" order_3="3" order_4="4"
                                     order_5="1" time="2.5" abs_time="7.25" bonus="1"/>
                          <customer2 color="1"/></line3></level>)");
    ASSERT_EQ(2u, schedule.walkIns.size()) << "a missing line is skipped";
    const TGuestEntry& full = schedule.walkIns[1];
    EXPECT_EQ(2, full.type);
    EXPECT_EQ(4, full.color);
    EXPECT_EQ(2, full.count);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i + 1, full.orders[i]);
    EXPECT_EQ(1, full.orders[4]);
    EXPECT_FLOAT_EQ(2.5f, full.time);
    EXPECT_FLOAT_EQ(7.25f, full.absTime);
    EXPECT_EQ(1, full.bonus);
    const TGuestEntry& bare = schedule.walkIns[0];
    EXPECT_EQ(0, bare.type);
    EXPECT_EQ(0, bare.count);
    EXPECT_FLOAT_EQ(0.0f, bare.absTime) << "so it sorts first";
    EXPECT_TRUE(schedule.cars.empty());
}

TEST(GuestSchedule, WalkInsSortByAbsTimeInReadingOrderWhileCarsKeepTheFileOrder)
{
    const TGuestSchedule schedule = Read(
        R"(<level><line2><customer1 color="1" abs_time="3"/><customer2 color="2" abs_time="1"/></line2>
                  <line1><customer1 color="3" abs_time="3"/><customer2 color="0" abs_time="0"/></line1>
                  <line7><customer1 color="4" abs_time="9"/><customer2 color="0" abs_time="1"/></line7></level>)");
    ASSERT_EQ(3u, schedule.walkIns.size()) << "an uncoloured walk-in never arrives";
    EXPECT_EQ(2, schedule.walkIns[0].color);
    EXPECT_EQ(3, schedule.walkIns[1].color) << "line 1 before line 2 at equal times";
    EXPECT_EQ(1, schedule.walkIns[2].color);
    ASSERT_EQ(2u, schedule.cars.size()) << "cars are kept whatever their colour";
    EXPECT_EQ(4, schedule.cars[0].color);
}

TEST(GuestSchedule, ALineEndsAtItsFirstMissingEntryAndAtAHundred)
{
    std::string many = "<level><line1>";
    for (int n = 1; n <= 101; ++n)
        many += "<customer" + std::to_string(n) + " color=\"1\"/>";
    const TGuestSchedule capped = Read(many + "</line1></level>");
    EXPECT_EQ(100u, capped.walkIns.size());

    const TGuestSchedule gap = Read(R"(<level><line1><customer1 color="1"/><customer3 color="1"/></line1></level>)");
    EXPECT_EQ(1u, gap.walkIns.size());
    EXPECT_TRUE(ReadGuestSchedule(nullptr).walkIns.empty());
}

} // namespace
