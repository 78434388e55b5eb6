// The pack's picture lists: with a restaurant world's lists in use (the shared interface, the
// guests and the world's own, with the level interface), every picture and animation the world's
// files name answers its name with a part of an atlas page, as the level's look-ups ask for it;
// only the floors, drawn whole and first, stay pictures of their own. Using a list of another
// world gives the world's lists up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/proxytexture.h"
#include "support/asset_names.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "toolkit/picturelists.h"

namespace restaurant_test {
namespace {

namespace fs = std::filesystem;
using VT51::str;

// The picture a name stands for answers with an atlas part: a proxy of a page, or an animation
// whose frames are.
bool FromAnAtlas(const std::string& name)
{
    const VT51::TAssetPtr asset = VT51::TAssetManager::GetInstance()->GetAsset(str(name.c_str()));
    if (!asset)
        return false;
    if (auto animation = asset->GetCast<VT51::TAnimatedTexture>())
        return animation->GetNumFrames() > 0 &&
               VT51::oxClassCast<VT51::TProxyTexture>(animation->GetCurrentFrameTexture());
    return VT51::oxClassCast<VT51::TProxyTexture>(asset) != nullptr;
}

// The floors are the backgrounds a level draws first and whole: they stay out of the atlases.
bool IsFloor(const std::string& name)
{
    return name.find("/interior/floor") != std::string::npos;
}

class PictureListsTest : public RestaurantTest
{
protected:
    TPictureLists mLists;
};

// The names of the pictures and animations a world's configuration names.
std::vector<std::string> NamedPictures(const std::string& world)
{
    std::vector<std::string> pictures;
    const fs::path folder = VT51::Testing::AssetsFolder() / "config" / world;
    for (const auto& entry : fs::directory_iterator(folder))
        for (const std::string& name : VT51::Testing::NamedResources(VT51::Testing::ReadText(entry.path())))
        {
            const fs::path file = VT51::Testing::ResolveAsset(name, world);
            const std::string extension = file.extension().string();
            if (name.rfind("config/", 0) != 0 && (extension == ".png" || extension == ".xml"))
                pictures.push_back(VT51::Testing::InWorld(name, world));
        }
    return pictures;
}

// The shared lists are built once; each world's list then replaces the one before it.
TEST_F(PictureListsTest, EveryPictureAWorldNamesIsPartOfAnAtlas)
{
    for (const char* list : {"menu", "guests"})
        ASSERT_TRUE(mLists.Use(list)) << list;
    for (const char* guest : {"customers/01/legs", "customers/01/legs_mask", "customers/09/stand_happy_mask"})
        EXPECT_TRUE(FromAnAtlas(guest)) << guest << ": an animation beside one named like it";
    EXPECT_TRUE(FromAnAtlas("ui/buttons/shop_arrow_left")) << "the interface every screen shares is the menu's";
    for (const char* world : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
    {
        SCOPED_TRACE(world);
        ASSERT_TRUE(mLists.Use(world));
        EXPECT_TRUE(mLists.IsBuilt(world));
        const std::vector<std::string> pictures = NamedPictures(world);
        EXPECT_GT(pictures.size(), 10u);
        for (const std::string& name : pictures)
            EXPECT_EQ(FromAnAtlas(name), !IsFloor(name)) << name;
        // Drawn in every level among the world's pictures: what every guest shows, the level
        // interface and the empty picture.
        for (const char* shared : {"customers/mood", "customers/cloud", "customers/quality_circle",
                                   "ui/surfaces/status_back", "ui/surfaces/status_lamps", "ui/empty"})
            EXPECT_TRUE(FromAnAtlas(shared)) << shared;
    }
    // They are the world's: with its list given up, the menu's pictures stay in their atlas and
    // those go with the world's.
    mLists.Release("tree_top");
    EXPECT_TRUE(FromAnAtlas("ui/buttons/shop_arrow_left"));
    for (const char* shared : {"customers/mood", "ui/surfaces/status_back", "ui/empty"})
        EXPECT_FALSE(FromAnAtlas(shared)) << shared;
}

// The start loader's ring is loaded before any list builds (it turns while they do): the lists
// of the start and of a level leave it to its own texture and build without leaving anything out.
TEST_F(PictureListsTest, TheStartsListsBuildAfterTheRingWithNothingLeftOut)
{
    const VT51::TAnimatedTexturePtr ring = VT51::TAnimatedTexture::Get(str("ui/surfaces/timer"), true);
    ASSERT_TRUE(ring && ring->GetNumFrames() > 0);
    VT51::Testing::TDebugCapture debug;
    for (const char* list : {"menu", "frontend", "guests", "log_ride"})
        ASSERT_TRUE(mLists.Use(list)) << list;
    for (const std::string& line : debug.Lines())
        EXPECT_EQ(line.find("left out"), std::string::npos) << line;
    EXPECT_EQ(ring->GetNumFrames(), 20) << "the ring keeps every frame";
}

TEST_F(PictureListsTest, AnotherWorldsListGivesTheWorldsListsUp)
{
    ASSERT_TRUE(mLists.Start("log_ride"));
    ASSERT_TRUE(mLists.Start("shop_log_ride"));
    ASSERT_TRUE(mLists.Start("guests"));
    EXPECT_EQ(TPictureLists::WorldOf("shop_log_ride"), str("log_ride"));
    EXPECT_EQ(TPictureLists::WorldOf("minigame_up_in_the_air_tree_top"), str("tree_top"));
    EXPECT_EQ(TPictureLists::WorldOf("guests"), str());

    ASSERT_TRUE(mLists.Start("minigame_hog_tree_top"));
    EXPECT_FALSE(mLists.IsStarted("log_ride"));
    EXPECT_FALSE(mLists.IsStarted("shop_log_ride"));
    EXPECT_TRUE(mLists.IsStarted("guests")) << "the guests belong to no world";
    EXPECT_TRUE(mLists.IsStarted("minigame_hog_tree_top"));
}

TEST_F(PictureListsTest, AListThatIsNotThereLeavesThePicturesOnTheirOwn)
{
    EXPECT_FALSE(mLists.Use("no_such_list"));
    EXPECT_FALSE(mLists.IsStarted("no_such_list"));
    EXPECT_FALSE(mLists.IsBuilt("no_such_list"));
}

} // namespace
} // namespace restaurant_test
