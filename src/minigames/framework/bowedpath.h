// TVLMgBowedPath: the way of a picture that flies at a steady speed on a quadratic curve from a
// start to an end, bowed out by a control point beside the straight way; its progress is the
// share of the straight way's length travelled. A way without length is done at its first step.
#pragma once

#include "ox/vectors.h"

class TVLMgBowedPath
{
public:
    // control: where the curve is pulled to; speed in pixels a second along the straight way.
    TVLMgBowedPath(const VT51::TVec2& start, const VT51::TVec2& control, const VT51::TVec2& end, float speed);

    // The way bowed to the side BowSide gives.
    static TVLMgBowedPath OneSided(const VT51::TVec2& start, const VT51::TVec2& end, float speed);
    // The middle of the straight way moved by a third of its length along the side (a unit
    // vector).
    static VT51::TVec2 BowedControl(const VT51::TVec2& start, const VT51::TVec2& end, const VT51::TVec2& side);
    // The side a way bows to when it keeps to one rule: the unit direction turned a quarter,
    // (−d.y, d.x) when d.x ≥ 0, else (d.y, −d.x); a horizontal way bows towards larger y
    // whichever way it goes, a way straight up towards larger x.
    static VT51::TVec2 BowSide(const VT51::TVec2& direction);
    // The unit direction from start to end; (0, 0) for a way without length.
    static VT51::TVec2 Direction(const VT51::TVec2& start, const VT51::TVec2& end);
    // (1 − t)² start + 2t(1 − t) control + t² end.
    static VT51::TVec2 GetCurveValue(const VT51::TVec2& start, const VT51::TVec2& control, const VT51::TVec2& end,
                                     float t);

    // The curve's point at the share t of the way.
    VT51::TVec2 GetCurvePoint(float t) const { return GetCurveValue(mStart, mControl, mEnd, t); }
    // Travelled share of the way, 0 to 1.
    float Progress() const;
    // Moves on by the step and answers the curve's point there.
    VT51::TVec2 Advance(float dt);
    bool IsDone() const { return mTravelled >= mLength; }

    const VT51::TVec2& GetControl() const { return mControl; }
    float GetLength() const { return mLength; }

private:
    VT51::TVec2 mStart;
    VT51::TVec2 mControl;
    VT51::TVec2 mEnd;
    float mSpeed;
    float mLength;
    float mTravelled = 0.0f;
};
