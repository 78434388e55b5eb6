// Sliders: orientation and size from the style, thumb placement, dragging (one clamped value
// message per move, one release message), paging presses that leave the value alone.
#include "ox/image.h"
#include "ox/slider.h"
#include "ox/vertexset.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

class SliderTest : public WidgetTest
{
protected:
    // A horizontal slider 220 long at (60, 100) of the sink panel - screen (70, 110) - with a
    // 20 x 20 thumb and 16-wide rails.
    TSlider* Volume(const std::string& extra = "")
    {
        TSlider* slider = Make<TSlider>(mSink, "{ name = 'vol', x = 60, y = 100, w = 220, h = 20" + extra + " }");
        mRail = Texture("", 16, 10, 0xFF808080);
        mThumb = Texture("", 20, 20, 0xFFFFFFFF);
        slider->SetRailTexture(mRail, mRail, mRail);
        slider->SetSliderTexture(mThumb, nullptr);
        slider->UpdateSliderPos();
        mSink->mSeen.clear();
        return slider;
    }

    TTexturePtr mRail, mThumb;
};

TEST_F(SliderTest, OrientationFromTheStyle)
{
    struct TCase
    {
        const char* style;
        bool horizontal;
    } const cases[] = {
        {"{ w = 200, h = 20 }", true},
        {"{ w = 20, h = 200 }", false},
        {"{ w = 200, h = 20, hslider = false }", false},
        {"{ w = 20, h = 200, hslider = 1 }", true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(c.horizontal, Make<TSlider>(mSink, c.style)->IsHorizontal());
    }
}

TEST_F(SliderTest, TheStyleValueIsClampedSilentlyAndPlacesTheThumb)
{
    TSlider* slider = Volume(", value = 1.5");
    EXPECT_EQ(1.0f, slider->GetValue());
    EXPECT_EQ(200, slider->GetThumb()->GetLeft());
    EXPECT_TRUE(mSink->mSeen.empty());
    slider->SetValue(0.5f, true);
    EXPECT_EQ(100, slider->GetThumb()->GetLeft()); // (220 - 20) x 0.5
}

TEST_F(SliderTest, DraggingSendsOneClampedValuePerMoveAndOneRelease)
{
    TSlider* slider = Volume(", value = 0.5");
    // The thumb covers screen x 170..189, y 110..129; taken 5 pixels into it.
    Send(TEvent::kMouseDown, 175, 115);
    ASSERT_TRUE(slider->IsDragging());
    Send(TEvent::kMouseMove, 195, 115);
    EXPECT_FLOAT_EQ(0.6f, slider->GetValue()); // 20 pixels of a 200-pixel travel
    Send(TEvent::kMouseMove, 400, 300);        // far beyond the end, off the slider
    EXPECT_EQ(1.0f, slider->GetValue());
    Send(TEvent::kMouseMove, 500, 300);
    EXPECT_EQ(1.0f, slider->GetValue());
    Send(TEvent::kMouseUp, 500, 300);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ((std::vector<std::string>{"9:vol", "9:vol", "9:vol", "10:vol"}), mSink->mSeen);
    Send(TEvent::kMouseMove, 0, 0);
    EXPECT_EQ(4u, mSink->mSeen.size()); // no longer listening
}

TEST_F(SliderTest, APressOnTheRailPagesWithoutChangingTheValue)
{
    TSlider* slider = Volume(", value = 0.5");
    Send(TEvent::kMouseDown, 80, 115);
    Send(TEvent::kMouseUp, 80, 115);
    Send(TEvent::kMouseDown, 250, 115);
    Send(TEvent::kMouseUp, 250, 115);
    EXPECT_EQ((std::vector<std::string>{"11:vol", "12:vol"}), mSink->mSeen);
    EXPECT_EQ(0.5f, slider->GetValue());
}

TEST_F(SliderTest, AThumbAsLongAsTheRailHasNoTravel)
{
    TSlider* slider = Volume();
    slider->SetSliderTexture(Texture("", 220, 20, 0xFFFFFFFF), nullptr);
    Send(TEvent::kMouseDown, 100, 115);
    Send(TEvent::kMouseMove, 150, 115);
    EXPECT_EQ(0.0f, slider->GetValue());
    Send(TEvent::kMouseUp, 150, 115);
}

TEST_F(SliderTest, SizeAcrossTheRailAndTheStretchedMiddle)
{
    TSlider* slider = Make<TSlider>(mSink, "{ w = 100, h = 10, yoffset = -5 }");
    const TTexturePtr rail = Texture("", 16, 10, 0xFF808080);
    slider->SetRailTexture(rail, rail, rail);
    slider->SetSliderTexture(Texture("", 12, 30, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(35, slider->GetWindowHeight()); // |-5| + 30 beats the 16-wide rails
    TTransformedLitVert vertices[6];
    EXPECT_EQ(10, slider->BuildTexture(rail, 0, vertices, false));
    EXPECT_EQ(80, slider->BuildTexture(rail, 10, vertices, true));
    // Transposed for a horizontal slider: along the rail is x, centred across it.
    EXPECT_EQ(10.0f, vertices[0].position.x);
    EXPECT_EQ(float((35 - 16) / 2), vertices[0].position.y);
    EXPECT_EQ(90.0f, vertices[4].position.x);
}

TEST_F(SliderTest, TheRailAndTheThumbAreDrawnInTheSlidersPlace)
{
    TSlider* slider = Volume(", value = 0");
    const TTexturePtr red = Texture("", 16, 10, 0xFFFF0000);
    slider->SetRailTexture(red, red, red);
    DrawFrame();
    Save("widgets_slider.png");
    // Screen: the slider spans x 70..289, y 110..129; the rail is centred across it (y 112..127).
    EXPECT_EQ(0xFFFFFFu, Pixel(75, 120) & 0xFFFFFF);  // the thumb at the start
    EXPECT_EQ(0xFF0000u, Pixel(150, 120) & 0xFFFFFF); // the rail
    EXPECT_EQ(0xFF0000u, Pixel(285, 120) & 0xFFFFFF); // the bottom piece at the far end
    EXPECT_EQ(0x000000u, Pixel(150, 100) & 0xFFFFFF); // above the slider
    EXPECT_EQ(0x000000u, Pixel(295, 120) & 0xFFFFFF); // beyond its end
}

} // namespace
} // namespace VT51::test
