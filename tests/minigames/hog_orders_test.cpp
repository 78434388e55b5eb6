// The hidden-object order list: one line per label of the findable objects, counting down those
// that share a label, struck through line by line when the last is found, then taking no room
// while the lines below rise at 100 pixels a second; only shown lines let their objects be
// picked, and a line's text is laid out again only when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hog_status_ground.h"
#include "levelui/panelsupport.h"
#include "minigames/hog/orderlist.h"
#include "ox/xml.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Drives the order list directly. SetUp loads a level's element into four lines; the tests then
// report finds with CountFound, let time pass with ListFrames and read the lines back through Line
// and States. A find changes a line's count or state at once, while striking, finishing and rising
// happen in Update, so checks on those need frames first. The parameters stay in the fixture so
// that a test can load the list again with the same layout.
class HogOrdersTest : public HogStatusGround<restaurant_test::WindowGround<MinigameTest>>
{
protected:
    void SetUp() override
    {
        HogStatusGround::SetUp();
        mParams.startPosition = TVec2(kHogOrderX, kHogOrderY);
        mParams.additionalOffset = kHogOrderGap;
        // Three places for the level's four labels, so the map starts out waiting.
        mParams.maxVisible = 3;
        mParams.textFont = "fonts/vagrounded.mvec";
        mParams.textSize = int(kHogTextSize);
        mParams.linePadding = int(kHogLinePadding);
        mParams.textColor = TColor(0, 0, 0, 1);
        mParams.textLayer = 110;
        mParams.strokeTexture = kHogStroke;
        mParams.strokeLayer = 111;
        mOrders.Load(Level(kTutorialLevel), mParams);
    }

    static const TiXmlElement* Level(unsigned level)
    {
        const std::string file = "config/minigame_hog/level10" + std::to_string(level - 1) + ".xml";
        const TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(str(file.c_str()));
        // A document that is not found gives null, which Load takes as a level without orders.
        return document ? document->FirstChildElement() : nullptr;
    }

    // Frames of 100 ms of the list.
    void ListFrames(int count, int ms = 100)
    {
        // The step comes from ms, converted to seconds, and the clock's own argument is ignored:
        // 100 ms updates the list by 0.1 s.
        for (int i = 0; i < count; ++i)
            ClockFrame(uint32_t(ms), [&](float) { mOrders.Update(float(ms) / 1000.0f); });
    }

    // The label must have a line, since the result of Find is used unchecked. The reference
    // follows its line through later frames, but Load replaces the lines, so fetch it again after
    // a reload.
    const THogOrder& Line(const char* label) { return *mOrders.Find(str(label)); }
    static std::string Shown(const THogOrder& order) { return order.shownText.get_utf8(); }
    std::vector<eHogOrderState> States() const
    {
        std::vector<eHogOrderState> states;
        for (const THogOrder& order : mOrders.GetOrders())
            states.push_back(order.state);
        return states;
    }
    // Strikes the line through to its end.
    void Finish(const char* label)
    {
        // Runs until the last find changes the state, so a shared label needs no count from the
        // caller, and a line that is not shown is left alone.
        while (mOrders.Find(str(label))->state == kHogOrderShown)
            mOrders.CountFound(str(label));
        // Twenty frames are 2 s, longer than the 1.5 s that a three-line strike takes.
        ListFrames(20);
    }

    THogOrderParams mParams;
    TVLHogOrderList mOrders;
};

TEST_F(HogOrdersTest, OneLinePerLabelOfTheFindableObjectsInFileOrder)
{
    std::vector<std::string> labels;
    for (const THogOrder& order : mOrders.GetOrders())
        labels.push_back(order.label.get_utf8());
    EXPECT_EQ((std::vector<std::string>{"test_hog_cup", "test_hog_key", "test_hog_lamp", "test_hog_map"}), labels);
    EXPECT_EQ(3, Line("test_hog_cup").count);
    EXPECT_EQ((std::vector<eHogOrderState>{kHogOrderShown, kHogOrderShown, kHogOrderShown, kHogOrderWaiting}),
              States());
    EXPECT_TRUE(Line("test_hog_cup").text->IsVisible());
    EXPECT_FALSE(Line("test_hog_map").text->IsVisible()) << "beyond the visible maximum";

    // Each line starts below the one before: 20 pixels a text line, 4 between them, 10 after.
    ASSERT_EQ(3, Line("test_hog_lamp").text->GetLineCount());
    EXPECT_EQ(TVec2(870, 250), Line("test_hog_cup").position);
    EXPECT_EQ(TVec2(870, 280), Line("test_hog_key").position);
    EXPECT_EQ(TVec2(870, 310), Line("test_hog_lamp").position);
    // Three text lines and two gaps: 3 * 20 + 2 * 4 = 68. With 10 more after it, the map starts at
    // 310 + 78 = 388, though it is not visible yet.
    EXPECT_FLOAT_EQ(68.0f, Line("test_hog_lamp").height);
    EXPECT_EQ(TVec2(870, 388), Line("test_hog_map").position);

    TVLHogOrderList empty;
    empty.Load(nullptr, mParams);
    EXPECT_TRUE(empty.GetOrders().empty());
    EXPECT_FALSE(empty.AllowPick(str("test_hog_cup")));
}

TEST_F(HogOrdersTest, LabelsSharedByThreeObjectsCountDownThenStrikeThrough)
{
    EXPECT_EQ("Cup (3)", Shown(Line("test_hog_cup")));
    mOrders.CountFound(str("test_hog_cup"));
    EXPECT_EQ("Cup (2)", Shown(Line("test_hog_cup")));
    mOrders.CountFound(str("test_hog_cup"));
    // With one object left the number is dropped from the text; the next find changes the state
    // instead.
    EXPECT_EQ("Cup", Shown(Line("test_hog_cup")));
    EXPECT_EQ(kHogOrderShown, Line("test_hog_cup").state);
    mOrders.CountFound(str("test_hog_cup"));
    EXPECT_EQ(kHogOrderStruck, Line("test_hog_cup").state);
    EXPECT_TRUE(Line("test_hog_cup").text->IsVisible());
    EXPECT_TRUE(Line("test_hog_cup").strokes.front()->IsVisible());
    EXPECT_FALSE(mOrders.AllowPick(str("test_hog_cup"))) << "a struck line lets nothing be picked";
}

TEST_F(HogOrdersTest, AThreeLineStrikeTakesOneAndAHalfSecondsThenTheLinesBelowRise)
{
    const THogOrder& lamp = Line("test_hog_lamp");
    ASSERT_EQ(3u, lamp.strokes.size());
    const int strokeWidth = lamp.strokes[0]->GetTexture()->GetWidth();
    mOrders.CountFound(str("test_hog_lamp"));
    // A text line takes 0.5 s to strike, so 0.2 s uncovers 0.2 / 0.5 = 40 % of the stroke, by
    // widening its source rectangle.
    ListFrames(2);
    EXPECT_EQ(0, lamp.strokeLine);
    EXPECT_EQ(TRect(0, 0, int(strokeWidth * 0.4f), lamp.strokes[0]->GetTexture()->GetHeight()),
              lamp.strokes[0]->mDrawSpec.mSrcRect)
        << "0.2 s strikes 40 % of the first text line";
    ListFrames(4);
    EXPECT_EQ(1, lamp.strokeLine);
    EXPECT_EQ(strokeWidth, lamp.strokes[0]->mDrawSpec.mSrcRect.right) << "a struck text line keeps its whole stroke";
    // The strike ends at 1.5 s. Checking at 1.45 and 1.55 s keeps clear of that exact moment,
    // where summed float steps could fall on either side.
    ListFrames(8, 100);
    ListFrames(1, 50); // 1.45 s
    EXPECT_EQ(kHogOrderStruck, lamp.state);
    ListFrames(1, 100); // 1.55 s
    EXPECT_EQ(kHogOrderDone, lamp.state);
    EXPECT_FALSE(lamp.text->IsVisible());
    EXPECT_FALSE(lamp.strokes[2]->IsVisible());

    // The map takes the lamp's room at 100 pixels a second: 78 pixels up.
    const THogOrder& map = Line("test_hog_map");
    // The home position jumps to the new place at once, while the drawn position follows by 100 *
    // 0.1 = 10 pixels a frame: 388 to 378.
    ListFrames(1);
    EXPECT_EQ(kHogOrderShown, map.state) << "the done line frees its place in the visible three";
    EXPECT_EQ(TVec2(870, 310), map.homePosition);
    EXPECT_NEAR(378.0f, map.position.y, 0.01f);
    ListFrames(6);
    EXPECT_NEAR(318.0f, map.position.y, 0.01f);
    // Only 8 pixels are left and a full step is 10, so the move has to stop at the home position
    // or the line would end at 308.
    ListFrames(1);
    EXPECT_EQ(TVec2(870, 310), map.position) << "it lands on its place exactly";
}

TEST_F(HogOrdersTest, AWaitingLineCannotBePickedUntilALineAboveIsDone)
{
    EXPECT_FALSE(mOrders.AllowPick(str("test_hog_map")));
    mOrders.CountFound(str("test_hog_map")); // its object cannot have been picked: it counts nothing
    EXPECT_EQ(1, Line("test_hog_map").count);
    mOrders.CountFound(str("test_hog_key"));
    // The key has one text line, so its strike lasts 0.5 s and is still running after this frame.
    ListFrames(1);
    EXPECT_FALSE(mOrders.AllowPick(str("test_hog_map"))) << "a struck line still holds its place";
    EXPECT_EQ(kHogOrderWaiting, Line("test_hog_map").state);
    // Brings the total to 0.6 s, past the end of the strike. The map is checked after one more
    // update, which runs with the key already done.
    ListFrames(5);
    EXPECT_EQ(kHogOrderDone, Line("test_hog_key").state);
    ListFrames(1);
    EXPECT_TRUE(mOrders.AllowPick(str("test_hog_map")));
    EXPECT_TRUE(Line("test_hog_map").text->IsVisible());
    EXPECT_TRUE(mOrders.AllowPick(str("test_hog_cup")));
    EXPECT_FALSE(mOrders.AllowPick(str("test_hog_deck"))) << "scenery has no line";
    EXPECT_FALSE(mOrders.AllowPick(str("test_hog_bell"))) << "only \"enabled\" 1 counts";
}

TEST_F(HogOrdersTest, ALabelOfAStruckDoneOrUnknownLineIsConsumedWithoutEffect)
{
    mOrders.CountFound(str("test_hog_key"));
    const THogOrder& key = Line("test_hog_key");
    // The first find struck the line but left its count at 1, so the state, not the count, tells
    // that an order is complete.
    mOrders.CountFound(str("test_hog_key"));
    EXPECT_EQ(kHogOrderStruck, key.state);
    EXPECT_EQ(1, key.count);
    // The key is struck already, so Finish counts nothing here and just lets the strike run out.
    Finish("test_hog_key");
    ASSERT_EQ(kHogOrderDone, key.state);
    const std::vector<eHogOrderState> before = States();
    for (const char* label : {"test_hog_key", "test_hog_nothing", ""})
    {
        SCOPED_TRACE(label);
        mOrders.CountFound(str(label));
        EXPECT_EQ(before, States());
    }
}

TEST_F(HogOrdersTest, TextsAreLaidOutOnlyWhenTheyChange)
{
    const int loaded = mOrders.GetLayoutCount();
    EXPECT_EQ(5, loaded) << "one layout a line, and the cup's again with its count";
    ListFrames(10);
    EXPECT_EQ(loaded, mOrders.GetLayoutCount()) << "unchanged frames lay out nothing";
    mOrders.CountFound(str("test_hog_cup"));
    EXPECT_EQ(loaded + 1, mOrders.GetLayoutCount());
    mOrders.CountFound(str("test_hog_key")); // struck: the text stays
    // This second covers the end of the key's strike, the map becoming visible and the 30-pixel
    // rise, none of which may lay out text.
    ListFrames(10);
    EXPECT_EQ(loaded + 1, mOrders.GetLayoutCount());
}

TEST_F(HogOrdersTest, StrokesCentreOnTheirTextLines)
{
    const THogOrder& lamp = Line("test_hog_lamp");
    const TTexturePtr stroke = lamp.strokes[0]->GetTexture();
    ASSERT_NE(nullptr, stroke);
    // The halves are whole-number divisions, so an odd size rounds down before the exact
    // comparison below.
    const float halfWidth = float(stroke->GetWidth() / 2), halfHeight = float(stroke->GetHeight() / 2);
    for (size_t i = 0; i < lamp.strokes.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Text lines are 20 + 4 = 24 pixels apart, with the stroke's middle 12 into each. For the
        // third that is 310 + 12 + 48 = 370.
        const TVec2 expected(870.0f - halfWidth, 310.0f - halfHeight + 12.0f + 24.0f * float(i));
        EXPECT_EQ(expected, restaurant_test::Where(*lamp.strokes[i]));
        EXPECT_EQ(111, lamp.strokes[i]->GetLayer());
        EXPECT_EQ(TRect(0, 0, 0, 0), lamp.strokes[i]->mDrawSpec.mSrcRect) << "nothing struck yet";
    }
    EXPECT_EQ(TVec2(870, 310), restaurant_test::Where(*lamp.text));
    EXPECT_EQ(110, lamp.text->GetLayer());
}

TEST_F(HogOrdersTest, LoadingAgainKeepsEachSpriteInTheOverlayOnce)
{
    const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
    const size_t loaded = sprites.size();
    // Copies the pointer, because the reload replaces the line that holds it and the old sprite is
    // searched for afterwards.
    const TTextSpritePtr oldText = Line("test_hog_cup").text;
    // Lowers the count first, so "Cup (3)" after the reload shows that the lines were built anew.
    mOrders.CountFound(str("test_hog_cup"));
    mOrders.Load(Level(kTutorialLevel), mParams);
    EXPECT_EQ(loaded, sprites.size());
    EXPECT_EQ(0, std::count(sprites.begin(), sprites.end(), oldText)) << "the old lines left the overlay";
    EXPECT_EQ("Cup (3)", Shown(Line("test_hog_cup")));
    mOrders.Clear();
    // The waiting map's text and stroke are among these: hidden sprites are in the overlay too.
    EXPECT_EQ(loaded - 4 - 6, sprites.size()) << "four texts and six strokes (the lamp has three)";
}

} // namespace
} // namespace minigame_test
