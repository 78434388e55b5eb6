// Flip the plate's boards: on every level file's board a locked plate, with its selection ring
// and lifted as the file asks, stays clear of every other plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/asset_names.h"

using namespace VT51;

namespace minigame_test {
namespace {

namespace fs = std::filesystem;

// The worlds whose restaurants are followed by flip the plate.
const char* const kBoardWorlds[] = {"pirate_ship", "haunted_house", "submarine", "tree_top"};
// How far a locked plate rises when its level file has "up_after_right_click" (TVLFpObject).
constexpr float kLockedPlateRise = 30.0f;

// The centre of a plate in screen pixels, with y growing downwards.
struct TBoardPlate
{
    float x, y;
};

// Reads the plates from the first points tag of a level file's text, in the order they are
// written. Without such a tag the result is empty, which the caller treats as a failure.
std::vector<TBoardPlate> BoardPlates(const std::string& level)
{
    static const std::regex kPoints(R"(<points\b([^>]*)/>)");
    // The back reference \1 ties an x to the y of the same number, so p3x pairs with p3y alone,
    // and the y must follow its x directly. The backslash before a quote that follows a bracket
    // keeps the two from ending the raw string.
    static const std::regex kPair(R"(p(\d+)x\s*=\s*"([-\d.]+)\"\s+p\1y\s*=\s*"([-\d.]+)\")");
    std::vector<TBoardPlate> plates;
    std::smatch points;
    if (!std::regex_search(level, points, kPoints))
        return plates;
    // A named copy, because the regex iterators point into this string for the whole loop.
    const std::string attributes = points[1];
    for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), kPair); it != std::sregex_iterator();
         ++it)
        plates.push_back({std::stof((*it)[2]), std::stof((*it)[3])});
    return plates;
}

TEST(FlipThePlateBoards, ALockedPlateWithItsRingStaysClearOfEveryOtherPlate)
{
    const fs::path game = Testing::AssetsFolder() / "minigame_flip_the_plate";
    // Ring and plates count as circles, with half the picture's width as radius. The plate's
    // radius is the widest of all types and worlds, so one limit covers whichever plate lies
    // there.
    const float ring = float(Testing::PngSize(game / "plate_select.png").width) / 2.0f;
    float plate = 0.0f;
    for (const char* world : kBoardWorlds)
        for (int type = 1; type <= 4; ++type)
            plate = std::max(
                plate, float(Testing::PngSize(game / world / ("plate_" + std::to_string(type) + ".png")).width) / 2.0f);
    ASSERT_GT(ring, 0.0f);
    ASSERT_GT(plate, 0.0f);

    int boards = 0;
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "config/minigame_flip_the_plate"))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level", 0) != 0)
            continue;
        const std::string level = Testing::ReadText(entry.path());
        const bool rises = std::regex_search(level, std::regex(R"(up_after_right_click\s*=\s*"[1-9])"));
        const std::vector<TBoardPlate> plates = BoardPlates(level);
        // An empty board would pass the pair loops below without a single check.
        ASSERT_FALSE(plates.empty()) << name;
        ++boards;
        const float lift = rises ? kLockedPlateRise : 0.0f;
        // Both orders of a pair are tested, because the lift makes them differ: with plates at y
        // 200 and 300 in one column and a lift of 30, locking the lower leaves 70 pixels between
        // the centres, locking the upper 130.
        for (size_t locked = 0; locked < plates.size(); ++locked)
            for (size_t other = 0; other < plates.size(); ++other)
            {
                if (other == locked)
                    continue;
                const float dx = plates[other].x - plates[locked].x;
                const float dy = plates[other].y - (plates[locked].y - lift);
                EXPECT_GE(std::hypot(dx, dy), ring + plate)
                    << name << ": plate " << locked << " locked reaches over plate " << other;
            }
    }
    EXPECT_GT(boards, 0);
}

} // namespace
} // namespace minigame_test
