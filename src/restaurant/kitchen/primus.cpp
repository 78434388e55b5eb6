/*
 * Adds a quality button and a layout of its own to a heat station and leaves the cooking to the
 * base class. The offsets taken in ReadLayout have no effect until SetPosition adds them to the
 * station's position, so they must be read before the burner is placed. Turning quality on also
 * ends the open request.
 */
#include "restaurant/kitchen/primus.h"

#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

const TLRHeatStation::TTraits kPrimusTraits{{kTutorialLrSoupTakeBread, kTutorialLrSoupTakeSoup, kTutorialGmTakeProduct},
                                            {kTutorialLrSoupSeason, kTutorialGmTurn},
                                            {kTutorialLrSoupWait, kTutorialGmWait},
                                            {kTutorialLrSoupSeason, kTutorialGmTurn},
                                            3};

} // namespace

TLRPrimus::TLRPrimus() : TLRHeatStation(kPrimusTraits), mButton(new TLRButton()) {}

void TLRPrimus::InitControl(const TiXmlElement* level, const TiXmlElement* root)
{
    // Without a root or a "quality_button" child the button gets a null element, for both of its
    // arguments.
    const TiXmlElement* button = root ? root->FirstChildElement(str("quality_button")) : nullptr;
    mButton->Init(button, button);
    SetSafeFlames(kitchen::AttributeFlag(level, "is_safe_flame"));
}

void TLRPrimus::ReadLayout(const TiXmlElement* root)
{
    mCookEffectOffset = kitchen::AttributeVec2(root, "offset_cook_effect");
    mSteamOffset = kitchen::AttributeVec2(root, "offset_steam");
    mBadSteamOffset = kitchen::AttributeVec2(root, "offset_steam_bad");
    mProductOffset = kitchen::AttributeVec2(root, "offset_product");
}

void TLRPrimus::SetQuality(bool quality)
{
    if (quality && IsEmpty())
        return; // the product it was meant for has gone
    TLRHeatStation::SetQuality(quality);
    if (quality)
    {
        // The bubble goes without its fade and the request is closed, so the burner stops asking
        // for an action it has just been given.
        GetQualityRequest().Hide(true);
        SetQualityRequestState(kRequestClosed);
    }
}

void TLRPrimus::GetChildObjects(std::list<TLRObject*>& objects)
{
    objects.push_back(mButton);
}

void TLRPrimus::SetLayer(int layer)
{
    mButton->SetLayer(layer + GetSignLayer(kTurnSignLayer));
    TLRHeatStation::SetLayer(layer);
}

void TLRPrimus::SetPosition(const TVec2& position)
{
    // Each part is placed at the position plus its own offset: at (100, 50) a product offset of
    // (5, -20) puts the product at (105, 30).
    mButton->SetPosition(position + mControlOffset);
    fx::SetTranslation(*mCookEffect, position + mCookEffectOffset);
    fx::SetTranslation(*mSteam, position + mSteamOffset);
    fx::SetTranslation(*mBadSteam, position + mBadSteamOffset);
    fx::SetTranslation(*mProductSprite, position + mProductOffset);
    TLRHeatStation::SetPosition(position);
}
