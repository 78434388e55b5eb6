// What a feed that aims where a player looks takes for an object's picture: the sprites drawn
// for it now, children included, and nothing that is hidden.
#include <gtest/gtest.h>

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

} // namespace
} // namespace shell_test
