/*
 * Passes taps, items and signals between the heroine and the car guest. It stores no orders and no
 * car pointer: each call asks the queue for the current car, so the window keeps working when
 * there is none. The window file gives the place, touch box and layers, and the level number
 * decides whether shutters and bell are visible. Items travel from the hands through
 * AquireKettaItem to the car's SetItem. Update runs the opening fade first, then plays the bell
 * for a ring and tells the waiting car whether its mood may drop.
 */
#include "pirateship/sim/carplace.h"

#include <algorithm>

#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carwindow.h"
#include "pirateship/sim/queue.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/guestsprites.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Without user data the level counts as 0, which is within the boarded range: shutters shown, no
// bell, no taps.
unsigned CurrentLevel()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->GetCurrLevelNum() : 0u;
}

// An item that carries only the code: what the window hands over has no quality.
TPSItemInfo CodeOnly(int code)
{
    return TPSItemInfo{0, 0, code, 0, 0};
}

} // namespace

TPSCarPlace::TPSCarPlace(TPSCustomerQueue* queue) : mQueue(queue)
{
    // A virtual call inside a constructor runs this class's own Init, not an override in a derived
    // class.
    Init();
}

TPSCarPlace::~TPSCarPlace()
{
    fx::ReleaseSprite(mOpeningPicture);
    fx::ReleaseSprite(mBell);
    fx::ReleaseSprite(mShutters);
    mTouchBox.points.clear();
}

void TPSCarPlace::Init()
{
    // Started again, from their beginning, when the window opens.
    mPlanksCurves = fx::StartCurves("config/curves/fx_car_planks.xml");
    mBellCurves = fx::StartCurves("config/curves/fx_car_bell.xml");
    const TiXmlElement* window = carwindow::Element("TPSCarPlace");
    InitPointers(window);
    InitBBox(xmlattr::ChildElement(window, "bbox_window"), mTouchBox);
    const TVec2 position = carwindow::Pair(window, "pos_x", "pos_y");
    const TPoint control{xmlattr::AttributeInt(window, "control_pnt_x"),
                         xmlattr::AttributeInt(window, "control_pnt_y")};
    // The sprites are stacked around this value: with layer 10 the opening is drawn at 9, the bell
    // at 11 and the shutters at 12, so closed shutters also cover the bell.
    const int layer = xmlattr::AttributeInt(window, "layer");

    // Below the car that stops in it; the shutters cover it while the window is boarded.
    mOpeningPicture = TSprite::Create(layer - 1, fx::Texture("restaurants/pirate_ship/interior/window", true));
    fx::SetTranslation(*mOpeningPicture, position + carwindow::Pair(window, "opening_off_x", "opening_off_y"));
    mBell = TAnimatedSprite::Create(layer + 1);
    mBell->SetTexture(guests::Picture("restaurants/{world}/interior/bell"));
    fx::RunOnGameClock(*mBell);
    fx::SetTranslation(*mBell, position + carwindow::Pair(window, "gong_off_x", "gong_off_y"));
    mShutters = TSprite::Create(layer + 2, fx::Texture("restaurants/pirate_ship/interior/shutters", true));
    fx::SetTranslation(*mShutters, position + carwindow::Pair(window, "planks_off_x", "planks_off_y"));
    const unsigned level = CurrentLevel();
    // The two conditions overlap at level 6, where both sprites are visible so that the opening
    // can fade one against the other. At level 5 only the shutters show, at level 7 only the bell.
    // The level is read here once, so a later change of level needs another Init.
    mBell->SetVisible(level > kLastBoardedLevel);
    mShutters->SetVisible(level <= kOpeningLevel);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mOpeningPicture);
        holder->AddChild(mBell);
        holder->AddChild(mShutters);
    }
    SetPosition(position);
    SetControlPoint(control);
    SetLayer(layer);
}

bool TPSCarPlace::HitTest(const TPoint& point, const TDrawSpec&)
{
    if (mLocked || CurrentLevel() <= kLastBoardedLevel)
        return false;
    // The touch box counts with or without a car, while the sprites below count only for a waiting
    // one. A car still driving in or out therefore takes no taps outside the box.
    if (HitBBox(point, GetPosition(), mTouchBox) || SignCovers(point))
        return true;
    const TPSCar* car = WaitingCar();
    return car && (PictureCovers(*car->GetCarSprite(), point) || PictureCovers(*car->GetBody(), point) ||
                   PictureCovers(*car->GetMoodSprite(), point));
}

bool TPSCarPlace::SignCovers(const TPoint& point) const
{
    const TPSCar* car = WaitingCar();
    return car && car->GetCloud().DrawnCovers(point);
}

const TPSCar* TPSCarPlace::WaitingCar() const
{
    const TPSCar* car = GetCar();
    // The effective state is used so that a guest who is briefly pleased after a partial delivery
    // can still be tapped and served.
    return car && car->GetEffectiveState() == TPSCar::kStateWaiting ? car : nullptr;
}

void TPSCarPlace::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchBox);
}

void TPSCarPlace::SetTint(TColor tint)
{
    mBell->mDrawSpec.mTint = tint;
    mOpeningPicture->mDrawSpec.mTint = tint;
}

void TPSCarPlace::RemovePlanks()
{
    // Only sets flags and restarts both curves; the fade itself advances in UpdateBellPlanks,
    // which Update calls while mOpening is set.
    mOpening = true;
    mBoardsSound = true;
    mBellCurves->Start(false);
    mPlanksCurves->Start(false);
}

void TPSCarPlace::UpdateBellPlanks(float dt)
{
    static const str sAlpha("alpha");
    mBellCurves->Advance(dt);
    mPlanksCurves->Advance(dt);
    if (mBoardsSound)
    {
        fx::PlaySound("audio/sfx/game/boards");
        // Cleared at once, so the sound plays a single time per opening.
        mBoardsSound = false;
    }
    // The curves give alpha on a scale of 0 to 255 and the sprites take 0 to 1: a value of 51
    // becomes 0.2.
    mBell->mDrawSpec.mAlpha = mBellCurves->getValue(sAlpha, 0.0f) / 255.0f;
    mShutters->mDrawSpec.mAlpha = mPlanksCurves->getValue(sAlpha, 0.0f) / 255.0f;
    // Whichever curve ends first finishes the opening for both sprites, and the final values are
    // set outright so that neither stays half faded.
    if (mBellCurves->IsComplete() || mPlanksCurves->IsComplete())
    {
        mBell->mDrawSpec.mAlpha = 1.0f;
        mShutters->mDrawSpec.mAlpha = 0.0f;
        mShutters->SetVisible(false);
        mOpening = false;
    }
}

void TPSCarPlace::Update(float dt)
{
    static const str sMain("main");
    // Comes before the check for a car, because the window must open even when nobody is waiting.
    if (mOpening)
        UpdateBellPlanks(dt);
    TPSCar* car = GetCar();
    if (!car)
        return;
    // Asking also clears the signal in the car, so each ring starts the bell animation once.
    // Another caller of IsGongReady would take the ring away from the bell.
    if (car->IsGongReady())
        mBell->Play(sMain);
    // The flag is renewed every frame while the car waits, so mood loss resumes as soon as the
    // window is no longer pointed at or the blinking stops.
    if (car->GetState() == TPSCar::kStateWaiting)
        car->SetDenyDecreaseMood(IsPointed() && car->IsOrderBlinking());
}

TPSCar* TPSCarPlace::GetCar() const
{
    return mQueue ? mQueue->GetCar() : nullptr;
}

bool TPSCarPlace::FindItem(int code) const
{
    const TPSCar* car = GetCar();
    if (!car)
        return false;
    const std::vector<int>& orders = car->GetOrders();
    return std::find(orders.begin(), orders.end(), code) != orders.end();
}

void TPSCarPlace::SetOrderBlink(bool on)
{
    if (TPSCar* car = GetCar())
        car->SetOrderBlink(on);
}

TPSItemInfo TPSCarPlace::GetItem()
{
    TPSCar* car = GetCar();
    return car ? car->GetItem() : TPSGameObject::GetItem();
}

TPSItemInfo TPSCarPlace::GetItem2()
{
    TPSCar* car = GetCar();
    return car ? car->GetItem2() : TPSGameObject::GetItem();
}

TPSItemInfo TPSCarPlace::GetItem3()
{
    TPSCar* car = GetCar();
    return car ? car->GetItem3() : TPSGameObject::GetItem();
}

bool TPSCarPlace::SetItem(TPSItemInfo item)
{
    TPSCar* car = GetCar();
    return car && car->SetItem(item);
}

bool TPSCarPlace::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool dryRun)
{
    TPSCar* car = GetCar();
    if (!car || car->GetEffectiveState() != TPSCar::kStateWaiting)
        return false;
    // Remembers that the first hand had a match, because the answer must stay true even when the
    // second hand has nothing to give.
    bool ordered = false;
    if (FindItem(first.code))
    {
        ordered = true;
        if (!dryRun)
        {
            car->SetPaymentSlot(0);
            car->SetItem(CodeOnly(first.code));
            // The hand is emptied through the reference. A dry run must not get here, since it may
            // change neither hands nor orders.
            first = TPSItemInfo{};
        }
    }
    // Looked up among the orders left: a code ordered once is taken from one hand only.
    if (!FindItem(second.code))
        return ordered;
    if (dryRun)
        return true;
    // When both hands pay in one visit, the second payment uses the other offset, so the two do
    // not appear on the same spot.
    if (ordered)
        car->SetPaymentSlot(1);
    car->SetItem(CodeOnly(second.code));
    second = TPSItemInfo{};
    return true;
}
