// The waiting line of every world, as a player sees it full: each guest stands on its place's
// point, drawn that far up from it as the standing pictures reach above their registration point
// (times the place's scale), and the guest in front (the lower place, drawn over) leaves most of
// the guest behind it in sight rather than stacking the line into a tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/asset_names.h"

using namespace VT51;

namespace {

// How much of a guest behind must show above the guest in front of it: its face and body.
constexpr float kShownShare = 0.8f;

// How far the standing guests' pictures reach above the point they stand on.
int StandingHeight()
{
    static const std::regex kRegistration(R"(regy\s*=\s*"(\d+)\")");
    int height = 0;
    for (int kind = 1; kind <= 9; ++kind)
    {
        const std::string sequence =
            Testing::ReadText(Testing::AssetsFolder() / ("customers/0" + std::to_string(kind) + "/stand_happy.xml"));
        for (const std::string& regy : Testing::Captures(sequence, kRegistration))
            height = std::max(height, std::stoi(regy));
    }
    return height;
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

TEST(WaitingLineLayout, EveryGuestOfAFullLineShowsAboveTheOneInFront)
{
    const int height = StandingHeight();
    ASSERT_GT(height, 0);
    for (const char* world : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const std::vector<TLinePlace> places =
            LinePlaces(Testing::ReadText(Testing::AssetsFolder() / "config" / world / "c_customers_queue.xml"));
        ASSERT_GE(places.size(), 4u) << world;
        for (size_t front = 0; front + 1 < places.size(); ++front)
        {
            const TLinePlace& behind = places[front + 1];
            const float frontTop = places[front].y - float(height) * places[front].scale;
            const float behindTop = behind.y - float(height) * behind.scale;
            EXPECT_GE(frontTop - behindTop, kShownShare * float(height) * behind.scale)
                << world << ": the guest at place " << front + 1 << " hides the one at place " << front + 2;
            EXPECT_LT(behind.y, places[front].y) << world << ": the line goes up the strip";
        }
    }
}

} // namespace
