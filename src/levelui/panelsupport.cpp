/*
 * Helpers that let a panel go on working when something it needs is absent. A failed lookup gives
 * null, and ShowChild, SetChildText and DrawSprites accept null, so a panel can keep what
 * FindChild and FindText return without checking it. Textures and clocks are fetched from their
 * singletons at each call.
 */
#include "levelui/panelsupport.h"

#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/text.h"
#include "ox/window.h"
#include "shell/utils.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace levelui {

TWindow* FindChild(TWindow& owner, const char* name)
{
    TWindow* child = owner.GetChildWindow(str(name), -1);
    if (!child)
        oxWriteDbg(str::getFormatted("%s: the layout has no child \"%s\"", owner.GetTypeName(), name));
    return child;
}

TText* FindText(TWindow& owner, const char* name)
{
    TWindow* child = FindChild(owner, name);
    TText* text = child ? child->GetCast<TText>() : nullptr;
    // FindChild has already reported a missing child, so only one of the wrong type is reported
    // here.
    if (child && !text)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not a text", owner.GetTypeName(), name));
    return text;
}

void ShowChild(TWindow* child, bool visible)
{
    if (child)
        child->SetFlag(TWindow::kVisible, visible);
}

void SetChildText(TText* child, const str& text)
{
    if (child)
        child->SetText(text);
}

str Label(const str& label, const str& first, const str& second, const str& third)
{
    return LocalString(label, first, second, third);
}

str Number(long long value)
{
    return str::getFormatted("%d", int(value));
}

TTexturePtr Texture(const char* name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetTexture(str(name), false) : nullptr;
}

TAnimatedTexturePtr AnimatedTexture(const char* name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetAnimTexture(str(name)) : nullptr;
}

TAnimatedSpritePtr ClockedSprite(int layer, const char* animation, int timer)
{
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(layer);
    sprite->SetTexture(AnimatedTexture(animation));
    // The owner must make the sprite visible before DrawSprites will draw it.
    sprite->SetVisible(false);
    if (TUtils* utils = TUtils::GetInstance())
        sprite->SetClock(utils->GetTimer(timer).GetClock());
    return sprite;
}

void DrawSprites(std::initializer_list<TSprite*> sprites)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // When Begin2d fails no pass was opened, so End2d must be skipped too.
    if (!renderer || !renderer->Begin2d())
        return;
    // The loop keeps the order of the list and does not sort by layer, so a later sprite is drawn
    // over an earlier one.
    const TDrawSpec neutral;
    for (TSprite* sprite : sprites)
        if (sprite && sprite->IsVisible())
            sprite->Draw(neutral, -1);
    renderer->End2d();
}

} // namespace levelui
