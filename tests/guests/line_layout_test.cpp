// The waiting line of every world, as a player sees it full: each guest stands on its place's
// point, drawn that far up from it as the standing pictures reach above their registration point
// and that far down as they reach below it (times the place's scale), and the guest behind stands
// whole above the guest in front (the lower place) rather than stacking the line into a tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/asset_names.h"

using namespace VT51;

namespace {

// How far the standing guests' pictures reach above and below the point they stand on.
struct sStandingReach
{
    int up = 0, down = 0;
};

sStandingReach StandingReach()
{
    static const std::regex kFrame(R"re(h\s*=\s*"(\d+)"\s+regx\s*=\s*"\d+"\s+regy\s*=\s*"(\d+)")re");
    sStandingReach reach;
    for (int kind = 1; kind <= 9; ++kind)
    {
        const std::string sequence =
            Testing::ReadText(Testing::AssetsFolder() / ("customers/0" + std::to_string(kind) + "/stand_happy.xml"));
        for (std::sregex_iterator frame(sequence.begin(), sequence.end(), kFrame), end; frame != end; ++frame)
        {
            const int height = std::stoi((*frame)[1]), regy = std::stoi((*frame)[2]);
            reach.up = std::max(reach.up, regy);
            reach.down = std::max(reach.down, height - regy);
        }
    }
    return reach;
}

struct TLinePlace
{
    float y, scale;
};

std::vector<TLinePlace> LinePlaces(const std::string& file)
{
    std::vector<TLinePlace> places;
    std::smatch count;
    if (!std::regex_search(file, count, std::regex(R"(num_places_in_queue\s*=\s*"(\d+)\")")))
        return places;
    for (int place = 1; place <= std::stoi(count[1]); ++place)
    {
        std::smatch y, scale;
        const std::string n = std::to_string(place);
        if (!std::regex_search(file, y, std::regex("pos_y" + n + R"(\s*=\s*"([-\d.]+)\")")) ||
            !std::regex_search(file, scale, std::regex("scale" + n + R"(\s*=\s*"([-\d.]+)\")")))
            break;
        places.push_back({std::stof(y[1]), std::stof(scale[1])});
    }
    return places;
}

TEST(WaitingLineLayout, EveryGuestOfAFullLineStandsWholeAboveTheOneInFront)
{
    const sStandingReach reach = StandingReach();
    ASSERT_GT(reach.up, 0);
    for (const char* world : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const std::vector<TLinePlace> places =
            LinePlaces(Testing::ReadText(Testing::AssetsFolder() / "config" / world / "c_customers_queue.xml"));
        ASSERT_GE(places.size(), 3u) << world;
        for (size_t front = 0; front + 1 < places.size(); ++front)
        {
            const TLinePlace& behind = places[front + 1];
            const float frontTop = places[front].y - float(reach.up) * places[front].scale;
            const float behindBottom = behind.y + float(reach.down) * behind.scale;
            EXPECT_LE(behindBottom, frontTop)
                << world << ": the guest at place " << front + 1 << " is drawn over the one at place " << front + 2;
            EXPECT_LT(behind.y, places[front].y) << world << ": the line goes up the strip";
        }
    }
}

} // namespace
