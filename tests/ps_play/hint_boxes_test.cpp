// The shipped lessons of the pirate ship place their hint boxes where they hide neither the
// heroine at work nor what their arrows point at: the box (360 x 150) lies clear of her picture
// (70 x 112, standing on her feet) at every place she works from (each object's control point,
// each guest table's place, cells of 16 pixels), of each arrow's picture (64 x 40, its tip at
// its end, turned to its direction) and of the 80-pixel square beyond the tip where the object
// lies. The shop's lesson runs on the shop screen and is not one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ox/rect.h"
#include "ox/xml.h"
#include "support/asset_names.h"

using namespace VT51;

namespace ps_test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The heroine's picture at every cell she works from.
std::vector<TRect> HeroineAtWork()
{
    const fs::path config = Testing::AssetsFolder() / "config";
    const std::regex controlPoint(R"re(control_pnt_x="(\d+)" control_pnt_y="(\d+)")re");
    const std::regex tablePlace(R"re(<place x="(\d+)" y="(\d+)")re");
    std::vector<TRect> pictures;
    const auto collect = [&pictures](const std::string& text, const std::regex& pattern) {
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        {
            const int feetX = std::stoi((*it)[1]) * 16 + 8, feetY = std::stoi((*it)[2]) * 16 + 8;
            pictures.emplace_back(feetX - 35, feetY - 112, feetX + 35, feetY);
        }
    };
    for (const auto& entry : fs::directory_iterator(config / "pirate_ship"))
        collect(ReadText(entry.path()), controlPoint);
    for (const auto& entry : fs::directory_iterator(config / "levels/version1"))
        if (entry.path().filename().string().rfind("pack", 0) == 0)
            collect(ReadText(entry.path()), tablePlace);
    return pictures;
}

// The arrow's picture and the square beyond its tip.
std::vector<TRect> ArrowAndTarget(const TiXmlElement* arrow)
{
    int x = 0, y = 0;
    arrow->Attribute("end_x", &x);
    arrow->Attribute("end_y", &y);
    const std::string direction = arrow->Attribute("direction") ? arrow->Attribute("direction") : "";
    if (direction == "DOWN") return {TRect(x - 20, y - 64, x + 20, y), TRect(x - 40, y, x + 40, y + 80)};
    if (direction == "UP") return {TRect(x - 20, y, x + 20, y + 64), TRect(x - 40, y - 80, x + 40, y)};
    if (direction == "LEFT") return {TRect(x, y - 20, x + 64, y + 20), TRect(x - 80, y - 40, x, y + 40)};
    if (direction == "RIGHT") return {TRect(x - 64, y - 20, x, y + 20), TRect(x, y - 40, x + 80, y + 40)};
    return {};
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PirateShipHintBoxes, TheShippedBoxesHideNeitherTheHeroineAtWorkNorTheirTargets)
{
    const std::vector<TRect> heroine = HeroineAtWork();
    ASSERT_GT(heroine.size(), 20u) << "the deck's objects and tables";
    TiXmlDocument file;
    file.Parse(ReadText(Testing::AssetsFolder() / "config/levels/version1/tutorial.xml").c_str());
    ASSERT_NE(nullptr, file.RootElement());
    const TiXmlElement* tutorials = file.RootElement()->FirstChildElement("tutorials");
    ASSERT_NE(nullptr, tutorials);
    int frames = 0;
    for (const TiXmlElement* lesson = tutorials->FirstChildElement(); lesson; lesson = lesson->NextSiblingElement())
    {
        if (std::string(lesson->Value()) == "shop") continue;
        for (const TiXmlElement* frame = lesson->FirstChildElement(); frame; frame = frame->NextSiblingElement(), ++frames)
        {
            int x = 0, y = 0;
            frame->Attribute("panel_x", &x);
            frame->Attribute("panel_y", &y);
            const TRect box(x, y, x + 360, y + 150);
            const std::string where = std::string(lesson->Value()) + " " + frame->Value();
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 1024 && box.bottom <= 768) << where;
            for (const TRect& picture : heroine)
                EXPECT_FALSE(Overlap(box, picture))
                    << where << ": the heroine at " << picture.left + 35 << "," << picture.bottom;
            for (const TiXmlElement* arrow = frame->FirstChildElement(); arrow; arrow = arrow->NextSiblingElement())
                for (const TRect& covered : ArrowAndTarget(arrow))
                    EXPECT_FALSE(Overlap(box, covered)) << where << ": " << arrow->Value();
        }
    }
    EXPECT_GT(frames, 90);
}

} // namespace
} // namespace ps_test
