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
using kitchen_test::FilePosition;
using kitchen_test::Near;
using VT51::TVec2;
using kitchen_test::KitchenEffectsTest;

namespace {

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
    Build(chili, "o_chili"); // 8 s; its 76-pixel round gauge behind, 38 rows above and below it
    const TVec2 at = FilePosition("o_chili");
    // Left of the pepper, inside the gauge's inner disc: 21 rows above and below its centre.
    const auto orange = [this, at](int dy) { return Near(Pixel(int(at.x) - 25, int(at.y) + dy), 255, 200, 90, 30); };
    Draw();
    SavePicture("kitchen_chili_empty");
    EXPECT_FALSE(orange(16));
    EXPECT_FALSE(orange(-16));
    chili.Update(4.0f); // half the refill: the gauge from its centre row down
    Draw();
    SavePicture("kitchen_chili_half");
    EXPECT_TRUE(orange(16)) << std::hex << Pixel(int(at.x) - 25, int(at.y) + 16);
    EXPECT_TRUE(orange(5));
    EXPECT_FALSE(orange(-5));
    EXPECT_FALSE(orange(-16));
    chili.Update(4.5f);
    ASSERT_TRUE(chili.IsFilled());
    Draw();
    EXPECT_TRUE(orange(-16)) << "full: the whole gauge";
    EXPECT_TRUE(orange(16));
}

TEST_F(KitchenExtrasReadBack, TheColaStreamShowsOnlyWhilePouring)
{
    TLRCola cola;
    Build(cola, "o_cola"); // its stream 8 x 28 centred 4 rows below it, over the glass from 10 rows below
    const TVec2 at = FilePosition("o_cola");
    const auto streamPixels = [this, at] {
        return CountNear(int(at.x) - 10, int(at.y) - 14, int(at.x) + 10, int(at.y) + 9, 110, 55, 30);
    };
    Frame(100, [&](float dt) { cola.Update(dt); });
    SavePicture("kitchen_cola_idle");
    EXPECT_EQ(0, streamPixels());
    cola.Run(kProductNone);
    for (int i = 0; i < 10; ++i)
        Frame(100, [&](float dt) { cola.Update(dt); });
    SavePicture("kitchen_cola_pouring");
    EXPECT_GT(streamPixels(), 30);
    for (int i = 0; i < 31 && cola.IsWork(); ++i)
        Frame(100, [&](float dt) { cola.Update(dt); });
    ASSERT_EQ(kProductCola, cola.GetProductType());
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
        for (TLRObject* object :
             std::initializer_list<TLRObject*>{&left, &right, &chopper, &tray, &chili, &jukebox, &phone})
            object->Update(dt);
    });
    SavePicture("kitchen_further_objects");
    // A point of each picture, from where its file puts it.
    const struct
    {
        const char* name;
        TVec2 at;
        int dx, dy;
        int r, g, b;
    } kPictures[] = {
        {"left cola machine's body", FilePosition("o_cola_upg", 1), 0, 20, 180, 30, 38},
        {"right cola machine's body", FilePosition("o_cola_upg", 2), 0, 20, 180, 30, 38},
        {"chopper's steel", FilePosition("o_meat_chopper"), -20, 0, 150, 155, 165},
        {"a mound of minced meat", FilePosition("o_minced_meat"), -16, 0, 235, 120, 130},
        {"the chili pepper", FilePosition("o_chili"), 0, 0, 225, 35, 30},
        {"the jukebox's cabinet", FilePosition("o_jukebox"), -30, 20, 100, 60, 40},
        {"the phone", FilePosition("o_help_caller"), -15, 18, 40, 125, 90},
    };
    for (const auto& picture : kPictures)
    {
        const int x = int(picture.at.x) + picture.dx, y = int(picture.at.y) + picture.dy;
        EXPECT_TRUE(Near(Pixel(x, y), picture.r, picture.g, picture.b, 45))
            << picture.name << ": " << std::hex << Pixel(x, y);
    }
}

} // namespace
