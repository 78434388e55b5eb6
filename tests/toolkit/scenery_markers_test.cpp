// The rollercoaster over a room (groups of cars from the world's settings, idle without them,
// gone with the room) and the queue markers (marks from the last, the number of the first tap,
// the number box).
#include <gtest/gtest.h>

#include <vector>

#include "effect_scene.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/platformdata.h"
#include "toolkit/gamerandom.h"
#include "toolkit/pointervisual.h"
#include "toolkit/rollercoaster.h"

using namespace VT51;
using toolkit_test::EffectScene;

namespace {

// Checks two kinds of scenery by letting them create sprites and reading those back from the
// storage and the overlay. The rollercoaster tests put settings for world 2 into the configuration
// cache, create the rollercoaster and step the room in 0.1 s frames, noting when the number of
// cars grows. Settings and curves have to be in place before the rollercoaster they are meant for
// is created. The room's storage owns the objects made with new, and TearDown destroys them before
// the base fixture is taken down. The marker tests build a marker from an XML layout and follow
// its marks, number box and layers through taps, a reset and moves.
class RollercoasterTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        GetShellLink().currentWorld = 2;
        // A fixed seed makes the random group sizes and delays the same on each run.
        TGameRandom::Seed(11);
        SeedCarTextures(3);
    }
    void TearDown() override
    {
        TStorage<TEnvObject>::DestroyAll();
        EffectScene::TearDown();
    }
    // The group text is a "min max" pair for the number of cars. A group waits 3 to 6 s and its
    // cars follow each other 0.5 s apart. The curve path may name a file that is not served, which
    // gives cars without curves.
    void Settings(const std::string& group, const std::string& curve = "config/curves/car.xml")
    {
        mFiles.Add("config/log_ride/rollercoaster.ini",
                   "[COMMON]\ndelay_between_cars_in_group = 0.5\ndelay_between_car_groups_range = \"3 6\"\n"
                   "quantity_of_cars_in_group_range = \"" +
                       group +
                       "\"\n[CAR]\nalpha = 128\nposition = \"10 20\"\n"
                       "scale = \"1 1\"\ncurve = " +
                       curve + "\nlayer = 4\n");
        // Loads the file into the cache directly, without the queue, since a plain lookup does not
        // load on demand.
        TResourceManager::GetInstance()->LoadIni("config/log_ride/rollercoaster.ini");
    }
    // The rollercoaster sits in the same storage as its cars, hence the minus one. It needs
    // exactly one rollercoaster to exist: with an empty storage the unsigned result would wrap
    // round.
    static size_t Cars() { return TStorage<TEnvObject>::mHolder.size() - 1; }
    // Runs the room for the seconds in 0.1 s frames; answers the times at which cars left.
    static std::vector<float> Run(float seconds)
    {
        std::vector<float> departures;
        size_t cars = Cars();
        for (int frame = 1; frame <= int(seconds * 10); ++frame)
        {
            TEnvObject::Process(0.1f);
            // Every car by which the count grew in this frame gets the same time. The count is
            // taken afresh afterwards, so cars that have gone lower the base for the next frame
            // and are not mistaken for departures.
            for (size_t now = Cars(); cars < now; ++cars)
                departures.push_back(float(frame) / 10.0f);
            cars = Cars();
        }
        return departures;
    }
};

TEST_F(RollercoasterTest, AGroupSendsTwoToFourCarsHalfASecondApart)
{
    // The curves keep the cars in the room for the whole run; without them a car leaves after its
    // first update.
    AddCurves("config/curves/car.xml", {{"pos_x", 0, 100, 60}});
    Settings("2 4");
    new TEnvRollercoaster();
    // Even a group that starts as late as 6 s sends its second car at 6.5 s, so at least two
    // departures fall within 6.9 s.
    const std::vector<float> departures = Run(6.9f);
    ASSERT_GE(departures.size(), 2u);
    ASSERT_LE(departures.size(), 4u);
    // The group delay also applies before the very first group, so nothing leaves before its
    // minimum of 3 s.
    EXPECT_GE(departures.front(), 3.0f);
    // Departures are only seen at whole frames, so a gap of 0.5 s can read as 0.4 or 0.6; the
    // tolerance is one frame and a little rounding.
    for (size_t i = 1; i < departures.size(); ++i)
        EXPECT_NEAR(0.5f, departures[i] - departures[i - 1], 0.11f);

    // The storage holds the rollercoaster as well as the cars, so the cast picks out the cars; the
    // last one found is examined.
    TEnvRollercoasterCar* car = nullptr;
    for (TEnvObject* object : TStorage<TEnvObject>::mHolder)
        if (auto* found = dynamic_cast<TEnvRollercoasterCar*>(object))
            car = found;
    ASSERT_TRUE(car);
    EXPECT_EQ(4, car->GetSprite()->GetLayer());
    // The setting 128 has to arrive as exactly 0.5, which is 128 / 256. Dividing by 255 would give
    // about 0.502 and fail.
    EXPECT_FLOAT_EQ(0.5f, car->GetSprite()->mDrawSpec.mAlpha);
    EXPECT_FALSE(car->GetSprite()->GetTexture()) << "no texture named: none";
}

TEST_F(RollercoasterTest, AnEmptyGroupRangeStillSendsOneCar)
{
    AddCurves("config/curves/car.xml", {{"pos_x", 0, 100, 60}});
    // A drawn size of 0 is raised to one car.
    Settings("0 0");
    new TEnvRollercoaster();
    EXPECT_EQ(1u, Run(6.9f).size());
}

TEST_F(RollercoasterTest, AWorldWithoutSettingsIsIdle)
{
    new TEnvRollercoaster();
    // 60 s is ten times the longest group delay, so a rollercoaster with settings would have sent
    // cars by then.
    EXPECT_TRUE(Run(60.0f).empty());
}

TEST_F(RollercoasterTest, CarsWithoutCurvesGoAtOnceAndTheRoomTakesEverythingAlong)
{
    // The settings name a curve file that has not been added, so these cars have no curves.
    Settings("3 3");
    new TEnvRollercoaster();
    Run(10.0f);
    EXPECT_EQ(0u, Cars()) << "a car without curves leaves after its first update";

    AddCurves("config/curves/car.xml", {{"pos_x", 0, 100, 60}});
    // Removes the first rollercoaster, so that the new one starts with the curves in place and
    // Cars() still has a single one to subtract.
    TStorage<TEnvObject>::DestroyAll();
    new TEnvRollercoaster();
    Run(10.0f);
    EXPECT_GT(Cars(), 0u);
    EXPECT_FALSE(TSpriteHolder::GetInstance()->GetSprites().empty());
    TStorage<TEnvObject>::DestroyAll();
    // The cars' sprites leave the overlay together with the cars; nothing has to remove them
    // separately.
    EXPECT_TRUE(TSpriteHolder::GetInstance()->GetSprites().empty());
    EXPECT_EQ(-1, PickCarTexture(0)) << "no texture to pick from";
}

class PointerVisualTest : public EffectScene
{
protected:
    // The flags follow the order of the layout, so index 0 is mark_1 and the last index is the
    // mark shown first.
    std::vector<bool> Shown(const TPointerVisual& marker) const
    {
        std::vector<bool> shown;
        for (const TSpritePtr& mark : marker.GetMarks())
            shown.push_back(mark->IsVisible());
        return shown;
    }
};

TEST_F(PointerVisualTest, MarksAppearFromTheLastAndKeepTheFirstNumber)
{
    // Supplies the text "checkmark" of the number box; %1% is replaced by the queue number.
    mFiles.Add("strings_marks.xml", "<Workbook><Table><Row><Cell><Data>checkmark</Data></Cell>"
                                    "<Cell><Data>No. %1%</Data></Cell></Row></Table></Workbook>");
    auto* strings = new TStringTable; // the platform owns it
    new TPlatform(new TPlatformData(nullptr, nullptr, strings));
    // Deletes the platform on every way out, including a failed ASSERT, which returns early. The
    // marker is declared later and so is destroyed before the platform.
    struct TPlatformGone
    {
        ~TPlatformGone() { delete TPlatform::GetInstance(); }
    } platformGone;
    ASSERT_TRUE(strings->MergeStringTable("strings_marks.xml"));

    toolkit_test::TParsedXml xml("<pointer count='3'><mark_1 layer='1' offset='0 0'/><mark_2 layer='2' offset='5 -20'/>"
                                 "<mark_3 layer='3' offset='10 -40'/></pointer>");
    TPointerVisual marker;
    marker.Init(xml.Root());
    // Three marks and the number box, all in the overlay from Init on, though nothing is shown
    // yet.
    EXPECT_EQ(4u, TSpriteHolder::GetInstance()->GetSprites().size());
    marker.SetQueueNumber(4);
    EXPECT_EQ((std::vector<bool>{false, false, true}), Shown(marker));
    EXPECT_TRUE(marker.GetNumber()->IsVisible());
    EXPECT_EQ(std::string("No. 4"), marker.GetNumber()->mTextGraphic->GetText().get_utf8());
    marker.SetQueueNumber(5);
    marker.SetQueueNumber(6);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Shown(marker));
    // Later taps add marks but leave the number alone: 4 stays while 5 and 6 come in.
    EXPECT_EQ(std::string("No. 4"), marker.GetNumber()->mTextGraphic->GetText().get_utf8());
    // A fourth tap finds no mark left to show, and the count stays at 3.
    marker.SetQueueNumber(7);
    EXPECT_EQ(3, marker.GetShownCount());

    marker.Reset();
    EXPECT_EQ((std::vector<bool>{false, false, false}), Shown(marker));
    EXPECT_FALSE(marker.GetNumber()->IsVisible());
    // Reset also forgets the number, so this counts as a first tap again: the last mark appears
    // and the text becomes 2.
    marker.SetQueueNumber(2);
    EXPECT_EQ((std::vector<bool>{false, false, true}), Shown(marker));
    EXPECT_EQ(std::string("No. 2"), marker.GetNumber()->mTextGraphic->GetText().get_utf8());

    marker.SetPosition(TVec2(100, 200));
    // With the marker at (100, 200) the number box is 30 wide and 24 high around (122, 150).
    EXPECT_EQ(TRect(107, 138, 137, 162), marker.GetNumber()->mBox);
    // The x of a mark is the marker's position plus its own offset, 100 + 5.
    EXPECT_FLOAT_EQ(105.0f, marker.GetMarks()[1]->mDrawSpec.mMatrix[2].x);
    // The layers in the layout are offsets to this base: mark_1 lands on 10 + 1 = 11, and the
    // number box on 13, level with mark_3.
    marker.SetLayer(10);
    EXPECT_EQ(13, marker.GetNumber()->GetLayer());
    EXPECT_EQ(11, marker.GetMarks()[0]->GetLayer());
}

TEST_F(PointerVisualTest, EmptyAndMissingLayouts)
{
    toolkit_test::TParsedXml none("<pointer count='0'/>");
    TPointerVisual empty;
    empty.Init(none.Root());
    // Without marks a tap does not show the number box either, and moving the marker leaves the
    // box at its default rectangle.
    empty.SetQueueNumber(1);
    empty.SetPosition(TVec2(100, 200));
    EXPECT_FALSE(empty.GetNumber()->IsVisible());
    EXPECT_EQ(TRect(), empty.GetNumber()->mBox);

    TPointerVisual absent;
    // A null layout gives a marker without marks, on which the other calls have no visible effect.
    absent.Init(nullptr);
    absent.SetPosition(TVec2(1, 2));
    absent.SetLayer(3);
    absent.Reset();
    EXPECT_TRUE(absent.GetMarks().empty());

    // The count attribute decides how many marks are made, not the children present, so the
    // missing mark_1 still gets a sprite and keeps the indices in step.
    toolkit_test::TParsedXml gap("<pointer count='2'><mark_2 layer='5' offset='1 2'/></pointer>");
    TPointerVisual partial;
    partial.Init(gap.Root());
    partial.SetLayer(0);
    EXPECT_EQ(0, partial.GetMarks()[0]->GetLayer()) << "a missing mark child is layer 0 at (0, 0)";
    EXPECT_EQ(5, partial.GetMarks()[1]->GetLayer());
}

} // namespace
