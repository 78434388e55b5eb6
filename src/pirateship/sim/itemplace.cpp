/*
 * Keeps one dish on the counter and takes its heart away when it has waited too long. SetItem
 * gives the dish its heart and restarts the timer, Update runs the timer down, and GetItem hands
 * the dish on without its plate. The dish picture holds the item itself, so the place stores only
 * the timing and the fresh box. Moving or relayering the place passes the change on to both
 * pictures.
 */
#include "pirateship/sim/itemplace.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/objectfile.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

const TiXmlElement* PlaceElement(const TiXmlElement* counter, int number)
{
    return psfile::Child(counter, str::getFormatted("item_place%d", number).get_utf8());
}

} // namespace

// The dish picture exists before Init runs, because Init calls SetPosition and SetLayer, which
// pass their values to it.
TPSItemPlace::TPSItemPlace(int number) : mDish(std::make_unique<TPSItem>()), mNumber(number)
{
    Init();
    Upgrade(0);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBox);
}

TPSItemPlace::~TPSItemPlace()
{
    // Only the box is removed here; the dish picture takes out its own sprites when mDish is
    // destroyed.
    fx::RemoveFromOverlay(mBox);
}

void TPSItemPlace::Init()
{
    const TiXmlElement* counter = psfile::Section(kFile, "main_center");
    const TiXmlElement* place = PlaceElement(counter, mNumber);
    if (!place)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"main_center\" element \"item_place%d\"; the place stands at "
                                     "(0, 0) and keeps no heart time",
                                     kFile, mNumber));
    InitBBox(psfile::Child(counter, "bbox_item_place"), mTouchArea);
    const TiXmlElement* cook = psfile::Child(counter, "cook");
    mBaseDecayTime = psfile::Float(cook, "quality_decrease_time");
    mUpgradedDecayTime = psfile::Float(cook, "upg_quality_decrease_time");
    mDecayInterval = mBaseDecayTime;
    mDecayTimer = mBaseDecayTime;
    InitPointers(place);
    mBoxOffset = psfile::Vec2(place, "fresh_box_pos");

    // The box and its offset must be ready before SetPosition and SetLayer, which both use the
    // sprite.
    mBox = TSprite::Create(0, fx::Texture(str(), true));
    SetPosition(psfile::Pair(place, "pos_x", "pos_y"));
    SetControlPoint(TPoint(psfile::Int(place, "control_pnt_x"), psfile::Int(place, "control_pnt_y")));
    SetLayer(psfile::Int(place, "layer"));
}

void TPSItemPlace::Upgrade(unsigned int level)
{
    mUpgradeLevel = level;
    if (level == 0)
    {
        mBox->SetVisible(false);
        return;
    }
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mBox->SetTexture(resources->GetTexture(
            str::getFormatted("restaurants/pirate_ship/objects/main_center/fresh_box0%d", int(level)), true));
    mDecayInterval = mUpgradedDecayTime; // a dish already waiting keeps its running timer
    mBox->SetVisible(true);
}

// Repeats the sums of SetPosition and SetLayer without building a place, so a change to either has
// to be made here too.
TPSItemPlace::TBoxPlacement TPSItemPlace::BoxPlacement(int number)
{
    const TiXmlElement* place = PlaceElement(psfile::Section(kFile, "main_center"), number);
    return {psfile::Pair(place, "pos_x", "pos_y") + psfile::Vec2(place, "fresh_box_pos"),
            psfile::Int(place, "layer") + kBoxAbove};
}

bool TPSItemPlace::SetItem(TPSItemInfo item)
{
    // Any quality the dish came with is overwritten.
    item.quality = mDenyHeart ? 0 : 1;
    const bool taken = mDish->SetItem(item);
    mDecayTimer = mDecayInterval;
    return taken;
}

TPSItemInfo TPSItemPlace::GetItem()
{
    TPSItemInfo item = mDish->GetItem();
    // A stored 11100 is handed on as 11000, while simple items such as the snack (4) pass
    // unchanged.
    if (item.code > psitems::kPlate)
        item.code -= psitems::kPlate;
    return item;
}

void TPSItemPlace::Update(float dt)
{
    if (mUpgradeLevel >= kKeepHeartLevel || mDish->GetItem().code == 0)
        return;
    // With an interval of 30 the pulse starts after 25 seconds and the heart goes at 30. An
    // interval of 0 costs the heart on the first update.
    mDecayTimer -= dt;
    if (mDecayTimer <= kPulseWarning)
        mDish->StartQualityScale();
    if (mDecayTimer > 0.0f)
        return;
    // The timer restarts even when no heart is left, and any overshoot is dropped.
    mDecayTimer = mDecayInterval;
    TPSItemInfo item = mDish->GetItem();
    if (item.quality <= 0)
        return;
    // The picture is emptied first because it refuses anything set over a simple item, even the
    // same snack with one heart less.
    mDish->SetItem(TPSItemInfo{});
    item.AddQuality(-1);
    mDish->SetItem(item);
}

bool TPSItemPlace::HitTest(const TPoint& point, const TDrawSpec&)
{
    // The touch area is measured from the place's position, so it moves along with SetPosition.
    return !mLocked && HitBBox(point, GetPosition(), mTouchArea);
}

void TPSItemPlace::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

void TPSItemPlace::SetTint(TColor tint)
{
    mDish->SetTint(tint);
    mBox->mDrawSpec.mTint = tint;
}

void TPSItemPlace::SetLayer(int layer)
{
    mDish->SetLayer(layer + 1);
    mBox->SetLayer(layer + kBoxAbove);
    TPSGameObject::SetLayer(layer + 11);
}

void TPSItemPlace::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    mDish->SetPosition(position);
    fx::SetTranslation(*mBox, position + mBoxOffset);
}
