// What the restaurant levels of worlds 2 to 5 are worth, in both modes: every guest and car of a
// level served well, through the restaurant score system on the world's own scores, and the
// level's goals as shares of that full-service score (the rules in support/level_worth.h); the
// level table in docs/levels.md shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/guestlines.h"
#include "restaurant/play/scoresys.h"
#include "support/level_worth.h"
#include "toolkit/flytext.h"
#include "toolkit/guestschedule.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using level_worth::TLevelWorth;

namespace restaurant_test {
namespace {

constexpr int kLevelsInWorld = 10;
constexpr int kFirstWorld = 2, kLastWorld = 5;
// A party's guests seat at one table.
constexpr int kLargestParty = 2;
const TVec2 kTable(300, 400);

class LevelWorth : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        TLRScoreSys::Create();
    }
    void TearDown() override
    {
        TLRScoreSys::Delete();
        TStorage<TVLFlyText>::DestroyAll();
        LevelTest::TearDown();
    }

    static const TiXmlElement* Levels(int world, bool expert)
    {
        const std::string path = std::string(world <= 3 ? "config/levels/version1/" : "config/levels/version2/") +
                                 (expert ? "pack_expert" : "pack") + std::to_string(world) + ".xml";
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->LoadXml(str(path.c_str()));
        const TiXmlDocument* document = resources->GetXml(str(path.c_str()));
        return document ? document->FirstChildElement("levels") : nullptr;
    }

    // The points of the events added to a level score of 0, every combo at 1.
    static int Points(const std::function<void(TLRScoreSys&)>& events)
    {
        TLRScoreSys& score = *TLRScoreSys::GetInstance();
        TLevelData& record = Record();
        record.mApprenticePoints = TLRScoreSys::kNoApprenticePoints;
        record.mLevelScore = 0;
        score.Init();
        events(score);
        // Only the points count here: the events' floating texts go at once rather than pile up
        // (unplayed, they would never leave, and each new one would stack below them all).
        TStorage<TVLFlyText>::DestroyAll();
        return int(record.mLevelScore);
    }

    static int Price(int priceClass)
    {
        return priceClass == TLRCustomer::kKeepsPrice ? 0 : TLRScoreSys::GetInstance()->GetCost(priceClass);
    }

    // A value of the world's guests file: the shared one, or the kind's own.
    static int GuestValue(int kind, const char* name)
    {
        const TiXmlDocument* file = TResourceManager::GetInstance()->GetXml(str("config/{world}/c_customers.xml"));
        const TiXmlElement* guests = file ? file->FirstChildElement("customers") : nullptr;
        if (kind < 0)
            return xmlattr::AttributeInt(guests, name);
        char element[16];
        std::snprintf(element, sizeof element, "customer%02d", kind + 1);
        return xmlattr::AttributeInt(guests ? guests->FirstChildElement(element) : nullptr, name);
    }

    // What the cheapest second order of a big eater or a generous guest of the world costs.
    static int CheapestSecondOrder(int world)
    {
        int low = 0, high = -1, cheapest = 0;
        SecondOrderIds(world, low, high);
        for (int id = low; id <= high; ++id)
        {
            const int price = Price(TLRCustomer::PriceClass(ConverCustomerOrder(world, id)));
            cheapest = id == low ? price : std::min(cheapest, price);
        }
        return cheapest;
    }

    // A walk-in guest of the kind served well, at the highest mood all along: its order, the
    // dessert it then wishes, the second meal a content big eater or generous guest orders (a
    // big eater's third is a toss of a coin: not counted), its payment at the price of the last
    // meal ordered, its table cleared.
    static int GuestWorth(int world, int kind, const TGuestEntry& guest)
    {
        const int* id = std::find_if(guest.orders, guest.orders + 3, [](int number) { return number != 0; });
        int price = Price(TLRCustomer::PriceClass(ConverCustomerOrder(world, id == guest.orders + 3 ? 0 : *id)));
        int points = Points([](TLRScoreSys& score) { score.AddDeliver(kTable, 0, false); });
        if (guest.orders[4] != 0 && TLRCustomer::kMaxMood >= GuestValue(-1, "mood_to_order_dessert"))
            points += Points([](TLRScoreSys& score) { score.AddDeliver(kTable, 0, true); });
        const bool reorders = kind == TLRCustomer::kKindBigEater || kind == TLRCustomer::kKindGenerous;
        if (reorders && TLRCustomer::kMaxMood > GuestValue(kind, "double_order"))
        {
            points += Points([](TLRScoreSys& score) { score.AddDeliver(kTable, 0, false); });
            price = CheapestSecondOrder(world);
        }
        const int tipMood = TLRCustomer::TipMood(kind, TLRCustomer::kMaxMood);
        points += Points([&](TLRScoreSys& score) { score.AddMoney(kTable, price, tipMood); });
        return points + Points([](TLRScoreSys& score) { score.AddClear(kTable); });
    }

    // A car served well: each order paid for and handed over, the last one at the highest mood.
    static int CarWorth(int world, const TGuestEntry& car)
    {
        std::vector<int> prices;
        for (int id : car.orders)
            if (const TLROrder order = ConverCustomerOrder(world, id);
                !order.empty() && prices.size() < size_t(TLRCar::kMaxOrders))
                prices.push_back(Price(TLRCar::PriceClass(order)));
        int points = 0;
        for (size_t i = 0; i < prices.size(); ++i)
        {
            const int mood = i + 1 == prices.size() ? TLRCar::kMaxMood : 0;
            points += Points([&](TLRScoreSys& score) {
                score.AddMoney(kTable, prices[i], mood);
                score.AddDeliver(kTable, 0, false); // a payment in between: at 1 again
            });
        }
        return points;
    }

    static std::vector<TLevelWorth> World(int world, bool expert)
    {
        LoadWorld(world);
        TLRScoreSys::GetInstance()->Init(); // the world's prices, before any guest is priced
        std::vector<TLevelWorth> worths;
        const TiXmlElement* levels = Levels(world, expert);
        for (int level = 1; levels && level <= kLevelsInWorld; ++level)
        {
            const TiXmlElement* element = levels->FirstChildElement(("level" + std::to_string(level)).c_str());
            TLevelWorth worth;
            worth.level = 10 * (world - 1) + level;
            worth.expert = expert;
            const TGuestSchedule schedule = ReadGuestSchedule(element);
            // Every guest of a party is of the kind of its first entry.
            for (size_t first = 0; first < schedule.walkIns.size();)
            {
                const int kind = ConverCustomerType(world, schedule.walkIns[first].type);
                const size_t party = size_t(std::clamp(schedule.walkIns[first].count, 1, kLargestParty));
                for (size_t i = first; i < std::min(first + party, schedule.walkIns.size()); ++i)
                    worth.guests.push_back(GuestWorth(world, kind, schedule.walkIns[i]));
                first += party;
            }
            for (const TGuestEntry& car : schedule.cars)
                worth.guests.push_back(CarWorth(world, car));
            worth.goal = xmlattr::AttributeInt(element, "goal");
            worth.expertGoal = xmlattr::AttributeInt(element, "expert");
            worth.seconds = xmlattr::AttributeInt(element, "level_time");
            worths.push_back(worth);
        }
        return worths;
    }
};

TEST_F(LevelWorth, GoalsAskHalfToTwoThirdsOfServingEveryGuestWellAndExpertGoalsNineTenths)
{
    for (int world = kFirstWorld; world <= kLastWorld; ++world)
        for (bool expert : {false, true})
        {
            const std::vector<TLevelWorth> levels = World(world, expert);
            ASSERT_EQ(size_t(kLevelsInWorld), levels.size()) << "world " << world << (expert ? " expert" : " story");
            for (const std::string& fault : level_worth::ShareFaults(levels))
                ADD_FAILURE() << fault;
        }
}

TEST_F(LevelWorth, TheReadmeLevelTableShowsWhatTheLevelsAreWorth)
{
    std::vector<level_worth::TTableRow> rows;
    for (int world = kFirstWorld; world <= kLastWorld; ++world)
    {
        const std::vector<TLevelWorth> story = World(world, false), expert = World(world, true);
        ASSERT_EQ(story.size(), expert.size());
        for (size_t i = 0; i < story.size(); ++i)
            rows.push_back({story[i], expert[i]});
    }
    for (const std::string& fault : level_worth::LevelTableFaults(rows))
        ADD_FAILURE() << fault;
}

} // namespace
} // namespace restaurant_test
