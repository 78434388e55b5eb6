/*
 * Draws an animated sprite in place of the image's own picture, shifted by the style's offset.
 */
#include "menus/animimage.h"

#include "menus/pass2d.h"
#include "ox/animatedtexture.h"
#include "ox/windowstyle.h"

using namespace VT51;

TAnimImage::TAnimImage() : TImage(true), mAnimSprite(TAnimatedSprite::Create(0)) {}

TAnimImage::~TAnimImage()
{
    mAnimSprite.reset();
}

void TAnimImage::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // The matrix's third row holds the translation, so Draw can pass a default spec.
    mAnimSprite->mDrawSpec.mMatrix[2] =
        TVec3(float(style.GetNumber("off_x", 0.0)), float(style.GetNumber("off_y", 0.0)), 1.0f);
}

void TAnimImage::SetTexture(const TAnimatedTexturePtr& texture)
{
    // The base class gets the texture for the window's size; Draw uses the sprite alone.
    TImage::SetTexture(texture, 1.0f);
    mAnimSprite->SetTexture(texture);
    mAnimSprite->Play(kTimeline);
}

void TAnimImage::Draw()
{
    T2dPass pass;
    if (pass)
        mAnimSprite->Draw(TDrawSpec(), -1);
}
