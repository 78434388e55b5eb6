// A text drawn from the rendered-text cache shows the pixels the same text shows drawn directly:
// outlined or not, a fill colour of its own over the outline, a fill with its own alpha, scaled,
// faded, and re-made with new content several times in one frame. A faded text fades as a whole:
// it shows the text drawn at full opacity, mixed with what lies under it.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ox/cachedtextgraphic.h"
#include "ox/renderer.h"
#include "ox/textgraphic.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

const TColor kBackground(0.25f, 0.5f, 0.75f, 1.0f);

struct TPixelCase
{
    const char* name;
    // Drawn one after the other in one frame, each a line lower, by one graphic whose text is
    // set to the next before each draw.
    std::vector<const char*> texts;
    TColor color;
    float scale;
    float alpha;
};

class CachedTextPixelsTest : public WidgetTest
{
protected:
    // One frame over the background: the graphic shows each of the case's texts in turn.
    std::vector<uint8_t> DrawCase(TTextGraphic& graphic, const TPixelCase& c, float alpha)
    {
        TRenderer* renderer = TRenderer::GetInstance();
        EXPECT_TRUE(renderer->BeginDraw());
        renderer->Begin2d();
        renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), kBackground);
        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            graphic.SetText(str(c.texts[i]));
            graphic.Draw(TVec2(12.0f, 8.0f + 70.0f * float(i)), kBoxHeight, c.scale, alpha, nullptr);
        }
        renderer->End2d();
        renderer->EndDraw(true);
        return mGl->ReadPixelsRGBA();
    }

    static constexpr unsigned kBoxWidth = 280, kBoxHeight = 70;
};

// The picture mixed with the background: what the screen shows with the picture at the opacity.
std::vector<uint8_t> Faded(const std::vector<uint8_t>& picture, float alpha)
{
    const uint8_t background[4] = {64, 128, 191, 255};
    std::vector<uint8_t> faded(picture.size());
    for (size_t i = 0; i < picture.size(); ++i)
        faded[i] = uint8_t(float(background[i % 4]) * (1.0f - alpha) + float(picture[i]) * alpha + 0.5f);
    return faded;
}

TEST_F(CachedTextPixelsTest, ACachedTextShowsThePixelsOfTheTextDrawnDirectly)
{
    const char* closed = "<center><outline color=\"3a2418\" size=\"2\"><font color=\"#ffffff\"><b>CLOSED</b>"
                         "</font></outline></center>";
    const TPixelCase cases[] = {
        {"one colour", {"Whisk <b>123</b> sauce"}, TColor(0.9f, 0.2f, 0.1f, 1), 1.0f, 1.0f},
        {"white fill in a dark outline", {closed}, TColor(0, 0, 0, 0), 1.0f, 1.0f},
        {"fill of its own alpha over the outline",
         {"<outline color=\"102080\" size=\"3\">Pie 42</outline>"},
         TColor(1.0f, 0.9f, 0.2f, 0.6f),
         1.0f,
         1.0f},
        {"outline of the fill's colour",
         {"<outline color=\"ffffff\" size=\"2\">Gravy</outline>"},
         TColor(1, 1, 1, 1),
         1.0f,
         1.0f},
        {"scaled", {closed}, TColor(0, 0, 0, 0), 2.0f, 1.0f},
        {"faded", {"Whisk <b>123</b> sauce"}, TColor(0.9f, 0.2f, 0.1f, 1), 1.0f, 0.5f},
        {"outlined and faded", {closed}, TColor(0, 0, 0, 0), 1.0f, 0.4f},
        {"re-made in the frame", {"Score 111", "Score 2222", "Score 33"}, TColor(0.1f, 0.1f, 0.1f, 1), 1.0f, 1.0f},
        {"outlined, re-made in the frame",
         {"<outline color=\"3a2418\" size=\"2\">Tip 5</outline>",
          "<outline color=\"3a2418\" size=\"2\">Tip 15</outline>",
          "<outline color=\"3a2418\" size=\"2\">Tip 150</outline>"},
         TColor(1, 1, 1, 1),
         1.0f,
         1.0f},
    };
    for (const TPixelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TTextGraphic direct(str(), kBoxWidth, kBoxHeight, 0, str(), 24, c.color);
        const std::vector<uint8_t> expected = Faded(DrawCase(direct, c, 1.0f), c.alpha);

        TCachedTextGraphic cached(str(), kBoxWidth, kBoxHeight, 0, str(), 24, c.color);
        // The first frame renders the pictures, the later ones draw them again, or, for a text
        // that keeps changing, its glyphs.
        for (int frame = 0; frame < 3; ++frame)
        {
            SCOPED_TRACE(frame);
            const std::vector<uint8_t> shown = DrawCase(cached, c, c.alpha);
            ASSERT_EQ(expected.size(), shown.size());
            int largest = 0, differing = 0;
            // The colour channels: the screen's alpha does not show.
            for (size_t i = 0; i < shown.size(); ++i)
            {
                if (i % 4 == 3)
                    continue;
                const int difference = std::abs(int(shown[i]) - int(expected[i]));
                largest = std::max(largest, difference);
                differing += difference > 0;
            }
            // Blending on the device and in memory round apart by a step or two.
            EXPECT_LE(largest, 2) << differing << " channel values differ";
        }
    }
}

} // namespace
} // namespace VT51::test
