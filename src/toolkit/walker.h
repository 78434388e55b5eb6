// TWalker: the walking the heroines and apprentices of every world share. It owns a figure's
// walk grid, its path of corner waypoints and the heading of the current leg, and its drawing-layer records;
// the figure keeps its position, speed, states and whatever it does on arrival.
//
// A walk runs along one grid axis at a time: Turn picks the heading towards the next waypoint on
// one frame, Step moves along it on the next ones and lands exactly on the waypoint it reaches,
// however large the step.
//
//   walker.Grid().Load(progress->mPathElement);  // the level's walk grid
//   walker.CalcPath(position, targetCell);
//   every frame, while the path is not empty:
//     if (walker.IsStepping()) { walker.Step(position, speed * seconds); place at position; }
//     else enter walker.Turn(position) as the walking state;
#pragma once

#include <vector>

#include "ox/rect.h"
#include "ox/vectors.h"
#include "toolkit/walkgrid.h"

namespace VT51 {
class TiXmlElement;
}

class TWalker
{
public:
    // The heading of a leg; the figures use these numbers as their standing and walking states.
    enum eHeading
    {
        kHeadingNone = 0,
        kHeadingUp = 1,
        kHeadingDown = 2,
        kHeadingLeft = 3,
        kHeadingRight = 4,
    };

    // The first record whose y lies below a figure's feet gives its drawing layer.
    struct TLayer
    {
        int y = 0;
        int layer = 0;
    };

    // Replaces the path by the way from the cell of the position to the target cell; false (empty
    // path) when there is none.
    bool CalcPath(const VT51::TVec2& position, const VT51::TPoint& target);
    // Drops the path and the heading: the figure stops where it is.
    void Stop();

    // A heading is picked: the next frames step along it.
    bool IsStepping() const { return mDirection != VT51::TVec2(); }
    // Moves the position `distance` pixels along the heading. A step that reaches or passes the
    // next waypoint lands exactly on it, drops it and ends the leg; true then.
    bool Step(VT51::TVec2& position, float distance);
    // Picks the heading from the position towards the next waypoint (the path must not be
    // empty). A waypoint under the position is dropped and answers kHeadingNone.
    eHeading Turn(const VT51::TVec2& position);
    // The step in that direction has passed the waypoint, or left its line.
    static bool Passed(const VT51::TVec2& direction, const VT51::TVec2& position, const VT51::TVec2& waypoint);
    // One frame of a figure's walk: a step of `distance` pixels while a leg is under way (the
    // figure placed after it, and standing once the path is done), else a turn onto the next leg.
    // The figure answers GetPosition, SetPosition, GetState and SetState.
    template <class TFigure>
    void WalkFrame(TFigure& figure, float distance)
    {
        if (IsStepping())
        {
            VT51::TVec2 next = figure.GetPosition();
            Step(next, distance);
            figure.SetPosition(next);
            if (mPath.empty())
                figure.SetState(kHeadingNone);
            return;
        }
        if (mPath.empty())
            return;
        // Turning takes a frame of its own: the first step follows on the next one.
        const int wanted = Turn(figure.GetPosition());
        if (wanted != figure.GetState())
            figure.SetState(wanted);
    }

    // Reads the records "layer1", "layer2", … (each "y" and "layer") below the element, in order
    // until the first missing one; none without the element.
    void ReadLayers(const VT51::TiXmlElement* layers);
    // The first record whose y is greater than the given y; null when none is.
    const TLayer* LayerBelow(float y) const;
    // A figure's scale at that y: 1 at the front of the room, larger further up.
    static float DepthScale(float y);

    const TWalkPath& GetPath() const { return mPath; }
    const VT51::TVec2& GetDirection() const { return mDirection; }
    const std::vector<TLayer>& GetLayers() const { return mLayers; }
    const TWalkGrid& GetGrid() const { return mGrid; }
    TWalkGrid& Grid() { return mGrid; }

private:
    TWalkGrid mGrid;
    TWalkPath mPath;
    VT51::TVec2 mDirection;
    std::vector<TLayer> mLayers;
};
