/*
 * Turns the cubic Bezier points of a curve element into a list of samples once, at load, and
 * afterwards answers getValue by linear interpolation between them. Loading resets the curve,
 * reads the points, samples each segment and finally derives the ends, span and slopes that Extend
 * needs for an x outside the sampled range. The samples never decrease in x, which the binary
 * search in getAdjustedValue depends on. Each result is clamped to the curve's limits, extensions
 * included.
 */
#include "toolkit/bezierfunction.h"

#include <cmath>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/curve_xml.h"
#include "toolkit/strutils.h"

using VT51::str;
using VT51::TiXmlElement;
using VT51::TVec2;

namespace {

// dy / dx from a to b; 0 where the pair does not advance in x.
float Slope(const TVec2& a, const TVec2& b)
{
    const float dx = b.x - a.x;
    if (dx == 0.0f)
        return 0.0f;
    const float slope = (b.y - a.y) / dx;
    // A tiny dx can push the quotient beyond float range; 0 then keeps a linear extension flat
    // instead of infinite.
    return std::isfinite(slope) ? slope : 0.0f;
}

TVec2 BezierPoint(const TVec2& p0, const TVec2& p1, const TVec2& p2, const TVec2& p3, float t)
{
    const float u = 1.0f - t;
    // The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, and at t = 0 only
    // p0 counts.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// Samples a segment from a to b asks for: 0 when it does not advance in x.
double WantedSamples(const TVec2& a, const TVec2& b)
{
    // The subtraction is done in double because two finite floats can differ by more than a float
    // holds. Rounding up gives even a very short forward segment one sample.
    const double wanted = std::ceil((double(b.x) - double(a.x)) * TBezierFunction::kSamplesPerUnit);
    return wanted > 0.0 ? wanted : 0.0;
}

} // namespace

const TBasicTagTable<TBezierFunction::eExtensionType>& TBezierFunction::extensionTags()
{
    static const TBasicTagTable<eExtensionType> sTags = [] {
        TBasicTagTable<eExtensionType> tags(kConstant);
        tags.registerTag(kConstant, "Constant");
        tags.registerTag(kLinear, "Linear");
        tags.registerTag(kLoop, "Loop");
        tags.registerTag(kPingPong, "PingPong");
        tags.registerTag(kRelativeLoop, "RelativeLoop");
        return tags;
    }();
    return sTags;
}

TBezierFunction::TBezierFunction(const TiXmlElement* curve)
{
    load(curve);
}

void TBezierFunction::Reset()
{
    mSamples.clear();
    mMinValue = -1e10f;
    mMaxValue = 1e10f;
    mLeftExtension = kConstant;
    mRightExtension = kConstant;
    mFirstSample = TVec2(0.0f, 0.0f);
    mLastSample = TVec2(1.0f, 0.0f);
    mSpan = TVec2(1.0f, 0.0f);
    mLeftSlope = 0.0f;
    mRightSlope = 0.0f;
}

void TBezierFunction::load(const TiXmlElement* curve)
{
    Reset();
    // Shared by all the reads below, so a curve with several bad numbers gets one warning.
    bool bad = false;
    double number;
    if (curve->Attribute("min_value", &number))
        mMinValue = curve_xml::Finite(float(number), bad);
    if (curve->Attribute("max_value", &number))
        mMaxValue = curve_xml::Finite(float(number), bad);
    if (const char* name = curve->Attribute("left_extension"))
        mLeftExtension = extensionTags().parse(name);
    if (const char* name = curve->Attribute("right_extension"))
        mRightExtension = extensionTags().parse(name);

    const unsigned count = curve_xml::ReadCount(curve, "point_count");
    std::vector<TCurvePoint> points(count);
    const auto children = curve_xml::NumberedChildren(curve, "Point", count);
    for (unsigned i = 0; i < count; ++i)
    {
        const TiXmlElement* child = children[i];
        // The point keeps its default values but still counts as a point of the curve.
        if (!child)
            continue;
        auto read = [child, &bad](const char* attribute) {
            const char* text = child->Attribute(attribute);
            return curve_xml::Finite(str_utils::strToVec2(text ? text : ""), bad);
        };
        points[i] = {read("position"), read("left_anchor"), read("right_anchor")};
    }
    const char* name = curve->Attribute("name") ? curve->Attribute("name") : "";
    if (bad)
        VT51::oxWriteDbg(str::getFormatted("Warning: curve '%s': numbers that are not finite read as 0", name));

    // No segment exists here. The single sample makes getValue return before it reaches the
    // search, which needs two.
    if (count < 2)
    {
        mSamples.push_back(count == 0 ? TVec2() : points[0].position);
        mFirstSample = mLastSample = mSamples[0];
        mLeftExtension = mRightExtension = kConstant;
        return;
    }
    Sample(points, name);
    FinishSamples();
}

void TBezierFunction::Sample(const std::vector<TCurvePoint>& points, const char* name)
{
    // A file may ask for any number of samples (a span of a billion seconds): the counts are
    // scaled down together so that the whole curve keeps its shape within the budget.
    double total = 0.0;
    for (size_t k = 0; k + 1 < points.size(); ++k)
        total += WantedSamples(points[k].position, points[k + 1].position);
    // One place is kept back for the end point, which is added after the segments.
    const double budget = double(curve_xml::kMaxCount - 1);
    const double scale = total > budget ? budget / total : 1.0;
    if (scale < 1.0)
        VT51::oxWriteDbg(str::getFormatted("Warning: curve '%s' asks for more than %d samples; sampled coarser", name,
                                           int(curve_xml::kMaxCount)));

    for (size_t k = 0; k + 1 < points.size(); ++k)
    {
        const TCurvePoint& from = points[k];
        const TCurvePoint& to = points[k + 1];
        // Rounding down keeps the sum within the budget. At a scale of 0.25 a segment wanting 10
        // samples gets 2 and one wanting 3 gets none, leaving a straight line between its
        // neighbours' samples.
        const unsigned count = unsigned(std::floor(WantedSamples(from.position, to.position) * scale));
        const TVec2 p0 = from.position;
        // Anchors are stored as offsets from their own point, so they are added to it to give the
        // control points.
        const TVec2 p1 = from.position + from.rightAnchor;
        const TVec2 p2 = to.position + to.leftAnchor;
        const TVec2 p3 = to.position;
        // t stops short of 1: a count of 4 gives 0, 0.25, 0.5 and 0.75. The segment's end comes
        // from the next segment's t = 0 or from the final point below.
        for (unsigned l = 0; l < count; ++l)
        {
            const TVec2 b = BezierPoint(p0, p1, p2, p3, float(l) / float(count));
            if (!std::isfinite(b.x) || !std::isfinite(b.y))
                continue; // anchors beyond float range
            // Samples never go back in x and never overshoot the segment's end.
            if (mSamples.empty() || (b.x >= mSamples.back().x && b.x <= p3.x))
                mSamples.push_back(b);
        }
    }
    // An end point behind the last sample is dropped to keep the order in x. If no segment gave a
    // sample it is added regardless, so the list is never empty.
    const TVec2& end = points.back().position;
    if (mSamples.empty() || end.x >= mSamples.back().x)
        mSamples.push_back(end);
}

void TBezierFunction::FinishSamples()
{
    mFirstSample = mSamples.front();
    mLastSample = mSamples.back();
    if (mSamples.size() < 2)
        return;
    mSpan = mLastSample - mFirstSample;
    // A span too wide for a float cannot be repeated: the loops then hold their end value.
    if (!std::isfinite(mSpan.x))
        mSpan.x = 0.0f;
    if (!std::isfinite(mSpan.y))
        mSpan.y = 0.0f;
    // The slopes come from the outermost sample pairs, not from the anchors.
    mLeftSlope = Slope(mSamples[0], mSamples[1]);
    mRightSlope = Slope(mSamples[mSamples.size() - 2], mSamples.back());
}

float TBezierFunction::getAdjustedValue(float x) const
{
    // Needs at least two samples. Whenever lo moves, its x is at or below the one sought, and
    // whenever hi moves, its x is above it, so among inner samples sharing an x the search starts
    // from the last.
    size_t lo = 0, hi = mSamples.size() - 1;
    while (lo + 1 < hi)
    {
        const size_t mid = (lo + hi) / 2;
        if (mSamples[mid].x > x)
            hi = mid;
        else
            lo = mid;
    }
    const TVec2& a = mSamples[lo];
    const TVec2& b = mSamples[hi];
    // Two samples at the same x would divide by zero below.
    if (b.x == a.x)
        return a.y;
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}

float TBezierFunction::Extend(eExtensionType rule, float x, bool left) const
{
    const TVec2& f = mFirstSample;
    const TVec2& l = mLastSample;
    const TVec2& s = mSpan;
    // Repeating a range of no width would divide by zero: hold the end value instead.
    if (rule >= kLoop && s.x == 0.0f)
        rule = kConstant;
    // The left side measures back from the last sample so that fmod gets a positive dividend; its
    // result takes the dividend's sign.
    if (left)
    {
        switch (rule)
        {
        case kConstant: return f.y;
        case kLinear: return f.y + (x - f.x) * mLeftSlope;
        // With samples from 0 to 10, x = -3 gives fmod(13, 10) = 3 and reads the curve at 7.
        case kLoop: return getAdjustedValue(l.x - std::fmod(l.x - x, s.x));
        // The same x = -3 is mirrored: fmod(13, 20) - 10 is 3, and 10 - (10 - 3) reads the curve
        // at 3.
        case kPingPong: return getAdjustedValue(l.x - (s.x - std::fabs(std::fmod(l.x - x, 2.0f * s.x) - s.x)));
        case kRelativeLoop: return getAdjustedValue(l.x - std::fmod(l.x - x, s.x)) - std::floor((l.x - x) / s.x) * s.y;
        }
    }
    else
    {
        switch (rule)
        {
        case kConstant: return l.y;
        case kLinear: return l.y + (x - l.x) * mRightSlope;
        case kLoop: return getAdjustedValue(f.x + std::fmod(x - f.x, s.x));
        // From 0 to 10, x = 13 runs backwards: 10 - |13 - 10| reads the curve at 7.
        case kPingPong: return getAdjustedValue(f.x + s.x - std::fabs(std::fmod(x - f.x, 2.0f * s.x) - s.x));
        // Each full pass adds the curve's rise: x = 23 over 0 to 10 reads the curve at 3 and adds
        // the rise twice.
        case kRelativeLoop: return getAdjustedValue(f.x + std::fmod(x - f.x, s.x)) + std::floor((x - f.x) / s.x) * s.y;
        }
    }
    return 0.0f;
}

float TBezierFunction::Clamp(float value) const
{
    if (value < mMinValue)
        return mMinValue;
    if (value > mMaxValue)
        return mMaxValue;
    return value;
}

float TBezierFunction::getValue(float x) const
{
    if (mSamples.size() < 2)
        return Clamp(mFirstSample.y);
    // Both end positions belong to the extensions, so only an x strictly between them reaches the
    // plain lookup.
    if (x <= mFirstSample.x)
        return Clamp(Extend(mLeftExtension, x, true));
    if (x >= mLastSample.x)
        return Clamp(Extend(mRightExtension, x, false));
    return Clamp(getAdjustedValue(x));
}
