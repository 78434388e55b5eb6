/*
 * Decides which of the heroine's two hands a visit to the bin empties, then carries the throw out.
 * PutItems asks HandsThrown for the choice, clears those dishes, plays the sound, steps the
 * picture and reports the number of penalized hands to the score system. The rules are static and
 * change nothing, so a queued visit can be planned with them before it happens.
 */
#include "restaurant/kitchen/trashbin.h"

#include <algorithm>

#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/fillframes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// The products of kFreeToThrow stand here too. The others here are also thrown first, but they
// cost a penalty.
constexpr eProduct kBinOnly[] = {kProductDirtyPlate,   kProductDirtyGlass,   kProductSkewer,      kProductPotatoBad,
                                 kProductMeatBad,      kProductCutletBad,    kProductSoupClamBad, kProductSoupTomatoBad,
                                 kProductSpaghettiBad, kProductMeatballsBad, kProductRiceBad,     kProductDicedPorkBad,
                                 kProductKebabBad,     kProductEggBad,       kProductBeans1Bad,   kProductBeans2Bad};
constexpr eProduct kFreeToThrow[] = {kProductDirtyPlate, kProductDirtyGlass, kProductSkewer};

bool IsOneOf(const TLROrder& order, const eProduct* begin, const eProduct* end)
{
    // The size test must come first, as an empty order has no first product to read. An order of
    // size 2 does not match, even when both products are listed.
    return order.size() == 1 && std::find(begin, end, *order.GetProducts().begin()) != end;
}

} // namespace

TLRTrashbin::TLRTrashbin() : mPicture(TAnimatedSprite::Create(0))
{
    kitchen::RunOnGameClock(*mPicture);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TLRTrashbin::~TLRTrashbin()
{
    fx::RemoveFromOverlay(mPicture);
}

void TLRTrashbin::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        resources->ClearLoadQueue();
        mPicture->SetTexture(resources->GetAnimTexture(kitchen::AttributeText(level, "texture")));
    }
    mName = kitchen::AttributeText(level, "name");
}

bool TLRTrashbin::FirstChanceDrop(const TLROrder& order)
{
    return IsOneOf(order, std::begin(kBinOnly), std::end(kBinOnly));
}

bool TLRTrashbin::IsPenalized(const TLROrder& order)
{
    // An empty order answers true here, so ask only about a hand that is really thrown, as
    // PutItems does.
    return !IsOneOf(order, std::begin(kFreeToThrow), std::end(kFreeToThrow));
}

std::pair<bool, bool> TLRTrashbin::HandsThrown(const TLROrder& first, const TLROrder& second)
{
    // With a burnt egg and bread this gives true and false, so the egg goes alone. On the next
    // visit the bread is left beside an empty hand: neither is bin-only, both flags turn true, and
    // the return drops the empty hand.
    bool firstThrown = FirstChanceDrop(first);
    bool secondThrown = FirstChanceDrop(second);
    // Nothing bin-only: everything goes, but while a lesson leads: what it handed her could not be
    // taken again (its shelves are locked), so its step would wait for ever.
    if (!firstThrown && !secondThrown && !kitchen::IsLessonLeading())
        firstThrown = secondThrown = true;
    return {firstThrown && !first.empty(), secondThrown && !second.empty()};
}

bool TLRTrashbin::PutItems(TLRDish& first, TLRDish& second)
{
    // The copies keep what was held, since the penalty is worked out after the hands have been
    // cleared.
    const TLROrder firstHeld = first, secondHeld = second;
    const auto [firstThrown, secondThrown] = HandsThrown(firstHeld, secondHeld);
    // A visit that throws nothing ends here, without sound, picture step or penalty.
    if (!firstThrown && !secondThrown)
        return false;
    if (firstThrown)
        first = TLRDish();
    if (secondThrown)
        second = TLRDish();

    kitchen::PlaySound(kThrowSound);
    StepPicture();
    // Counts hands, from 0 to 2: a burnt egg and a skewer give 1. The score system is also called
    // with 0.
    const int penalized = int(firstThrown && IsPenalized(firstHeld)) + int(secondThrown && IsPenalized(secondHeld));
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->AddTrashPenalty(GetPosition(), penalized);
    return true;
}

void TLRTrashbin::StepPicture()
{
    fillframes::Step(*mPicture);
}

void TLRTrashbin::SetLayer(int layer)
{
    mPicture->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRTrashbin::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
    TLRObject::SetPosition(position);
}

void TLRTrashbin::SetTint(const TColor& color)
{
    mPicture->mDrawSpec.mTint = color;
}

bool TLRTrashbin::HitTest(const TPoint& point)
{
    // The beside picture lies outside the bin's own touch area, so the lock is checked for it
    // here.
    return TLRObject::HitTest(point) || (!mLocked && mBeside && PictureCovers(*mBeside, point));
}
