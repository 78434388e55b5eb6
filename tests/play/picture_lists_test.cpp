// The pack's picture lists: with a restaurant world's lists in use (the shared interface, the
// guests and the world's own), every picture and animation the world's files name answers its
// name with a part of an atlas page, as the level's look-ups ask for it; only the floors, drawn
// whole and first, stay pictures of their own. Using a list of another world gives the world's
// lists up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/proxytexture.h"
#include "support/asset_names.h"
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
        return animation->GetNumFrames() > 0 && VT51::oxClassCast<VT51::TProxyTexture>(animation->GetCurrentFrameTexture());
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

class PictureLists : public PictureListsTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The names of the pictures and animations the world's configuration names.
    std::vector<std::string> NamedPictures() const
    {
        std::vector<std::string> pictures;
        const fs::path folder = VT51::Testing::AssetsFolder() / "config" / GetParam();
        for (const auto& entry : fs::directory_iterator(folder))
            for (const std::string& name : VT51::Testing::NamedResources(VT51::Testing::ReadText(entry.path())))
            {
                const fs::path file = VT51::Testing::ResolveAsset(name, GetParam());
                const std::string extension = file.extension().string();
                if (name.rfind("config/", 0) != 0 && (extension == ".png" || extension == ".xml"))
                    pictures.push_back(VT51::Testing::InWorld(name, GetParam()));
            }
        return pictures;
    }
};

TEST_P(PictureLists, EveryPictureTheWorldNamesIsPartOfAnAtlas)
{
    for (const char* list : {"menu", "guests", GetParam()})
        ASSERT_TRUE(mLists.Use(list)) << list;
    for (const char* list : {"menu", "guests", GetParam()})
        EXPECT_TRUE(mLists.IsBuilt(list)) << list;

    const std::vector<std::string> pictures = NamedPictures();
    EXPECT_GT(pictures.size(), 40u);
    for (const std::string& name : pictures)
        EXPECT_EQ(FromAnAtlas(name), !IsFloor(name)) << name;
    for (const char* guest : {"customers/01/legs", "customers/01/legs_mask", "customers/09/stand_happy_mask"})
        EXPECT_TRUE(FromAnAtlas(guest)) << guest << ": an animation beside one named like it";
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
    EXPECT_EQ(mLists.Progress("no_such_list"), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Worlds, PictureLists,
                         ::testing::Values("pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"));

} // namespace
} // namespace restaurant_test
