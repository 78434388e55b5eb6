// Polygons of touch and hit areas, and the point, edge and polygon predicates over them
// (ray crossing with a fixed tolerance of 1e-5). Coordinates are floats in screen units.
#pragma once

#include <vector>

#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

// left, top, right, bottom: minimum x, minimum y, maximum x, maximum y.
struct TFRect
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// A polygon with a bounding box and circle kept current while auto-update is on.
class TPoly
{
public:
    TPoly();

    // Appends a point (widening the bounds under auto-update).
    void AddPoint(const VT51::TVec2& point);
    // Between these two the bounds go stale; EndUpdate recomputes them from all points.
    void BeginUpdate() { mAutoUpdate = false; }
    void EndUpdate();
    void Translate(const VT51::TVec2& offset);
    void Clear();
    // The element's attributes, in document order, are the points' alternating x and y (names
    // do not matter, an odd last attribute is ignored, a value that is no number reads 0).
    void Load(const VT51::TiXmlElement* element);

    // The point at index modulo the count, so index Count() is point 0 again; (0, 0) for an
    // empty polygon.
    const VT51::TVec2& operator[](int index) const;
    int Count() const { return int(mPoints.size()); }
    const std::vector<VT51::TVec2>& GetPoints() const { return mPoints; }

    TFRect GetBoundingBox() const { return {mMin.x, mMin.y, mMax.x, mMax.y}; }
    const VT51::TVec2& GetCenter() const { return mCenter; }
    float GetRadius() const { return mRadius; }

private:
    void ResetBounds();
    void Widen(const VT51::TVec2& point);
    void UpdateCircle();

    std::vector<VT51::TVec2> mPoints;
    bool mAutoUpdate = true;
    VT51::TVec2 mMin;
    VT51::TVec2 mMax;
    VT51::TVec2 mCenter;
    float mRadius = 0.0f;
};

namespace math {

// A point about the directed line a -> b.
enum ePointAboutLine
{
    kLeft = 0,
    kRight = 1,
    kBeyond = 2, // on the line past b
    kBehind = 3, // on the line before a
    kBetween = 4,
    kOrigin = 5,      // at a
    kDestination = 6, // at b
};

// An edge about the horizontal ray from a point towards +x.
enum eEdgeAboutRay
{
    kTouching = 0,
    kCrossing = 1,
    kInessential = 2,
};

enum ePointAboutPolygon
{
    kInside = 0,
    kOutside = 1,
    kBoundary = 2,
};

enum ePolygonAboutPolygon
{
    kApart = 0,
    kEdgesIntersect = 1,
    kAInsideB = 2,
    kBInsideA = 3,
};

// Edges included.
bool PointInRect(const VT51::TVec2& point, const TFRect& rect);
// Touching counts.
bool IntersectCircles(const VT51::TVec2& centre1, float radius1, const VT51::TVec2& centre2, float radius2);
ePointAboutLine ClassifyPointAboutLine(const VT51::TVec2& p, const VT51::TVec2& a, const VT51::TVec2& b);
eEdgeAboutRay ClassifyEdgeAboutRay(const VT51::TVec2& p, const VT51::TVec2& a, const VT51::TVec2& b);
// Where segment a1-a2 meets segment b1-b2 (ends included), or the two infinite lines when
// asked; false for parallel lines. out is written only on success.
bool IntersectLines(const VT51::TVec2& a1, const VT51::TVec2& a2, const VT51::TVec2& b1, const VT51::TVec2& b2,
                    VT51::TVec2& out, bool infinite);
// The offset is added to every vertex.
ePointAboutPolygon ClassifyPointAboutPolygon(const VT51::TVec2& p, const TPoly& polygon, const VT51::TVec2& offset);
// Strictly inside: boundary points are not in the polygon.
bool PointInPolygon(const VT51::TVec2& p, const TPoly& polygon);
ePolygonAboutPolygon ClassifyPolygonAboutPolygon(const TPoly& a, const TPoly& b);
bool IntersectPolygons(const TPoly& a, const TPoly& b);

// One walking step of the given length from the position toward the target: true, and the
// position on the target, when the step reaches it (at once when it stands there already).
bool StepTowards(VT51::TVec2& position, const VT51::TVec2& target, float step);

template <typename T>
T EnsureRange(T value, T minimum, T maximum)
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

} // namespace math
