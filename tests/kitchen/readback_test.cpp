// What the kitchen draws, read back from the headless screen: a parked soup's combined picture,
// the dish-of-the-day number, and the coffee machine's bar growing upward.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trashbin.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"

using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;
using kitchen_test::Build;
using kitchen_test::Near;

namespace {

// Draws kitchen objects on a headless screen and checks single pixels against the colours their
// pictures should leave there. An object is built from its configuration, placed, and brought into
// the wanted state; then Draw or Frame renders it and Pixel reads the result. Pixels show the last
// rendering, so each change of state needs a new one before it can be checked. The coordinates are
// worked out from the object's position and the size of its picture, so moving an object means
// moving its checks too.
class KitchenReadBack : public RestaurantTest
{
protected:
    // Near-white pixels in the rectangle.
    int WhitePixels(int left, int top, int right, int bottom) const
    {
        int count = 0;
        // The right and bottom edges are left out: 300 to 360 by 486 to 512 covers 60 x 26 pixels.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += Near(Pixel(x, y), 255, 255, 255, 40) ? 1 : 0;
        return count;
    }

    TPlayDoubles mPlay;
};

TEST_F(KitchenReadBack, AParkedSoupShowsItsCombinedPicture)
{
    TLRHolder holder;
    Build(holder, "o_food_holder_1");
    holder.SetPosition(VT51::TVec2(120, 460)); // the dish 12 pixels above, the picture 8 more
    TLRDish soup;
    soup.AddToOrder(kProductSoupClam);
    soup.AddToOrder(kProductBreadForSoup);
    holder.PutItem(soup);
    Draw();
    SavePicture("kitchen_parked_soup");
    // The bread of the combined picture sits at (36, 14) of its 48 x 48 image centred at (120, 440).
    EXPECT_TRUE(Near(Pixel(132, 430), 200, 140, 70)) << std::hex << Pixel(132, 430);
    // The soup's own picture alone would leave the bread's place empty.
    EXPECT_TRUE(Near(Pixel(120, 439), 240, 225, 170)) << std::hex << Pixel(120, 439);

    TLRDish hand;
    // Taking moves the dish to the hand, but the screen keeps the old picture until the next Draw.
    holder.GetItem(hand);
    Draw();
    EXPECT_FALSE(Near(Pixel(132, 430), 200, 140, 70)) << "taken: the holder shows its shelf alone";
}

TEST_F(KitchenReadBack, TheCounterShowsItsNumberFromTwoPortionsOn)
{
    TLRDishOfTheDay counter;
    Build(counter, "o_dish_of_the_day_1");
    counter.SetPosition(VT51::TVec2(330, 460)); // the number's box 26 pixels below
    TLRDish cutlet;
    cutlet.AddToOrder(kProductBreadForMeat);
    cutlet.AddToOrder(kProductCutlet);
    counter.AddDishes(cutlet, 3);
    Draw();
    SavePicture("kitchen_dish_of_the_day");
    // The area begins at 460 + 26 = 486. A lower bound is enough, as the exact count depends on
    // the shape of the digit.
    EXPECT_GT(WhitePixels(300, 486, 360, 512), 10) << "the number 3";

    TLRDish hand;
    // Two portions taken from three leave one, the first count shown without a number.
    counter.GetItem(hand);
    counter.GetItem(hand);
    Draw();
    EXPECT_EQ(0, WhitePixels(300, 486, 360, 512)) << "one portion left: no number";
}

TEST_F(KitchenReadBack, TheCoffeeBarGrowsUpward)
{
    TLRStation coffee;
    Build(coffee, "o_coffee");
    coffee.SetPosition(VT51::TVec2(820, 560)); // its 12 x 100 bar centred 44 pixels to the right
    // The machine starts by itself on its first update; this short frame gets it working before
    // the time is measured.
    Frame(10, [&](float dt) { coffee.Update(dt); });
    ASSERT_TRUE(coffee.IsWork());
    // 40 frames of 100 ms are 4 s, half of the work, so the whole takes about 8 s.
    for (int i = 0; i < 40; ++i)
        Frame(100, [&](float dt) { coffee.Update(dt); });
    ASSERT_NEAR(0.5f, coffee.GetWorkProgress(), 0.01f);
    SavePicture("kitchen_coffee_half");
    // The bar is centred at x = 820 + 44 = 864, so column 866 is inside its 12 pixels. It spans y
    // 510 to 610, and half full it is green from 560 down: 565 and 605 are filled, 550 and 515 are
    // not.
    const auto green = [this](int y) { return Near(Pixel(866, y), 70, 200, 90, 30); };
    EXPECT_TRUE(green(605)) << std::hex << Pixel(866, 605);
    EXPECT_TRUE(green(565));
    EXPECT_FALSE(green(550));
    EXPECT_FALSE(green(515));
    for (int i = 0; i < 40; ++i)
        Frame(100, [&](float dt) { coffee.Update(dt); });
    EXPECT_EQ(kProductCoffee, coffee.GetProductType());
    Draw();
    EXPECT_TRUE(green(515)) << "full while the cup waits";
}

TEST_F(KitchenReadBack, EveryKitchenObjectOfTheLogRideShowsItsPicture)
{
    // Holds objects of different types through their base and owns them, so clearing it removes
    // them all from the screen.
    std::vector<std::unique_ptr<TLRObject>> kitchen;
    for (const char* file : {"o_breadbin1", "o_breadbin2", "o_meat", "o_potato", "o_souse_1", "o_souse_2", "o_ice",
                             "o_snack_bottom", "o_dessert"})
    {
        auto source = std::make_unique<TLRSource>();
        Build(*source, file);
        kitchen.push_back(std::move(source));
    }
    auto coffee = std::make_unique<TLRStation>();
    Build(*coffee, "o_coffee", 2);
    auto bin = std::make_unique<TLRTrashbin>();
    Build(*bin, "o_trashbin");
    auto holder = std::make_unique<TLRHolder>();
    Build(*holder, "o_food_holder_2");
    TLRDish meal;
    for (eProduct product : {kProductMeat, kProductPotato, kProductSouseRed})
        meal.AddToOrder(product);
    meal.mQuality = 1;
    holder->PutItem(meal);
    auto counter = std::make_unique<TLRDishOfTheDay>();
    Build(*counter, "o_dish_of_the_day_2");
    TLRDish dessert;
    dessert.AddToOrder(kProductDessert);
    counter->AddDishes(dessert, 5);
    // Handed over only now, because filling the holder and the counter needs their own types; the
    // local pointers are null after this.
    kitchen.push_back(std::move(coffee));
    kitchen.push_back(std::move(bin));
    kitchen.push_back(std::move(holder));
    kitchen.push_back(std::move(counter));
    Frame(16, [&](float dt) {
        for (auto& object : kitchen)
            object->Update(dt);
    });
    SavePicture("kitchen_log_ride");
    for (const auto& object : kitchen)
    {
        const VT51::TVec2& at = object->GetPosition();
        // The bare screen is opaque black, so any other colour ten pixels below an object's
        // position shows that something was drawn there.
        EXPECT_NE(0xFF000000u, Pixel(int(at.x), int(at.y) + 10)) << "nothing drawn at " << at.x << ", " << at.y;
    }
    kitchen.clear();
    Draw();
    EXPECT_EQ(0xFF000000u, Pixel(820, 570)) << "gone with their objects";
}

TEST_F(KitchenReadBack, TouchAreasShowAsAFrameInTheDebugColour)
{
    TLRSource meat;
    Build(meat, "o_meat");
    meat.SetPosition(VT51::TVec2(270, 600)); // a 60 x 60 box around it
    // The frame is drawn from inside the Draw call, as part of the picture being rendered.
    Draw([&] { meat.DrawBBox(meat.GetPosition(), meat.GetTouchPolygon()); });
    const VT51::TColor& colour = meat.GetDebugColor();
    const auto framed = [&](int x, int y) {
        // Colour parts run from 0 to 1 and are cut to whole numbers here, so a difference of up to
        // 3 is allowed.
        return Near(Pixel(x, y), int(colour.r * 255), int(colour.g * 255), int(colour.b * 255), 3);
    };
    // The box reaches from 240 to 300 and from 570 to 630. The points checked lie one pixel inside
    // each edge, within the two-pixel line, while 575 is already past it.
    EXPECT_TRUE(framed(270, 571)) << "top edge";
    EXPECT_TRUE(framed(241, 600)) << "left edge";
    EXPECT_TRUE(framed(299, 600)) << "right edge";
    EXPECT_TRUE(framed(270, 629)) << "bottom edge";
    EXPECT_FALSE(framed(270, 575)) << "two pixels wide";
}

} // namespace
