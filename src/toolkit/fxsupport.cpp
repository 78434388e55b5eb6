/*
 * Gives the visual effects their common plumbing. OverlaySprite takes a sprite from a small stock
 * or makes one and hands it to the overlay; on release the sprite must leave the overlay first,
 * since KeepSpare accepts it only when the caller holds the last reference. The remaining helpers
 * wrap the manager singletons, tolerating their absence, and write the rows of a sprite's matrix:
 * rows 0 and 1 hold turn and scale, row 2 the translation.
 */
#include "toolkit/fxsupport.h"

#include "ox/drawspec.h"

#include <typeinfo>
#include <vector>

#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/timer.h"

using namespace VT51;

namespace {

// Never destroyed: a sprite's destruction reports the live count to the configuration, which
// may be gone by the time function statics are destroyed at exit.
std::vector<TSpritePtr>& SpareSprites()
{
    static std::vector<TSpritePtr>& spares = *[] {
        auto* made = new std::vector<TSpritePtr>();
        made->reserve(fx::kSpareSprites);
        return made;
    }();
    return spares;
}

} // namespace

namespace fx {

TTexturePtr Texture(const str& name, bool clearQueue)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetTexture(name, clearQueue) : nullptr;
}

TSpritePtr OverlaySprite(int layer, const str& textureName)
{
    std::vector<TSpritePtr>& spares = SpareSprites();
    TSpritePtr sprite;
    if (spares.empty())
        sprite = TSprite::Create(layer, Texture(textureName));
    else
    {
        sprite = std::move(spares.back());
        spares.pop_back();
        // A spare still carries the layer of its last use, and its texture was dropped when it was
        // stored.
        sprite->SetLayer(layer, true);
        sprite->SetTexture(Texture(textureName));
    }
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
    return sprite;
}

void RemoveFromOverlay(const TSpritePtr& sprite)
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChild(sprite);
}

bool KeepSpare(const TSpritePtr& sprite)
{
    std::vector<TSpritePtr>& spares = SpareSprites();
    // A count of 1 means the caller's pointer is the last one, which also keeps a sprite from
    // being stored twice. The typeid test turns away derived sprites, which OverlaySprite would
    // otherwise hand out as plain ones.
    if (!sprite || sprite.use_count() != 1 || typeid(*sprite) != typeid(TSprite) || sprite->GetParent() ||
        !sprite->GetChildren().empty() || spares.size() >= kSpareSprites)
        return false;
    // As TSprite::Create leaves it, but for its layer, which the next user sets.
    sprite->mDrawSpec = TDrawSpec();
    sprite->SetVisible(true);
    // A waiting spare must not keep its texture alive.
    sprite->SetTexture(nullptr);
    spares.push_back(sprite);
    return true;
}

size_t SpareCount()
{
    return SpareSprites().size();
}

std::unique_ptr<TBezierFunctionUnion> StartCurves(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    std::unique_ptr<TBezierFunctionUnion> player(
        resources ? resources->GetBezierUnion(path)
                  : new TBezierFunctionUnion(static_cast<const TBezierFunctionSet*>(nullptr)));
    player->Start(false);
    return player;
}

float Step()
{
    return GetGameStep();
}

void RunOnGameClock(TAnimatedSprite& sprite)
{
    if (const TTimer* timer = GetShellLink().gameTimer)
        sprite.SetClock(timer->GetClock());
}

void PlaySound(const str& name)
{
    if (TAudioManager* audio = TAudioManager::GetInstance(); audio && !name.empty())
        audio->PlaySoundW(name);
}

void SetTranslation(TSprite& sprite, const TVec2& position)
{
    sprite.mDrawSpec.mMatrix[2] = TVec3(position.x, position.y, 1.0f);
}

void Place(TSprite& sprite, const TVec2& position, float scaleX, float scaleY, float radians)
{
    TMat3& matrix = sprite.mDrawSpec.mMatrix;
    // Starting from identity keeps repeated calls from piling up scale and turn.
    matrix.Identity();
    matrix.Scale(scaleX, scaleY);
    matrix.Rotate(radians);
    SetTranslation(sprite, position);
}

void SetUniformScale(TSprite& sprite, float scale)
{
    TMat3& matrix = sprite.mDrawSpec.mMatrix;
    // Only the first two rows are written, so the translation in row 2 stays.
    matrix[0] = TVec3(scale, 0.0f, 0.0f);
    matrix[1] = TVec3(0.0f, scale, 0.0f);
}

void SetMirrored(TSprite& sprite, bool mirrored)
{
    uint32_t& flags = sprite.mDrawSpec.mFlags;
    // Sets or clears a single bit; the other drawing flags are kept.
    flags = mirrored ? flags | TDrawSpec::kMirrorHorizontal : flags & ~uint32_t(TDrawSpec::kMirrorHorizontal);
}

} // namespace fx
