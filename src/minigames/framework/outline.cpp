/*
 * Keeps a polygon with its bounding box and tests touches against it, with the points relative to
 * a position given at the test. ReadOutlineAttributes builds a whole outline through Add, while
 * ParseOutlinePoints returns bare points that have no box until they are added to one.
 */
#include "minigames/framework/outline.h"

#include <algorithm>
#include <string_view>

#include "toolkit/strutils.h"
#include "ox/xml.h"

using namespace VT51;

namespace {

// Keeps the probe point off the outline's vertices and horizontal edges.
constexpr float kProbeNudge = 0.11111f;

} // namespace

void TMgOutline::Clear()
{
    *this = TMgOutline();
}

void TMgOutline::Add(const TVec2& point)
{
    // The first point sets all four bounds, so the box covers the points alone and no default
    // value.
    if (points.empty())
    {
        top = bottom = point.y;
        left = right = point.x;
    }
    else
    {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        left = std::min(left, point.x);
        right = std::max(right, point.x);
    }
    points.push_back(point);
}

bool TMgOutline::Contains(const TPoint& touch, const TVec2& position) const
{
    if (points.size() <= 2)
        return false;
    const float x = float(touch.x);
    const float y = float(touch.y);
    if (y > position.y + bottom || y < position.y + top || x < position.x + left || x > position.x + right)
        return false;
    const float px = x + kProbeNudge;
    const float py = y + kProbeNudge;
    bool inside = false;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const TVec2 a = points[i] + position;
        const TVec2 b = points[(i + 1) % points.size()] + position;
        // Each edge includes its lower y and excludes its upper one, so a shared vertex is not
        // counted twice and a horizontal edge never reaches the division. For a square from 0 to
        // 10 and a touch at (5, 5), only the left edge lies left of the probe: one flip, inside.
        const bool spans = (a.y <= py && py < b.y) || (b.y <= py && py < a.y);
        if (spans && px > a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

std::vector<TVec2> ParseOutlinePoints(const str& text)
{
    std::vector<TVec2> points;
    std::string_view rest(text.get_utf8());
    while (!rest.empty())
    {
        const size_t end = rest.find(';');
        const std::string_view piece = rest.substr(0, end);
        points.push_back(str_utils::strToVec2(str(piece.data(), int(piece.size()))));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return points;
}

TMgOutline ReadOutlineAttributes(const TiXmlElement* element)
{
    TMgOutline outline;
    if (!element)
        return outline;
    bool haveX = false;
    float x = 0.0f;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
    {
        const float value = str(attribute->Value()).to_float();
        if (!haveX)
        {
            x = value;
            haveX = true;
            continue;
        }
        // Values pair up by order, whatever the attributes are called: 3, 8, 12, 8 gives (3, 8)
        // and (12, 8), and an odd last value is dropped.
        haveX = false;
        outline.Add(TVec2(x, value));
    }
    return outline;
}
