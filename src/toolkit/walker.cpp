// The shared walking of the restaurant figures: path, heading, landing on waypoints, layers.
#include "toolkit/walker.h"

#include "ox/xml.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// A figure's scale is 1 at this y and grows by kScalePerPixel for every pixel higher up.
constexpr float kScaleBaseY = 585.0f;
// At y 385, 200 pixels above the base, the scale is 1 + 200 * 0.0005 = 1.1; below the base it
// drops under 1.
constexpr float kScalePerPixel = 0.0005f;

} // namespace

bool TWalker::CalcPath(const TVec2& position, const TPoint& target)
{
    return mGrid.FindPath(TWalkGrid::CalcScreenToNet(position), target, mPath);
}

void TWalker::Stop()
{
    mPath.clear();
    mDirection = TVec2();
}

// Tells whether a step went beyond the waypoint, with one pair of tests for each heading; the last
// pair serves left and also no direction. The comparisons are strict, so standing exactly on the
// waypoint is not yet past it.
bool TWalker::Passed(const TVec2& direction, const TVec2& position, const TVec2& waypoint)
{
    if (direction.y > 0.0f)
        return position.x > waypoint.x || position.y > waypoint.y;
    if (direction.x > 0.0f)
        return position.x > waypoint.x || position.y < waypoint.y;
    if (direction.y < 0.0f)
        return position.x < waypoint.x || position.y < waypoint.y;
    return position.x < waypoint.x || position.y > waypoint.y;
}

// Needs a non-empty path and a direction set by Turn. Walking right from x 95 by 10 towards 100
// would reach 105, so the figure lands on 100 and the other 5 are dropped. The cleared direction
// means Turn must be called before the next leg.
bool TWalker::Step(TVec2& position, float distance)
{
    const TVec2 next = position + mDirection * distance;
    if (!Passed(mDirection, next, mPath.front()))
    {
        position = next;
        return false;
    }
    position = mPath.front();
    mPath.pop_front();
    mDirection = TVec2();
    return true;
}

TWalker::eHeading TWalker::Turn(const TVec2& position)
{
    // The path must not be empty here. Horizontal distance is tested before vertical, so a
    // waypoint off in both axes gives a left or right heading.
    const TVec2 delta = mPath.front() - position;
    if (delta.x < 0.0f)
    {
        mDirection = TVec2(-1.0f, 0.0f);
        return kHeadingLeft;
    }
    if (delta.x > 0.0f)
    {
        mDirection = TVec2(1.0f, 0.0f);
        return kHeadingRight;
    }
    if (delta.y > 0.0f)
    {
        mDirection = TVec2(0.0f, 1.0f);
        return kHeadingDown;
    }
    if (delta.y < 0.0f)
    {
        mDirection = TVec2(0.0f, -1.0f);
        return kHeadingUp;
    }
    // Already on the waypoint: it is dropped without a move, and the path may now be empty.
    mPath.pop_front();
    return kHeadingNone;
}

void TWalker::ReadLayers(const TiXmlElement* layers)
{
    mLayers.clear();
    for (int n = 1; layers; ++n)
    {
        // Numbering must run from 1 without gaps: after layer1 and layer2, a layer4 is not
        // reached.
        const TiXmlElement* layer = layers->FirstChildElement(str::getFormatted("layer%d", n));
        if (!layer)
            break;
        mLayers.push_back({xmlattr::AttributeInt(layer, "y"), xmlattr::AttributeInt(layer, "layer")});
    }
}

const TWalker::TLayer* TWalker::LayerBelow(float y) const
{
    // The first match in file order wins, so entries need ascending y for the nearest one to be
    // found. With entries at 200 and 400, a y of 200 gives the second. The pointer is good only
    // until the layers are read again.
    for (const TLayer& layer : mLayers)
        if (float(layer.y) > y)
            return &layer;
    return nullptr;
}

float TWalker::DepthScale(float y)
{
    return 1.0f + (kScaleBaseY - y) * kScalePerPixel;
}
