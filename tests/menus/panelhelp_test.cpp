// The help page's guests: nine figures at their style positions with their animated textures on
// the panel-sprite clock, each mark on its figure's frame after every pass, the marks' colours
// and blending, and the freeze while the panel-sprite clock is paused.
#include <set>
#include <string>

#include "ox/effect.h"
#include "drawing_screen_fixture.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;

namespace menus_test {
namespace {

// Every figure placed but the fifth.
std::string Layout()
{
    // Kind n gets x = 100n and y = 300 + n, so kind 3 stands at 300, 303. No two kinds share a
    // position, and a mix-up between them would show.
    std::string keys;
    for (int kind = 1; kind <= 9; ++kind)
        if (kind != 5)
            keys += "customer" + std::to_string(kind) + "x = " + std::to_string(100 * kind) + ", customer" +
                    std::to_string(kind) + "y = " + std::to_string(300 + kind) + ", ";
    // The keys end in a comma, which Lua allows before the closing brace of a table.
    return "MakeDialog{ VLPanelHelp4{ name = 'guests', x = 0, y = 0, w = 1024, h = 768, " + keys + "} }";
}

// Builds the help page from Layout() and reads its figures and marks by kind, counted from 1 to
// kGuestKinds. A figure and its mark are separate sprites, so the tests compare the two after
// frames have passed to see that they stay together.
class PanelHelpTest : public DrawingScreenTest
{
protected:
    THelp4* MakeHelp() { return Make<THelp4>(Layout(), "guests"); }
    // The third row of the sprite's matrix holds its translation, so this is where the sprite is
    // actually placed, not what the style asked for.
    static TVec2 Position(const TSprite& sprite)
    {
        return TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
    }
    static void ExpectMarksOnTheirFigures(const THelp4& help)
    {
        for (int kind = 1; kind <= THelp4::kGuestKinds; ++kind)
            EXPECT_EQ(help.GetFigure(kind)->GetCurrentFrame(), help.GetMask(kind)->GetCurrentFrame()) << kind;
    }
};

TEST_F(PanelHelpTest, NineFiguresStandAtTheirPositionsWithTheirMarksOnTop)
{
    THelp4* help = MakeHelp();
    ASSERT_NE(nullptr, help);
    const TClockPtr& panelClock = TUtils::GetInstance()->GetTimer(TUtils::kPanelSpriteClock).GetClock();
    for (int kind = 1; kind <= THelp4::kGuestKinds; ++kind)
    {
        SCOPED_TRACE(kind);
        const TAnimatedSpritePtr& figure = help->GetFigure(kind);
        const std::shared_ptr<TSynchroAnimatedSprite>& mask = help->GetMask(kind);
        ASSERT_TRUE(figure && mask);
        // The fifth kind has no keys in the layout and must fall back to the origin. Kind 4, for
        // example, is expected at 400, 304.
        const TVec2 at = kind == 5 ? TVec2(0, 0) : TVec2(float(100 * kind), float(300 + kind));
        EXPECT_EQ(at.x, Position(*figure).x);
        EXPECT_EQ(at.y, Position(*figure).y);
        EXPECT_EQ(at.x, Position(*mask).x);
        EXPECT_EQ(at.y, Position(*mask).y);
        ASSERT_TRUE(figure->GetAnimatedTexture());
        ASSERT_TRUE(mask->GetAnimatedTexture()) << "every kind has its mark";
        EXPECT_EQ(figure->GetNumFrames(), mask->GetNumFrames());
        // A figure with a single frame would make the frame comparisons in the later tests pass
        // without proving anything.
        EXPECT_GT(figure->GetNumFrames(), 1);
        EXPECT_EQ(panelClock, figure->GetClock());
        EXPECT_TRUE(figure->IsPlaying(0));
        // The mark follows this very figure, which is what lets it take over the figure's frame.
        EXPECT_EQ(figure, mask->mLeader);
        EXPECT_EQ(100, figure->GetLayer());
        EXPECT_EQ(102, mask->GetLayer());
        EXPECT_EQ(TEffect::kBlendAlpha, figure->mDrawSpec.mBlendMode);
        EXPECT_EQ(TEffect::kBlendAdditiveAlpha, mask->mDrawSpec.mBlendMode);
        const TColor& tint = mask->mDrawSpec.mTint;
        // Kinds count from 1 but the colour table from 0, so kind 1 uses entry 0.
        const TColor& colour = THelp4::mColors[size_t(kind - 1)];
        EXPECT_TRUE(tint.r == colour.r && tint.g == colour.g && tint.b == colour.b && tint.a == colour.a);
    }
}

TEST_F(PanelHelpTest, TheMarksColoursPairUpKinds)
{
    const auto same = [](int a, int b) {
        const TColor &x = THelp4::mColors[size_t(a - 1)], &y = THelp4::mColors[size_t(b - 1)];
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    for (const auto& [a, b] : {std::pair{1, 6}, {2, 8}, {3, 9}, {5, 7}})
        EXPECT_TRUE(same(a, b)) << a << " " << b;
    EXPECT_FLOAT_EQ(1.0f, THelp4::mColors[3].r); // kind 4 alone is yellow
    EXPECT_FLOAT_EQ(1.0f, THelp4::mColors[3].g);
    // Goes through all 36 pairs and demands equal colours for exactly the four listed ones. This
    // also proves that kind 4 shares its colour with no other and that no two pairs look alike.
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
        {
            const bool paired = (a == 1 && b == 6) || (a == 2 && b == 8) || (a == 3 && b == 9) || (a == 5 && b == 7);
            EXPECT_EQ(paired, same(a, b)) << a << " " << b;
        }
}

TEST_F(PanelHelpTest, FiguresAnimateAndEachMarkKeepsItsFiguresFrame)
{
    THelp4* help = MakeHelp();
    ASSERT_NE(nullptr, help);
    std::set<int> framesSeen;
    // Forty passes of 40 ms cover 1.6 seconds. The marks are checked after each pass, because a
    // mark lagging by one pass could look right again at the end.
    for (int pass = 0; pass < 40; ++pass)
    {
        Frame(40);
        ExpectMarksOnTheirFigures(*help);
        framesSeen.insert(help->GetFigure(1)->GetCurrentFrame());
    }
    EXPECT_GT(framesSeen.size(), 2u) << "the standing figures move";
}

TEST_F(PanelHelpTest, PausingThePanelSpriteClockFreezesFiguresAndMarks)
{
    THelp4* help = MakeHelp();
    ASSERT_NE(nullptr, help);
    // A quarter of a second of normal running comes first, so the pause meets figures already in
    // motion.
    for (int pass = 0; pass < 5; ++pass)
        Frame(50);
    TUtils::GetInstance()->SetPanelSpritePause(true);
    // The frames are noted only after one pass under the pause, so a last change in that pass is
    // not mistaken for movement later.
    Frame(16);
    int frames[THelp4::kGuestKinds];
    for (int kind = 1; kind <= THelp4::kGuestKinds; ++kind)
        frames[kind - 1] = help->GetFigure(kind)->GetCurrentFrame();
    for (int pass = 0; pass < 25; ++pass)
        Frame(40); // a second
    for (int kind = 1; kind <= THelp4::kGuestKinds; ++kind)
    {
        EXPECT_EQ(frames[kind - 1], help->GetFigure(kind)->GetCurrentFrame()) << kind;
        // The mark is compared with the figure's noted frame, so it must both stand still and
        // still match its figure.
        EXPECT_EQ(frames[kind - 1], help->GetMask(kind)->GetCurrentFrame()) << kind;
    }
    TUtils::GetInstance()->SetPanelSpritePause(false);
    std::set<int> framesSeen;
    // One more second, the same span as the pause, must now show at least two different frames.
    for (int pass = 0; pass < 25; ++pass)
    {
        Frame(40);
        framesSeen.insert(help->GetFigure(2)->GetCurrentFrame());
    }
    EXPECT_GT(framesSeen.size(), 1u) << "and they go on when it runs again";
}

} // namespace
} // namespace menus_test
