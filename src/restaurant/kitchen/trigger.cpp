/*
 * Passes the use of a trigger or the click of a button on to the event's subscribers, and drops it
 * while the object is inactive. A button also shows its picture exactly when SetActive turns it
 * on.
 */
#include "restaurant/kitchen/trigger.h"

#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

void TLRTrigger::Interact()
{
    if (mActive)
        mOrdered(GetProductType());
}

TLRButton::TLRButton() : mPicture(TSprite::Create(0))
{
    // Matches the inactive state a button starts in.
    mPicture->SetVisible(false);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TLRButton::~TLRButton()
{
    fx::RemoveFromOverlay(mPicture);
}

void TLRButton::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    const str texture = kitchen::AttributeText(level, "texture");
    // Without a texture name the picture stays blank, but the button can still be activated and
    // clicked.
    if (TResourceManager* resources = TResourceManager::GetInstance(); resources && !texture.empty())
        mPicture->SetTexture(resources->GetTexture(texture, true));
}

void TLRButton::SetLayer(int layer)
{
    mPicture->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRButton::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
    TLRObject::SetPosition(position);
}

void TLRButton::SetActive(bool active)
{
    mActive = active;
    mPicture->SetVisible(active);
}

void TLRButton::Click()
{
    if (mActive)
        mClicked(this);
}
