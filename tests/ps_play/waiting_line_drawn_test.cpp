// The pirate ship's waiting row as the player sees it when more parties are due than it has
// places: one party a place, the others out of sight, each party drawn clear of every other one
// (a row, not a tower of guests over one another), none higher up than the deepest place, and no
// waiting guest drawn over the barrel tables. Checked on the story level with the most tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "support/crowded_line.h"
#include "support/picking_pass.h"
#include "support/ps_level_fixture.h"
#include "support/ps_picking.h"
#include "support/screen_rects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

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
protected:
    // The crowded level built and run until every place of the row holds a party.
    TPSCustomerQueue& FullRow()
    {
        const str packFile("config/levels/version1/pack1.xml");
        TResourceManager::GetInstance()->LoadXml(packFile);
        const TiXmlDocument* pack = TResourceManager::GetInstance()->GetXml(packFile);
        EXPECT_TRUE(pack && pack->FirstChildElement("levels"));
        Select(VT51::Testing::CrowdedLevel(*pack->FirstChildElement("levels")), OpenFloor(),
               10); // a level without a lesson holding the row back
        BuildSelected();
        for (int frame = 0; frame < 400; ++frame)
            Frame(50, [&](float dt) { Level().Update(dt); });
        return *Level().GetQueue();
    }
};

TEST_F(WaitingRowDrawn, MorePartiesThanPlacesStandAsARowClearOfOneAnotherAndOfTheTables)
{
    TPSCustomerQueue& row = FullRow();
    const int places = row.GetPlaceCount();
    ASSERT_GT(places, 0);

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

// A party is one picture to the player: a press anywhere on it (either guest, her mood hearts, the
// seam between two guests) picks it up. The tables and the kitchen are drawn too, so a pixel
// another object covers is not asked. Each press is made on the row as drawn then: a guest under
// the pointer raises her hand.
TEST_F(WaitingRowDrawn, APressAnywhereOnAWaitingPartyPicksItUp)
{
    TPSCustomerQueue& row = FullRow();
    row.SetCustomersDenyDecreaseMood(true); // nobody gives up while the presses are tried
    constexpr int kPartyColour = 100; // the parties, one colour a place
    constexpr int kSamples = 16;
    const auto drawn = [this, &row] {
        auto pass = std::make_unique<Testing::TPickingPass>();
        const int pairs = Testing::PSTablePairs(Level());
        for (int pair = 0; pair < pairs; ++pair)
            for (const TSpritePtr& sprite : Testing::PSTablePictures(Level(), pair))
                pass->Assign(sprite, pair + 1);
        pass->AssignEach(Level().GetObjects(), pairs + 1,
                         [this](TPSGameObject& object) { return Testing::PSKitchenPictures(Level(), object); });
        for (int place = 0; place < row.GetPlaceCount(); ++place)
            if (const TPSCustomerGroup* party = row.GetGroup(place))
                for (const TPSCustomer* guest : party->GetCustomers())
                    for (const TAnimatedSpritePtr* sprite : {&guest->GetBodySprite(), &guest->GetLegsSprite()})
                        pass->Assign(*sprite, kPartyColour + place);
        pass->Draw(TSpriteHolder::GetInstance()->GetSprites());
        return pass;
    };

    int pairsSeen = 0;
    for (int place = 0; place < row.GetPlaceCount(); ++place)
    {
        const TPSCustomerGroup* party = row.GetGroup(place);
        ASSERT_NE(nullptr, party);
        const bool pair = party->GetCustomers().size() == 2;
        pairsSeen += pair ? 1 : 0;
        for (int sample = 0; sample <= kSamples; ++sample)
        {
            // Each press on the row at rest, as drawn now.
            for (int frame = 0; frame < 4; ++frame)
                Frame(250, [&](float dt) { Level().Update(dt); });
            ASSERT_EQ(party, row.GetGroup(place)) << "the party waits in its place";
            const std::unique_ptr<Testing::TPickingPass> pass = drawn();
            TPoint point;
            if (sample < kSamples)
            {
                const std::vector<TPoint> points = pass->Samples(kPartyColour + place, kSamples);
                ASSERT_EQ(size_t(kSamples), points.size()) << "place " << place + 1 << ": not drawn";
                point = points[size_t(sample)];
            }
            else if (pair)
            {
                // The seam: halfway between the two guests, at the height of their middles.
                const TRect first = ScreenRect(*party->GetCustomers()[0]->GetBodySprite());
                const TRect second = ScreenRect(*party->GetCustomers()[1]->GetBodySprite());
                point = TPoint((first.left + first.right + second.left + second.right) / 4,
                               (first.top + first.bottom + second.top + second.bottom) / 4);
            }
            else
                continue;
            Level().OnMouseMove(point);
            Level().OnMouseDown(point);
            EXPECT_TRUE(row.CustomerGrabbed())
                << "place " << place + 1 << " (a party of " << party->GetCustomers().size() << "), pressed at ("
                << point.x << ", " << point.y << ")";
            // Let go where it was: it goes back to its place.
            Level().OnMouseUp(point);
        }
    }
    EXPECT_GT(pairsSeen, 0) << "the crowd brings parties of two";
}

} // namespace
} // namespace ps_test
