// Every level of the pirate ship's packs, story and expert, with its own seats and, where cars
// come, the car at the service window: wherever the level puts its seats and whatever kind of
// guest sits where, no two order bubbles are drawn over one another, neither at one barrel table
// nor at neighbouring ones, nor a seated guest's and the car's, so a player never reads two
// orders as one. The car's bubble stands against the car's picture, so that it reads as the car's,
// and no bubble hides the car guest's mood face, nor more than a tenth of the car's drawn picture
// (the car is what a player taps to serve it).
// Each bubble is looked at as large as it is drawn: at the height of its pulse
// (while the heroine carries what it asks for), the car's with three orders (its widest). Where a
// seat is drawn depends on the number of the level's seats alone, so each number of seats, with a
// car and without, is checked once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/table.h"
#include "support/bubble_pulse.h"
#include "support/guest_kinds_kept.h"
#include "support/picking_pass.h"
#include "support/ps_level_fixture.h"
#include "support/screen_rects.h"
#include "support/shown_bubbles.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace ps_test {
namespace {

using VT51::Testing::LargestPulse;
using VT51::Testing::ScreenRect;
using VT51::Testing::TShownBubble;

constexpr int kWaitsForFood = 11;
// The most a bubble may stand away from the picture whose order it shows.
constexpr int kBesideGap = 16;

// The gap between two rectangles' nearest edges, 0 where they touch or overlap.
int Gap(const TRect& a, const TRect& b)
{
    const int across = std::max({0, a.left - b.right, b.left - a.right});
    const int down = std::max({0, a.top - b.bottom, b.top - a.bottom});
    return std::max(across, down);
}
constexpr int kGuestTypes = 9;
// The most of the waiting car's drawn pixels the seated guests' bubbles may hide.
constexpr float kMostOfTheCarHidden = 0.1f;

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
            std::optional<TRect> carMood;
            if (car)
            {
                TPSCar* waiting = RunUntilACarWaits();
                ASSERT_NE(nullptr, waiting) << where << "no car at the window";
                TPSCarCloud& cloud = waiting->GetCloud();
                ASSERT_EQ(3, cloud.GetItemCount()) << where;
                cloud.SetScale(pulse);
                bubbles.push_back({0, "the car", ScreenRect(*cloud.GetBubbleSprite())});
                // Against the car with three orders, and with two and one once the others are served.
                const TRect carDrawn = ScreenRect(*waiting->GetCarSprite());
                const std::vector<int> orders = waiting->GetOrders();
                ASSERT_EQ(3u, orders.size()) << where;
                for (const int served : {orders[0], orders[1], 0})
                {
                    const TRect bubble = ScreenRect(*cloud.GetBubbleSprite());
                    EXPECT_LE(Gap(carDrawn, bubble), kBesideGap)
                        << where << "the car's bubble of " << cloud.GetItemCount() << " " << Testing::Text(bubble)
                        << " stands away from the car " << Testing::Text(carDrawn);
                    if (served)
                        cloud.EraseOrder(served);
                }
                // The face is placed on the car's picture.
                const TVec3& car = waiting->GetCarSprite()->mDrawSpec.mMatrix[2];
                const TRect face = ScreenRect(*waiting->GetMoodSprite());
                carMood = TRect(face.left + int(car.x), face.top + int(car.y), face.right + int(car.x),
                                face.bottom + int(car.y));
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
            // Every seat taken by a guest of one kind, her bubble as large as it pulses: the car shows
            // (once for each place a kind's bubble stands at).
            std::set<std::string> placings;
            if (car)
                for (int type = 0; type < kGuestTypes; ++type)
                {
                    const TPSCloud& first = Seat(1, kWaitsForFood, type).GetCloud();
                    if (!placings.insert(Testing::Text(ScreenRect(*first.GetBubbleSprite()))).second)
                        continue;
                    Testing::TPickingPass pass;
                    pass.PaintOthers(true);
                    TPSCar* waiting = level.GetCarPlace()->GetCar();
                    pass.Assign(waiting->GetCarSprite(), 1);
                    std::set<int> seats;
                    for (int table = 1; table <= int(level.GetTables().size()); ++table)
                    {
                        TPSCloud& cloud = Seat(table, kWaitsForFood, type).GetCloud();
                        for (int frame = 0; frame < 60; ++frame) // the bubble comes in with its order
                            cloud.Update(0.05f);
                        cloud.SetScale(pulse);
                        pass.Assign(cloud.GetBubbleSprite(), 1 + table);
                        pass.Assign(cloud.GetGlowSprite(), 1 + table);
                        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
                            pass.Assign(cloud.GetItemPicture().GetComponent(slot), 1 + table);
                        seats.insert(1 + table);
                    }
                    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
                    EXPECT_LE(pass.CoveredShareBy(1, seats), kMostOfTheCarHidden)
                        << where << "the seated guests' bubbles (type " << type << ") hide "
                        << int(100.0f * pass.CoveredShareBy(1, seats)) << " % of the waiting car, " << pass.Covers(1);
                }
            // The car guest's mood face shows how long she still waits: no bubble hides it.
            for (const TShownBubble& bubble : bubbles)
                if (carMood)
                    EXPECT_FALSE(Testing::Overlap(*carMood, bubble.drawn))
                        << where << bubble.whose << "'s bubble " << Testing::Text(bubble.drawn)
                        << " covers the car's mood " << Testing::Text(*carMood);
            DeleteLevel();
        }
    }
    EXPECT_TRUE(layouts.count("6 car")) << "a level with every seat and cars";
}

} // namespace
} // namespace ps_test
