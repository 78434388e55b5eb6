// Every level of the pirate ship's packs, story and expert, with its own seats and, where cars
// come, the car at the service window: wherever the level puts its seats and whatever kind of
// guest sits where, no two order bubbles are drawn over one another, neither at one barrel table
// nor at neighbouring ones, nor a seated guest's and the car's, so a player never reads two
// orders as one. Each bubble is looked at as large as it is drawn: at the height of its pulse
// (while the heroine carries what it asks for), the car's with three orders (its widest). Where a
// seat is drawn depends on the number of the level's seats alone, so each number of seats, with a
// car and without, is checked once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"
#include "support/bubble_pulse.h"
#include "support/guest_kinds_kept.h"
#include "support/ps_level_fixture.h"
#include "support/screen_rects.h"
#include "support/shown_bubbles.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

using VT51::Testing::LargestPulse;
using VT51::Testing::ScreenRect;
using VT51::Testing::TShownBubble;

constexpr int kWaitsForFood = 11;
constexpr int kGuestTypes = 9;

class PSPackOrderBubbles : public PSLevelTest
{
};

TEST_F(PSPackOrderBubbles, NoTwoBubblesOfALevelLieOverOneAnother)
{
    const float pulse = LargestPulse(Testing::kOrderBubblePulseFile);
    ASSERT_GT(pulse, 1.0f) << "the pulse grows the bubbles";
    const Testing::TGuestKindsKept<TPSCustomer> kept(kGuestTypes);
    std::set<std::string> layouts; // seats and car
    for (const char* file : {"pack1.xml", "pack_expert1.xml"})
    {
        const str packFile(("config/levels/version1/" + std::string(file)).c_str());
        TResourceManager::GetInstance()->LoadXml(packFile);
        const TiXmlDocument* pack = TResourceManager::GetInstance()->GetXml(packFile);
        ASSERT_TRUE(pack && pack->FirstChildElement("levels")) << file;
        for (const TiXmlElement* element = pack->FirstChildElement("levels")->FirstChildElement(); element;
             element = element->NextSiblingElement())
        {
            if (!element->FirstChildElement("places"))
                continue;
            const bool car = element->FirstChildElement("line7") != nullptr;
            if (!layouts.insert(Testing::SeatsLayout(*element)).second)
                continue;
            const std::string where = std::string(file) + " " + element->Value() + ": ";
            Select(Testing::SeatsAndCar(*element, R"(level_time="60" goal="1000" expert="2000")", "place",
                                        kCarOfThreeOrders),
                   OpenFloor(), 10); // the window is open
            TPSLevel& level = BuildSelected();
            std::vector<TShownBubble> bubbles;
            if (car)
            {
                TPSCar* waiting = RunUntilACarWaits();
                ASSERT_NE(nullptr, waiting) << where << "no car at the window";
                TPSCarCloud& cloud = waiting->GetCloud();
                ASSERT_EQ(3, cloud.GetItemCount()) << where;
                cloud.SetScale(pulse);
                bubbles.push_back({0, "the car", ScreenRect(*cloud.GetBubbleSprite())});
            }
            for (int table = 1; table <= int(level.GetTables().size()); ++table)
                for (int type = 0; type < kGuestTypes; ++type)
                {
                    TPSCloud& cloud = Seat(table, kWaitsForFood, type).GetCloud();
                    cloud.SetScale(pulse);
                    bubbles.push_back({table, "seat " + std::to_string(table) + " (type " + std::to_string(type) + ")",
                                       ScreenRect(*cloud.GetBubbleSprite())});
                }
            Testing::ExpectApartAndOnScreen(bubbles, where);
            DeleteLevel();
        }
    }
    EXPECT_TRUE(layouts.count("6 car")) << "a level with every seat and cars";
}

} // namespace
} // namespace ps_test
