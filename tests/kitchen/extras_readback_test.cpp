// The log ride's chili, cola machine, chopper, tray, jukebox and phone read back from the
// headless screen: the chili's gauge grows upward over its refill time, the cola's stream shows
// only while it pours, and every one of them shows its picture where its file puts it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/chili.h"
#include "restaurant/kitchen/cola.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/meatchopper.h"
#include "restaurant/kitchen/mincedmeat.h"

using kitchen_test::Build;
using kitchen_test::KitchenEffectsTest;

namespace {

bool Near(uint32_t argb, int r, int g, int b, int tolerance)
{
    return std::abs(int((argb >> 16) & 0xFF) - r) <= tolerance && std::abs(int((argb >> 8) & 0xFF) - g) <= tolerance &&
           std::abs(int(argb & 0xFF) - b) <= tolerance;
}

class KitchenExtrasReadBack : public KitchenEffectsTest
{
protected:
    int CountNear(int left, int top, int right, int bottom, int r, int g, int b, int tolerance = 25) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += Near(Pixel(x, y), r, g, b, tolerance) ? 1 : 0;
        return count;
    }
};

TEST_F(KitchenExtrasReadBack, TheChiliGaugeGrowsUpwardOverItsRefillTime)
{
    TLRChili chili;
    Build(chili, "o_chili"); // at (530, 450), 8 s; its 76-pixel round gauge behind, rows 412 to 488
    // Left of the pepper, inside the gauge's inner disc: rows 429 to 471.
    const auto orange = [this](int y) { return Near(Pixel(505, y), 255, 200, 90, 30); };
    Draw();
    SavePicture("kitchen_chili_empty");
    EXPECT_FALSE(orange(466));
    EXPECT_FALSE(orange(434));
    chili.Update(4.0f); // half the refill: the gauge from row 450 down
    Draw();
    SavePicture("kitchen_chili_half");
    EXPECT_TRUE(orange(466)) << std::hex << Pixel(505, 466);
    EXPECT_TRUE(orange(455));
    EXPECT_FALSE(orange(445));
    EXPECT_FALSE(orange(434));
    chili.Update(4.5f);
    ASSERT_TRUE(chili.IsFilled());
    Draw();
    EXPECT_TRUE(orange(434)) << "full: the whole gauge";
    EXPECT_TRUE(orange(466));
}

TEST_F(KitchenExtrasReadBack, TheColaStreamShowsOnlyWhilePouring)
{
    TLRCola cola;
    Build(cola, "o_cola"); // at (640, 470); its stream 8 x 28 centred at (640, 474), over the glass from row 480
    const auto streamPixels = [this] { return CountNear(630, 456, 650, 479, 110, 55, 30); };
    Frame(100, [&](float dt) { cola.Update(dt); });
    SavePicture("kitchen_cola_idle");
    EXPECT_EQ(0, streamPixels());
    cola.Run(PRODUCT_NONE);
    for (int i = 0; i < 10; ++i)
        Frame(100, [&](float dt) { cola.Update(dt); });
    SavePicture("kitchen_cola_pouring");
    EXPECT_GT(streamPixels(), 30);
    for (int i = 0; i < 31 && cola.IsWork(); ++i)
        Frame(100, [&](float dt) { cola.Update(dt); });
    ASSERT_EQ(PRODUCT_COLA, cola.GetProductType());
    Draw();
    SavePicture("kitchen_cola_ready");
    EXPECT_EQ(0, streamPixels());
}

TEST_F(KitchenExtrasReadBack, EveryFurtherKitchenObjectShowsItsPicture)
{
    TUserData::GetInstance()->mLevelData.mApprenticePoints = 20;
    TLRCola left, right;
    Build(left, "o_cola_upg", 1);
    Build(right, "o_cola_upg", 2);
    TLRMeatChopper chopper;
    Build(chopper, "o_meat_chopper");
    TLRMincedMeat tray;
    Build(tray, "o_minced_meat");
    tray.FillMeat();
    TLRChili chili;
    Build(chili, "o_chili");
    TLRJukeBox jukebox;
    Build(jukebox, "o_jukebox");
    TLRHelpCaller phone;
    Build(phone, "o_help_caller");
    Frame(100, [&](float dt) {
        for (TLRObject* object : std::initializer_list<TLRObject*>{&left, &right, &chopper, &tray, &chili, &jukebox, &phone})
            object->Update(dt);
    });
    SavePicture("kitchen_further_objects");
    const struct
    {
        const char* name;
        int x, y;
        int r, g, b;
    } kPictures[] = {
        {"left cola machine's body", 600, 490, 180, 30, 38},   {"right cola machine's body", 690, 490, 180, 30, 38},
        {"chopper's steel", 750, 440, 150, 155, 165},        {"a mound of minced meat", 844, 450, 235, 120, 130},
        {"the chili pepper", 530, 450, 225, 35, 30},         {"the jukebox's cabinet", 30, 350, 100, 60, 40},
        {"the phone", 955, 268, 40, 125, 90},
    };
    for (const auto& picture : kPictures)
        EXPECT_TRUE(Near(Pixel(picture.x, picture.y), picture.r, picture.g, picture.b, 45))
            << picture.name << ": " << std::hex << Pixel(picture.x, picture.y);
}

} // namespace
