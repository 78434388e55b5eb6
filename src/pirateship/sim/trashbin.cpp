/*
 * Turns the heroine's arrival at the bin into emptied hands, a bin picture one step fuller and a
 * score penalty. AquireKettaItem chooses the hands in two passes, the second only when the first
 * found nothing, and a real throw then goes through SetItem for the picture. The source of
 * unwanted codes is shared: the second pass asks it what may go, and HitTest asks it whether a
 * locked bin has anything to take.
 */
#include "pirateship/sim/trashbin.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/objectfile.h"
#include "pirateship/sim/scoresys.h"
#include "toolkit/fillframes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

// The third vector of the sprite's matrix holds its translation, so this gives where the sprite is
// placed now.
TVec2 Translation(const TSprite& sprite)
{
    return TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
}

bool IsDirtyDish(int code)
{
    return code == psitems::kDirtyGlass || code == psitems::kDirtyPlate;
}

} // namespace

TPSTrashSt::TPSTrashSt()
{
    // Has to come first: Init creates the two sprites that are handed to the holder below.
    Init();
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mBin);
        holder->AddChild(mWater);
    }
}

TPSTrashSt::~TPSTrashSt()
{
    fx::RemoveFromOverlay(mBin);
    fx::RemoveFromOverlay(mWater);
}

void TPSTrashSt::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlElement* element = psfile::Section(kFile, "trashbin");
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"trashbin\" element; the bin stands at (0, 0)", kFile));
    InitPointers(element);
    InitBBox(ChildElement(element, "bbox"), mTouchArea);
    const TVec2 position(AttributeFloat(element, "pos_x"), AttributeFloat(element, "pos_y"));

    // Layer 0 is only provisional; SetLayer at the end of Init puts the bin on the layer from the
    // file.
    mBin = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mBin);
    mWater = TAnimatedSprite::Create(AttributeInt(element, "water_layer"));
    fx::RunOnGameClock(*mWater);
    if (resources)
    {
        mBin->SetTexture(resources->GetAnimTexture(kBinTexture));
        mWater->SetTexture(resources->GetAnimTexture(kWaterTexture));
    }
    fx::SetTranslation(
        *mWater, position + TVec2(AttributeFloat(element, "water_off_x"), AttributeFloat(element, "water_off_y")));
    mWater->Play("main");

    // SetPosition and SetLayer dereference mBin, so they must follow its creation.
    SetPosition(position);
    SetControlPoint(TPoint(AttributeInt(element, "control_pnt_x"), AttributeInt(element, "control_pnt_y")));
    SetLayer(AttributeInt(element, "layer"));
}

bool TPSTrashSt::FirstChanceDrop(int code)
{
    return IsDirtyDish(code) || code == psitems::kLeftBurnt || code == psitems::kRightBurnt ||
           code == psitems::kLeftBurnt2;
}

// Works on the caller's hands through references. Example: a dirty plate in the first hand and
// burnt food in the second both go in the first pass, with lostFood 1, because dirty dishes are
// not counted as food.
bool TPSTrashSt::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    TPSItemInfo* hands[] = {&first, &second};
    bool emptied[] = {false, false};
    int lostFood = 0;
    auto empty = [&](int hand) {
        if (hands[hand]->code == psitems::kEmpty)
            return;
        // The code must be looked at before the hand is reset, or the lost food could not be told
        // from a dish.
        if (!IsDirtyDish(hands[hand]->code))
            ++lostFood;
        *hands[hand] = TPSItemInfo{};
        emptied[hand] = true;
    };
    for (int hand = 0; hand < 2; ++hand)
        if (FirstChanceDrop(hands[hand]->code))
            empty(hand);
    if (!emptied[0] && !emptied[1])
    {
        // Nothing dirty or burnt: only what no order waits for, each code once.
        std::array<int, 2> unwanted = Unwanted(first, second);
        // A matched code is blanked in the local copy, so each entry empties one hand at most: if
        // both hands hold the same dish and the source names it once, only the first hand is
        // emptied.
        for (int hand = 0; hand < 2; ++hand)
            for (int& code : unwanted)
                if (code != psitems::kEmpty && code == hands[hand]->code)
                {
                    code = psitems::kEmpty;
                    empty(hand);
                    break;
                }
    }
    if (!emptied[0] && !emptied[1])
        return false;
    // The hands have already been changed here, so a caller that only wants the answer must pass
    // copies.
    if (trial)
        return true;
    fx::PlaySound(kThrowSound);
    SetItem(TPSItemInfo{});
    // Also reached with lostFood 0, when only dirty dishes were thrown.
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->AddTrashPenalty(GetPosition(), lostFood);
    return true;
}

bool TPSTrashSt::SetItem(TPSItemInfo)
{
    fillframes::Step(*mBin);
    return true;
}

// Without a source the hands' own codes are returned, so each hand that holds something matches
// itself and is emptied.
std::array<int, 2> TPSTrashSt::Unwanted(const TPSItemInfo& first, const TPSItemInfo& second) const
{
    return mUnwanted ? mUnwanted() : std::array<int, 2>{first.code, second.code};
}

bool TPSTrashSt::HitTest(const TPoint& point, const TDrawSpec&)
{
    const auto takesSomething = [this] {
        const std::array<int, 2> unwanted = mUnwanted ? mUnwanted() : std::array<int, 2>{};
        return unwanted[0] != psitems::kEmpty || unwanted[1] != psitems::kEmpty;
    };
    // An unlocked bin takes taps whatever the hands hold; the source is asked only while the bin
    // is locked and allowed to take.
    const bool takes = !mLocked || (mTakesWhileLocked && takesSomething());
    // The touch area is tested relative to the bin's current translation, so it follows the bin
    // after SetPosition.
    return takes && (HitBBox(point, Translation(*mBin), mTouchArea) || (mBeside && PictureCovers(*mBeside, point)));
}

void TPSTrashSt::DrawTouchAreas()
{
    DrawBBox(Translation(*mBin), mTouchArea);
}

void TPSTrashSt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mBin, position);
}

void TPSTrashSt::SetLayer(int layer)
{
    mBin->SetLayer(layer, true);
    TPSGameObject::SetLayer(layer);
}

void TPSTrashSt::SetTint(TColor tint)
{
    mBin->mDrawSpec.mTint = tint;
    mWater->mDrawSpec.mTint = tint;
}
