// Polygons and the point, edge and polygon predicates of touch areas.
#include <gtest/gtest.h>

#include "ox/xml.h"
#include "toolkit/geometry.h"

using VT51::TVec2;

namespace {

TPoly Square(float left, float top, float size)
{
    TPoly square;
    for (const TVec2& corner : {TVec2(0, 0), TVec2(size, 0), TVec2(size, size), TVec2(0, size)})
        square.AddPoint(corner + TVec2(left, top));
    return square;
}

TEST(Geometry, PointAboutALineHasSevenAnswers)
{
    const TVec2 a(0, 0), b(10, 0);
    const struct
    {
        TVec2 p;
        math::ePointAboutLine expected;
    } kCases[] = {
        {{5, 1}, math::kLeft},    {{5, -1}, math::kRight}, {{15, 0}, math::kBeyond},      {{-1, 0}, math::kBehind},
        {{5, 0}, math::kBetween}, {{0, 0}, math::kOrigin}, {{10, 0}, math::kDestination},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(math::ClassifyPointAboutLine(c.p, a, b), c.expected) << c.p.x << ", " << c.p.y;
}

TEST(Geometry, PointsAboutTheSquare)
{
    const TPoly square = Square(0, 0, 10);
    const struct
    {
        TVec2 p;
        math::ePointAboutPolygon about;
        bool in;
    } kCases[] = {
        {{5, 5}, math::kInside, true},
        {{10, 5}, math::kBoundary, false},
        {{0, 0}, math::kBoundary, false},
        {{5, -1}, math::kOutside, false},
        {{20, 5}, math::kOutside, false},
        {{-5, 0}, math::kOutside, false}, // level with two vertices, left of the square
        {{5, 10}, math::kBoundary, false},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(math::ClassifyPointAboutPolygon(c.p, square, TVec2()), c.about) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(math::PointInPolygon(c.p, square), c.in) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(math::ClassifyPointAboutPolygon(TVec2(25, 25), square, TVec2(20, 20)), math::kInside) << "offset";
}

TEST(Geometry, PointLevelWithAVertexIsCountedOnce)
{
    // A diamond: the ray from (0, 5) passes exactly through the right vertex (10, 5).
    TPoly diamond;
    for (const TVec2& p : {TVec2(5, 0), TVec2(10, 5), TVec2(5, 10), TVec2(0, 5)})
        diamond.AddPoint(p);
    EXPECT_TRUE(math::PointInPolygon(TVec2(5, 5), diamond));
    EXPECT_EQ(math::ClassifyPointAboutPolygon(TVec2(-5, 5), diamond, TVec2()), math::kOutside);
}

TEST(Geometry, SegmentsAndInfiniteLines)
{
    TVec2 at(-1, -1);
    EXPECT_TRUE(math::IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, at, false));
    EXPECT_EQ(at, TVec2(5, 5));

    at = TVec2(-1, -1);
    EXPECT_FALSE(math::IntersectLines({0, 0}, {1, 1}, {2, 2}, {3, 0}, at, false));
    EXPECT_EQ(at, TVec2(-1, -1)) << "written only on success";
    EXPECT_TRUE(math::IntersectLines({0, 0}, {1, 1}, {2, 2}, {3, 0}, at, true));
    EXPECT_EQ(at, TVec2(2, 2));

    EXPECT_FALSE(math::IntersectLines({0, 0}, {10, 0}, {0, 1}, {10, 1}, at, true)) << "parallel";
}

TEST(Geometry, PolygonAboutPolygon)
{
    const TPoly big = Square(0, 0, 100);
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(Square(10, 10, 5), big), math::kAInsideB);
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(big, Square(10, 10, 5)), math::kBInsideA);
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(Square(90, 90, 20), big), math::kEdgesIntersect);
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(Square(1000, 1000, 5), big), math::kApart);
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(Square(101, 0, 5), big), math::kApart) << "near, not touching";
    EXPECT_EQ(math::ClassifyPolygonAboutPolygon(TPoly(), big), math::kApart);
    EXPECT_TRUE(math::IntersectPolygons(Square(90, 90, 20), big));
}

TEST(Geometry, BoundsFollowPointsAndUpdates)
{
    TPoly poly = Square(0, 0, 10);
    EXPECT_EQ(poly.GetCenter(), TVec2(5, 5));
    EXPECT_FLOAT_EQ(poly.GetRadius(), std::sqrt(200.0f) / 2);
    poly.Translate(TVec2(10, 0));
    EXPECT_EQ(poly.GetCenter(), TVec2(15, 5));
    EXPECT_EQ(poly[0], TVec2(10, 0));
    EXPECT_EQ(poly[5], poly[1]) << "indices wrap";
    EXPECT_EQ(poly[-1], poly[3]);

    poly.BeginUpdate();
    poly.AddPoint(TVec2(100, 100));
    EXPECT_EQ(poly.GetBoundingBox().right, 20.0f) << "stale until EndUpdate";
    poly.EndUpdate();
    EXPECT_EQ(poly.GetBoundingBox().right, 100.0f);

    TPoly empty;
    empty.EndUpdate();
    EXPECT_EQ(empty.GetBoundingBox().left, 100000.0f);
    EXPECT_EQ(empty.GetBoundingBox().right, -100000.0f);
    EXPECT_EQ(empty[3], TVec2(0, 0)) << "an empty polygon has no point to wrap to";
}

TEST(Geometry, LoadReadsAttributePairsInDocumentOrder)
{
    VT51::TiXmlDocument document;
    ASSERT_TRUE(document.Parse("<a><area x1='10' y1='20' x2='30' y2='20'/><odd a='1' b='2' c='3'/>"
                               "<bad p='x' q='4'/></a>"));
    const VT51::TiXmlElement* area = document.RootElement()->FirstChildElement();
    TPoly poly;
    poly.Load(area);
    ASSERT_EQ(poly.Count(), 2);
    EXPECT_EQ(poly[1], TVec2(30, 20));

    poly.Load(area->NextSiblingElement());
    ASSERT_EQ(poly.Count(), 1) << "an odd last attribute is ignored";
    EXPECT_EQ(poly[0], TVec2(1, 2));

    poly.Load(area->NextSiblingElement()->NextSiblingElement());
    EXPECT_EQ(poly[0], TVec2(0, 4)) << "a value that is no number reads 0";
}

TEST(Geometry, AStepTowardsATargetStopsOnIt)
{
    TVec2 position(0, 0);
    EXPECT_FALSE(math::StepTowards(position, TVec2(30, 40), 10.0f));
    EXPECT_NEAR(position.x, 6.0f, 1e-5f);
    EXPECT_NEAR(position.y, 8.0f, 1e-5f);
    EXPECT_TRUE(math::StepTowards(position, TVec2(30, 40), 50.0f)) << "a step past it stops on it";
    EXPECT_EQ(position, TVec2(30, 40));
    EXPECT_TRUE(math::StepTowards(position, TVec2(30, 40), 0.0f)) << "standing on the target arrives at once";
    TVec2 stuck(5, 5);
    EXPECT_FALSE(math::StepTowards(stuck, TVec2(6, 5), 0.0f)) << "no step, no arrival";
    EXPECT_EQ(stuck, TVec2(5, 5));
}

} // namespace
