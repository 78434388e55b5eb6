// The image window: its size from the texture, the scale and the quarter turn (rounded to the
// nearest pixel), what the quarter turn draws, autoscale against the display, and the line
// written for a picture that does not exist.
#include <memory>

#include "ox/display.h"
#include "ox/image.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

class ImageTest : public PictureWidgetTest
{
protected:
    TImage* Image(const std::string& style) { return Make<TImage>(mSink, style); }
};

TEST_F(ImageTest, TheWindowTakesTheTextureSizeTimesTheScaleRoundedAndTurned)
{
    Picture("pics/wide", 100, 40, 0xFF808080);
    Picture("pics/odd", 33, 33, 0xFF808080);
    const struct
    {
        const char* style;
        int width, height;
    } kCases[] = {
        {"image = 'pics/wide', scale = 1.5", 150, 60},
        {"image = 'pics/wide', scale = 1.5, rotate = true", 60, 150},
        {"image = 'pics/odd', scale = 0.5", 17, 17}, // 16.5 goes up
        {"image = 'pics/odd', scale = 0.49", 16, 16},
        {"image = '', w = 7, h = 9", 7, 9}, // no picture: the style's size
    };
    for (const auto& c : kCases)
    {
        TImage* image = Image(std::string("{ ") + c.style + " }");
        EXPECT_EQ(c.width, image->GetWindowWidth()) << c.style;
        EXPECT_EQ(c.height, image->GetWindowHeight()) << c.style;
    }
}

TEST_F(ImageTest, SetRotateResizesOnlyWhenTheValueChanges)
{
    Picture("pics/wide", 100, 40, 0xFF808080);
    TImage* image = Image("{ image = 'pics/wide' }");
    image->SetWindowSize(5, 5);
    image->SetRotate(false); // unchanged: the size stays
    EXPECT_EQ(5, image->GetWindowWidth());
    image->SetRotate(true);
    EXPECT_EQ(40, image->GetWindowWidth());
    EXPECT_EQ(100, image->GetWindowHeight());
}

TEST_F(ImageTest, AQuarterTurnPutsThePicturesLeftHalfOnTop)
{
    // 20 x 10: red left half, blue right half.
    std::vector<uint32_t> pixels(20 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels[size_t(y * 20 + x)] = x < 10 ? 0xFFFF0000 : 0xFF0000FF;
    Picture("pics/halves", 20, 10, pixels);
    TImage* image = Image("{ image = 'pics/halves', rotate = true, x = 50, y = 40 }");
    ASSERT_EQ(10, image->GetWindowWidth());
    ASSERT_EQ(20, image->GetWindowHeight());

    DrawFrame();
    // The window lies at screen (60, 50): the sink panel sits at (10, 10).
    EXPECT_EQ(0xFFFF0000u, Pixel(60 + 5, 50 + 4));
    EXPECT_EQ(0xFF0000FFu, Pixel(60 + 5, 50 + 15));
    EXPECT_NE(0xFFFF0000u, Pixel(60 + 15, 50 + 4)) << "nothing drawn beside the turned window";
}

// A display of a fixed mode, standing in for the platform's window.
class TFixedDisplay : public TDisplay
{
public:
    explicit TFixedDisplay(int width, int height)
    {
        mMode.width = width;
        mMode.height = height;
        mInstance = this;
    }
    ~TFixedDisplay() override { mInstance = nullptr; }
    bool SetDisplayMode(const TPlatform::TDisplayMode&) override { return false; }
    TPlatform::TDisplayMode GetDisplayMode() const override { return mMode; }
    bool IsWindowedOK() const override { return true; }
    void SetWindowTitle(const str&) override {}
    void BringDisplayToFront() override {}
    void SetCursor(const std::shared_ptr<TTexture>&, const TPoint&) override {}
    void ShowMouseCursor(bool) override {}
    bool IsShowingMouseCursor() const override { return false; }
    void SetMousePosition(const TPoint&) override {}
    void PushRenderView(const TRenderView&) override {}
    TRenderView PopRenderView() override { return {}; }
    void Redraw() override {}
    TOxVectorList<TPlatform::TDisplayMode>* GetDisplayModes() const override { return nullptr; }

private:
    TPlatform::TDisplayMode mMode;
};

TEST_F(ImageTest, AutoscaleFitsThePictureToTheDisplay)
{
    Testing::TScratchResources resources;
    Testing::TScratchPlatform platform;
    TFixedDisplay display(400, 300);
    Picture("pics/small", 100, 50, 0xFF808080); // the height's scale enlarges: 6
    Picture("pics/tall", 200, 600, 0xFF808080); // the height's would shrink: the width's, 2
    const struct
    {
        const char* style;
        float scale;
    } kCases[] = {
        {"image = 'pics/small', autoscale = true", 6.0f},
        {"image = 'pics/tall', autoscale = true", 2.0f},
        {"image = 'pics/small', autoscale = true, scale = 2", 2.0f}, // only read at scale 1
        {"image = 'pics/small'", 1.0f},
    };
    for (const auto& c : kCases)
    {
        TImage* image = Image(std::string("{ ") + c.style + " }");
        EXPECT_FLOAT_EQ(c.scale, image->GetScale()) << c.style;
    }
}

TEST_F(ImageTest, APictureThatDoesNotExistIsNamedInOneLine)
{
    Testing::TDebugCapture capture;
    TImage* image = Image("{ image = 'pics/missing', alpha = true, w = 8, h = 8 }");
    EXPECT_EQ(nullptr, image->GetTexture());
    EXPECT_EQ(8, image->GetWindowWidth());
    EXPECT_EQ(1u, capture.Lines().size()) << capture.Text();
    EXPECT_TRUE(capture.Contains("no picture file for \"pics/missing\"")) << capture.Text();
    EXPECT_FALSE(capture.Contains("?alpha")) << "the file, without its loading options";

    capture.Clear();
    Image("{ image = '', w = 8, h = 8 }");
    EXPECT_EQ("", capture.Text()) << "no picture named: nothing to say";
}

} // namespace
} // namespace VT51::test
