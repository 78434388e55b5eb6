// TMgOutline: the touch outline of a minigame object: polygon points relative to the object's
// position, in file order, and their bounding box. A touch hits when it lies in the box and in
// the polygon by the even-odd rule; the touch point is first nudged 0.11111 px right and down
// so that it never lies exactly on a vertex or a horizontal edge. Fewer than three points
// never hit.
#pragma once

#include <vector>

#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

struct TMgOutline
{
    std::vector<VT51::TVec2> points;
    float top = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // No points and an all-zero box.
    void Clear();
    // Appends the point; the first one sets the box, later ones widen it.
    void Add(const VT51::TVec2& point);
    // The touch lies in the outline placed at the position.
    bool Contains(const VT51::TPoint& touch, const VT51::TVec2& position) const;
};

// The points of an outline written as the text "x,y;x,y;...": a trailing ";" adds no point, an
// empty text none at all.
std::vector<VT51::TVec2> ParseOutlinePoints(const VT51::str& text);

// An outline whose points are the element's attributes taken in pairs, x then y, in file order
// (an odd last value is left out); no element gives an empty outline.
TMgOutline ReadOutlineAttributes(const VT51::TiXmlElement* element);
