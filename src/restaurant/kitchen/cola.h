// TLRCola: the cola machine, a station that pours a drink. While it works a stream flows and
// small frosty particles rise from it; when the drink is ready six snowflakes burst out. The
// ice that guests may want in their cola comes from a separate source.
// Object files "o_cola" (one machine) and "o_cola_upg" (two machines): besides the station's
// keys, the child "particle_emission" (an interval, with "off", "range_x", "range_y"),
// "effect_off", "texture_back", "back_off", "back_layer", "texture_flow" (timeline "main"),
// "flow_off", "flow_layer", "speed_icon", "speed_icon_layer", "speed_icon_pos".
#pragma once

#include <array>

#include "restaurant/kitchen/station.h"
#include "toolkit/timer.h"

// One cola machine a level stands: its object file and the level child it reads ("level%d").
struct TLRColaMachine
{
    const char* file;
    int level; // below 1: no machine
};

// The machines a level with these values has (the record's "upgyoghurt1", which a level with cola
// raises, and "upgcola"): the second machine comes with "upgcola" 1, their speed with 2, each
// pair from "o_cola_upg"; otherwise one machine of "o_cola". The shop's preview stands the same.
std::array<TLRColaMachine, 2> ColaMachines(int snackTop1, int cola);

// The back a machine of a level child draws under itself: its picture, where it stands (the
// machine's "pos" and "back_off") and its layer (the machine's "layer" and "back_layer"). The
// shop's look of the second machine draws it as the level does.
struct TLRColaBack
{
    VT51::str picture;
    VT51::TVec2 at;
    int layer = 0;
};
TLRColaBack ColaBackOf(const VT51::TiXmlElement* level);

class TLRCola : public TLRStation
{
public:
    TLRCola();
    ~TLRCola() override;

    eObjectID GetObjectID() const override { return kObjCola; }
    bool IsObjectID(eObjectID id) const override { return id == kObjCola || id == kObjStation; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // While working: the stream shows and particles are born at the emission interval.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The snowflake burst, the stream stops, then the station's completion.
    void Complete() override;

    const TTimeInterval& GetEmission() const { return mEmission; }
    const VT51::TSpritePtr& GetBack() const { return mBack; }
    const VT51::TSpritePtr& GetBackGlow() const { return mBackGlow; }
    const VT51::TAnimatedSpritePtr& GetFlow() const { return mFlow; }
    const VT51::TSpritePtr& GetSpeedIcon() const { return mSpeedIcon; }

private:
    void EmitParticle();

    TTimeInterval mEmission;
    VT51::TVec2 mEffectOffset;
    VT51::TVec2 mParticleOffset;
    VT51::TVec2 mRangeX; // low, high
    VT51::TVec2 mRangeY;
    VT51::TSpritePtr mBack;
    VT51::TSpritePtr mBackGlow;
    VT51::TVec2 mBackOffset;
    int mBackLayer = 0;
    VT51::TAnimatedSpritePtr mFlow;
    int mFlowLayer = 0;
    VT51::TVec2 mFlowOffset;
    VT51::TSpritePtr mSpeedIcon;
    int mSpeedIconLayer = 0;
    VT51::TVec2 mSpeedIconPosition;
};
