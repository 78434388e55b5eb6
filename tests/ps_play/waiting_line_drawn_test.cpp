// The pirate ship's waiting row as the player sees it when more parties are due than it has
// places: one party a place, the others out of sight, each party drawn clear of every other one
// (a row, not a tower of guests over one another), none higher up than the deepest place, and no
// waiting guest drawn over the barrel tables. Checked on the story level with the most tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "support/crowded_line.h"
#include "support/ps_level_fixture.h"
#include "support/screen_rects.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

using VT51::Testing::Overlap;
using VT51::Testing::ScreenRect;
using VT51::Testing::Text;

// Everything drawn of a waiting party: its guests' bodies and legs.
std::vector<TRect> RowPictures(const TPSCustomerGroup& party)
{
    std::vector<TRect> pictures;
    for (const TPSCustomer* guest : party.GetCustomers())
        for (const TAnimatedSpritePtr* sprite : {&guest->GetBodySprite(), &guest->GetLegsSprite()})
            if (*sprite && (*sprite)->IsVisible() && (*sprite)->GetAnimatedTexture())
                pictures.push_back(ScreenRect(**sprite));
    return pictures;
}

class WaitingRowDrawn : public PSLevelTest
{
};

TEST_F(WaitingRowDrawn, MorePartiesThanPlacesStandAsARowClearOfOneAnotherAndOfTheTables)
{
    const str packFile("config/levels/version1/pack1.xml");
    TResourceManager::GetInstance()->LoadXml(packFile);
    const TiXmlDocument* pack = TResourceManager::GetInstance()->GetXml(packFile);
    ASSERT_TRUE(pack && pack->FirstChildElement("levels"));
    Select(VT51::Testing::CrowdedLevel(*pack->FirstChildElement("levels")), OpenFloor(),
           10); // a level without a lesson holding the row back
    BuildSelected();
    TPSCustomerQueue& row = *Level().GetQueue();
    const int places = row.GetPlaceCount();
    ASSERT_GT(places, 0);
    for (int frame = 0; frame < 400; ++frame)
        Frame(50, [&](float dt) { Level().Update(dt); });

    std::vector<std::vector<TRect>> parties;
    for (int place = 0; place < places; ++place)
    {
        const TPSCustomerGroup* party = row.GetGroup(place);
        ASSERT_NE(nullptr, party) << "the crowd fills place " << place + 1;
        parties.push_back(RowPictures(*party));
        ASSERT_FALSE(parties.back().empty());
    }
    SavePicture("waiting_row_pirate_ship");

    int deepestTop = parties.back().front().top;
    for (const TRect& picture : parties.back())
        deepestTop = std::min(deepestTop, picture.top);
    for (size_t a = 0; a < parties.size(); ++a)
    {
        for (const TRect& picture : parties[a])
            EXPECT_GE(picture.top, deepestTop) << "place " << a + 1 << ": " << Text(picture);
        for (size_t b = a + 1; b < parties.size(); ++b)
            for (const TRect& first : parties[a])
                for (const TRect& second : parties[b])
                    EXPECT_FALSE(Overlap(first, second))
                        << "the parties at places " << a + 1 << " and " << b + 1 << " are drawn over one another, "
                        << Text(first) << " and " << Text(second);
        for (const TPSCustomerPlace* table : Level().GetTables())
            for (const TSpritePtr* picture : {&table->GetChairSprite(), &table->GetTraySprite()})
                if ((*picture)->IsVisible() && (*picture)->GetTexture())
                    for (const TRect& guest : parties[a])
                        EXPECT_FALSE(Overlap(guest, ScreenRect(**picture)))
                            << "the party at place " << a + 1 << " stands on a table, " << Text(guest) << " and "
                            << Text(ScreenRect(**picture));
    }
}

} // namespace
} // namespace ps_test
