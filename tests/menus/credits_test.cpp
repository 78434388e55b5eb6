// The credits: file lines into three columns, the rich-text line of a piece, reading CR LF and
// unterminated files, a missing file, the scroll on a set clock (intro pause, loop, 64-bit
// product, no loop time), the columns' places, and the window drawn from a real layout.
#include <string>
#include <vector>

#include "menus/credits_text.h"
#include "ox/textgraphic.h"
#include "drawing_screen_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace menus_test {
namespace {

const std::string kWhite = "ffffffff";

// The line break stands outside the font tag, as the end of the whole line. This fits a bracketed
// part only where it closes its line.
std::string Heading(const std::string& text)
{
    return "<font color='" + kWhite + "'>" + text + "</font>\n";
}

TEST(CreditLine, TrimsTheEndsKeepsTheInsideAndMarksBracketsInTheHeaderColour)
{
    // White space is trimmed at the ends only, so the double space in "Head  chef" stays. The
    // carriage return counts as white space, and an empty text still gives a line break, which
    // keeps the columns level.
    const struct
    {
        const char* text;
        std::string line;
    } cases[] = {
        {"Cook", "Cook\n"},
        {" \t Head  chef \t\r", "Head  chef\n"},
        {"[Heading]", Heading("Heading")},
        {"Art by [the art team]", "Art by " + Heading("the art team")},
        {"", "\n"},
        {"\xEF\xBB\xBF", "\n"}, // a byte-order mark alone is white space
        {"Caf\xC3\xA9 crew ", "Caf\xC3\xA9 crew\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.line, std::string(CreditLine(c.text, str(kWhite.c_str())).get_utf8()));
    }
}

TEST(CreditsLines, PairsGoLeftAndRightOtherLinesGoToTheCentre)
{
    // Each input line adds one line to all three columns, blank where it has nothing to say, so
    // that rows stay side by side. Only the first bar divides: the second one in "Role|Team|Second
    // team" is kept as text.
    const struct
    {
        const char* line;
        std::string left, right, centre;
    } cases[] = {
        {"Cook|Kitchen team", "Cook\n", "Kitchen team\n", "\n"},
        {"[Heading]", "\n", "\n", Heading("Heading")},
        {"Role|Team|Second team", "Role\n", "Team|Second team\n", "\n"},
        {"  \tRole  |\t Team \t", "Role\n", "Team\n", "\n"},
        {"Our families and friends", "\n", "\n", "Our families and friends\n"},
        {"", "\n", "\n", "\n"},
        {"|", "\n", "\n", "\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // AddCreditsLine appends to the columns it is given, so each case needs empty ones.
        TCreditsText columns;
        AddCreditsLine(c.line, str(kWhite.c_str()), columns);
        EXPECT_EQ(c.left, columns.left);
        EXPECT_EQ(c.right, columns.right);
        EXPECT_EQ(c.centre, columns.centre);
    }
}

TEST(CreditsScroll, StandsForTheIntroPauseThenScrollsLinearlyAndStartsAgainEachLoop)
{
    // Past the pause, the scroll is the time within the loop times the height, divided by the loop
    // time, with the fraction cut. At 12000 ms that is 10000 * 4000 / 40000 = 1000; at 41999 ms
    // 3999.9 becomes 3999. The pause comes once: 52000 ms is 10000 ms into the second loop. Before
    // the pause ends, the unsigned subtraction must not be made, as it would wrap. A loop time of
    // 0 or less gives 0.
    const struct
    {
        uint32_t elapsed;
        int pause, loopTime, loopHeight;
        float scroll;
    } cases[] = {
        {0, 2000, 40000, 4000, 0.0f},        {1999, 2000, 40000, 4000, 0.0f},
        {2000, 2000, 40000, 4000, 0.0f},     {12000, 2000, 40000, 4000, 1000.0f},
        {41999, 2000, 40000, 4000, 3999.0f}, {42000, 2000, 40000, 4000, 0.0f},
        {52000, 2000, 40000, 4000, 1000.0f}, {500, 0, 1000, 100, 50.0f},
        {5000, 2000, 0, 4000, 0.0f},         {5000, 2000, -5, 4000, 0.0f},
        {59999, 0, 60000, 100000, 99998.0f}, {4000000000u, 0, 60000, 100000, 66666.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.elapsed) + " ms of a " + std::to_string(c.loopTime) + " ms loop");
        EXPECT_FLOAT_EQ(c.scroll, CreditsScroll(c.elapsed, c.pause, c.loopTime, c.loopHeight));
    }
}

TEST(CreditsScroll, LongCreditsScrollWithoutAJump)
{
    // 60,000 ms x 100,000 px overflows 32 bits half-way through the loop.
    float previous = 0.0f;
    // The loop ends before 60000 ms, where the scroll would rightly fall back to 0. Each 250 ms
    // step moves 100000 / 240, about 417 pixels, so 420 leaves only a little slack.
    for (uint32_t t = 0; t < 60000; t += 250)
    {
        const float scroll = CreditsScroll(t, 0, 60000, 100000);
        ASSERT_GE(scroll, previous) << t;
        ASSERT_LE(scroll - previous, 420.0f) << t;
        previous = scroll;
    }
}

TEST(CreditsColumns, SitOnEitherSideOfTheMiddleEvenWhenWiderThanTheWindow)
{
    // Half the gap lies on each side of the middle. In the 600 pixel window the left column starts
    // at 300 - 20 - 360 = -80, so the arithmetic has to be signed.
    EXPECT_EQ(480 - 20 - 360, CreditsLeftColumnX(960, 40, 360));
    EXPECT_EQ(480 + 20, CreditsRightColumnX(960, 40));
    EXPECT_EQ(300 - 20 - 360, CreditsLeftColumnX(600, 40, 360)) << "left of the window, not wrapped round";
}

TEST(CreditsHeader, TheColourIsEightLowerCaseDigits)
{
    // The digits run red, green, blue, alpha, and fractions are cut: 0.5 * 255 = 127.5 gives 7f.
    EXPECT_EQ("ffffffff", std::string(TCredits::HeaderColourText(TColor(1, 1, 1, 1)).get_utf8()));
    EXPECT_EQ("f5be3cff",
              std::string(TCredits::HeaderColourText(TColor(245 / 255.0f, 190 / 255.0f, 60 / 255.0f, 1)).get_utf8()));
    EXPECT_EQ("ff7f0000", std::string(TCredits::HeaderColourText(TColor(1, 0.5f, 0, 0)).get_utf8()));
}

class CreditsTest : public DrawingScreenTest
{
protected:
    // The window size matters to the tests: the 960 width is the centre column's box, and the 640
    // height sets the number of blank lines.
    static std::string Layout(const std::string& keys)
    {
        return "MakeDialog{ CreditsWindow{ name = 'credits', x = 32, y = 24, w = 960, h = 640, " + keys + " } }";
    }
    TCredits* MakeCredits(const std::string& keys) { return Make<TCredits>(Layout(keys), "credits"); }
    TCreditsText ReadFile(const std::string& bytes)
    {
        // The same file name is used on each call, so the latest bytes are the ones read.
        mFiles.Add("test_credits.txt", bytes);
        TCreditsText columns;
        EXPECT_TRUE(ReadCreditsFile("test_credits.txt", str(kWhite.c_str()), columns));
        return columns;
    }
};

TEST_F(CreditsTest, CrLfFilesReadLikeLfFilesAndAnUnterminatedLastLineIsKeptWhole)
{
    const TCreditsText lf = ReadFile("[Crew]\nCook|Kitchen team\nLast|Line");
    const TCreditsText crlf = ReadFile("[Crew]\r\nCook|Kitchen team\r\nLast|Line");
    EXPECT_EQ(lf.left, crlf.left);
    EXPECT_EQ(lf.right, crlf.right);
    EXPECT_EQ(lf.centre, crlf.centre);
    // The heading takes a blank line in the side columns, and the two pairs leave two blank lines
    // in the centre. The last pair has no line break in the file but still gets one in the
    // columns.
    EXPECT_EQ("\nCook\nLast\n", lf.left);
    EXPECT_EQ("\nKitchen team\nLine\n", lf.right);
    EXPECT_EQ(Heading("Crew") + "\n\n", lf.centre);
    EXPECT_EQ("\nB\n", ReadFile("\nB").centre) << "a first empty line and a last one of one letter";
}

TEST_F(CreditsTest, AMissingFileShowsNothingAndNamesTheFile)
{
    // The capture has to exist before the window is made, since the file is read and its absence
    // reported during the making.
    Testing::TDebugCapture debug;
    TCredits* credits = MakeCredits("time = 40000, fontsize = 20, file = 'no_such_credits.txt'");
    ASSERT_NE(nullptr, credits);
    EXPECT_TRUE(debug.Contains("no_such_credits.txt")) << debug.Text();
    for (const TTextGraphic* column : {credits->GetLeft(), credits->GetRight(), credits->GetCentre()})
        EXPECT_EQ(std::string::npos, std::string(column->GetText().get_utf8()).find_first_not_of('\n'));
    Frame();
    EXPECT_FLOAT_EQ(0.0f, credits->GetScroll());
}

TEST_F(CreditsTest, TheWindowHoldsTheColumnsDoubledWithABlankTailAndScrollsOnTheSetClock)
{
    mFiles.Add("test_credits.txt", "[Crew]\nCook|Kitchen team\n");
    TCredits* credits =
        MakeCredits("time = 40000, intropause = 2000, columngap = 40, columnwidth = 360, fontsize = 20, "
                    "file = 'test_credits.txt'");
    ASSERT_NE(nullptr, credits);
    // One leading line, two of the file, 640 / 20 blank ones: twice.
    const std::string tail(32, '\n');
    // In the left column the first break is the leading line, the second is the heading's blank,
    // and then comes Cook. The final line break of the file adds no further line.
    const std::string left = "\n\nCook\n" + tail;
    EXPECT_EQ(left + left, credits->GetLeft()->GetText().get_utf8());
    const std::string centre = "\n" + Heading("Crew") + "\n" + tail;
    EXPECT_EQ(centre + centre, credits->GetCentre()->GetText().get_utf8());
    EXPECT_EQ(360u, credits->GetLeft()->GetBoxWidth());
    EXPECT_EQ(960u, credits->GetCentre()->GetBoxWidth());
    ASSERT_GT(credits->GetLoopHeight(), 0);

    // Elapsed time is counted from the first drawing and not from the making of the window, so
    // this frame has to come before the clock steps below.
    Frame(); // the first drawing starts the clock
    const float height = float(credits->GetLoopHeight());
    Frame(1984);
    EXPECT_FLOAT_EQ(0.0f, credits->GetScroll()) << "still in the intro pause";
    // 1984 + 10016 = 12000 ms, less the pause of 2000, is 10000 of 40000 ms: a quarter of the
    // loop. No frame is drawn in between, because GetScroll works from the clock when it is
    // called. The one pixel of tolerance covers the cut fraction.
    mTime.Advance(10016); // 10 s after the pause
    EXPECT_NEAR(height / 4, credits->GetScroll(), 1.0f);
    mTime.Advance(19000);
    EXPECT_NEAR(height * 29000 / 40000, credits->GetScroll(), 1.0f);
    mTime.Advance(11000);
    EXPECT_FLOAT_EQ(0.0f, credits->GetScroll()) << "a loop later it starts again";
}

TEST_F(CreditsTest, ALoopTimeOfZeroStandsStill)
{
    mFiles.Add("test_credits.txt", "Cook|Kitchen team\n");
    // No time key is given, so the loop time keeps its default and the credits stand still even
    // after the 100 ms pause is long over.
    TCredits* credits = MakeCredits("intropause = 100, fontsize = 20, file = 'test_credits.txt'");
    ASSERT_NE(nullptr, credits);
    for (int i = 0; i < 5; ++i)
        Frame(500);
    EXPECT_FLOAT_EQ(0.0f, credits->GetScroll());
}

TEST_F(CreditsTest, AFontSizeOfZeroCountsAsOnePixel)
{
    mFiles.Add("test_credits.txt", "Cook|Kitchen team\n");
    // The number of blank lines is the window height divided by the font size, so a size of 0 has
    // to be raised to 1 before that division.
    TCredits* credits = MakeCredits("time = 1000, fontsize = 0, file = 'test_credits.txt'");
    ASSERT_NE(nullptr, credits);
    EXPECT_EQ(1u, credits->GetLeft()->GetLineHeight());
    Frame(500);
    Frame(500);
    EXPECT_GE(credits->GetScroll(), 0.0f);
}

} // namespace
} // namespace menus_test
