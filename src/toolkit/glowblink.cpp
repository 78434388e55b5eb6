/*
 * Drives a sprite's alpha from a looping curve player. The constructor obtains the player and
 * starts it, the owner advances it, and Apply copies the current value onto a sprite that MakeGlow
 * has prepared.
 */
#include "toolkit/glowblink.h"

#include "ox/effect.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kBlinkCurves = "config/curves/fx_item_blink.xml";
constexpr int kGlowLayer = 1;
constexpr float kGlowAlpha = 0.5f;

} // namespace

TGlowBlink::TGlowBlink()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    // Without a resource manager a union built from a null set stands in, so the unchecked mPlayer
    // calls still have an object.
    mPlayer.reset(resources ? resources->GetBezierUnion(kBlinkCurves)
                            : new TBezierFunctionUnion(static_cast<const TBezierFunctionSet*>(nullptr)));
    mPlayer->Start(true);
}

float TGlowBlink::Alpha() const
{
    static const str sAlpha("alpha"); // read every frame: made once
    return mPlayer->getValue(sAlpha, 0.0f);
}

void TGlowBlink::MakeGlow(TSprite& glow)
{
    glow.SetLayer(kGlowLayer, true);
    glow.mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    glow.mDrawSpec.mAlpha = kGlowAlpha;
    glow.SetVisible(false);
}

void TGlowBlink::Apply(TSprite& glow, bool highlighted) const
{
    glow.mDrawSpec.mAlpha = Alpha();
    glow.SetVisible(highlighted);
}
