// The drawn scene holds what a frame drew, as the drawing code itself tells it: every picture and
// text shown, in the order drawn, by the names the game gives them, where the screen shows them
// (a window's drawing moved by its viewport); and what covers what is read on the drawn pixels.
#include <gtest/gtest.h>

#include "ox/animatedsprite.h"
#include "ox/drawspec.h"
#include "ox/renderer.h"
#include "ox/textsprite.h"
#include "support/drawn_scene.h"
#include "support/restaurant_fixture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using VT51::Testing::TDrawnScene;
using VT51::Testing::TDrawnThing;

namespace restaurant_test {
namespace {

// A picture with clear pixels around its drawing, and one drawn edge to edge (the floor).
constexpr const char* kSceneChili = "restaurants/log_ride/kitchen/chili";
constexpr const char* kSceneFloor = "restaurants/log_ride/interior/floor01";
constexpr const char* kSceneIceBox = "restaurants/log_ride/kitchen/ice_box";
constexpr const char* kSceneJukebox = "restaurants/log_ride/kitchen/jukebox";
// The floor drawn at a tenth of its size: a box of about 102 x 60 pixels.
constexpr float kSceneSmall = 0.1f;

class DrawnScene : public RestaurantTest
{
protected:
    TSpritePtr Add(const char* picture, const TVec2& at, float scale = 1.0f)
    {
        TSpritePtr sprite = TSprite::Create(0, TResourceManager::GetInstance()->GetTexture(picture, true));
        sprite->mDrawSpec = TDrawSpec(TVec2(), 1.0f, scale);
        fx::SetTranslation(*sprite, at);
        TSpriteHolder::GetInstance()->AddChild(sprite);
        return sprite;
    }

    void Record(const std::function<void()>& extra = {})
    {
        mScene.Record([&] { Draw(extra); });
    }

    TDrawnScene mScene;
};

TEST_F(DrawnScene, HoldsEachPictureAndTextAsDrawnInOrder)
{
    const TSpritePtr chili = Add(kSceneChili, TVec2(400, 300));
    Add(kSceneIceBox, TVec2(600, 300))->SetVisible(false);
    auto jukebox = TAnimatedSprite::Create(0);
    jukebox->SetTexture(TResourceManager::GetInstance()->GetAnimTexture(kSceneJukebox));
    ASSERT_GT(jukebox->GetNumFrames(), 1);
    jukebox->SetCurrentFrame(1);
    fx::SetTranslation(*jukebox, TVec2(200, 200));
    TSpriteHolder::GetInstance()->AddChild(jukebox);
    const TTextSpritePtr words = TTextSprite::Create(300, 40, 0, "", 20, TColor(1, 0, 0, 1), 0);
    words->SetText("<b>Two</b> words");
    fx::SetTranslation(*words, TVec2(100, 600));
    TSpriteHolder::GetInstance()->AddChild(words);
    // A window draws in its own viewport: its picture shows moved by the viewport's corner.
    const TTexturePtr iceBox = TResourceManager::GetInstance()->GetTexture(kSceneIceBox, true);
    Record([&] {
        TRenderer::GetInstance()->PushViewport(TRect(700, 500, 900, 700));
        iceBox->DrawSprite(TDrawSpec(TVec2(50, 40)));
        TRenderer::GetInstance()->PopViewport();
    });

    const std::vector<TDrawnThing>& things = mScene.Things();
    ASSERT_EQ(4u, things.size());
    EXPECT_EQ(kSceneChili, things[0].picture);
    EXPECT_EQ(-1, things[0].frame);
    EXPECT_TRUE(things[0].box.left < 400 && 400 < things[0].box.right && things[0].box.top < 300 &&
                300 < things[0].box.bottom);
    EXPECT_NE(std::string::npos, things[1].picture.find(kSceneJukebox)) << things[1].picture;
    EXPECT_EQ(1, things[1].frame);
    EXPECT_TRUE(things[2].IsText());
    EXPECT_EQ("Two words", things[2].text);
    EXPECT_EQ(0xFF0000u, things[2].colour);
    EXPECT_GE(things[2].box.left, 100);
    EXPECT_GE(things[2].box.top, 600);
    EXPECT_EQ(kSceneIceBox, things[3].picture);
    EXPECT_TRUE(things[3].box.left < 750 && 750 < things[3].box.right && things[3].box.top < 540 &&
                540 < things[3].box.bottom)
        << things[3].box.left << "," << things[3].box.top;
    for (int order = 0; order < 4; ++order)
        EXPECT_EQ(order, things[size_t(order)].order);

    // Each frame is read anew: what is no longer drawn is gone.
    chili->SetVisible(false);
    Record();
    EXPECT_EQ(nullptr, mScene.Find(kSceneChili));
    EXPECT_NE(nullptr, mScene.Find(kSceneJukebox));
}

TEST_F(DrawnScene, WhatCoversWhatIsReadOnTheDrawnPixels)
{
    const TSpritePtr under = Add(kSceneFloor, TVec2(300, 300), kSceneSmall);
    const TSpritePtr over = Add(kSceneFloor, TVec2(351, 300), kSceneSmall);
    Record();
    ASSERT_EQ(2u, mScene.Things().size());
    const TDrawnThing& below = mScene.Things()[0];
    const TDrawnThing& above = mScene.Things()[1];
    // The later picture lies over half of the earlier one.
    EXPECT_NEAR(0.5f, mScene.Cover(below).Share(), 0.05f);
    EXPECT_EQ(0, mScene.Cover(above).covered);
    EXPECT_EQ(&below, mScene.TopAt(TPoint(below.box.left + 5, 300)));
    EXPECT_EQ(&above, mScene.TopAt(TPoint(below.box.right - 5, 300)));
    TPoint aim;
    ASSERT_TRUE(mScene.Aim(below, aim));
    EXPECT_EQ(&below, mScene.TopAt(aim));
    EXPECT_LT(aim.x, above.box.left);

    // A picture drawn faintly hides nothing.
    over->mDrawSpec.mAlpha = 0.3f;
    Record();
    EXPECT_EQ(0, mScene.Cover(mScene.Things()[0]).covered);

    // A picture's clear pixels cover nothing, and hidden wholly it gives no point to aim at.
    over->mDrawSpec.mAlpha = 1.0f;
    fx::SetTranslation(*over, TVec2(300, 300));
    const TSpritePtr chili = Add(kSceneChili, TVec2(600, 300));
    Record();
    EXPECT_FALSE(mScene.Aim(mScene.Things()[0], aim));
    const TDrawnThing& pepper = mScene.Things()[2];
    EXPECT_EQ(nullptr, mScene.TopAt(TPoint(pepper.box.left, pepper.box.top)))
        << "a clear corner of the picture shows nothing";
    EXPECT_GT(mScene.Cover(pepper).drawn, 0);
    EXPECT_LT(mScene.Cover(pepper).drawn, (pepper.box.right - pepper.box.left) * (pepper.box.bottom - pepper.box.top));
}

} // namespace
} // namespace restaurant_test
