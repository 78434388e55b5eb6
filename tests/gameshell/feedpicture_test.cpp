// What a feed that aims where a player looks takes for an object's picture: the sprites drawn
// for it now, children included, and nothing that is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/sprite.h"
#include "shell/feedpoints.h"
#include "support/test_texture.h"

namespace shell_test {
namespace {

// A picture of that size that draws nothing and needs no GL.
VT51::TTexturePtr Picture(uint32_t width, uint32_t height)
{
    return VT51::test::TTestTexture::Create("picture", width, height, {}, false, true);
}

VT51::TSpritePtr SpriteAt(float x, float y, uint32_t width, uint32_t height)
{
    VT51::TSpritePtr sprite = VT51::TSprite::Create(0, Picture(width, height));
    sprite->mDrawSpec.mMatrix[2][0] = x;
    sprite->mDrawSpec.mMatrix[2][1] = y;
    return sprite;
}

VT51::TRect PictureOf(const VT51::TSpritePtr& sprite, bool& drawn)
{
    VT51::TRect picture(0, 0, 0, 0);
    drawn = false;
    AddFeedPicture(sprite, picture, drawn);
    return picture;
}

// A plate with a large number label placed on it, shown only once the plate is locked.
TEST(FeedPicture, HoldsTheSpriteAndTheChildrenItShowsButNoHiddenOne)
{
    VT51::TSpritePtr plate = SpriteAt(362.0f, 460.0f, 104, 104);
    VT51::TSpritePtr label = SpriteAt(10.0f, 10.0f, 500, 500);
    plate->AddChild(label, false);

    label->SetVisible(false);
    bool drawn = false;
    EXPECT_EQ(VT51::TRect(310, 408, 414, 512), PictureOf(plate, drawn));
    EXPECT_TRUE(drawn);

    label->SetVisible(true);
    EXPECT_EQ(VT51::TRect(122, 220, 622, 720), PictureOf(plate, drawn)) << "the label's own box around its place";

    plate->SetVisible(false);
    PictureOf(plate, drawn);
    EXPECT_FALSE(drawn) << "a hidden sprite hides its children too";
}

struct TCrate
{
    VT51::TVec2 position;
    VT51::TSpritePtr sprite;

    const VT51::TVec2& GetPosition() const { return position; }
};

// One registration answers both where a found crate stands (its position cut to whole pixels)
// and the middle of its picture; of a crate the finder does not find, neither, with its reason.
TEST(FeedPicture, AnObjectsRegistrationAnswersItsPointAndItsPicture)
{
    const std::vector<TCrate> crates = {{VT51::TVec2(40.7f, 60.2f), SpriteAt(100.0f, 200.0f, 40, 60)},
                                        {VT51::TVec2(-3.5f, 8.9f), SpriteAt(300.0f, 100.0f, 20, 20)}};
    RegisterFeedObject<TCrate>(
        "yardcrate", "crate_yard",
        [&crates](const std::string& argument, std::string& error) -> const TCrate* {
            int n = 0;
            if (!ReadFeedNumber(argument, n))
                return nullptr;
            if (size_t(n) <= crates.size())
                return &crates[size_t(n - 1)];
            error = "the yard has " + std::to_string(crates.size()) + " crates";
            return nullptr;
        },
        &TCrate::GetPosition, &TCrate::sprite);

    const struct
    {
        std::string name;
        bool found;
        VT51::TPoint point;   // where a tap reaches it
        VT51::TPoint picture; // the middle of what is drawn
        std::string why;      // the finder's reason when not found
    } cases[] = {
        {"yardcrate1", true, VT51::TPoint(40, 60), VT51::TPoint(100, 200), ""},
        {"yardcrate2", true, VT51::TPoint(-3, 8), VT51::TPoint(300, 100), ""},
        {"yardcrate3", false, {}, {}, " (the yard has 2 crates)"},
        {"yardcrate", false, {}, {}, ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        VT51::TPoint point, middle;
        std::string pointError, pictureError;
        EXPECT_EQ(test.found, ResolveFeedPoint(test.name, point, pointError));
        EXPECT_EQ(test.found, ResolveFeedPicture(test.name, middle, pictureError));
        if (test.found)
        {
            EXPECT_EQ(test.point, point);
            EXPECT_EQ(test.picture, middle);
            continue;
        }
        EXPECT_EQ("no point is named \"@" + test.name + "\"" + test.why, pointError);
        EXPECT_EQ("no picture is named \"@" + test.name + "\"" + test.why, pictureError);
    }

    crates[0].sprite->SetVisible(false);
    VT51::TPoint point;
    std::string error;
    EXPECT_TRUE(ResolveFeedPoint("yardcrate1", point, error)) << "a hidden crate can still be touched";
    EXPECT_FALSE(ResolveFeedPicture("yardcrate1", point, error)) << "but shows no picture";
}

} // namespace
} // namespace shell_test
