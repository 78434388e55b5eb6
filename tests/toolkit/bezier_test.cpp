// Bezier curves: sampling, evaluation with the five extension rules and the clamp, sets of
// named curves in folders, reloading, the player, and files that ask for too much.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "support/debug_capture.h"
#include "toolkit/bezierfunction.h"
#include "toolkit/bezierset.h"
#include "toolkit/bezierunion.h"

using toolkit_test::CurveElement;
using toolkit_test::TParsedXml;
using VT51::Testing::TDebugCapture;

namespace {

// The curve through (0, 0) and (1, 1) with zero anchors, and the given attributes.
TBezierFunction Diagonal(const std::string& attributes = "")
{
    // The parsed document dies when this function returns, so the curve handed back has to hold
    // everything it needs by itself.
    const TParsedXml xml(CurveElement("d", {"0 0", "1 1"}, attributes));
    return TBezierFunction(xml.Root());
}

TEST(BezierFunction, SamplesFiftyPerUnitAndInterpolates)
{
    // A span of 1 at fifty samples per unit makes 50 steps, plus the starting point: 51 samples.
    const TBezierFunction curve = Diagonal();
    EXPECT_EQ(curve.getSamples().size(), 51u);
    EXPECT_FLOAT_EQ(curve.getValue(0.5f), 0.5f);
    EXPECT_EQ(curve.getFirstSample(), VT51::TVec2(0, 0));
    EXPECT_EQ(curve.getLastSample(), VT51::TVec2(1, 1));
}

TEST(BezierFunction, ExtensionsOutsideTheSamples)
{
    // On the diagonal the value equals the argument, so each expected number shows where the rule
    // sent x. Loop takes 1.5 back by one span to 0.5. PingPong mirrors 1.75 at the end, 2 - 1.75 =
    // 0.25. RelativeLoop also adds the rise of 1 for each span passed: 2.25 becomes 0.25 plus 2.
    // To the left the same rules run backwards, so -0.5 reads the curve at 0.5 and subtracts 1.
    const struct
    {
        const char* attributes;
        float x;
        float expected;
    } kCases[] = {
        {"right_extension='Constant'", 2.0f, 1.0f},
        {"right_extension='Linear'", 2.0f, 2.0f},
        {"right_extension='Loop'", 1.5f, 0.5f},
        {"right_extension='PingPong'", 1.5f, 0.5f},
        {"right_extension='PingPong'", 1.75f, 0.25f},
        {"right_extension='RelativeLoop'", 1.5f, 1.5f},
        {"right_extension='RelativeLoop'", 2.25f, 2.25f},
        {"left_extension='Loop'", 0.0f, 1.0f}, // exactly at the first x: the last value
        {"left_extension='Loop'", -0.25f, 0.75f},
        {"left_extension='Linear'", -1.0f, -1.0f},
        {"left_extension='PingPong'", -0.25f, 0.25f},
        {"left_extension='RelativeLoop'", -0.5f, -0.5f},
        {"left_extension='Constant'", -3.0f, 0.0f},
        {"right_extension='Sideways'", 2.0f, 1.0f}, // an unknown name is Constant
        {"right_extension='loop'", 1.5f, 1.0f},     // names are case-sensitive
        {"min_value='0.2' max_value='0.8'", 0.0f, 0.2f},
        {"min_value='0.2' max_value='0.8'", 1.0f, 0.8f},
        {"min_value='0.2' max_value='0.8'", 0.5f, 0.5f},
    };
    // A new curve is built for each row, and the message carries the attributes and x because all
    // rows share one assertion.
    for (const auto& c : kCases)
        EXPECT_NEAR(Diagonal(c.attributes).getValue(c.x), c.expected, 1e-4f) << c.attributes << " at " << c.x;
}

TEST(BezierFunction, FewPointsGiveConstantCurves)
{
    // Without points there is nothing to sample and the value is 0 everywhere. The clamp still
    // applies to that 0, which is why min_value 0.5 lifts it to 0.5 below.
    const TParsedXml none("<Curve1 name='n'/>");
    EXPECT_EQ(TBezierFunction(none.Root()).getValue(5.0f), 0.0f);
    const TParsedXml clamped("<Curve1 name='n' min_value='0.5'/>");
    EXPECT_EQ(TBezierFunction(clamped.Root()).getValue(5.0f), 0.5f);
    // One point has no slope, so even the Linear extension holds its y of 7 on both sides of x =
    // 2.
    const TParsedXml one(CurveElement("one", {"2 7"}, "right_extension='Linear'"));
    const TBezierFunction single(one.Root());
    EXPECT_EQ(single.getValue(-4.0f), 7.0f);
    EXPECT_EQ(single.getValue(40.0f), 7.0f);
    // A missing numbered point is all zero.
    const TParsedXml gap("<Curve1 name='g' point_count='2'><Point2 position='1 1'/></Curve1>");
    // Only Point2 is present, so the curve runs from (0, 0) to (1, 1) with zero anchors, as the
    // diagonal does.
    EXPECT_NEAR(TBezierFunction(gap.Root()).getValue(0.5f), 0.5f, 1e-4f);
}

TEST(BezierFunction, AnchorsShapeTheCurveAndSamplesNeverGoBack)
{
    // Ease in and out: flat at both ends, a half at the middle.
    const TParsedXml eased(
        CurveElement("e", {"position='0 0' right_anchor='0.4 0'", "position='1 1' left_anchor='-0.4 0'"}));
    // Anchors are offsets from their own point: 0.4 from x = 0 and -0.4 from x = 1 put the inner
    // control points at (0.4, 0) and (0.6, 1). The curve is symmetric about (0.5, 0.5), so its
    // middle stays at a half while the slow start keeps the value at 0.1 below 0.1.
    const TBezierFunction ease(eased.Root());
    EXPECT_NEAR(ease.getValue(0.5f), 0.5f, 1e-3f);
    EXPECT_LT(ease.getValue(0.1f), 0.1f);

    // The middle point lies behind the first segment's end: its segment adds nothing.
    const TParsedXml back(CurveElement("b", {"0 0", "2 0", "1 1"}));
    // The first segment covers 2 units, which makes 100 steps. The last point, at x = 1, would
    // step back from there, so it adds no closing sample and the count stays at 100, not 101.
    const TBezierFunction backwards(back.Root());
    EXPECT_EQ(backwards.getSamples().size(), 100u);
    // Equal neighbours are allowed, hence GE and not GT; the next test builds a curve full of
    // them.
    for (size_t i = 1; i < backwards.getSamples().size(); ++i)
        ASSERT_GE(backwards.getSamples()[i].x, backwards.getSamples()[i - 1].x) << i;
}

// Points at 2^25 where floats are 4 apart: many samples share an x.
TEST(BezierFunction, EqualArgumentsNeverDivideByZero)
{
    // The two arguments are neighbouring floats, so every sample taken between them has to round
    // to one or the other.
    const TParsedXml coarse(CurveElement("c", {"33554432 0", "33554436 1"}, "left_extension='Linear'"));
    const TBezierFunction curve(coarse.Root());
    const auto& samples = curve.getSamples();
    // These three checks guard the setup: unless the first pair and the last pair each share an x,
    // the expectations below would not reach the zero-width case.
    ASSERT_GE(samples.size(), 3u);
    ASSERT_EQ(samples[0].x, samples[1].x);
    ASSERT_EQ(samples[samples.size() - 2].x, samples.back().x);
    // The pair at the end has no width: the first of the two answers.
    EXPECT_EQ(curve.getAdjustedValue(samples.back().x), samples[samples.size() - 2].y);
    // The first pair has no width either: its slope is 0, not infinite.
    EXPECT_EQ(curve.getValue(33554400.0f), 0.0f);
}

TEST(BezierFunction, RepeatingASpanTooWideForAFloatHoldsTheEnd)
{
    TDebugCapture capture;
    // Each end is a finite float, but the width of 6e38 is above the largest float, about 3.4e38,
    // and overflows to infinity. No remainder can be taken by such a span, so Loop and PingPong
    // fall back to the end values, 1 on the right and 0 on the left.
    const TParsedXml wide(CurveElement("w", {"-3e38 0", "3e38 1"}, "right_extension='Loop' left_extension='PingPong'"));
    const TBezierFunction curve(wide.Root());
    EXPECT_EQ(curve.getValue(3.3e38f), 1.0f);
    EXPECT_EQ(curve.getValue(-3.3e38f), 0.0f);
    // Fifty samples per unit would be hopeless over this span, so the cap on the sample count has
    // to hold here too.
    EXPECT_LE(curve.getSamples().size(), 100000u);
}

TEST(BezierFunction, CountsAndNumbersFromFilesAreBounded)
{
    TDebugCapture capture;
    // The count is beyond a signed 32-bit integer and far beyond the two points that follow, so it
    // must not drive an allocation or a loop as it stands.
    const TParsedXml many("<Curve1 name='many' point_count='4000000000'><Point1 position='0 0'/>"
                          "<Point2 position='1 1'/></Curve1>");
    const TBezierFunction points(many.Root());
    EXPECT_TRUE(capture.Contains("point_count=\"4000000000\" is more than 100000")) << capture.Text();
    EXPECT_FLOAT_EQ(points.getValue(0.5f), 0.5f) << "the points present still count";

    // Cleared so that the checks below see only what the next curve reports.
    capture.Clear();
    // At fifty per unit this span would need 50,000,000,000 samples. The step is widened until
    // they fit under 100000, and a straight line still gives a half at its middle.
    const TParsedXml longSpan(CurveElement("long", {"0 0", "1000000000 1"}));
    const TBezierFunction span(longSpan.Root());
    EXPECT_LE(span.getSamples().size(), 100000u);
    EXPECT_NEAR(span.getValue(500000000.0f), 0.5f, 1e-3f);
    EXPECT_TRUE(capture.Contains("sampled coarser")) << capture.Text();

    capture.Clear();
    // 1e999 overflows to infinity when read. Both the y of the second point and max_value become
    // 0, so the curve is flat at 0.
    const TParsedXml infinite(CurveElement("inf", {"0 0", "1 1e999"}, "max_value='1e999'"));
    const TBezierFunction finite(infinite.Root());
    EXPECT_EQ(finite.getValue(2.0f), 0.0f) << "infinite numbers read as 0";
    EXPECT_TRUE(capture.Contains("curve 'inf': numbers that are not finite read as 0")) << capture.Text();
}

// A set: one folder with a curve, one root curve "alpha" from 0 to 2.
const char* const kSetText =
    "<Curves folder_count='1' count='2'>"
    "<Folder1 name='Hud' folder_count='1'>"
    "  <Folder1 name='Items' count='1'>"
    "    <Curve1 name='Fly' point_count='2'><Point1 position='0.5 0'/><Point2 position='1 3'/></Curve1>"
    "  </Folder1>"
    "</Folder1>"
    "<Curve1 name='alpha' point_count='2'><Point1 position='0 0'/><Point2 position='2 1'/></Curve1>"
    "<Curve2 name='' point_count='2'><Point1 position='-5 0'/><Point2 position='9 1'/></Curve2>"
    "</Curves>";

TEST(BezierSet, NamesFoldersAndArgumentRange)
{
    const TParsedXml xml(kSetText);
    const TBezierFunctionSet set("curves.xml", xml.Root());
    // The nameless curve runs from -5 to 9, so the range of 0 to 2 below shows that it is left out
    // of the range as well as the count.
    EXPECT_EQ(set.getCurveCount(), 2u) << "a curve without a name is skipped";
    EXPECT_EQ(set.getMinArg(), 0.0f);
    EXPECT_EQ(set.getMaxArg(), 2.0f);
    // A curve is found by its folder names and its own name joined with dots. The last argument is
    // the answer for an unknown name, as the partial path "hud.fly" shows.
    EXPECT_FLOAT_EQ(set.getValue("hud.items.fly", 1.0f, -1.0f), 3.0f);
    EXPECT_FLOAT_EQ(set.getValue("HUD.Items.FLY", 1.0f, -1.0f), 3.0f) << "any case finds the curve";
    EXPECT_EQ(set.getValue("hud.fly", 1.0f, -1.0f), -1.0f);
    EXPECT_EQ(set.getMaxArgDefined("hud.items.fly"), 1.0f);
    // An unknown name gets the end of the whole set, 2, which comes from alpha.
    EXPECT_EQ(set.getMaxArgDefined("nothing"), 2.0f);

    // A null root gives a set without curves. Its range keeps the inverted starting values,
    // minimum above maximum, which is how an empty set can be told from a filled one.
    const TBezierFunctionSet empty("empty.xml", nullptr);
    EXPECT_EQ(empty.getMinArg(), 100000.0f);
    EXPECT_EQ(empty.getMaxArg(), -100000.0f);
}

TEST(BezierSet, TheLastDefinitionOfANameWins)
{
    // Names are compared without case, so "x" and "X" are one curve, and the later element
    // supplies its value of 2.
    const TParsedXml xml("<Curves count='2'>" + CurveElement("x", {"0 1"}, "", 1) + CurveElement("X", {"0 2"}, "", 2) +
                         "</Curves>");
    const TBezierFunctionSet set("twice.xml", xml.Root());
    EXPECT_EQ(set.getCurveCount(), 1u);
    EXPECT_EQ(set.getValue("x", 0.0f, 0.0f), 2.0f);
}

TEST(BezierSet, ReloadKeepsCurvesAndDropsThoseGone)
{
    const TParsedXml before("<Curves count='2'>" + CurveElement("stay", {"0 1"}, "", 1) +
                            CurveElement("gone", {"0 0", "5 1"}, "", 2) + "</Curves>");
    TBezierFunctionSet set("r.xml", before.Root());
    // A pointer from getFunction stays good across a reload as long as the new document still has
    // the name; the comparison after Reload holds the set to that.
    const TBezierFunction* stay = set.getFunction("stay");
    ASSERT_NE(stay, nullptr);

    const TParsedXml after("<Curves count='2'>" + CurveElement("stay", {"0 4"}, "", 1) +
                           CurveElement("new", {"0 0", "1 1"}, "", 2) + "</Curves>");
    set.Reload(after.Root());
    EXPECT_EQ(set.getFunction("stay"), stay) << "the same curve object, read again";
    EXPECT_EQ(set.getValue("stay", 0.0f, 0.0f), 4.0f);
    EXPECT_EQ(set.getFunction("gone"), nullptr);
    EXPECT_NE(set.getFunction("new"), nullptr);
    // The curves of the second document reach only 1; the 5 comes from "gone".
    EXPECT_EQ(set.getMaxArg(), 5.0f) << "a curve that left still widened the range of this reload";
}

TEST(BezierSet, FoldersNestedTooDeeplyAreSkipped)
{
    std::string text = "<Curves folder_count='1'>";
    // Every folder holds its own curve "c" beside the next folder. The paths differ by depth (f.c,
    // f.f.c and so on), so no curve replaces another and the count equals the number of levels
    // read: 32 of 40.
    for (int depth = 0; depth < 40; ++depth)
        text += "<Folder1 name='f' folder_count='1' count='1'>" + CurveElement("c", {"0 1"});
    for (int depth = 0; depth < 40; ++depth)
        text += "</Folder1>";
    text += "</Curves>";
    const TParsedXml xml(text);
    TDebugCapture capture;
    const TBezierFunctionSet set("deep.xml", xml.Root());
    EXPECT_EQ(set.getCurveCount(), 32u);
    EXPECT_TRUE(capture.Contains("folders nested deeper than 32")) << capture.Text();
}

TEST(BezierUnion, PlaysTheSetOnceOrLooping)
{
    const TParsedXml xml(kSetText);
    const TBezierFunctionSet set("curves.xml", xml.Root());

    TBezierFunctionUnion looping(&set);
    // The set runs from 0 to 2, so 1.9 + 0.3 = 2.2 wraps to 0.2, where alpha, rising by 1 over 2
    // units, gives 0.1.
    looping.Start(true);
    looping.Advance(1.9f);
    looping.Advance(0.3f);
    EXPECT_NEAR(looping.GetTime(), 0.2f, 1e-5f);
    EXPECT_FALSE(looping.IsComplete());
    EXPECT_NEAR(looping.getValue("alpha", -1.0f), 0.1f, 1e-3f);
    // 0.2 + 5 = 5.2 loses one span of 2 and stays at 3.2, beyond the end of the set: a step longer
    // than the span is not fully wrapped.
    looping.Advance(5.0f);
    EXPECT_NEAR(looping.GetTime(), 3.2f, 1e-5f) << "one wrap per Advance";

    TBezierFunctionUnion once(&set);
    // Without looping the time is neither wrapped nor held at the end; passing 2 is what makes the
    // player complete.
    once.Start(false);
    once.Advance(1.9f);
    once.Advance(0.3f);
    EXPECT_NEAR(once.GetTime(), 2.2f, 1e-5f);
    EXPECT_TRUE(once.IsComplete());
    EXPECT_EQ(once.getValue("missing", 7.0f), 7.0f);
}

TEST(BezierUnion, APlayerWithoutASetIsCompleteAndAnswersDefaults)
{
    // The cast picks the constructor that takes a set over the one that takes a path, which is
    // used below. Even a looping start leaves a player without a set complete.
    TBezierFunctionUnion player(static_cast<const TBezierFunctionSet*>(nullptr));
    player.Start(true);
    player.Advance(1.0f);
    EXPECT_TRUE(player.IsComplete());
    EXPECT_EQ(player.getValue("alpha", 0.25f), 0.25f);

    TBezierFunctionUnion unknownPath("config/curves/none.xml"); // no resource manager at all
    unknownPath.Start(false);
    EXPECT_TRUE(unknownPath.IsComplete());
}

} // namespace
