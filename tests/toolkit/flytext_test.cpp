// Floating texts that start together stay readable: a text whose start would cover a live text of
// its layer starts just below it, and the two never overlap while they rise and fade.
#include <gtest/gtest.h>

#include <vector>

#include "effect_scene.h"
#include "support/flytext_rect.h"
#include "toolkit/flytext.h"

using namespace VT51;
using toolkit_test::EffectScene;

namespace {

constexpr const char* kStackRiseCurves = "config/curves/stack_rise.xml";
constexpr int kStackLayer = 900;
const TVec2 kStackBox(200, 200);

bool TextsOverlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class FlyTextStackTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        // Drifts sideways as the score texts' curves do, rises and fades in 1.6 s.
        AddCurves(kStackRiseCurves, {{"off_x", 0, -40, 1.6f}, {"off_y", 0, -70, 1.6f}, {"alpha", 1, 0, 1.6f}});
    }
    void TearDown() override
    {
        TStorage<TVLFlyText>::DestroyAll();
        EffectScene::TearDown();
    }

    static TVLFlyText* Fly(const char* text, const TVec2& at, int layer = kStackLayer)
    {
        return new TVLFlyText(layer, str(text), at, str(kStackRiseCurves), kStackBox);
    }

    // Runs the texts' frames until they are gone, failing on any frame where two of them overlap.
    void ExpectApartWhileAlive(const std::vector<TVLFlyText*>& texts)
    {
        for (int frame = 0; frame < 120 && TStorage<TVLFlyText>::mHolder.size() == texts.size(); ++frame)
        {
            TStorage<TVLFlyText>::ForEach(&TVLFlyText::Update);
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j)
                    ASSERT_FALSE(TextsOverlap(Testing::DrawnTextRect(*texts[i]), Testing::DrawnTextRect(*texts[j])))
                        << "frame " << frame;
            Tick(16);
        }
    }
};

TEST_F(FlyTextStackTest, TextsOfOneEventStandAsAColumnInTheirOrder)
{
    const TVec2 seat(400, 300);
    TVLFlyText* combo = Fly("Combo x2 +10", seat);
    TVLFlyText* cooking = Fly("Good cooking +5", seat);
    TVLFlyText* dessert = Fly("Dessert +15", seat);

    EXPECT_GT(combo->GetStartRect().Width(), 0) << "the text was laid out";
    EXPECT_GE(cooking->GetStartRect().top, combo->GetStartRect().bottom);
    EXPECT_GE(dessert->GetStartRect().top, cooking->GetStartRect().bottom);
    EXPECT_LE(cooking->GetStartRect().top - combo->GetStartRect().bottom, 4) << "just below, not far away";
    ExpectApartWhileAlive({combo, cooking, dessert});
}

TEST_F(FlyTextStackTest, ALaterTextAtThePlaceStartsBelowTheRisingOne)
{
    const TVec2 seat(400, 300);
    TVLFlyText* delivered = Fly("+5", seat);
    for (int frame = 0; frame < 20; ++frame)
        Frame<TVLFlyText>(16);
    TVLFlyText* paid = Fly("$20", seat);

    EXPECT_GE(paid->GetStartRect().top, delivered->GetStartRect().bottom);
    ExpectApartWhileAlive({delivered, paid});
}

// A flood of texts at one place (play never makes one) does not walk down the screen: the column
// holds four, and the later texts start over its last.
TEST_F(FlyTextStackTest, AColumnHoldsFourTextsAndAFloodStaysAtItsFoot)
{
    const TVec2 seat(400, 300);
    std::vector<const TVLFlyText*> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(Fly("+5", seat));
    const TRect first = texts[0]->GetStartRect();
    const int step = first.Height() + 2;
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(first.top + i * step, texts[size_t(i)]->GetStartRect().top) << "text " << i;
    for (size_t i = 4; i < texts.size(); ++i)
        EXPECT_LE(texts[i]->GetStartRect().top, first.top + 3 * step) << "text " << i;
}

TEST_F(FlyTextStackTest, TextsThatDoNotMeetStartWhereTheyWereAsked)
{
    struct Case
    {
        const char* what;
        TVec2 at;
        int layer;
    };
    const Case cases[] = {
        {"another table", TVec2(700, 300), kStackLayer},
        {"the same place on another layer", TVec2(400, 300), kStackLayer + 100},
    };
    Fly("+5", TVec2(400, 300));
    for (const Case& c : cases)
    {
        TVLFlyText* text = Fly("Tip +15", c.at, c.layer);
        // The text's box is centred 120 pixels left of and 100 above the point it was given.
        TRect bounds;
        text->GetSprite()->mTextGraphic->GetTextBounds(&bounds, 1.0f);
        const TPoint corner(int(c.at.x) - 120, int(c.at.y) - 100);
        EXPECT_EQ(text->GetStartRect(), TRect(corner.x + bounds.left, corner.y + bounds.top, corner.x + bounds.right,
                                              corner.y + bounds.bottom))
            << c.what;
        TStorage<TVLFlyText>::AskToGo(text);
        TStorage<TVLFlyText>::Remove();
    }
}

// A text made during a frame, after that frame's texts were moved, is drawn once before its first
// move: it shows where it starts, not at the screen's top left corner (a goal message flown over
// the windows was drawn for a frame over the car at the top left).
TEST_F(FlyTextStackTest, ATextDrawnBeforeItsFirstMoveStandsWhereItStarts)
{
    for (const TVec2& at : {TVec2(600, 100), TVec2(400, 300)})
    {
        const TVLFlyText* text = Fly("Goal reached!", at);
        EXPECT_EQ(text->GetStartRect(), Testing::DrawnTextRect(*text)) << "asked at " << at.x << ", " << at.y;
        EXPECT_EQ(1.0f, text->GetSprite()->mDrawSpec.mAlpha) << "the curve's first alpha";
        TStorage<TVLFlyText>::DestroyAll();
    }
}

} // namespace
