// Shapes as inside tests, for TCanvas::Paint: a shape holds for the points (x, y) inside it.
#pragma once

#include <functional>

namespace makeassets {

using TShape = std::function<bool(float, float)>;

// The ellipse about (cx, cy) with the half axes rx and ry, its edge included.
inline TShape Ellipse(float cx, float cy, float rx, float ry)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}

} // namespace makeassets
