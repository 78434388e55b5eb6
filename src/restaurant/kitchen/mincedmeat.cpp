/*
 * Keeps a count of portions and mirrors it in two animations, the tray and the glow that is its
 * child. Init, FillMeat and Take change the count and then call ShowPortions, so the pictures stay
 * in step with it. Update touches only the glow.
 */
#include "restaurant/kitchen/mincedmeat.h"

#include <algorithm>
#include <cstdlib>

#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

TLRMincedMeat::TLRMincedMeat() : mTray(TAnimatedSprite::Create(0)), mGlow(TAnimatedSprite::Create(0))
{
    kitchen::RunOnGameClock(*mTray);
    kitchen::RunOnGameClock(*mGlow);
    TLRBlink::MakeGlow(*mGlow);
    mTray->AddChild(mGlow);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mTray);
}

TLRMincedMeat::~TLRMincedMeat()
{
    fx::RemoveFromOverlay(mTray);
}

void TLRMincedMeat::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        resources->ClearLoadQueue();
        const str texture = kitchen::AttributeText(level, "texture");
        mTray->SetTexture(resources->GetAnimTexture(texture));
        mGlow->SetTexture(resources->GetAnimTexture(texture));
    }
    mName = kitchen::AttributeText(level, "name");
    mProduct = TTags<eProduct>::parse(kitchen::AttributeText(level, "product"));
    // Text that does not start with a number gives 0, and a tray of capacity 0 has nothing to take
    // even after a fill.
    mCapacity = unsigned(std::strtoul(kitchen::AttributeText(level, "capacity").get_utf8(), nullptr, 10));
    mPortions = 0;
    // Needs the texture set above, because the number of frames is read from the tray.
    ShowPortions();
}

void TLRMincedMeat::FillMeat()
{
    mPortions = int(mCapacity);
    ShowPortions();
}

eProduct TLRMincedMeat::Take()
{
    if (mPortions <= 0)
        return kProductNone;
    --mPortions;
    ShowPortions();
    return mProduct;
}

// With 4 frames, 2 portions show frame 2 and 6 portions show frame 3. The inner max covers an
// animation without frames: the upper bound would be -1, below the lower one, which std::clamp
// does not allow.
void TLRMincedMeat::ShowPortions()
{
    // The data gives one frame per portion count; a bigger capacity shows the fullest picture.
    const int frame = std::clamp(mPortions, 0, std::max(mTray->GetNumFrames() - 1, 0));
    mTray->SetCurrentFrame(frame);
    mGlow->SetCurrentFrame(frame);
}

void TLRMincedMeat::Update(float seconds)
{
    if (IsHighLighted())
        mBlink.Advance(seconds);
    // Runs without the highlight too, so that the glow learns when the highlight has ended.
    mBlink.Apply(*mGlow, IsHighLighted());
}

void TLRMincedMeat::SetLayer(int layer)
{
    mTray->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRMincedMeat::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mTray, position);
    TLRObject::SetPosition(position);
}

void TLRMincedMeat::SetTint(const TColor& color)
{
    mTray->mDrawSpec.mTint = color;
}
