// The guest's plate on the pirate ship's eating animations: which pictures a code shows, how
// many frames it eats, eating on the game clock until only the plate is left, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pirateship/sim/plate.h"
#include "support/ps_fixture.h"

namespace {

// Frame counts of the eating animations the asset pack draws.
constexpr int kLeftPartFrames = 4;   // ml_item_anim01
constexpr int kCentrePartFrames = 5; // mc_item_anim01
constexpr int kSauceFrames = 3;      // souse_anim01

class PSPlate : public ps_test::PSTest
{
protected:
    static std::vector<int> VisibleSlots(const TPSPlate& plate)
    {
        std::vector<int> slots;
        for (int slot = 0; slot < 5; ++slot)
            if (plate.GetSlotSprite(slot)->IsVisible())
                slots.push_back(slot);
        return slots;
    }
    static std::string TextureName(const TPSPlate& plate, int slot)
    {
        const auto& texture = plate.GetSlotSprite(slot)->GetAnimatedTexture();
        return texture ? texture->GetName().get_utf8() : "";
    }
};

TEST_F(PSPlate, ANewPlateIsEmptyAndNeverTapped)
{
    TPSPlate plate;
    EXPECT_EQ(10, plate.GetObjectID());
    EXPECT_EQ(0, plate.GetItem().code);
    EXPECT_TRUE(VisibleSlots(plate).empty());
    EXPECT_FALSE(plate.HitTest(VT51::TPoint(0, 0), VT51::TDrawSpec()));
}

TEST_F(PSPlate, ADishShowsPlateAndPartsAndCountsThePartsFrames)
{
    TPSPlate plate;
    ASSERT_TRUE(plate.SetItem(1101100, true)); // sauce, centre part and left part
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4}), VisibleSlots(plate));
    EXPECT_NE(std::string::npos, TextureName(plate, 0).find("empty_plate_anim01"));
    EXPECT_NE(std::string::npos, TextureName(plate, 1).find("ml_item_anim01"));
    EXPECT_NE(std::string::npos, TextureName(plate, 3).find("souse_anim01"));
    EXPECT_NE(std::string::npos, TextureName(plate, 4).find("mc_item_anim01"));
    EXPECT_EQ(kLeftPartFrames + kCentrePartFrames + kSauceFrames, plate.GetFramesLeft());
    EXPECT_EQ(1101100, plate.GetItem().code);
    plate.SetEatTime(5.1f);
    EXPECT_FLOAT_EQ(5.0f / float(plate.GetFramesLeft()), plate.GetFrameStep());
}

TEST_F(PSPlate, WithoutThePlateFlagTheDishStandsAlone)
{
    TPSPlate plate;
    ASSERT_TRUE(plate.SetItem(2011100, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), VisibleSlots(plate));
}

// The dish is eaten on the game clock: every part gone when the eating time (less 0.1 s) is
// over, within a frame, and the plate left standing.
TEST_F(PSPlate, EatingUsesUpThePartsInTheEatingTimeAndLeavesThePlate)
{
    TPSPlate plate;
    plate.SetItem(1101100, true);
    plate.SetEatTime(5.1f);
    plate.mEating = true;
    constexpr uint32_t kFrameMs = 16;
    float eaten = 0.0f;
    while (plate.mEating && eaten < 10.0f)
    {
        Frame(kFrameMs, [&](float dt) { plate.Update(dt); });
        eaten += kFrameMs / 1000.0f;
    }
    EXPECT_NEAR(5.0f, eaten, kFrameMs / 1000.0f + 0.001f);
    EXPECT_EQ((std::vector<int>{0}), VisibleSlots(plate));
    EXPECT_EQ(0, plate.GetFramesLeft());
}

// Each step either shows a part's next frame or, on its last frame, hides it: the parts go one
// after another from the left station's part up, the plate never.
TEST_F(PSPlate, EachStepEatsOneFrameOfTheLowestPartShown)
{
    TPSPlate plate;
    plate.SetItem(101100, true); // left part (slot 1) and centre part (slot 4)
    plate.SetEatTime(1.0f);
    plate.mEating = true;
    const float step = plate.GetFrameStep();
    for (int frame = 1; frame < kLeftPartFrames; ++frame)
    {
        plate.Update(step);
        EXPECT_EQ(frame, plate.GetSlotSprite(1)->GetCurrentFrame());
    }
    plate.Update(step);
    EXPECT_FALSE(plate.GetSlotSprite(1)->IsVisible());
    EXPECT_EQ(0, plate.GetSlotSprite(4)->GetCurrentFrame());
    plate.Update(step);
    EXPECT_EQ(1, plate.GetSlotSprite(4)->GetCurrentFrame());
    EXPECT_TRUE(plate.GetSlotSprite(0)->IsVisible());
}

TEST_F(PSPlate, OneFrameOrNoneTakesTheWholeEatingTime)
{
    TPSPlate none;
    none.SetEatTime(2.0f);
    EXPECT_FLOAT_EQ(1.9f, none.GetFrameStep());
    TPSPlate dirty;
    dirty.SetItem(3, false); // one frame
    EXPECT_EQ(1, dirty.GetFramesLeft());
    dirty.SetEatTime(2.0f);
    EXPECT_FLOAT_EQ(1.9f, dirty.GetFrameStep());
}

TEST_F(PSPlate, WhatEachCodeShows)
{
    struct Case
    {
        int before;
        int code;
        bool accepted;
        std::vector<int> visible;
        int stored;
    } const cases[] = {
        {0, 2, true, {0}, 2},                            // dirty glass
        {0, 3, true, {0}, 3},                            // dirty plate
        {0, 100, true, {0}, 100},                        // the empty plate alone
        {0, 5, true, {}, 5},                             // a cola has no eating animation
        {0, 9, true, {}, 9},                             // nor a dessert
        {1100100, 3, false, {0, 3, 4}, 1100100},         // the guest clears first
        {2, 3, false, {0}, 2},                           // a simple item over a simple item
        {5, 1100, false, {}, 5},                         // a dish over a simple item
        {0, 100000, true, {4}, 100000},                  // a part without a plate
        {1100100, 1100100, true, {0, 3, 4}, 1100100},    // the same dish over itself adds nothing
        {1100100, 1101100, true, {0, 1, 3, 4}, 1101100}, // only the missing part is added
        {1100100, 0, true, {}, 0},                       // 0 always clears
        {1100, 3100, false, {0, 1}, 1100},               // no station makes a 3000: refused, nothing changes
    };
    for (const Case& test : cases)
    {
        TPSPlate plate;
        if (test.before)
            plate.SetItem(test.before, true);
        const int framesBefore = plate.GetFramesLeft();
        EXPECT_EQ(test.accepted, plate.SetItem(test.code, false)) << test.before << " then " << test.code;
        EXPECT_EQ(test.visible, VisibleSlots(plate)) << test.before << " then " << test.code;
        EXPECT_EQ(test.stored, plate.GetItem().code) << test.before << " then " << test.code;
        if (test.before == test.code)
        {
            EXPECT_EQ(framesBefore, plate.GetFramesLeft()) << "the same dish again counts no frames";
        }
    }
}

TEST_F(PSPlate, ClearingStopsTheEatingAtOnce)
{
    TPSPlate plate;
    plate.SetItem(1100, true);
    plate.SetEatTime(1.0f);
    plate.mEating = true;
    plate.SetItem(0, false);
    EXPECT_FALSE(plate.mEating);
    EXPECT_EQ(0, plate.GetFramesLeft());
    EXPECT_TRUE(VisibleSlots(plate).empty());
}

// Drawn at a guest's table: the plate and the parts appear at the position plus each slot's
// offset of the item layout, three quarters of their size.
TEST_F(PSPlate, TheDishIsDrawnWhereThePlateStands)
{
    TPSPlate plate;
    plate.SetItem(1101100, true);
    plate.SetLayer(10);
    plate.SetPosition(VT51::TVec2(300.0f, 400.0f));
    Draw();
    EXPECT_NE(0xFF000000u, Pixel(300, 400)) << "a picture over the plate's centre";
    EXPECT_EQ(0xFF000000u, Pixel(300, 400 + 60)) << "nothing below the plate's rim";
    SavePicture("ps_plate_1101100");
}

} // namespace
