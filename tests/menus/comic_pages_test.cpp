// The comics' pages as the asset folder holds them: each page its own scene with the detail of
// the levels' pictures, and the game's figures in it drawn as the levels draw them, in their own
// pictures' colours (a stand-in cook of a circle and a block has none of them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asset_names.h"
#include "support/picture_colours.h"

using namespace VT51;
using Testing::TPictureColours;

namespace {

// The pictures of the figures as the levels show them.
constexpr const char* kHeroine = "ketta/stand.png";
constexpr const char* kShipCook = "chef/stand.png";
constexpr const char* kGhostGranny = "restaurants/haunted_house/kitchen/granny/granny.png";
constexpr const char* kRideBoat = "restaurants/rollercoaster_car_blue.png";

struct TComicPage
{
    const char* file;
    std::vector<const char*> figures;
};

const TComicPage kPages[] = {
    {"comics/comic1/panel1.png", {}},
    {"comics/comic1/panel2.png", {kHeroine, kShipCook}},
    {"comics/comic2/panel1.png", {}},
    {"comics/comic2/panel2.png", {kRideBoat}},
    {"comics/comic2/panel3.png", {kHeroine}},
    {"comics/comic3/panel1.png", {kHeroine, kRideBoat}},
    {"comics/comic3/panel2.png", {}},
    {"comics/comic3/panel3.png", {kHeroine, kGhostGranny}},
    {"comics/comic_final/panel1.png", {}},
    {"comics/comic_final/panel2.png", {kHeroine, kShipCook, kGhostGranny}},
    {"comics/comic_final/panel3.png", {kHeroine}},
};

// Flat shapes with soft edges give a page a few hundred colours; the levels' shaded wood, planks,
// outlines and figures give it thousands.
constexpr int kDetailedColours = 1500;
// A figure's main colours, each over at least this many pixels of the page.
constexpr int kFigurePixels = 150;

TPictureColours Page(const char* file)
{
    return TPictureColours(Testing::AssetsFolder() / file);
}

TEST(ComicPages, EachPageIsAPanelOfItsOwnSceneWithTheLevelsDetail)
{
    std::vector<TPictureColours> pages;
    for (const TComicPage& page : kPages)
    {
        pages.push_back(Page(page.file));
        const TPictureColours& picture = pages.back();
        ASSERT_TRUE(picture.Loaded()) << page.file;
        EXPECT_EQ(760, picture.Width()) << page.file;
        EXPECT_EQ(440, picture.Height()) << page.file;
        EXPECT_GE(picture.Distinct(), kDetailedColours) << page.file << " looks drawn of flat shapes";
    }
    for (size_t a = 0; a < pages.size(); ++a)
        for (size_t b = a + 1; b < pages.size(); ++b)
            EXPECT_GT(pages[a].DifferenceFrom(pages[b]), 0.5) << kPages[a].file << " and " << kPages[b].file;
}

TEST(ComicPages, TheFiguresAreDrawnInTheirLevelPicturesColours)
{
    for (const TComicPage& page : kPages)
    {
        const TPictureColours picture = Page(page.file);
        for (const char* figure : page.figures)
        {
            const TPictureColours own(Testing::AssetsFolder() / figure);
            ASSERT_TRUE(own.Loaded()) << figure;
            for (uint32_t colour : own.Main(3))
                EXPECT_GE(picture.Count(colour), kFigurePixels)
                    << page.file << " has too little of " << figure << "'s colour #" << std::hex << colour;
        }
    }
}

} // namespace
