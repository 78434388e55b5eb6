// What the pirate ship's levels are worth, in both modes: every guest and car of a level served
// well, through the pirate ship's own score system, and the level's goals as shares of that
// full-service score (the rules in support/level_worth.h); the level table in docs/levels.md shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/scoresys.h"
#include "progress/userdata.h"
#include "support/level_worth.h"
#include "support/ps_fixture.h"
#include "toolkit/flytext.h"
#include "toolkit/guestschedule.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using level_worth::TLevelWorth;

namespace ps_test {
namespace {

constexpr int kLevelsOfTheShip = 10;
const TVec2 kTable(300, 400);

class PSLevelWorth : public PSTest
{
protected:
    void TearDown() override
    {
        TStorage<TVLFlyText>::DestroyAll();
        PSTest::TearDown();
    }

    static TiXmlElement* Levels(bool expert)
    {
        const str path(expert ? "config/levels/version1/pack_expert1.xml" : "config/levels/version1/pack1.xml");
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->LoadXml(path);
        TiXmlDocument* document = resources->GetXml(path);
        return document ? document->FirstChildElement("levels") : nullptr;
    }

    // The points one event (or a few) adds to a level score of 0, every combo at 1.
    static int Points(const std::function<void(TPSScoreSys&)>& events)
    {
        TPSScoreSys& score = *TPSScoreSys::GetInstance();
        TLevelData& record = TUserData::GetInstance()->mLevelData;
        record.mApprenticePoints = TPSScoreSys::kNoApprenticePoints;
        record.mLevelScore = 0;
        score.Init();
        events(score);
        // Only the points count here: the events' floating texts go at once rather than pile up
        // (unplayed, they would never leave, and each new one would stack below them all).
        TStorage<TVLFlyText>::DestroyAll();
        return int(record.mLevelScore);
    }

    // A walk-in guest served well: its order, its dessert when it wishes one (it does at the
    // highest mood), its payment at that mood, its table cleared.
    static int GuestWorth(const TGuestEntry& guest)
    {
        const int* order = std::find_if(guest.orders, guest.orders + 3, [](int number) { return number != 0; });
        const int code = psitems::OrderCode(order == guest.orders + 3 ? 0 : *order);
        int points = Points([](TPSScoreSys& score) { score.AddDeliver(kTable, 0, false); });
        if (guest.orders[4] == 1 && TPSCustomer::kMaxMood >= DessertMood())
            points += Points([](TPSScoreSys& score) { score.AddDeliver(kTable, 0, true); });
        points += Points([code](TPSScoreSys& score) {
            score.AddMoney(kTable, score.GetCost(TPSCustomer::PriceIndex(code)), TPSCustomer::kMaxMood);
        });
        return points + Points([](TPSScoreSys& score) { score.AddClear(kTable); });
    }

    // A car served well: each order paid for and handed over, the last one at the highest mood.
    static int CarWorth(const TGuestEntry& car)
    {
        std::vector<int> codes;
        for (int number : car.orders)
            if (number != 0 && codes.size() < size_t(TPSCar::kMaxOrders))
                codes.push_back(psitems::OrderCode(number));
        int points = 0;
        for (size_t i = 0; i < codes.size(); ++i)
        {
            const int mood = i + 1 == codes.size() ? TPSCar::kMaxMood : 0;
            points += Points([&](TPSScoreSys& score) {
                score.AddMoney(kTable, score.GetCost(TPSCar::PriceIndex(codes[i])), mood);
                score.AddDeliver(kTable, 0, false); // a payment in between: at 1 again
            });
        }
        return points;
    }

    static int DessertMood()
    {
        const TiXmlDocument* guests =
            TResourceManager::GetInstance()->GetXml(str("config/pirate_ship/c_customers.xml"));
        return xmlattr::AttributeInt(guests ? guests->FirstChildElement("customers") : nullptr,
                                     "mood_to_order_dessert");
    }

    static std::vector<TLevelWorth> World(bool expert)
    {
        std::vector<TLevelWorth> world;
        const TiXmlElement* levels = Levels(expert);
        for (int level = 1; levels && level <= kLevelsOfTheShip; ++level)
        {
            const TiXmlElement* element = levels->FirstChildElement(("level" + std::to_string(level)).c_str());
            TLevelWorth worth;
            worth.level = level;
            worth.expert = expert;
            const TGuestSchedule schedule = ReadGuestSchedule(element);
            for (const TGuestEntry& guest : schedule.walkIns)
                worth.guests.push_back(GuestWorth(guest));
            for (const TGuestEntry& car : schedule.cars)
                worth.guests.push_back(CarWorth(car));
            worth.goal = xmlattr::AttributeInt(element, "goal");
            worth.expertGoal = xmlattr::AttributeInt(element, "expert");
            worth.seconds = xmlattr::AttributeInt(element, "level_time");
            world.push_back(worth);
        }
        return world;
    }
};

TEST_F(PSLevelWorth, GoalsAskHalfToTwoThirdsOfServingEveryGuestWellAndExpertGoalsNineTenths)
{
    for (bool expert : {false, true})
    {
        const std::vector<TLevelWorth> world = World(expert);
        ASSERT_EQ(size_t(kLevelsOfTheShip), world.size()) << (expert ? "expert" : "story");
        for (const std::string& fault : level_worth::ShareFaults(world))
            ADD_FAILURE() << fault;
    }
}

TEST_F(PSLevelWorth, TheReadmeLevelTableShowsWhatTheLevelsAreWorth)
{
    const std::vector<TLevelWorth> story = World(false), expert = World(true);
    ASSERT_EQ(story.size(), expert.size());
    std::vector<level_worth::TTableRow> rows;
    for (size_t i = 0; i < story.size(); ++i)
        rows.push_back({story[i], expert[i]});
    for (const std::string& fault : level_worth::LevelTableFaults(rows))
        ADD_FAILURE() << fault;
}

} // namespace
} // namespace ps_test
