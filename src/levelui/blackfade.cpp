/*
 * Keeps one opacity value and copies it into a full-screen black sprite, which a window fades by
 * calling Step once a frame and Draw after its other drawing. Create comes first, as it makes the
 * sprite and picks the timer that Step reads.
 */
#include "levelui/blackfade.h"

#include "ox/drawspec.h"
#include "ox/renderer.h"
#include "shell/utils.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

const TVec2 kScreenCentre(512.0f, 384.0f);

} // namespace

// The header repeats the clock's number instead of including the utilities; the build stops if the
// two ever differ.
static_assert(TBlackFade::kInterfaceClock == TUtils::kPanelClock);

void TBlackFade::Create(int clock)
{
    mClock = clock;
    TResourceManager* resources = TResourceManager::GetInstance();
    mSprite = TSprite::Create(1, resources ? resources->GetMenuSceneTexture("ui/surfaces/black") : nullptr);
    // A unit picture centred on the screen and scaled by half the screen each way.
    mSprite->mDrawSpec.mMatrix =
        TMat3(kScreenCentre.x, 0, 0, 0, kScreenCentre.y, 0, kScreenCentre.x, kScreenCentre.y, 1);
    Set(1.0f);
}

void TBlackFade::Set(float alpha)
{
    mAlpha = alpha;
    if (mSprite)
        mSprite->mDrawSpec.mAlpha = mAlpha;
}

// From 1.0 towards clear, a tick of 0.1 s at speed 2 gives 0.8. An overshoot such as -0.1 is set
// to exactly 0. Without the utilities the tick is 0 and the opacity stays.
bool TBlackFade::Step(float direction)
{
    TUtils* utils = TUtils::GetInstance();
    const float dt = utils ? utils->GetTimer(mClock).GetTickTime() : 0.0f;
    float alpha = mAlpha + direction * dt * mSpeed;
    const float end = direction < 0.0f ? 0.0f : 1.0f;
    const bool done = direction < 0.0f ? alpha <= end : alpha >= end;
    if (done)
        alpha = end;
    Set(alpha);
    return done;
}

void TBlackFade::Draw() const
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !mSprite || !renderer->Begin2d())
        return;
    mSprite->Draw(TDrawSpec(TVec2(), 1.0f, 1.0f, 0), -1);
    renderer->End2d();
}
