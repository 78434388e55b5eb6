/*
 * Builds the drive-up window from its XML element and links its bell to the waiting line's current
 * car. Each Update fetches the car afresh, passes its ring on to the bell and tells it whether its
 * patience is on hold. No pointer to the car is kept, so cars may change between frames.
 */
#include "restaurant/guests/carplace.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/guestfiles.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

// Init is virtual, but during construction this class's version runs even for a derived object.
TLRCarPlace::TLRCarPlace(TLRCustomerQueue* line) : mLine(line)
{
    Init();
}

TLRCarPlace::~TLRCarPlace()
{
    if (mBell)
        fx::ReleaseSprite(mBell);
}

void TLRCarPlace::Init()
{
    using kitchen::AttributeFloat;
    using kitchen::AttributeInt;
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(guestfiles::kCarWindowFile) : nullptr;
    const TiXmlElement* window = document ? document->FirstChildElement(str(guestfiles::kCarWindowElement)) : nullptr;
    TLRObject::Init(window, window); // the touch polygon and the check marks
    const TVec2 position(AttributeFloat(window, "pos_x"), AttributeFloat(window, "pos_y"));
    const TVec2 bellOffset(AttributeFloat(window, "gong_off_x"), AttributeFloat(window, "gong_off_y"));
    const TPoint cell(AttributeInt(window, "control_pnt_x"), AttributeInt(window, "control_pnt_y"));
    const int layer = AttributeInt(window, "layer");

    // Init may run again: the old bell is released first, or two would be left on screen.
    if (mBell)
        fx::ReleaseSprite(mBell);
    mBell = TAnimatedSprite::Create(layer + 1);
    mBell->SetTexture(resources ? resources->GetAnimTexture("restaurants/{world}/interior/bell", true) : nullptr);
    // Ties the swing to the game clock rather than real time.
    kitchen::RunOnGameClock(*mBell);
    fx::SetTranslation(*mBell, position + bellOffset);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBell);

    SetPosition(position);
    SetControlPoint(cell);
    SetLayer(layer);
}

void TLRCarPlace::SetTint(const TColor& color)
{
    // Needs the bell, which Init creates even when there are no resources for its texture.
    mBell->mDrawSpec.mTint = color;
}

TLRCar* TLRCarPlace::GetCar() const
{
    return mLine ? mLine->GetCar() : nullptr;
}

void TLRCarPlace::Update(float /*seconds*/)
{
    TLRCar* car = GetCar();
    if (!car)
        return;
    // The call uses up the ring, so one ring gives one swing.
    if (car->IsGongReady())
    {
        static const str sMain("main");
        mBell->Play(sMain);
    }
    // Worked out anew each frame, so the hold ends as soon as the window is no longer pointed at
    // or the blinking stops. DecreaseMood reads it.
    if (car->GetState() == TLRCar::kStateAtWindow)
        car->SetHeld(IsPointed() && car->IsOrderBlinking());
}
