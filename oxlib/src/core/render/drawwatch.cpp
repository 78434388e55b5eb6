#include "core/render/drawwatch_scope.h"

#include "ox/drawspec.h"
#include "ox/renderer.h"

namespace VT51 {
namespace oxDrawWatch {

TDrawWatch* gWatch = nullptr;

namespace {

// The outermost picture scope open now and whether its drawing was told; texts open count too,
// so that what a text draws is never told as a picture. Drawing is on the main thread only.
TTexture* sTexture = nullptr;
const TDrawSpec* sSpec = nullptr;
int sDepth = 0;
bool sTold = false;
int sTexts = 0;

// The renderer when it draws onto the screen, else null.
TRenderer* DrawingOnTheScreen()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    return renderer && renderer->In2d() && renderer->RenderTargetIsScreen() ? renderer : nullptr;
}

} // namespace

void TPictureScope::Open(TTexture& texture, const TDrawSpec& spec)
{
    mOpen = true;
    if (sDepth++ > 0)
        return;
    sTexture = &texture;
    sSpec = &spec;
    sTold = false;
}

void TPictureScope::Close()
{
    if (--sDepth > 0)
        return;
    sTexture = nullptr;
    sSpec = nullptr;
}

void TellQuad()
{
    if (sTexts > 0 || sTold || !sTexture || !sSpec)
        return;
    sTold = true;
    TRenderer* renderer = DrawingOnTheScreen();
    if (!renderer)
        return;
    const TRect viewport = renderer->GetViewport();
    TDrawSpec onScreen(*sSpec);
    onScreen.mMatrix[2].x += float(viewport.left);
    onScreen.mMatrix[2].y += float(viewport.top);
    gWatch->Picture(*sTexture, onScreen, renderer->GetClippingRectangle());
}

void TTextScope::Open(const TTextGraphic& text, const TVec2& at, float scale, float alpha, bool toTheScreen)
{
    mOpen = true;
    if (sTexts++ > 0 || !toTheScreen)
        return;
    TRenderer* renderer = DrawingOnTheScreen();
    if (!renderer)
        return;
    const TRect viewport = renderer->GetViewport();
    gWatch->Text(text, TVec2(at.x + float(viewport.left), at.y + float(viewport.top)), scale, alpha,
                 renderer->GetClippingRectangle());
}

void TTextScope::Close()
{
    --sTexts;
}

} // namespace oxDrawWatch

void oxSetDrawWatch(TDrawWatch* watch)
{
    oxDrawWatch::gWatch = watch;
}

TDrawWatch* oxGetDrawWatch()
{
    return oxDrawWatch::gWatch;
}

} // namespace VT51
