/*
 * Shows a row of animated guest figures, each with a tinted mask laid over it. The sprites are
 * built once the children exist, from positions in the window style. From then on each animation
 * task updates the timers, copies every figure's frame to its mask and asks for a redraw, and
 * PostDraw paints the pairs by hand. Figure and mask of one kind share an index, the kind less
 * one, in both arrays and in the colour table.
 */
#include "menus/panelhelp.h"

#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "shell/utils.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;

namespace {

constexpr int kFigureLayer = 100;
constexpr int kMaskLayer = 102;
constexpr const char* kTimeline = "main";

TAnimatedTexturePtr GuestTexture(int kind, const char* picture)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    if (!resources)
        return nullptr;
    // The zero is fixed text, so this path fits one-digit kinds only: kind 3 gives
    // "customers/03/stand_happy".
    return resources->GetAnimTexture(str::getFormatted("customers/0%d/%s", kind, str(picture)));
}

// Row 2 of the matrix holds the translation, so only the position changes and any scale or
// rotation stays.
void Place(TSprite& sprite, const TVec2& position, int blendMode)
{
    sprite.mDrawSpec.mMatrix[2].x = position.x;
    sprite.mDrawSpec.mMatrix[2].y = position.y;
    sprite.mDrawSpec.mBlendMode = blendMode;
    sprite.SetVisible(true);
}

} // namespace

// Colours repeat, so a colour alone doesn't identify a kind: 1 and 6 are red, 2 and 8 green, 3 and
// 9 blue, 5 and 7 purple.
const std::array<TColor, THelp4::kGuestKinds> THelp4::mColors = {{
    {1.0f, 0.0f, 0.0f, 1.0f}, // red
    {0.0f, 0.8f, 0.0f, 1.0f}, // green
    {0.0f, 0.0f, 1.0f, 1.0f}, // blue
    {1.0f, 1.0f, 0.0f, 1.0f}, // yellow
    {0.8f, 0.0f, 0.8f, 1.0f}, // purple
    {1.0f, 0.0f, 0.0f, 1.0f}, // red
    {0.8f, 0.0f, 0.8f, 1.0f}, // purple
    {0.0f, 0.8f, 0.0f, 1.0f}, // green
    {0.0f, 0.0f, 1.0f, 1.0f}, // blue
}};

THelp4::THelp4() = default;
THelp4::~THelp4() = default;

void THelp4::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void THelp4::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    TUtils* utils = TUtils::GetInstance();
    for (int kind = 1; kind <= kGuestKinds; ++kind)
    {
        // The casts drop any fraction, so figures stand on whole pixels: 12.7 becomes 12.
        const TVec2 position(float(int(style.GetNumber(str::getFormatted("customer%dx", kind), 0.0))),
                             float(int(style.GetNumber(str::getFormatted("customer%dy", kind), 0.0))));
        TAnimatedSpritePtr& figure = mFigures[size_t(kind - 1)];
        figure = TAnimatedSprite::Create(kFigureLayer);
        figure->SetTexture(GuestTexture(kind, "stand_happy"));
        Place(*figure, position, TEffect::kBlendAlpha);
        if (utils)
            figure->SetClock(utils->GetTimer(TUtils::kPanelSpriteClock).GetClock());
        figure->Play(kTimeline);

        std::shared_ptr<TSynchroAnimatedSprite>& mask = mMasks[size_t(kind - 1)];
        mask = TSynchroAnimatedSprite::Create(kMaskLayer);
        mask->SetTexture(GuestTexture(kind, "stand_happy_mask"));
        Place(*mask, position, TEffect::kBlendAdditiveAlpha);
        mask->mDrawSpec.mTint = mColors[size_t(kind - 1)];
        // The mask is never played by itself; its frame comes from the figure in OnTaskAnimate.
        mask->mLeader = figure;
    }
}

bool THelp4::OnTaskAnimate()
{
    // The timers go first because the figures play on one of them, and the masks then copy the
    // resulting frames.
    if (TUtils* utils = TUtils::GetInstance())
        utils->UpdateTimers();
    for (size_t i = 0; i < mFigures.size(); ++i)
        if (mFigures[i] && mMasks[i])
            mMasks[i]->SetCurrentFrame(mFigures[i]->GetCurrentFrame());
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void THelp4::PostDraw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // When Begin2d fails, the method leaves without calling End2d, which only closes a successful
    // begin.
    if (!renderer || !renderer->Begin2d())
        return;
    const TDrawSpec origin(TVec2(), 1.0f, 1.0f, 0);
    for (size_t i = 0; i < mFigures.size(); ++i)
    {
        // The figure must be drawn before its mask, as the mask's additive blend brightens what is
        // already there.
        if (mFigures[i])
            mFigures[i]->Draw(origin, -1);
        if (mMasks[i])
            mMasks[i]->Draw(origin, -1);
    }
    renderer->End2d();
}

const TAnimatedSpritePtr& THelp4::GetFigure(int kind) const
{
    // The method returns a reference, so kinds such as 0 or 10 need a lasting null object to refer
    // to; a temporary would dangle.
    static const TAnimatedSpritePtr kNone;
    return kind >= 1 && kind <= kGuestKinds ? mFigures[size_t(kind - 1)] : kNone;
}

const std::shared_ptr<TSynchroAnimatedSprite>& THelp4::GetMask(int kind) const
{
    static const std::shared_ptr<TSynchroAnimatedSprite> kNone;
    return kind >= 1 && kind <= kGuestKinds ? mMasks[size_t(kind - 1)] : kNone;
}
