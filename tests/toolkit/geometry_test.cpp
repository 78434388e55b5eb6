// Polygons and the point, edge and polygon predicates of touch areas.
#include <gtest/gtest.h>

#include "ox/xml.h"
#include "toolkit/geometry.h"

using VT51::TVec2;

namespace {

Poly Square(float left, float top, float size)
{
    Poly square;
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
        Math::ePointAboutLine expected;
    } kCases[] = {
        {{5, 1}, Math::kLeft},    {{5, -1}, Math::kRight}, {{15, 0}, Math::kBeyond},      {{-1, 0}, Math::kBehind},
        {{5, 0}, Math::kBetween}, {{0, 0}, Math::kOrigin}, {{10, 0}, Math::kDestination},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Math::ClassifyPointAboutLine(c.p, a, b), c.expected) << c.p.x << ", " << c.p.y;
}

TEST(Geometry, PointsAboutTheSquare)
{
    const Poly square = Square(0, 0, 10);
    const struct
    {
        TVec2 p;
        Math::ePointAboutPolygon about;
        bool in;
    } kCases[] = {
        {{5, 5}, Math::kInside, true},
        {{10, 5}, Math::kBoundary, false},
        {{0, 0}, Math::kBoundary, false},
        {{5, -1}, Math::kOutside, false},
        {{20, 5}, Math::kOutside, false},
        {{-5, 0}, Math::kOutside, false}, // level with two vertices, left of the square
        {{5, 10}, Math::kBoundary, false},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(Math::ClassifyPointAboutPolygon(c.p, square, TVec2()), c.about) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(Math::PointInPolygon(c.p, square), c.in) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(Math::ClassifyPointAboutPolygon(TVec2(25, 25), square, TVec2(20, 20)), Math::kInside) << "offset";
}

TEST(Geometry, PointLevelWithAVertexIsCountedOnce)
{
    // A diamond: the ray from (0, 5) passes exactly through the right vertex (10, 5).
    Poly diamond;
    for (const TVec2& p : {TVec2(5, 0), TVec2(10, 5), TVec2(5, 10), TVec2(0, 5)})
        diamond.AddPoint(p);
    EXPECT_TRUE(Math::PointInPolygon(TVec2(5, 5), diamond));
    EXPECT_EQ(Math::ClassifyPointAboutPolygon(TVec2(-5, 5), diamond, TVec2()), Math::kOutside);
}

TEST(Geometry, SegmentsAndInfiniteLines)
{
    TVec2 at(-1, -1);
    EXPECT_TRUE(Math::IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, at, false));
    EXPECT_EQ(at, TVec2(5, 5));

    at = TVec2(-1, -1);
    EXPECT_FALSE(Math::IntersectLines({0, 0}, {1, 1}, {2, 2}, {3, 0}, at, false));
    EXPECT_EQ(at, TVec2(-1, -1)) << "written only on success";
    EXPECT_TRUE(Math::IntersectLines({0, 0}, {1, 1}, {2, 2}, {3, 0}, at, true));
    EXPECT_EQ(at, TVec2(2, 2));

    EXPECT_FALSE(Math::IntersectLines({0, 0}, {10, 0}, {0, 1}, {10, 1}, at, true)) << "parallel";
}

TEST(Geometry, PolygonAboutPolygon)
{
    const Poly big = Square(0, 0, 100);
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(Square(10, 10, 5), big), Math::kAInsideB);
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(big, Square(10, 10, 5)), Math::kBInsideA);
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(Square(90, 90, 20), big), Math::kEdgesIntersect);
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(Square(1000, 1000, 5), big), Math::kApart);
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(Square(101, 0, 5), big), Math::kApart) << "near, not touching";
    EXPECT_EQ(Math::ClassifyPolygonAboutPolygon(Poly(), big), Math::kApart);
    EXPECT_TRUE(Math::IntersectPolygons(Square(90, 90, 20), big));
}

TEST(Geometry, BoundsFollowPointsAndUpdates)
{
    Poly poly = Square(0, 0, 10);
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

    Poly empty;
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
    Poly poly;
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
    EXPECT_FALSE(Math::StepTowards(position, TVec2(30, 40), 10.0f));
    EXPECT_NEAR(position.x, 6.0f, 1e-5f);
    EXPECT_NEAR(position.y, 8.0f, 1e-5f);
    EXPECT_TRUE(Math::StepTowards(position, TVec2(30, 40), 50.0f)) << "a step past it stops on it";
    EXPECT_EQ(position, TVec2(30, 40));
    EXPECT_TRUE(Math::StepTowards(position, TVec2(30, 40), 0.0f)) << "standing on the target arrives at once";
    TVec2 stuck(5, 5);
    EXPECT_FALSE(Math::StepTowards(stuck, TVec2(6, 5), 0.0f)) << "no step, no arrival";
    EXPECT_EQ(stuck, TVec2(5, 5));
}

} // namespace
