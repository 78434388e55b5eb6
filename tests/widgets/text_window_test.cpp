// The text window's rotation: its origin keys resolved like a window position and turned into
// the graphic's rotation centre, negated (a point left of and above the box for a plain origin).
#include "ox/text.h"
#include "ox/textgraphic.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

using TextWindowTest = WidgetTest;

TEST_F(TextWindowTest, TheRotationCentreIsTheNegatedOrigin)
{
    const struct
    {
        const char* keys;
        int centreX, centreY;
    } kCases[] = {
        {"rotation = 90, rotationOriginX = 30, rotationOriginY = 10", -30, -10},
        {"rotation = 45", 0, 0},
        {"rotation = 0, rotationOriginX = 30, rotationOriginY = 10", 0, 0}, // no rotation: not read
    };
    for (const auto& c : kCases)
    {
        auto* text = Make<TText>(mSink, std::string("{ label = 'Turned', w = 100, h = 20, ") + c.keys + " }");
        ASSERT_NE(nullptr, text->GetGraphic()) << c.keys;
        const TPoint centre = text->GetGraphic()->GetRotationCentre();
        EXPECT_EQ(c.centreX, centre.x) << c.keys;
        EXPECT_EQ(c.centreY, centre.y) << c.keys;
    }
}

} // namespace
} // namespace VT51::test
