/*
 * Small helpers that look up, create and switch on sprites for guests. They keep no state of their
 * own beyond constant tables and names; the sprites and the random generator come from the caller
 * or are handed back to it.
 */
#include "toolkit/guestsprites.h"

#include <iterator>

#include "ox/drawspec.h"
#include "ox/str.h"
#include "toolkit/curveeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace guests {

bool ColorTint(int color, TColor& tint)
{
    static const TColor kTints[] = {TColor(0.5f, 0.5f, 0.5f, 1), TColor(1, 0, 0, 1), TColor(0, 0.8f, 0, 1),
                                    TColor(0, 0, 1, 1),          TColor(1, 1, 0, 1), TColor(0.8f, 0.04f, 0.9f, 1),
                                    TColor(0, 1, 0.8f, 1)};
    // The cast lets one comparison reject both ends: -1 becomes a huge unsigned value and fails
    // like 7 does.
    if (unsigned(color) >= std::size(kTints))
        return false;
    tint = kTints[color];
    return true;
}

void RiseHeart(TRandom& random, TVec2 position, int layer)
{
    TVLFXHippieHeart::Rise(random, position, layer);
}

TAnimatedTexturePtr Picture(const str& name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources && !name.empty() ? resources->GetAnimTexture(name, false) : nullptr;
}

TAnimatedSpritePtr HiddenSprite(int layer)
{
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(layer);
    fx::RunOnGameClock(*sprite);
    sprite->SetVisible(false);
    return sprite;
}

void PuffSteam(TAnimatedSprite& left, TAnimatedSprite& right)
{
    // Built on the first call and reused, so later puffs construct no string.
    static const str sMain("main");
    for (TAnimatedSprite* steam : {&left, &right})
    {
        steam->Play(sMain);
        steam->SetVisible(true);
    }
}

} // namespace guests
