/*
 * Shows a product source as a picture with a glow over it and finds taps on it. The glow is a
 * child of the picture, so adding, moving or removing the picture carries it along. Init reads the
 * textures, product and name from the level element, and Update then drives the glow from the
 * highlight flag.
 */
#include "restaurant/kitchen/source.h"

#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

TLRSource::TLRSource() : mPicture(TSprite::Create(0)), mGlow(TSprite::Create(0))
{
    TLRBlink::MakeGlow(*mGlow);
    mPicture->AddChild(mGlow);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mPicture);
}

TLRSource::~TLRSource()
{
    fx::RemoveFromOverlay(mPicture);
}

void TLRSource::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    const str texture = kitchen::AttributeText(level, "texture");
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        mPicture->SetTexture(resources->GetTexture(texture, true));
        mGlow->SetTexture(resources->GetTexture(texture, false));
    }
    // A missing or unknown name leaves kProductNone, and such a source offers nothing.
    mProduct = TTags<eProduct>::parse(kitchen::AttributeText(level, "product"));
    mName = kitchen::AttributeText(level, "name");
}

void TLRSource::Update(float seconds)
{
    if (IsHighLighted())
    {
        // The blink advances only while highlighted, so it pauses in between and goes on from
        // where it stopped.
        mBlink.Advance(seconds);
        mGlow->mDrawSpec.mAlpha = mBlink.Alpha();
    }
    mGlow->SetVisible(IsHighLighted());
}

void TLRSource::SetLayer(int layer)
{
    // The flag takes the child glow along with the picture.
    mPicture->SetLayer(layer, true);
    TLRObject::SetLayer(layer);
}

void TLRSource::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPicture, position);
    TLRObject::SetPosition(position);
}

void TLRSource::SetTint(const TColor& color)
{
    mPicture->mDrawSpec.mTint = color;
}

bool TLRSource::HitTest(const TPoint& point)
{
    // The touch area is asked first; the picture is tested only when that misses and the source is
    // not locked, which lets parts drawn outside the area be tapped too.
    return TLRObject::HitTest(point) || (!mLocked && mPicture && PictureCovers(*mPicture, point));
}
