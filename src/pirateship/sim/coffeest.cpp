/*
 * Runs the coffee machine as a loop of two states: Update counts the brewing time down and makes
 * the cup ready, and SetItem takes the cup and starts the next brew. SetState changes the held
 * item, the timer and the animation together, so they agree after each switch. Init has to run
 * before the first SetState, which needs the sprite and the fill time.
 */
#include "pirateship/sim/coffeest.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

// From this coffee upgrade on the machine has its upgraded look.
constexpr int kUpgradedLookLevel = 2;

// Without user data the level counts as 0, which gives the plain look.
int CoffeeLevel()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mLevelData.mUpgCoffee : 0;
}

} // namespace

TPSCoffeeSt::TPSCoffeeSt()
{
    Init();
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mMachine);
    SetState(kStateBrewing);
}

TPSCoffeeSt::~TPSCoffeeSt()
{
    fx::RemoveFromOverlay(mMachine);
}

void TPSCoffeeSt::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    // The file's root is the machine's element itself.
    const TiXmlElement* element = root && root->ValueStr() == str(kElement) ? root : nullptr;
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"coffee_st\" element; the machine stands at (0, 0) and "
                                     "brews at once",
                                     kFile));
    InitPointers(element);
    InitBBox(ChildElement(element, "bbox"), mTouchArea);
    const TVec2 position(AttributeFloat(element, "pos_x"), AttributeFloat(element, "pos_y"));
    const TPoint controlPoint(AttributeInt(element, "control_pnt_x"), AttributeInt(element, "control_pnt_y"));
    const int layer = AttributeInt(element, "layer");
    mFillTime = AttributeFloat(element, "fill_time");

    mMachine = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mMachine);
    if (resources)
        mMachine->SetTexture(
            resources->GetAnimTexture(CoffeeLevel() >= kUpgradedLookLevel ? kUpgradedTexture : kPlainTexture));
    // The setters for position and layer also move the sprite, so they come after its creation.
    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
}

void TPSCoffeeSt::SetState(int state)
{
    mState = state;
    if (state == kStateBrewing)
    {
        mItem = TPSItemInfo{};
        // The timer is loaded in full each time; time left over from the frame that ended the last
        // brew is not carried across.
        mFillTimer = mFillTime;
        mMachine->Play("work");
    }
    else if (state == kStateReady)
    {
        mMachine->Stop();
        mItem = TPSItemInfo{};
        mItem.code = kCoffee;
        mMachine->SetCurrentFrame(0);
        mMachine->Play("ready");
    }
}

void TPSCoffeeSt::Update(float dt)
{
    if (mState != kStateBrewing)
        return;
    // A fill time of 2 s at 0.5 s a frame is used up on the fourth update. A ready cup never gets
    // this far, so it waits without limit.
    mFillTimer -= dt;
    if (mFillTimer <= 0.0f)
    {
        mFillTimer = 0.0f;
        SetState(kStateReady);
    }
}

bool TPSCoffeeSt::SetItem(TPSItemInfo)
{
    if (mState == kStateReady)
    {
        SetState(kStateBrewing);
        // The sound belongs to a cup being taken; the first brew, started by the constructor, is
        // silent.
        fx::PlaySound(kWorkSound);
    }
    // The answer is the same while brewing, so it does not tell whether a cup was taken: look at
    // the item before calling.
    return true;
}

bool TPSCoffeeSt::HitTest(const TPoint& point, const TDrawSpec&)
{
    return !mLocked && HitBBox(point, GetPosition(), mTouchArea);
}

void TPSCoffeeSt::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

void TPSCoffeeSt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mMachine, position);
}

void TPSCoffeeSt::SetLayer(int layer)
{
    // For layer 10 the machine is drawn on 11 and the base class is given 12.
    mMachine->SetLayer(layer + 1, true);
    TPSGameObject::SetLayer(layer + 2);
}

void TPSCoffeeSt::SetTint(TColor tint)
{
    mMachine->mDrawSpec.mTint = tint;
}
