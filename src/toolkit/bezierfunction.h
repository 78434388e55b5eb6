// TBezierFunction: one named curve of a curve file - a chain of cubic Bezier segments through
// points with anchors, sampled once when read (50 samples per unit of argument) and evaluated
// by binary search and linear interpolation. Outside its samples the curve is extended by a
// rule per side, and every result is clamped to the curve's value range.
//
//   <Curve1 name="alpha" point_count="2" right_extension="Loop">
//     <Point1 position="0 0" left_anchor="0 0" right_anchor="0.3 0"/>
//     <Point2 position="1 1" left_anchor="-0.3 0" right_anchor="0 0"/>
//   </Curve1>
#pragma once

#include <vector>

#include "ox/vectors.h"
#include "toolkit/tagtable.h"

namespace VT51 {
class TiXmlElement;
}

class TBezierFunction
{
public:
    // What the curve does outside its samples.
    enum eExtensionType
    {
        kConstant = 0,    // the end sample's value
        kLinear = 1,      // continues the end sample's slope
        kLoop = 2,        // repeats the samples
        kPingPong = 3,    // repeats them forwards and backwards in turn
        kRelativeLoop = 4 // repeats them, each repetition shifted by the range's value change
    };

    // A point as the file gives it; the anchors are offsets from the position.
    struct TCurvePoint
    {
        VT51::TVec2 position;
        VT51::TVec2 leftAnchor;
        VT51::TVec2 rightAnchor;
    };

    static constexpr int kSamplesPerUnit = 50;

    explicit TBezierFunction(const VT51::TiXmlElement* curve);
    virtual ~TBezierFunction() = default;

    // Reads the curve again in place.
    void load(const VT51::TiXmlElement* curve);
    // The curve's value at x, extended and clamped.
    float getValue(float x) const;
    // The sample table's value at x, extrapolated along its first or last pair outside it.
    float getAdjustedValue(float x) const;

    const std::vector<VT51::TVec2>& getSamples() const { return mSamples; }
    const VT51::TVec2& getFirstSample() const { return mFirstSample; }
    const VT51::TVec2& getLastSample() const { return mLastSample; }

    // Extension names ("Constant", "Linear", "Loop", "PingPong", "RelativeLoop"); an unknown
    // name reads as Constant.
    static const TBasicTagTable<eExtensionType>& extensionTags();

private:
    void Reset();
    void Sample(const std::vector<TCurvePoint>& points, const char* name);
    void FinishSamples();
    float Extend(eExtensionType rule, float x, bool left) const;
    float Clamp(float value) const;

    std::vector<VT51::TVec2> mSamples;
    float mMinValue;
    float mMaxValue;
    eExtensionType mLeftExtension;
    eExtensionType mRightExtension;
    VT51::TVec2 mFirstSample;
    VT51::TVec2 mLastSample;
    VT51::TVec2 mSpan;
    float mLeftSlope;
    float mRightSlope;
};
