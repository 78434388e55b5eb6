// A cook's order buttons read as buttons of their dishes, and her burners as places to cook, in
// every world with a cook: a button is a raised square key (its corners drawn, as no plate's are;
// its face lighter at the top than at the foot) with its dish's colour in its middle, and a burner
// is drawn in the stove's iron greys. The log ride's soup buttons had been a cream and a red disc
// that players took for plates, and its green burner with a ring for the button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"

using namespace VT51;
using VT51::Testing::TPictureColours;

namespace {

int Red(uint32_t colour)
{
    return int((colour >> 16) & 0xFF);
}
int Green(uint32_t colour)
{
    return int((colour >> 8) & 0xFF);
}
int Blue(uint32_t colour)
{
    return int(colour & 0xFF);
}
int Lightness(uint32_t colour)
{
    return Red(colour) + Green(colour) + Blue(colour);
}

// The mean lightness of the opaque pixels of rows [top, bottom) across the middle half.
double RowsLightness(const TPictureColours& picture, int top, int bottom)
{
    double sum = 0.0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = picture.Width() / 4; x < 3 * picture.Width() / 4; ++x)
            if (picture.Opaque(x, y))
            {
                sum += Lightness(picture.At(x, y));
                ++count;
            }
    return count ? sum / count : 0.0;
}

class OrderKeys : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const std::string file = (Testing::AssetsFolder() / "config" / GetParam() / "o_granny.xml").string();
        ASSERT_TRUE(mCook.LoadFile(str(("::" + file).c_str()))) << file;
    }

    TiXmlDocument mCook;
};

TEST_P(OrderKeys, EachOrderButtonIsARaisedKeyShowingItsDishColour)
{
    int buttons = 0;
    for (const TiXmlElement* button = mCook.RootElement()->FirstChildElement("order_button"); button;
         button = button->NextSiblingElement("order_button"), ++buttons)
    {
        const std::string name = button->Attribute("texture");
        const TPictureColours key(Testing::AssetsFolder() / (name + ".png"));
        ASSERT_TRUE(key.Loaded()) << name;
        const int w = key.Width(), h = key.Height();
        for (const auto& [x, y] : {std::pair{2, 3}, {w - 3, 3}, {2, h - 3}, {w - 3, h - 3}})
            EXPECT_TRUE(key.Opaque(x, y)) << name << ": round like a plate, its corner (" << x << ", " << y
                                          << ") not drawn";
        EXPECT_GT(RowsLightness(key, 3, 8), RowsLightness(key, h - 8, h - 2) + 60.0) << name << ": not raised";
        // Its dish's colour, strong and in the middle: not the cream and grey of a plate.
        bool coloured = false;
        for (int y = h / 3; y < 3 * h / 4 && !coloured; ++y)
            for (int x = w / 3; x < 2 * w / 3 && !coloured; ++x)
            {
                const uint32_t colour = key.At(x, y);
                const int top = std::max({Red(colour), Green(colour), Blue(colour)});
                const int bottom = std::min({Red(colour), Green(colour), Blue(colour)});
                coloured = key.Opaque(x, y) && top - bottom > 90;
            }
        EXPECT_TRUE(coloured) << name << ": no dish colour in its middle";
    }
    EXPECT_GT(buttons, 0);
}

TEST_P(OrderKeys, ABurnerIsDrawnInTheStovesIronGreysNotAsAKey)
{
    const TiXmlElement* level = mCook.RootElement()->FirstChildElement("level1");
    ASSERT_NE(nullptr, level);
    const TiXmlElement* primus = level->FirstChildElement("primus");
    if (!primus)
        GTEST_SKIP() << GetParam() << "'s cook has no burner";
    TiXmlDocument burner;
    const std::string file = (Testing::AssetsFolder() / primus->Attribute("file")).string();
    ASSERT_TRUE(burner.LoadFile(str(("::" + file).c_str()))) << file;
    const std::string name = burner.RootElement()->FirstChildElement("level0")->Attribute("texture");
    // Its first frame, the burner standing empty, from the animation's sheet.
    TiXmlDocument sheet;
    const std::string frames = (Testing::AssetsFolder() / (name + ".xml")).string();
    ASSERT_TRUE(sheet.LoadFile(str(("::" + frames).c_str()))) << frames;
    const TiXmlElement* first = sheet.RootElement()->FirstChildElement("framelist")->FirstChildElement("frame");
    ASSERT_NE(nullptr, first) << frames;
    const TPictureColours picture(Testing::AssetsFolder() / (name + ".png"), std::atoi(first->Attribute("w")),
                                  std::atoi(first->Attribute("h")));
    ASSERT_TRUE(picture.Loaded()) << name;
    for (const uint32_t colour : picture.Main(2))
        EXPECT_LT(std::max({Red(colour), Green(colour), Blue(colour)}) -
                      std::min({Red(colour), Green(colour), Blue(colour)}),
                  30)
            << name << ": painted " << std::hex << colour << ", not in iron greys";
}

INSTANTIATE_TEST_SUITE_P(Worlds, OrderKeys, ::testing::Values("log_ride", "haunted_house", "submarine", "tree_top"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
