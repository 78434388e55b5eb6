/*
 * Runs the cola machine's stream, frost particles and extra sprites on top of the work cycle of
 * TLRStation. Init reads the textures and the offsets, SetPosition and SetLayer apply those
 * offsets to the sprites, Update shows the stream during work, and Complete hides it again. The
 * two free functions give the machines and the back picture from plain values, without a TLRCola.
 */
#include "restaurant/kitchen/cola.h"

#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/drinkeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr int kSpeedIconSpriteLayer = 3;

TSpritePtr OverlaySprite(int layer)
{
    TSpritePtr sprite = TSprite::Create(layer);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
    return sprite;
}

} // namespace

// Values (1, 1) give children 1 and 2 of "o_cola_upg", and (1, 2) give 3 and 4. All else ends in
// the sum: (1, 0) gives child 1 of "o_cola", (0, 2) child 2, and (0, 0) child 0, which means no
// machine.
std::array<TLRColaMachine, 2> ColaMachines(int snackTop1, int cola)
{
    if (snackTop1 != 0 && cola == 1)
        return {TLRColaMachine{"o_cola_upg", 1}, TLRColaMachine{"o_cola_upg", 2}};
    if (snackTop1 != 0 && cola == 2)
        return {TLRColaMachine{"o_cola_upg", 3}, TLRColaMachine{"o_cola_upg", 4}};
    return {TLRColaMachine{"o_cola", snackTop1 + cola}, TLRColaMachine{"o_cola", 0}};
}

TLRColaBack ColaBackOf(const TiXmlElement* level)
{
    return {kitchen::AttributeText(level, "texture_back"),
            kitchen::AttributeVec2(level, "pos") + kitchen::AttributeVec2(level, "back_off"),
            kitchen::AttributeInt(level, "layer") + kitchen::AttributeInt(level, "back_layer")};
}

TLRCola::TLRCola()
    : mBack(OverlaySprite(0)), mBackGlow(TSprite::Create(0)), mFlow(TAnimatedSprite::Create(0)),
      mSpeedIcon(OverlaySprite(kSpeedIconSpriteLayer))
{
    TLRBlink::MakeGlow(*mBackGlow);
    mBack->AddChild(mBackGlow);
    kitchen::RunOnGameClock(*mFlow);
    // mFlow is animated, so OverlaySprite, which makes plain sprites, cannot create it and it is
    // added here.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mFlow);
}

TLRCola::~TLRCola()
{
    // Three sprites were added to the holder separately, so each is removed; mBackGlow is a child
    // of mBack.
    fx::RemoveFromOverlay(mBack);
    fx::RemoveFromOverlay(mFlow);
    fx::RemoveFromOverlay(mSpeedIcon);
}

void TLRCola::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRStation::Init(level, root);
    const TiXmlElement* emission = level ? level->FirstChildElement(str("particle_emission")) : nullptr;
    mEmission.load(emission);
    mEmission.Reset();
    mParticleOffset = kitchen::AttributeVec2(emission, "off");
    mRangeX = kitchen::AttributeVec2(emission, "range_x");
    mRangeY = kitchen::AttributeVec2(emission, "range_y");
    mEffectOffset = kitchen::AttributeVec2(level, "effect_off");

    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        const str back = kitchen::AttributeText(level, "texture_back");
        mBack->SetTexture(resources->GetTexture(back, true));
        mBackGlow->SetTexture(resources->GetTexture(back, false));
        mFlow->SetTexture(resources->GetAnimTexture(kitchen::AttributeText(level, "texture_flow")));
        mSpeedIcon->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "speed_icon"), true));
    }
    mBackOffset = kitchen::AttributeVec2(level, "back_off");
    mBackLayer = kitchen::AttributeInt(level, "back_layer");
    mFlowOffset = kitchen::AttributeVec2(level, "flow_off");
    mFlowLayer = kitchen::AttributeInt(level, "flow_layer");
    mSpeedIconLayer = kitchen::AttributeInt(level, "speed_icon_layer");
    mSpeedIconPosition = kitchen::AttributeVec2(level, "speed_icon_pos");

    // Hidden but already playing: Update has only to show it.
    mFlow->SetVisible(false);
    mFlow->Play("main");
}

void TLRCola::Update(float seconds)
{
    if (IsWork())
    {
        mFlow->SetVisible(true);
        // The interval runs on from the last work: a new work does not restart it.
        mEmission.Advance(seconds);
        // One particle at most per call, even when a long frame covers several intervals.
        if (mEmission.Elapsed())
        {
            mEmission.Reset();
            EmitParticle();
        }
    }
    TLRStation::Update(seconds);
    Highlight(mBackGlow);
}

void TLRCola::EmitParticle()
{
    // One layer above the machine's own.
    fx::FrostParticle(GetPosition() + mParticleOffset, mRangeX, mRangeY, GetLayer() + 1);
}

void TLRCola::Complete()
{
    fx::SnowflakeBurst(GetPosition() + mEffectOffset);
    mFlow->SetVisible(false);
    TLRStation::Complete();
}

void TLRCola::SetLayer(int layer)
{
    // The stored offsets are relative: layer 10 with "back_layer" -1 puts the back on 9. A call
    // before Init has read them uses the old values.
    mBack->SetLayer(layer + mBackLayer, true);
    mFlow->SetLayer(layer + mFlowLayer, true);
    mSpeedIcon->SetLayer(layer + mSpeedIconLayer, true);
    TLRStation::SetLayer(layer);
}

void TLRCola::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mBack, position + mBackOffset);
    fx::SetTranslation(*mFlow, position + mFlowOffset);
    fx::SetTranslation(*mSpeedIcon, position + mSpeedIconPosition);
    TLRStation::SetPosition(position);
}
