/*
 * Keeps polygons with a bounding box and circle and answers questions about points, lines and
 * polygons. Adding points widens the bounds at once, or, between BeginUpdate and EndUpdate, leaves
 * them to a single recount at the end, so the bounds are valid only outside such a bracket. The
 * polygon tests build on each other: point against line, edge against a horizontal ray, then a
 * parity count over the edges, with the bounds used to reject early.
 */
#include "toolkit/geometry.h"

#include <cmath>

#include "ox/xml.h"

using VT51::TVec2;

namespace {

constexpr float kEpsilon = 1e-5f;
constexpr int kReservedPoints = 32;
// The empty box is inside out, so the first point replaces both corners and no point lies in it.
// This holds for coordinates within 100000 of zero.
const TVec2 kEmptyMin(100000.0f, 100000.0f);
const TVec2 kEmptyMax(-100000.0f, -100000.0f);

} // namespace

TPoly::TPoly()
{
    mPoints.reserve(kReservedPoints);
    ResetBounds();
}

void TPoly::ResetBounds()
{
    mMin = kEmptyMin;
    mMax = kEmptyMax;
    mCenter = TVec2();
    mRadius = 0.0f;
}

void TPoly::Widen(const TVec2& point)
{
    mMin.x = std::fmin(mMin.x, point.x);
    mMin.y = std::fmin(mMin.y, point.y);
    mMax.x = std::fmax(mMax.x, point.x);
    mMax.y = std::fmax(mMax.y, point.y);
}

void TPoly::UpdateCircle()
{
    mCenter = (mMin + mMax) * 0.5f;
    // Half the box's diagonal: a box from (0, 0) to (6, 8) has the centre (3, 4) and radius 5. The
    // circle encloses all points but need not be the smallest.
    mRadius = (mMax - mMin).Length() * 0.5f;
}

void TPoly::AddPoint(const TVec2& point)
{
    mPoints.push_back(point);
    if (!mAutoUpdate)
        return;
    Widen(point);
    UpdateCircle();
}

void TPoly::EndUpdate()
{
    mAutoUpdate = true;
    ResetBounds();
    if (mPoints.empty())
        return;
    for (const TVec2& point : mPoints)
        Widen(point);
    UpdateCircle();
}

void TPoly::Translate(const TVec2& offset)
{
    for (TVec2& point : mPoints)
        point += offset;
    // During a bulk update the bounds are left to EndUpdate; without points the empty markers must
    // not move.
    if (!mAutoUpdate || mPoints.empty())
        return;
    mMin += offset;
    mMax += offset;
    mCenter += offset;
}

void TPoly::Clear()
{
    mPoints.clear();
    mPoints.reserve(kReservedPoints);
    ResetBounds();
}

void TPoly::Load(const VT51::TiXmlElement* element)
{
    Clear();
    BeginUpdate();
    if (element)
    {
        // Attributes are read in order as x, y pairs, whatever their names; an odd last one is
        // ignored.
        for (const VT51::TiXmlAttribute* x = element->FirstAttribute(); x && x->Next(); x = x->Next()->Next())
            AddPoint(TVec2(float(x->DoubleValue()), float(x->Next()->DoubleValue())));
    }
    EndUpdate();
}

const TVec2& TPoly::operator[](int index) const
{
    static const TVec2 kNoPoint;
    const int count = Count();
    if (count == 0)
        return kNoPoint;
    // Indices wrap both ways, so polygon[i + 1] closes the outline after the last point. With 4
    // points, 4 gives 0 and -1 gives 3.
    const int wrapped = index % count;
    return mPoints[size_t(wrapped < 0 ? wrapped + count : wrapped)];
}

namespace math {

bool PointInRect(const TVec2& point, const TFRect& rect)
{
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

bool IntersectCircles(const TVec2& centre1, float radius1, const TVec2& centre2, float radius2)
{
    const float reach = radius1 + radius2;
    return (centre2 - centre1).LengthSquared() <= reach * reach;
}

ePointAboutLine ClassifyPointAboutLine(const TVec2& p, const TVec2& a, const TVec2& b)
{
    const TVec2 d = b - a;
    const TVec2 v = p - a;
    // For a = (0, 0), b = (10, 0) and p = (5, 2) this is 10 * 2 - 5 * 0 = 20, so kLeft. Results
    // near zero mean p is on the line, and the tests below place it along it.
    const float cross = d.x * v.y - v.x * d.y;
    if (cross > kEpsilon)
        return kLeft;
    if (cross < -kEpsilon)
        return kRight;
    if (d.x * v.x < -kEpsilon || v.y * d.y < -kEpsilon)
        return kBehind;
    if (d.LengthSquared() < v.LengthSquared())
        return kBeyond;
    auto near = [&p](const TVec2& q) { return std::fabs(p.x - q.x) < kEpsilon && std::fabs(p.y - q.y) < kEpsilon; };
    if (near(a))
        return kOrigin;
    if (near(b))
        return kDestination;
    return kBetween;
}

eEdgeAboutRay ClassifyEdgeAboutRay(const TVec2& p, const TVec2& a, const TVec2& b)
{
    switch (ClassifyPointAboutLine(p, a, b))
    {
    // The ray runs from p towards larger x. One end of the height range is open, so a corner
    // shared by two edges counts once: at height 5, an edge from 0 to 5 crosses and one from 5 to
    // 10 does not.
    case kLeft: return a.y < p.y && p.y <= b.y ? kCrossing : kInessential;
    case kRight: return b.y < p.y && p.y <= a.y ? kCrossing : kInessential;
    case kBetween:
    case kOrigin:
    case kDestination: return kTouching;
    default: return kInessential;
    }
}

bool IntersectLines(const TVec2& a1, const TVec2& a2, const TVec2& b1, const TVec2& b2, TVec2& out, bool infinite)
{
    const TVec2 d1 = a2 - a1;
    const TVec2 d2 = b2 - b1;
    const TVec2 w = a1 - b1;
    const float denominator = d2.y * d1.x - d2.x * d1.y;
    // Parallel lines, overlapping ones too, give no crossing and leave out untouched.
    if (std::fabs(denominator) < kEpsilon)
        return false;
    const float ua = (d2.x * w.y - d2.y * w.x) / denominator;
    if (!infinite)
    {
        const float ub = (d1.x * w.y - d1.y * w.x) / denominator;
        if (ua < 0.0f || ua > 1.0f || ub < 0.0f || ub > 1.0f)
            return false;
    }
    out = a1 + d1 * ua;
    return true;
}

ePointAboutPolygon ClassifyPointAboutPolygon(const TVec2& p, const TPoly& polygon, const TVec2& offset)
{
    ePointAboutPolygon state = kOutside;
    for (int i = 0; i < polygon.Count(); ++i)
    {
        switch (ClassifyEdgeAboutRay(p, polygon[i] + offset, polygon[i + 1] + offset))
        {
        case kTouching: return kBoundary;
        // Each crossing flips the state, so an odd number of them means inside.
        case kCrossing: state = state == kOutside ? kInside : kOutside; break;
        default: break;
        }
    }
    return state;
}

bool PointInPolygon(const TVec2& p, const TPoly& polygon)
{
    // Points on the boundary do not count as inside.
    return PointInRect(p, polygon.GetBoundingBox()) && ClassifyPointAboutPolygon(p, polygon, TVec2()) == kInside;
}

ePolygonAboutPolygon ClassifyPolygonAboutPolygon(const TPoly& a, const TPoly& b)
{
    if (a.Count() == 0 || b.Count() == 0)
        return kApart;
    if (!IntersectCircles(a.GetCenter(), a.GetRadius(), b.GetCenter(), b.GetRadius()))
        return kApart;
    TVec2 crossing;
    for (int i = 0; i < a.Count(); ++i)
        for (int j = 0; j < b.Count(); ++j)
            if (IntersectLines(a[i], a[i + 1], b[j], b[j + 1], crossing, false))
                return kEdgesIntersect;
    // With no edges crossing, one corner is enough to tell whether a whole polygon lies within the
    // other.
    if (PointInPolygon(a[0], b))
        return kAInsideB;
    if (PointInPolygon(b[0], a))
        return kBInsideA;
    return kApart;
}

bool IntersectPolygons(const TPoly& a, const TPoly& b)
{
    return ClassifyPolygonAboutPolygon(a, b) != kApart;
}

bool StepTowards(TVec2& position, const TVec2& target, float step)
{
    TVec2 way = target - position;
    // Also catches a zero distance, for a step of 0 or more, before Normalize would meet a zero
    // vector. From (0, 0) to (3, 4) a step of 2 ends at (1.2, 1.6); a step of 5 arrives.
    if (step >= way.Length())
    {
        position = target;
        return true;
    }
    way.Normalize();
    position += way * step;
    return false;
}

} // namespace math
