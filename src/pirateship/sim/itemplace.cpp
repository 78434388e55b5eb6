#include "pirateship/sim/itemplace.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/item.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

constexpr int kPlate = 100;

double Number(const TiXmlElement* element, const char* name)
{
    double value = 0.0;
    if (element)
        element->Attribute(str(name), &value);
    return value;
}

} // namespace

TPSItemPlace::TPSItemPlace(int number) : mDish(std::make_unique<TPSItem>()), mNumber(number)
{
    Init();
    Upgrade(0);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBox);
}

TPSItemPlace::~TPSItemPlace()
{
    fx::RemoveFromOverlay(mBox);
}

void TPSItemPlace::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    const TiXmlElement* counter = root ? root->FirstChildElement(str("main_center")) : nullptr;
    const TiXmlElement* place =
        counter ? counter->FirstChildElement(str::getFormatted("item_place%d", mNumber)) : nullptr;
    if (!place)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"main_center\" element \"item_place%d\"; the place stands at "
                                     "(0, 0) and keeps no heart time",
                                     kFile, mNumber));
    if (counter)
        InitBBox(counter->FirstChildElement(str("bbox_item_place")), mTouchArea);
    const TiXmlElement* cook = counter ? counter->FirstChildElement(str("cook")) : nullptr;
    mBaseDecayTime = float(Number(cook, "quality_decrease_time"));
    mUpgradedDecayTime = float(Number(cook, "upg_quality_decrease_time"));
    mDecayInterval = mBaseDecayTime;
    mDecayTimer = mBaseDecayTime;
    InitPointers(place);
    const str* boxOffset = place ? place->Attribute(str("fresh_box_pos")) : nullptr;
    mBoxOffset = strUtils::strToVec2(boxOffset ? *boxOffset : str());

    mBox = TSprite::Create(0, resources ? resources->GetTexture("", true) : nullptr);
    SetPosition(TVec2(float(Number(place, "pos_x")), float(Number(place, "pos_y"))));
    SetControlPoint(TPoint(int(Number(place, "control_pnt_x")), int(Number(place, "control_pnt_y"))));
    SetLayer(int(Number(place, "layer")));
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

bool TPSItemPlace::SetItem(sPSItemInfo item)
{
    item.quality = mDenyHeart ? 0 : 1;
    const bool taken = mDish->SetItem(item);
    mDecayTimer = mDecayInterval;
    return taken;
}

sPSItemInfo TPSItemPlace::GetItem()
{
    sPSItemInfo item = mDish->GetItem();
    if (item.code > kPlate)
        item.code -= kPlate;
    return item;
}

void TPSItemPlace::Update(float dt)
{
    if (mUpgradeLevel >= kKeepHeartLevel || mDish->GetItem().code == 0)
        return;
    mDecayTimer -= dt;
    if (mDecayTimer <= kPulseWarning)
        mDish->StartQualityScale();
    if (mDecayTimer > 0.0f)
        return;
    mDecayTimer = mDecayInterval;
    sPSItemInfo item = mDish->GetItem();
    if (item.quality <= 0)
        return;
    mDish->SetItem(sPSItemInfo{});
    item.AddQuality(-1);
    mDish->SetItem(item);
}

bool TPSItemPlace::HitTest(const TPoint& point, const TDrawSpec&)
{
    return !mLocked && HitBBox(point, GetPosition(), mTouchArea);
}

void TPSItemPlace::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

void TPSItemPlace::SetTint(TColor tint)
{
    mDish->SetTint(tint);
}

void TPSItemPlace::SetLayer(int layer)
{
    mDish->SetLayer(layer + 1);
    mBox->SetLayer(layer + 10);
    TPSGameObject::SetLayer(layer + 11);
}

void TPSItemPlace::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    mDish->SetPosition(position);
    fx::SetTranslation(*mBox, position + mBoxOffset);
}
