// The Lua window functions that change live widgets of the top dialog: labels, pictures, button
// commands and toggle states, and FillRect on the frame.
#include "ox/button.h"
#include "ox/image.h"
#include "ox/text.h"
#include "support/debug_capture.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

// Each test runs Lua source against three named widgets built afresh in the sink panel, then
// checks the outcome on the C++ objects, through Lua, or both. Run executes a chunk for its
// effects, while Eval hands back an expression's value as text, which is why counts and booleans
// are compared with strings such as "1" and "true". The scripts reach the widgets by the names
// given in their styles, so a renamed widget must be renamed in the scripts too.
class LuaWindowFunctionsTest : public PictureWidgetTest
{
protected:
    void SetUp() override
    {
        PictureWidgetTest::SetUp();
        mText = Make<TText>(mSink, "{ name = 'title', label = 'old', w = 100, h = 20 }");
        mButton = Make<TButton>(mSink, "{ name = 'ok', type = kToggle, x = 0, y = 40, w = 60, h = 20 }");
        Make<TText>(mButton, "{ name = 'label', label = 'old caption', w = 60, h = 20 }");
        // Registered before the image whose style names one of them. The two differ in both width
        // and height, so the window size alone tells which is shown.
        Picture("pics/a", 10, 20, 0xFFFF0000);
        Picture("pics/b", 30, 8, 0xFF00FF00);
        mImage = Make<TImage>(mSink, "{ name = 'picture', image = 'pics/a', x = 200, y = 0 }");
    }
    void Run(const std::string& source) { mScript->DoLuaString(source.c_str()); }

    TText* mText = nullptr;
    TButton* mButton = nullptr;
    TImage* mImage = nullptr;
};

TEST_F(LuaWindowFunctionsTest, SetLabelChangesATextWindowAndAButtonsCaption)
{
    Run("SetLabel('title', 'new title'); SetLabel('ok', 'new caption'); SetLabel('picture', 'ignored')");
    EXPECT_EQ(str("new title"), mText->GetText());
    EXPECT_EQ(str("new caption"), mButton->GetLabel());
    EXPECT_EQ("new caption", Eval("GetLabel('ok')"));
}

TEST_F(LuaWindowFunctionsTest, SetBitmapShowsTheNamedPictureAtTheScale)
{
    // The rows share one image and depend on their order: the last expects what the third left, 30
    // x 8 at 0.5, so 15 x 4.
    const struct
    {
        const char* call;
        const char* picture; // the texture's name afterwards
        int width, height;
    } kCases[] = {
        {"SetBitmap('picture', 'pics/b')", "pics/b", 30, 8},
        {"_SetBitmap('picture', 'pics/a', 2)", "pics/a", 20, 40},
        {"SetBitmap('picture', 'pics/b', 0.5)", "pics/b", 15, 4},
        {"SetBitmap('title', 'pics/a')", "pics/b", 15, 4}, // not an image: nothing changes
    };
    for (const auto& c : kCases)
    {
        Run(c.call);
        // Stops here on null, since a failed lookup below would equal a missing texture and pass.
        ASSERT_NE(nullptr, mImage->GetTexture()) << c.call;
        EXPECT_EQ(TTexture::Get(c.picture), mImage->GetTexture()) << c.call;
        EXPECT_EQ(c.width, mImage->GetWindowWidth()) << c.call;
        EXPECT_EQ(c.height, mImage->GetWindowHeight()) << c.call;
    }
    EXPECT_EQ("true", Eval("ImageLoaded('picture')"));

    Testing::TDebugCapture capture;
    Run("SetBitmap('picture', 'pics/none')");
    EXPECT_EQ(nullptr, mImage->GetTexture());
    EXPECT_TRUE(capture.Contains("no picture file for \"pics/none\"")) << capture.Text();
    EXPECT_EQ("false", Eval("ImageLoaded('picture')"));
}

TEST_F(LuaWindowFunctionsTest, SetCommandGivesTheButtonTheFunctionItRunsWhenPressed)
{
    // The function is kept in a global so that the queued entry can be compared with it by
    // identity.
    Run("pressedWith = function() end; SetCommand('ok', pressedWith); SetCommand('title', function() end)");
    // The sink's screen offset of 10, the button's own (0, 40), then 5 pixels inside it: (15, 55).
    Click(10 + 5, 10 + 40 + 5);
    // No coroutine waits for it: the command the press handed to the script is queued.
    EXPECT_EQ("1", Eval("#gCommandQueue"));
    EXPECT_EQ("true", Eval("gCommandQueue[1] == pressedWith"));
    EXPECT_EQ("ok", Eval("GetButtonName()"));
}

TEST_F(LuaWindowFunctionsTest, SetButtonToggleStateTurnsAToggleOnAndOff)
{
    Run("SetButtonToggleState('ok', true)");
    EXPECT_TRUE(mButton->IsOn());
    EXPECT_EQ("true", Eval("GetButtonToggleState('ok')"));
    Run("SetButtonToggleState('ok', false)");
    EXPECT_FALSE(mButton->IsOn());
}

TEST_F(LuaWindowFunctionsTest, FillRectFillsTheRectangleOnTheScreenOnly)
{
    DrawFrame(); // a cleared frame
    // Sampled outside both rectangles. The pixels are read with no further DrawFrame, as FillRect
    // paints onto the frame already drawn.
    const uint32_t background = Pixel(5, 5);
    Run("FillRect({ 20, 30, 39, 49 }, { 1, 0, 0, 1 })\n"
        "FillRect({ 310, 230, 400, 300 }, { 0, 0, 1, 1 })"); // clipped to the screen
    EXPECT_EQ(0xFFFF0000u, Pixel(30, 40));
    EXPECT_EQ(0xFFFF0000u, Pixel(21, 31));
    EXPECT_EQ(background, Pixel(60, 40));
    EXPECT_EQ(0xFF0000FFu, Pixel(315, 235));
    EXPECT_EQ(background, Pixel(5, 5));
}

} // namespace
} // namespace VT51::test
