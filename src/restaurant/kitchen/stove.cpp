/*
 * Builds the stove's own parts, a pan, coals and a trigger, on top of the heat station. The layout
 * readers only store offsets, textures and the glow range; later calls to SetPosition and
 * OnStateEntered turn the stored offsets into sprite positions. The trigger's ordered event comes
 * back through OnQualityTrigger to close the request and mark the quality. Independently of all
 * that, Update fades the coals up and down.
 */
#include "restaurant/kitchen/stove.h"

#include "ox/effect.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

const TLRHeatStation::TTraits kStoveTraits{
    {kTutorialLrSandwichTakeBread, kTutorialLrSandwichTakeCutlet, kTutorialHhEyesTakeProd, kTutorialHhPastaTakeProduct,
     kTutorialSubTakeBread, kTutorialSubTakeTomato, kTutorialSubTakeProduct, kTutorialTtTakeProduct,
     kTutorialTtToCustomer},
    {kTutorialLrSandwichTurn, kTutorialHhEyesTurn, kTutorialHhPastaTurn, kTutorialSubTurn, kTutorialTtTurn,
     kTutorialTtTurn2},
    {kTutorialTtWait, kTutorialSubWait, kTutorialHhPastaWait, kTutorialHhEyesWait, kTutorialLrSandwichWait},
    {kTutorialTtTurn2, kTutorialTtTurn, kTutorialSubTurn, kTutorialHhPastaTurn, kTutorialHhEyesTurn,
     kTutorialLrSandwichTurn},
    5};

// Two numbers, "min max".
void ReadRange(const TiXmlElement* root, const char* key, TTimeInterval& interval)
{
    const TVec2 range = kitchen::AttributeVec2(root, key);
    interval.minimum = range.x;
    interval.maximum = range.y;
}

bool WorkingRecordHasSafeFlames()
{
    // Without user data the flames are not safe, and an upgrade value other than 1 does not count
    // either.
    const TUserData* user = TUserData::GetInstance();
    return user && user->mLevelData.mUpgStoveSafeFlames == 1;
}

} // namespace

// The record is read once, while the stove is built; a later change of the upgrade does not reach
// this stove through here.
TLRStove::TLRStove() : TLRStove(WorkingRecordHasSafeFlames()) {}

TLRStove::TLRStove(bool safeFlames)
    : TLRHeatStation(kStoveTraits), mTrigger(new TLRTrigger()), mPan(TSprite::Create(3)), mCoals(TSprite::Create(1))
{
    mPan->SetVisible(false);
    mTrigger->GetPicture()->SetVisible(false); // drawn while a turn is asked for
    mCoals->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    mTrigger->mOrdered.Subscribe(MakeDelegate(this, &TLRStove::OnQualityTrigger));
    SetSafeFlames(safeFlames);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mPan);
        holder->AddChild(mCoals);
    }
}

TLRStove::~TLRStove()
{
    // Undoes the two AddChild calls of the constructor. The trigger is left alone because the
    // level's object list owns it.
    fx::RemoveFromOverlay(mPan);
    fx::RemoveFromOverlay(mCoals);
}

void TLRStove::InitControl(const TiXmlElement* level, const TiXmlElement* /*root*/)
{
    // The child element goes in as both level and root, so the trigger finds its keys there
    // whichever of the two it reads from.
    const TiXmlElement* trigger = level ? level->FirstChildElement(str("trigger")) : nullptr;
    mTrigger->Init(trigger, trigger);
}

void TLRStove::ReadLayout(const TiXmlElement* root)
{
    mPanOffset = kitchen::AttributeVec2(root, "offset_pan");
    LoadStill(*mPan, root, "texture_pan");
    LoadStill(*mCoals, root, "texture_coals");
    mCoalsOffset = kitchen::AttributeVec2(root, "offset_coals");
    ReadRange(root, "time_coals", mCoalGlow);
    // The reset must follow ReadRange, so that the first half of the glow runs on the range just
    // read.
    mCoalGlow.Reset();
}

void TLRStove::ReadProductLayout(const TiXmlElement* root, const std::set<eProduct>& products)
{
    const struct
    {
        const char* key;
        std::map<eProduct, TVec2>& offsets;
    } kinds[] = {{"offset_product", mProductOffsets},
                 {"offset_steam", mSteamOffsets},
                 {"offset_steam_bad", mBadSteamOffsets},
                 {"offset_cook_effect", mCookEffectOffsets}};
    // Each entry refers to a member map, so clearing and filling it here changes the stove itself.
    // Every product of the set gets an entry, its own offset or the default.
    for (const auto& kind : kinds)
    {
        const TVec2 fallback = kitchen::AttributeVec2(root, kind.key);
        kind.offsets.clear();
        for (eProduct product : products)
        {
            const str key = str(kind.key) + "_" + TTags<eProduct>::getTag(product);
            // Presence is judged by the text and not by the value: with a default of "10 20", a
            // product key of "0 0" gives 0, 0, while a missing key gives 10, 20.
            const bool present = root && !kitchen::AttributeText(root, key.get_utf8()).empty();
            kind.offsets[product] = present ? kitchen::AttributeVec2(root, key.get_utf8()) : fallback;
        }
    }
}

bool TLRStove::Place(TSprite& sprite, const std::map<eProduct, TVec2>& offsets, eProduct product)
{
    // A product without an entry leaves the sprite where it was. The offset is added to the
    // stove's position at the time of the call.
    const auto found = offsets.find(product);
    if (found == offsets.end())
        return false;
    fx::SetTranslation(sprite, GetPosition() + found->second);
    return true;
}

void TLRStove::OnStateEntered(int state)
{
    const eProduct product = GetProductType();
    // All three offsets are checked before the first sprite moves, so steam, product and cook
    // effect move together or not at all.
    if (state == kStateCooking && mSteamOffsets.count(product) && mProductOffsets.count(product) &&
        mCookEffectOffsets.count(product))
    {
        Place(*mSteam, mSteamOffsets, product);
        Place(*mProductSprite, mProductOffsets, product);
        Place(*mCookEffect, mCookEffectOffsets, product);
    }
    else if (state == kStateBurnt)
        Place(*mBadSteam, mBadSteamOffsets, product);
}

void TLRStove::OnQualityTrigger(eProduct /*ignored*/)
{
    // The trigger's own product plays no part: the quality goes to what the stove holds.
    SetQualityRequestState(kRequestClosed);
    SetQuality(true);
}

void TLRStove::Update(float seconds)
{
    TLRHeatStation::Update(seconds);
    mCoalGlow.Advance(seconds);
    if (mCoalGlow.Elapsed())
    {
        // Direction and timer change together, so the alpha does not jump: a rise ends near 1 and
        // the fall starts from 1 - 0.
        mCoalGlow.Reset();
        mCoalsRising = !mCoalsRising;
    }
    const float progress = mCoalGlow.GetProgress();
    // At progress 0.25 the alpha is 0.25 while rising and 0.75 while falling.
    mCoals->mDrawSpec.mAlpha = mCoalsRising ? progress : 1.0f - progress;
}

void TLRStove::SetLayer(int layer)
{
    mTrigger->SetLayer(layer + GetSignLayer(kTurnSignLayer));
    // The pan lies two layers above the coals, which keeps the glow beneath it.
    mPan->SetLayer(FoodLayer(layer) + 3);
    mCoals->SetLayer(FoodLayer(layer) + 1);
    TLRHeatStation::SetLayer(layer);
}

void TLRStove::SetPosition(const TVec2& position)
{
    mTrigger->SetPosition(position + mControlOffset);
    fx::SetTranslation(*mPan, position + mPanOffset);
    fx::SetTranslation(*mCoals, position + mCoalsOffset);
    TLRHeatStation::SetPosition(position);
}
