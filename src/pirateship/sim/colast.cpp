/*
 * Runs a cola tap through empty, filling and ready: a visit through SetItem starts the glass or
 * takes it away, and the timer in Update finishes it. SetState ties the held item, the stream and
 * the tap's animation to the state. The highlight is independent of this cycle and blinks glow
 * pictures that are children of the tap and the barrel. Init must have built the sprites before
 * the constructor hands them to the holder and enters the first state.
 */
#include "pirateship/sim/colast.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/drinkeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/glowblink.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/synchrosprite.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

constexpr const char* kTapTexture = "restaurants/pirate_ship/objects/cola_ice_st/tap";
constexpr const char* kBarrelTexture = "restaurants/pirate_ship/objects/cola_ice_st/barrel";
constexpr int kSpeedIconSpriteLayer = 3;
// The first fill particle comes with the first update of a fill.
constexpr float kParticleHeadStart = 100.0f;

} // namespace

TPSColaSt::TPSColaSt(bool barrel, const str& element) : mBarrel(barrel)
{
    Init(element);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mTap);
        holder->AddChild(mFlow);
        holder->AddChild(mSpeedIcon);
        // The barrel's sprite and glow exist only for a tap built with a barrel, so each use of
        // them tests the pointer first.
        if (mBarrelSprite)
            holder->AddChild(mBarrelSprite);
    }
    SetState(kStateEmpty);
}

TPSColaSt::~TPSColaSt()
{
    mTapGlow->mLeader.reset(); // the glow is the tap's child: its lead would keep both alive
    fx::RemoveFromOverlay(mTap);
    fx::RemoveFromOverlay(mFlow);
    fx::RemoveFromOverlay(mSpeedIcon);
    if (mBarrelSprite)
        fx::RemoveFromOverlay(mBarrelSprite);
}

void TPSColaSt::Init(const str& name)
{
    mBlink = std::make_unique<TGlowBlink>();
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    const TiXmlElement* element = ChildElement(root, name.get_utf8());
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"cola_st\" element \"%s\"; the tap stands at (0, 0) and "
                                     "fills at once",
                                     kFile, name));
    InitPointers(element);
    InitBBox(ChildElement(element, "bbox"), mTouchArea);
    mGlassOffset = TVec2(AttributeFloat(element, "glass_off_x"), AttributeFloat(element, "glass_off_y"));
    mEffectOffset = TVec2(AttributeFloat(element, "effect_off_x"), AttributeFloat(element, "effect_off_y"));

    mFlow = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mFlow);
    if (resources)
        mFlow->SetTexture(resources->GetAnimTexture(AttributeText(element, "texture_flow")));
    mFlowOffset = AttributeVec2(element, "flow_off");
    mFlowLayer = AttributeInt(element, "flow_layer");

    const TiXmlElement* place = ChildElement(element, "cola01");
    const TVec2 position(AttributeFloat(place, "pos_x"), AttributeFloat(place, "pos_y"));
    const TPoint controlPoint(AttributeInt(place, "control_pnt_x"), AttributeInt(place, "control_pnt_y"));
    const int layer = AttributeInt(place, "layer");
    mFillTime = AttributeFloat(element, "work_time");

    const TiXmlElement* emission = ChildElement(element, "particle_emission");
    mParticleInterval.load(emission);
    mParticleInterval.Reset();
    mParticleOffset = AttributeVec2(emission, "off");
    mParticleRangeX = AttributeVec2(emission, "range_x");
    mParticleRangeY = AttributeVec2(emission, "range_y");

    mTap = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mTap);
    mTapGlow = TSynchroAnimatedSprite::Create(1);
    mTapGlow->mLeader = mTap;
    TGlowBlink::MakeGlow(*mTapGlow);
    mTap->AddChild(mTapGlow);
    if (resources)
    {
        mTap->SetTexture(resources->GetAnimTexture(kTapTexture));
        mTapGlow->SetTexture(resources->GetAnimTexture(kTapTexture));
    }
    if (mBarrel)
    {
        mBarrelSprite = TSprite::Create(0, fx::Texture(kBarrelTexture, true));
        mBarrelGlow = TSprite::Create(1, fx::Texture(kBarrelTexture));
        TGlowBlink::MakeGlow(*mBarrelGlow);
        mBarrelSprite->AddChild(mBarrelGlow);
    }
    mSpeedIcon = TSprite::Create(kSpeedIconSpriteLayer, fx::Texture(AttributeText(element, "speed_icon"), true));
    mSpeedIconOffset = AttributeVec2(element, "speed_icon_pos");

    mFlow->SetVisible(false);
    // The stream's animation is started once and keeps its place in the cycle; the states only
    // show or hide it.
    mFlow->Play("main");
    // These come last because they place sprites created above, using the offsets and the stream
    // layer read from the element.
    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
}

void TPSColaSt::SetState(int state)
{
    mState = state;
    mTap->Stop();
    switch (state)
    {
    case kStateEmpty:
        mItem = TPSItemInfo{};
        mFlow->SetVisible(false);
        mTap->Play("empty");
        break;
    case kStateFilling:
        // The held item is not touched here: filling is entered from the empty state, which has
        // already cleared it, so no cola can be taken early.
        mFillTimer = mFillTime;
        mFlow->SetVisible(true);
        mTap->Play("work");
        // The reset has to come before the head start, which it would otherwise wipe out.
        mParticleInterval.Reset();
        mParticleInterval.Advance(kParticleHeadStart);
        break;
    case kStateReady:
        mFlow->SetVisible(false);
        mItem = TPSItemInfo{};
        mItem.code = kCola;
        mTap->Play("ready");
        fx::SnowflakeBurst(GetPosition() + mEffectOffset);
        break;
    default: break;
    }
}

void TPSColaSt::Update(float dt)
{
    // The blink comes before the early return below, so a highlighted tap blinks in every state
    // and not just while it fills.
    if (mHighlighted)
    {
        mBlink->Advance(dt);
        mBlink->Apply(*mTapGlow, true);
        if (mBarrelGlow)
            mBlink->Apply(*mBarrelGlow, true);
    }
    if (mState != kStateFilling)
        return;
    mTapGlow->SetCurrentFrame(mTap->GetCurrentFrame());
    mParticleInterval.Advance(dt);
    // One update gives off at most one particle, even when a long frame spans several intervals.
    if (mParticleInterval.Elapsed())
    {
        mParticleInterval.Reset();
        EmitParticle();
    }
    // With 0.01 s left and a frame of 0.03 s the timer would end at -0.02; it is set to 0, so
    // readers of the fill timer see no negative time after an update.
    mFillTimer -= dt;
    if (mFillTimer <= 0.0f)
    {
        mFillTimer = 0.0f;
        SetState(kStateReady);
    }
}

void TPSColaSt::EmitParticle()
{
    // The base class holds the tap's layer plus 4, so for a tap on layer 10 the particles go to
    // 15, above the speed icon on 13.
    fx::FrostParticle(GetPosition() + mParticleOffset, mParticleRangeX, mParticleRangeY, TPSGameObject::GetLayer() + 1);
}

bool TPSColaSt::SetItem(TPSItemInfo)
{
    switch (mState)
    {
    case kStateEmpty:
        SetState(kStateFilling);
        fx::PlaySound(kWorkSound);
        return true;
    // Taking the glass does not start another: a ready tap needs one call to be emptied and a
    // second one to fill again.
    case kStateReady: SetState(kStateEmpty); return true;
    default: return false;
    }
}

bool TPSColaSt::AquireKettaItem(TPSItemInfo&, TPSItemInfo&, bool trial)
{
    // A ready tap is refused here too. SetItem would empty it, and the finished glass would be
    // lost.
    if (mState != kStateEmpty)
        return false;
    if (!trial)
        SetItem(TPSItemInfo{});
    return true;
}

void TPSColaSt::FilterApprenticeList(std::vector<int>& codes)
{
    // Filling counts as busy just like ready. The glass under way can serve either order, as the
    // ice is added elsewhere, so both codes are struck out.
    if (mState == kStateEmpty)
        return;
    ExcludeItemFromList(kCola, codes);
    ExcludeItemFromList(kColaWithIce, codes);
}

void TPSColaSt::HighLight(bool on)
{
    // Only the change from off to on restarts the blink; repeated calls with true leave its rhythm
    // alone.
    if (on && !mHighlighted)
        mBlink->Restart();
    mTapGlow->SetVisible(on);
    if (mBarrelGlow)
        mBarrelGlow->SetVisible(on);
    mHighlighted = on;
}

bool TPSColaSt::HitTest(const TPoint& point, const TDrawSpec&)
{
    return !mLocked && HitBBox(point, GetPosition(), mTouchArea);
}

void TPSColaSt::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

void TPSColaSt::SetPosition(const TVec2& position)
{
    // Each sprite stands at the tap's position plus its own offset, the barrel at the position
    // itself. The snowflake and particle offsets are missing here because they are added when
    // those effects are thrown.
    TPSGameObject::SetPosition(position);
    if (mBarrelSprite)
        fx::SetTranslation(*mBarrelSprite, position);
    fx::SetTranslation(*mTap, position + mGlassOffset);
    fx::SetTranslation(*mFlow, position + mFlowOffset);
    fx::SetTranslation(*mSpeedIcon, position + mSpeedIconOffset);
}

void TPSColaSt::SetLayer(int layer)
{
    if (mBarrelSprite)
        mBarrelSprite->SetLayer(layer, true);
    // For layer 10 the barrel is on 10, the tap on 11, the speed icon on 13 and the base class
    // gets 14.
    mTap->SetLayer(layer + 1, true);
    mFlow->SetLayer(mFlowLayer + 1, true);
    mSpeedIcon->SetLayer(layer + mSpeedIconLayerOffset, true);
    TPSGameObject::SetLayer(layer + 4);
}

void TPSColaSt::SetTint(TColor tint)
{
    mTap->mDrawSpec.mTint = tint;
}
