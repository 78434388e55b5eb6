// TLRFreshness: the quality countdown of a product the granny cook put down (on a product place
// or in a blender): a product taken while its marker shows counts as quality. The marker pulses
// in the last five seconds; when the time runs out only the bonus is lost.
//
// Keys of the owner's element: "quality_pos" (the marker's offset), "quality_layer" (its layer
// above the owner's), "quality_time" (seconds; 99999 with the fresh-box upgrade).
#pragma once

#include "ox/vectors.h"
#include "toolkit/quality.h"

namespace VT51 {
class TiXmlElement;
}

class TLRFreshness
{
public:
    static constexpr float kPulseTime = 5.0f;
    static constexpr float kFreshBoxTime = 99999.0f;

    TLRFreshness();
    ~TLRFreshness();
    TLRFreshness(const TLRFreshness&) = delete;
    TLRFreshness& operator=(const TLRFreshness&) = delete;

    void Init(const VT51::TiXmlElement* element);
    // A fresh product: the marker shows, without pulse, for the whole quality time.
    void Start();
    // The product has gone: no quality, no marker.
    void Stop();
    // Counts down, except while the tutorial holds cooking.
    void Update(float seconds);
    void SetPosition(const VT51::TVec2& ownerPosition);
    void SetLayer(int ownerLayer);

    bool IsOn() const { return mOn; }
    float GetRemaining() const { return mRemaining; }
    float GetTime() const { return mTime; }
    TFxQuality* GetMarker() const { return mMarker.get(); }

private:
    TFxQualityMark mMarker;
    bool mOn = false;
    float mRemaining = 0.0f;
    float mTime = 0.0f;
    VT51::TVec2 mOffset;
    int mLayer = 1;
};
