// Every level of the pirate ship's packs, story and expert, with its own seats: wherever the level
// puts them and whatever kind of guest sits where, no two seated guests' order bubbles are drawn
// over one another, neither at one barrel table nor at neighbouring ones, so a player never reads
// two orders as one. Where a seat is drawn depends on the number of the level's seats alone, so
// each number of seats is checked once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"
#include "support/ps_level_fixture.h"
#include "support/screen_rects.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

using VT51::Testing::Overlap;
using VT51::Testing::ScreenRect;
using VT51::Testing::Text;

constexpr int kWaitsForFood = 11;
constexpr int kGuestTypes = 9;

// The level's seats, without its guests.
std::string TablesOnly(const TiXmlElement& level)
{
    std::string xml = R"(<level1 level_time="60" goal="1000" expert="2000"><places>)";
    for (const TiXmlElement* place = level.FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        xml += std::string("<place x=\"") + place->Attribute("x") + "\" y=\"" + place->Attribute("y") + "\" type=\"" +
               place->Attribute("type") + "\"/>";
    return xml + "</places></level1>";
}

struct sDeckBubble
{
    int table;
    std::string whose;
    TRect drawn;
};

class PSPackOrderBubbles : public PSLevelTest
{
};

TEST_F(PSPackOrderBubbles, NoTwoBubblesOfALevelLieOverOneAnother)
{
    std::set<int> seatCounts;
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
            const std::string xml = TablesOnly(*element);
            const TiXmlElement* places = element->FirstChildElement("places");
            int seats = 0;
            for (const TiXmlElement* place = places->FirstChildElement(); place; place = place->NextSiblingElement())
                ++seats;
            if (!seatCounts.insert(seats).second)
                continue;
            const std::string where = std::string(file) + " " + element->Value() + ": ";
            Select(xml, OpenFloor(), 10);
            BuildSelected();
            std::vector<sDeckBubble> bubbles;
            for (int table = 1; table <= int(Level().GetTables().size()); ++table)
                for (int type = 0; type < kGuestTypes; ++type)
                {
                    TPSCustomer& guest = Seat(table, kWaitsForFood, type);
                    bubbles.push_back({table, "table " + std::to_string(table) + " (type " + std::to_string(type) + ")",
                                       ScreenRect(*guest.GetCloud().GetBubbleSprite())});
                }
            for (size_t a = 0; a < bubbles.size(); ++a)
                for (size_t b = a + 1; b < bubbles.size(); ++b)
                    if (bubbles[a].table != bubbles[b].table) // a seat holds one guest at a time
                        EXPECT_FALSE(Overlap(bubbles[a].drawn, bubbles[b].drawn))
                            << where << bubbles[a].whose << " " << Text(bubbles[a].drawn) << " and " << bubbles[b].whose
                            << " " << Text(bubbles[b].drawn);
            DeleteLevel();
        }
    }
    EXPECT_FALSE(seatCounts.empty());
}

} // namespace
} // namespace ps_test
