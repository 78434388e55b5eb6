/*
 * Checks the pirate ship's base game object: its defaults, the item it stores, touch boxes, check
 * marks and the removal of a code from a list. Boxes and marks are set up from short XML texts
 * parsed on the spot. A touch box passes through three helpers: InitBBox turns attribute pairs
 * into points and their bounds, HitBBox tests a point against those bounds shifted by an offset,
 * and DrawBBox draws them as a frame. InitBBox has to come first, since the other two work on the
 * bounds it fills.
 */
#include <gtest/gtest.h>

#include <list>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/sim/gameobject.h"
#include "support/ps_fixture.h"

using namespace VT51;

namespace {

// Opens the base's helpers for derived classes to the tests.
class TTestObject : public TPSGameObject
{
public:
    using TPSGameObject::DrawBBox;
    using TPSGameObject::HitBBox;
    using TPSGameObject::InitBBox;
    using TPSGameObject::InitPointers;
};

// Returns a copy, because the document owns its nodes and is destroyed on return. The copy takes
// the child elements along, which the check marks need. The text must hold a root element, as the
// pointer to it is dereferenced directly.
TiXmlElement Element(const char* text)
{
    TiXmlDocument document;
    document.Parse(text);
    TiXmlElement element(*document.FirstChildElement());
    return element;
}

class PSGameObjectTest : public ps_test::PSTest
{
};

TEST_F(PSGameObjectTest, NewObjectHasTheDefaults)
{
    TPSGameObject object;
    EXPECT_EQ(0, object.GetObjectID());
    EXPECT_EQ(TPoint(-1, -1), object.GetControlPoint());
    EXPECT_EQ(1.0f, object.GetScale());
    EXPECT_EQ(0, object.GetLayer());
    EXPECT_EQ(TPSItemInfo(), object.GetItem());
    EXPECT_FALSE(object.mLocked);
    EXPECT_FALSE(object.HitTest(TPoint(0, 0), TDrawSpec()));
    // The third field is the code. The refused call must leave the 5 in place.
    TPSItemInfo first{0, 0, 5, 0, 0}, second;
    EXPECT_FALSE(object.AquireKettaItem(first, second, false));
    EXPECT_EQ(5, first.code);
}

// Five different values are used, so a field that is dropped or swapped makes the comparison fail.
TEST_F(PSGameObjectTest, SetItemRecordsAllFields)
{
    TPSGameObject object;
    const TPSItemInfo item{2, 7, 1100100, 42, 3};
    EXPECT_TRUE(object.SetItem(item));
    EXPECT_EQ(item, object.GetItem());
}

TEST_F(PSGameObjectTest, TouchBoxFromAttributePairs)
{
    struct Case
    {
        const char* element;
        size_t points;
        float left, top, right, bottom;
    };
    // The first case gives the points (-10, -20), (30, 5) and (0, 40), whose extremes are -10,
    // -20, 30 and 40. In the second, (4, 6) and (-2, 1) give -2, 1, 4 and 6.
    const Case cases[] = {
        {"<bbox x1='-10' y1='-20' x2='30' y2='5' x3='0' y3='40'/>", 3, -10, -20, 30, 40},
        // The names do not matter, only the order; an odd last attribute is dropped.
        {"<bbox a='4' b='6' c='-2' d='1' lonely='100'/>", 2, -2, 1, 4, 6},
        {"<bbox only='7'/>", 0, 0, 0, 0, 0},
        {"<bbox/>", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        TTestObject::TBounds bounds;
        const TiXmlElement element = Element(c.element);
        TTestObject::InitBBox(&element, bounds);
        EXPECT_EQ(c.points, bounds.points.size());
        EXPECT_EQ(c.left, bounds.left);
        EXPECT_EQ(c.top, bounds.top);
        EXPECT_EQ(c.right, bounds.right);
        EXPECT_EQ(c.bottom, bounds.bottom);
    }
}

// An element without a full pair, or null, leaves the bounds as they were instead of clearing
// them.
TEST_F(PSGameObjectTest, EmptyElementKeepsAnEarlierBox)
{
    TTestObject::TBounds bounds;
    const TiXmlElement box = Element("<bbox x='1' y='2' x2='3' y2='4'/>");
    const TiXmlElement empty = Element("<bbox/>");
    TTestObject::InitBBox(&box, bounds);
    TTestObject::InitBBox(&empty, bounds);
    TTestObject::InitBBox(nullptr, bounds);
    EXPECT_EQ(2u, bounds.points.size());
    EXPECT_EQ(3.0f, bounds.right);
    EXPECT_EQ(4.0f, bounds.bottom);
}

TEST_F(PSGameObjectTest, BoxHitsOnlyStrictlyInside)
{
    TTestObject::TBounds bounds;
    const TiXmlElement box = Element("<bbox x='-10' y='-10' x2='10' y2='10'/>");
    TTestObject::InitBBox(&box, bounds);
    const TVec2 offset(100, 200);
    struct Case
    {
        TPoint point;
        bool hit;
    };
    // Shifted by (100, 200) the box spans 90 to 110 across and 190 to 210 down, so 91 and 109 hit
    // while 90 and 110 miss.
    const Case cases[] = {
        {{100, 200}, true},  {{91, 191}, true},   {{109, 209}, true},  {{90, 200}, false},
        {{110, 200}, false}, {{100, 190}, false}, {{100, 210}, false}, // edges
        {{0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, TTestObject::HitBBox(c.point, offset, bounds)) << c.point.x << "," << c.point.y;

    // A box without extent can't be hit even at its own point, because no value lies strictly
    // between 0 and 0.
    TTestObject::TBounds zero;
    const TiXmlElement dot = Element("<bbox x='0' y='0' x2='0' y2='0'/>");
    TTestObject::InitBBox(&dot, zero);
    EXPECT_FALSE(TTestObject::HitBBox(TPoint(0, 0), TVec2(), zero));
}

// The first match from the front goes and the later 1100 stays. A code that is not in the list
// changes nothing.
TEST_F(PSGameObjectTest, ExcludeItemFromListRemovesOneOccurrence)
{
    std::list<int> codes{5, 1100, 9, 1100};
    TPSGameObject::ExcludeItemFromList(1100, codes);
    EXPECT_EQ((std::list<int>{5, 9, 1100}), codes);
    TPSGameObject::ExcludeItemFromList(7, codes);
    EXPECT_EQ((std::list<int>{5, 9, 1100}), codes);
}

TEST_F(PSGameObjectTest, PointerOffHidesEveryMark)
{
    TTestObject object;
    const TiXmlElement level = Element("<level><checkmarks count='2'><mark_1 layer='20' offset='-9 -56'/>"
                                       "<mark_2 layer='20' offset='9 -56'/></checkmarks></level>");
    object.InitPointers(&level);
    object.SetPointer(true, 1);
    object.SetPointer(true, 2);
    EXPECT_TRUE(object.IsPointed());
    EXPECT_EQ(2, object.GetCheckMarks().GetShownCount());
    // There is no mark 7 in the element; switching off ignores the number and clears both marks.
    object.SetPointer(false, 7);
    EXPECT_FALSE(object.IsPointed());
    EXPECT_EQ(0, object.GetCheckMarks().GetShownCount());
}

TEST_F(PSGameObjectTest, TouchBoxIsDrawnAsAFrameInTheObjectsColour)
{
    TTestObject first, second;
    EXPECT_NE(first.GetTouchAreaColor(), second.GetTouchAreaColor());

    // Centred on (300, 300), the box spans 280 to 320 both ways. The pixels read lie on the top
    // edge, just inside the left edge, in the middle and 3 above the top.
    TTestObject::TBounds bounds;
    const TiXmlElement box = Element("<bbox x='-20' y='-20' x2='20' y2='20'/>");
    TTestObject::InitBBox(&box, bounds);
    Draw([&] { first.DrawBBox(TVec2(300, 300), bounds); });
    const uint32_t frame = Pixel(300, 280); // on the top strip
    EXPECT_NE(0xFF000000u, frame);
    EXPECT_EQ(frame, Pixel(281, 300));       // left strip
    EXPECT_EQ(0xFF000000u, Pixel(300, 300)); // inside stays black
    EXPECT_EQ(0xFF000000u, Pixel(300, 277)); // outside too
}

} // namespace
