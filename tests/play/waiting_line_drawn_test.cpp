// The waiting line of every restaurant world as the player sees it when more parties are due than
// the line has places: the line holds one party a place and the others wait out of sight, each
// party is drawn clear of every other one (a line, not a tower of guests over one another), none
// stands higher up than the line's deepest place, and no waiting guest is drawn over the tables.
// Each world is checked on the level of its story pack with the most seats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/play/level.h"
#include "support/crowded_line.h"
#include "support/screen_rects.h"

using namespace VT51;

namespace restaurant_test {
namespace {

using VT51::Testing::Overlap;
using VT51::Testing::ScreenRect;
using VT51::Testing::Text;

// Everything drawn of a waiting guest: body and legs (the mood face is drawn on the body).
std::vector<TRect> WaitingPartyPictures(const TLRCustomer& guest)
{
    std::vector<TRect> pictures;
    for (const TAnimatedSpritePtr* sprite : {&guest.GetBody(), &guest.GetLegs()})
        if (*sprite && (*sprite)->IsVisible() && (*sprite)->GetAnimatedTexture())
            pictures.push_back(ScreenRect(**sprite));
    return pictures;
}

std::vector<TRect> WaitingPartyPictures(const TLRCustomerGroup& party)
{
    std::vector<TRect> pictures;
    for (const TLRCustomer* guest : party.GetCustomers())
        for (const TRect& picture : WaitingPartyPictures(*guest))
            pictures.push_back(picture);
    return pictures;
}

class WaitingLineDrawn : public LevelTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WaitingLineDrawn, MorePartiesThanPlacesStandAsALineClearOfOneAnotherAndOfTheTables)
{
    const int world = GetParam();
    LoadWorld(world);
    TiXmlElement* pack = PackRoot(PackFolder(world) + "pack" + std::to_string(world) + ".xml", "levels");
    TiXmlElement* path = PackRoot(PackFolder(world) + "path" + std::to_string(world) + ".xml", "path");
    ASSERT_NE(nullptr, pack);
    ASSERT_NE(nullptr, path);
    TiXmlDocument level;
    level.Parse(VT51::Testing::CrowdedLevel(*pack).c_str());
    ASSERT_NE(nullptr, level.FirstChildElement());
    Build(level.FirstChildElement(), path, world, 10); // a level without a lesson holding the line back
    TLRCustomerQueue& line = *Level().GetCustomerQueue();
    const int places = line.GetPlaceCount();
    ASSERT_GT(places, 0);
    for (int frame = 0; frame < 400; ++frame)
        Frame(50, [&](float dt) { Level().Update(dt); });

    std::vector<std::vector<TRect>> parties;
    for (int place = 0; place < places; ++place)
    {
        const TLRCustomerGroup* party = line.GetGroup(place);
        ASSERT_NE(nullptr, party) << "world " << world << ": the crowd fills place " << place + 1;
        parties.push_back(WaitingPartyPictures(*party));
        ASSERT_FALSE(parties.back().empty());
    }
    SavePicture("waiting_line_world" + std::to_string(world));

    // The deepest place's guest: nobody of the line is drawn higher up than its head.
    int deepestTop = parties.back().front().top;
    for (const TRect& picture : parties.back())
        deepestTop = std::min(deepestTop, picture.top);
    for (size_t a = 0; a < parties.size(); ++a)
    {
        for (const TRect& picture : parties[a])
            EXPECT_GE(picture.top, deepestTop) << "world " << world << ", place " << a + 1 << ": " << Text(picture);
        for (size_t b = a + 1; b < parties.size(); ++b)
            for (const TRect& first : parties[a])
                for (const TRect& second : parties[b])
                    EXPECT_FALSE(Overlap(first, second))
                        << "world " << world << ": the parties at places " << a + 1 << " and " << b + 1
                        << " are drawn over one another, " << Text(first) << " and " << Text(second);
        for (const TLRCustomerPlace* seat : Level().GetPlaces())
            for (const TSpritePtr* table : {&seat->GetChairSprite(), &seat->GetTraySprite()})
                if ((*table)->IsVisible() && (*table)->GetTexture())
                    for (const TRect& picture : parties[a])
                        EXPECT_FALSE(Overlap(picture, ScreenRect(**table)))
                            << "world " << world << ": the party at place " << a + 1 << " stands on seat "
                            << seat->GetNumber() << "'s table, " << Text(picture) << " and "
                            << Text(ScreenRect(**table));
    }
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, WaitingLineDrawn, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace restaurant_test
