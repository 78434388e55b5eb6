// The dish-of-the-day counter on the pirate ship's supply file and the interior's sign: the
// portions counted down to a hidden, untouchable counter, the statistics, where it is touched
// and how its sprites are layered.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "ox/textgraphic.h"
#include "ox/xml.h"
#include "pirateship/sim/dishdayst.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/spritetext.h"

namespace {

using restaurant_test::Where;
using VT51::TPoint;
using VT51::TVec2;

// Serves three ends at once: the dish set in the user data, the suffix of the supply element's
// name and the code a visitor reads from the counter.
constexpr int kLessonDish = 20100;
// The interior's sign, where the counter is touched.
const TPoint kSign(420, 80);

// Each test builds its own counter from the two XML elements found here. The helpers read the
// counter through its sprites and label, so a test checks what is drawn as well as the stored
// count.
class PSDishDaySupplySt : public ps_test::PSTest
{
protected:
    // The base set-up runs first, so the dish written here is the one in force when a test body
    // starts.
    void SetUp() override
    {
        ps_test::PSTest::SetUp();
        TUserData::GetInstance()->mLevelData.mDishDay1Type = kLessonDish;
    }

    // The element is found by name: dish 20100 gives "dish_day_sub_20100". A missing root or child
    // gives null.
    static const VT51::TiXmlElement* Supply(int dish)
    {
        const VT51::TiXmlElement* root = ObjectRoot("o_supply_st");
        return root ? root->FirstChildElement(VT51::str::getFormatted("dish_day_sub_%d", dish)) : nullptr;
    }
    static const VT51::TiXmlElement* Sign()
    {
        const VT51::TiXmlElement* root = ObjectRoot("interior");
        return root ? root->FirstChildElement(VT51::str("dish_of_the_day_on")) : nullptr;
    }
    static std::string Label(const TPSDishDaySupplySt& counter)
    {
        return counter.GetLabel()->mTextGraphic->GetText().get_utf8();
    }
    // Shown and Hidden are not opposites. With only the plate visible both return false, so a
    // counter that is half switched fails either check.
    static bool Shown(const TPSDishDaySupplySt& counter)
    {
        return counter.GetPlateSprite()->IsVisible() && counter.GetCounterSprite()->IsVisible() &&
               counter.GetLabel()->IsVisible();
    }
    static bool Hidden(const TPSDishDaySupplySt& counter)
    {
        return !counter.GetPlateSprite()->IsVisible() && !counter.GetCounterSprite()->IsVisible() &&
               !counter.GetLabel()->IsVisible();
    }
};

// Follows three portions to the end and one taking beyond it. Reading the dish with GetItem leaves
// the count alone; SetItem with an empty item is what takes a portion.
TEST_F(PSDishDaySupplySt, PortionsCountDownToAHiddenUntouchableCounter)
{
    ASSERT_NE(nullptr, Supply(kLessonDish));
    ASSERT_NE(nullptr, Sign());
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    const VT51::TDrawSpec spec;
    counter.SetItemQuantity(3);
    EXPECT_EQ(kLessonDish, counter.GetItem().code);
    EXPECT_TRUE(Shown(counter));
    EXPECT_NE(std::string::npos, Label(counter).find('3')) << Label(counter);
    EXPECT_TRUE(counter.HitTest(kSign, spec));

    // Starting from 3, the two passes leave 2 and then 1. The counter stays visible and touchable
    // as long as a portion is left.
    for (int left : {2, 1})
    {
        SCOPED_TRACE(left);
        EXPECT_EQ(kLessonDish, counter.GetItem().code) << "the visitor reads the dish";
        EXPECT_TRUE(counter.SetItem(TPSItemInfo{})) << "and confirms the taking";
        EXPECT_EQ(left, counter.GetItemQuantity());
        EXPECT_TRUE(Shown(counter));
        EXPECT_NE(std::string::npos, Label(counter).find(std::to_string(left))) << Label(counter);
        EXPECT_TRUE(counter.HitTest(kSign, spec));
    }
    // The third taking brings 1 to 0. From here the item code reads 0 as well, so a visitor finds
    // no dish to take.
    EXPECT_TRUE(counter.SetItem(TPSItemInfo{}));
    EXPECT_EQ(0, counter.GetItemQuantity());
    EXPECT_TRUE(Hidden(counter)) << "plate (with the dish), board and label go";
    EXPECT_EQ(0, counter.GetItem().code);
    EXPECT_FALSE(counter.HitTest(kSign, spec));
    EXPECT_EQ(3, TStatistics::GetInstance()->mDishDayUsed);

    // The call still returns true on an empty counter, so the result does not tell whether a
    // portion was taken. The count stops at 0 and the statistic stays at 3.
    EXPECT_TRUE(counter.SetItem(TPSItemInfo{})) << "a taking after the last portion";
    EXPECT_EQ(0, counter.GetItemQuantity());
    EXPECT_TRUE(Hidden(counter));
    EXPECT_EQ(3, TStatistics::GetInstance()->mDishDayUsed) << "counts nothing";
    EXPECT_TRUE(counter.IsAIReady());
}

// Touched where the player sees it: on its plate, on its board and at the sign over the door.
TEST_F(PSDishDaySupplySt, TheCounterIsTouchedOnItsPlateItsBoardAndAtTheSign)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    const VT51::TDrawSpec spec;
    EXPECT_EQ(29, counter.GetObjectID());
    EXPECT_FALSE(counter.HitTest(kSign, spec)) << "no portions before the level gives them";
    counter.SetItemQuantity(2);
    EXPECT_EQ(TVec2(420, 80), counter.GetTouchPosition());
    // The plate stands at the counter's position, the board 96 pixels right of it.
    const TVec2 at = counter.GetPosition();
    // Turns an offset from the starting position into a screen point. The position is a copy, so
    // these points stay put when the counter is moved further down.
    const auto near = [&at](int dx, int dy) { return TPoint(int(at.x) + dx, int(at.y) + dy); };
    // After the sign come offsets around the plate's centre and, with 95 and 145, around the
    // board's centre at 96.
    const TPoint onThePicture[] = {kSign,       near(0, 0),   near(-5, -2), near(-25, -27),
                                   near(35, 8), near(95, -7), near(145, 18)};
    for (const TPoint& point : onThePicture)
        EXPECT_TRUE(counter.HitTest(point, spec)) << "(" << point.x << ", " << point.y << ")";
    // The misses lie 105 left of the plate's centre, 82 above it, and 195 to the right, which is
    // 99 past the board's centre.
    for (const TPoint& point : {near(-105, 0), near(0, -82), near(195, 0)})
        EXPECT_FALSE(counter.HitTest(point, spec)) << "beside it, at (" << point.x << ", " << point.y << ")";

    // A move carries plate and board together, the board landing at 100 + 96 = 196. The sign's
    // touch area does not move with them.
    counter.SetPosition(TVec2(100, 600));
    EXPECT_EQ(TVec2(100, 600), Where(*counter.GetPlateSprite()));
    EXPECT_EQ(TVec2(196, 600), Where(*counter.GetCounterSprite()));
    for (const TPoint& point : {TPoint(100, 600), TPoint(196, 600), kSign})
        EXPECT_TRUE(counter.HitTest(point, spec)) << "moved: (" << point.x << ", " << point.y << ")";
    EXPECT_FALSE(counter.HitTest(near(0, 0), spec)) << "not where it stood";
    // The lock switches off all three touch areas although two portions are left.
    counter.mLocked = true;
    for (const TPoint& point : {TPoint(100, 600), TPoint(196, 600), kSign})
        EXPECT_FALSE(counter.HitTest(point, spec));
}

// The number of portions is drawn: opaque ink inside the board's box.
TEST_F(PSDishDaySupplySt, ThePortionLabelIsWrittenInOpaqueInkOnTheBoard)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    counter.SetItemQuantity(3);
    const TSpriteText& label = *counter.GetLabel();
    // The text's colour and the sprite's draw spec each carry an alpha, so both are checked.
    EXPECT_EQ(1.0f, label.mTextGraphic->GetColor().a) << "a transparent colour draws nothing";
    EXPECT_EQ(1.0f, label.mDrawSpec.mAlpha);
    // The board's rectangle is taken with a zero offset, which leaves it in the same local
    // coordinates as the label's box.
    const VT51::TRect board = counter.GetCounterSprite()->GetRect(VT51::TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), 0);
    EXPECT_TRUE(label.mBox.left >= board.left && label.mBox.right <= board.right && label.mBox.top >= board.top &&
                label.mBox.bottom <= board.bottom)
        << "the number stands on the board";
}

// A counter with portions left still refuses the call, in a trial and in earnest. Neither the
// count nor the item passed in changes, so SetItem remains the way to take one.
TEST_F(PSDishDaySupplySt, PortionsAreNeverTakenOnArrival)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    counter.SetItemQuantity(2);
    TPSItemInfo first, second;
    for (bool trial : {true, false})
        EXPECT_FALSE(counter.AquireKettaItem(first, second, trial));
    EXPECT_EQ(2, counter.GetItemQuantity());
    EXPECT_EQ(0, first.code);
}

// The layer read back is not the one set: after SetLayer(10) the plate is on 10 and GetLayer gives
// 11. The dish reads 2 whatever the plate's layer, since its own layer does not follow the number
// passed.
TEST_F(PSDishDaySupplySt, LayersFollowTheBoardAndLabelOffsets)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    EXPECT_EQ(258, counter.GetPlateSprite()->GetLayer());
    counter.SetLayer(10);
    EXPECT_EQ(10, counter.GetPlateSprite()->GetLayer());
    EXPECT_EQ(12, counter.GetCounterSprite()->GetLayer()) << "board layer 2 above";
    EXPECT_EQ(13, counter.GetLabel()->GetLayer()) << "label layer 3 above";
    EXPECT_EQ(11, counter.GetLayer());
    EXPECT_EQ(2, counter.GetDishSprite()->GetLayer()) << "the dish lies on its plate";
}

// Dish and plate have separate glow sprites that are switched together by HighLight.
TEST_F(PSDishDaySupplySt, TheHighlightBlinksDishAndPlate)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    counter.SetItemQuantity(1);
    EXPECT_FALSE(counter.GetDishGlow()->IsVisible());
    counter.HighLight(true);
    EXPECT_TRUE(counter.GetDishGlow()->IsVisible());
    EXPECT_TRUE(counter.GetPlateGlow()->IsVisible());
    Frame(300, [&](float dt) { counter.Update(dt); });
    // Only equality is checked, not a certain brightness: after the same updates both glows must
    // be at the same point of the blink.
    EXPECT_FLOAT_EQ(counter.GetDishGlow()->mDrawSpec.mAlpha, counter.GetPlateGlow()->mDrawSpec.mAlpha);
    counter.HighLight(false);
    EXPECT_FALSE(counter.GetDishGlow()->IsVisible());
    EXPECT_FALSE(counter.GetPlateGlow()->IsVisible());
}

// A negative count would otherwise show the counter and hand out the dish without end.
TEST_F(PSDishDaySupplySt, ANegativeCountReadsAsNoPortions)
{
    TPSDishDaySupplySt counter(Supply(kLessonDish), Sign());
    // The capture has to exist before the count is set, because the message is written during that
    // call.
    VT51::Testing::TDebugCapture capture;
    counter.SetItemQuantity(-2);
    EXPECT_TRUE(capture.Contains("-2 portions"));
    EXPECT_EQ(0, counter.GetItemQuantity());
    EXPECT_TRUE(Hidden(counter));
    EXPECT_EQ(0, counter.GetItem().code);
    EXPECT_FALSE(counter.HitTest(kSign, VT51::TDrawSpec()));
}

// Null elements are accepted: both positions read (0, 0), and counting still works, one portion
// going from 1 to 0.
TEST_F(PSDishDaySupplySt, WithoutItsElementsTheCounterReadsZeros)
{
    TPSDishDaySupplySt counter(nullptr, nullptr);
    counter.SetItemQuantity(1);
    EXPECT_EQ(TVec2(0, 0), counter.GetPosition());
    EXPECT_EQ(TVec2(0, 0), counter.GetTouchPosition());
    EXPECT_TRUE(counter.SetItem(TPSItemInfo{}));
    EXPECT_EQ(0, counter.GetItemQuantity());
}

} // namespace
