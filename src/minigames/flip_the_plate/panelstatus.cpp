/*
 * Shows the wanted plate and the number of completed sets in a sliding window. Init places the
 * pictures and publishes the points the level needs for its flights and time bar; PostChildrenInit
 * adds the counter and starts the window animation. From then on OnTaskAnimate moves the slide,
 * polls the shared values and advances the counter. The pictures are drawn by the sprite holder,
 * not as child windows, so they must be registered there and released by the destructor.
 */
#include "minigames/flip_the_plate/panelstatus.h"

#include <cmath>

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/tutorial.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/datacontainer.h"
#include "toolkit/event.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kPictureLayer = 110;
constexpr int kShadowLayer = 109;
// The shadow lies this far below the picture.
constexpr float kShadowDrop = 5.0f;
constexpr const char* kPictureFolder = "minigame_flip_the_plate/{world}/";

// Cuts toward zero, so 12.8 becomes 12 and -3.7 becomes -3.
float Whole(double value)
{
    return float(int(std::trunc(value)));
}

TVec2 WholePoint(TWindowStyle& style, const char* x, const char* y)
{
    return TVec2(Whole(style.GetNumber(str(x), 0)), Whole(style.GetNumber(str(y), 0)));
}

TSpritePtr Picture(int layer, const char* texture, const TVec2& at)
{
    TSpritePtr sprite = TSprite::Create(layer, fx::Texture(texture));
    sprite->mDrawSpec.mBlendMode = 0;
    fx::SetTranslation(*sprite, at);
    return sprite;
}

} // namespace

// The sprite holder may also have these sprites from RegisterSprites, so they are released
// explicitly and not just dropped with the members.
TVLFpPanelStatus::~TVLFpPanelStatus()
{
    fx::ReleaseSprite(mPlatePicture);
    fx::ReleaseSprite(mShadow);
    mScore.reset();
}

void TVLFpPanelStatus::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mSlide.Init(style, *this);

    const TVec2 picture = WholePoint(style, "pic_reward_pos_x", "pic_reward_pos_y");
    // The empty texture stands in until the first UpdateProgress sets the wanted type.
    mPlatePicture = Picture(kPictureLayer, "ui/empty", picture);
    mShadow = Picture(kShadowLayer, "minigame_flip_the_plate/shadow", picture + TVec2(0.0f, kShadowDrop));

    if (TDataContainer* values = TDataContainer::GetInstance())
    {
        // Needs mSlide.Init to have run, as the style's picture position is relative to the panel.
        // A start of x 100 and a picture at x 40 give a target of 140.
        values->SetFloat(fpkeys::kEffectTargetX, mSlide.GetStart().x + picture.x);
        values->SetFloat(fpkeys::kEffectTargetY, mSlide.GetStart().y + picture.y);
        const TVec2 timer = WholePoint(style, "timer_pos_x", "timer_pos_y");
        values->SetFloat(fpkeys::kTimerPosX, timer.x);
        values->SetFloat(fpkeys::kTimerPosY, timer.y);
    }
}

void TVLFpPanelStatus::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mScore = std::make_unique<TVLMgScore>(style);
    // Subscribed before UpdateProgress can set the first score, so no arrival goes unheard.
    mScore->mArrivedEvent.Subscribe(MakeDelegate(this, &TVLFpPanelStatus::OnScoreShown));
    UpdateProgress();
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void TVLFpPanelStatus::RegisterSprites()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    if (!holder)
        return;
    // The screen registers them at every fade-in, a replay's too: each stays in the overlay once.
    holder->RemoveChild(mPlatePicture);
    holder->RemoveChild(mShadow);
    holder->AddChild(mPlatePicture);
    holder->AddChild(mShadow);
    holder->SetResort();
}

void TVLFpPanelStatus::Show()
{
    mSlide.Show();
}

void TVLFpPanelStatus::Hide()
{
    mSlide.Hide();
}

bool TVLFpPanelStatus::Showing(float dt)
{
    return mSlide.Showing(dt);
}

bool TVLFpPanelStatus::Hiding(float dt)
{
    return mSlide.Hiding(dt);
}

// The count is held back while kUpdateSubs is 0, but the wanted type is taken regardless, so a new
// request shows even while plates fly.
void TVLFpPanelStatus::UpdateProgress()
{
    if (mScore && fpkeys::ReadInt(fpkeys::kUpdateSubs) != 0)
        mScore->SetScore(fpkeys::ReadInt(fpkeys::kCurrSubs));
    SetNeedType(fpkeys::ReadInt(fpkeys::kNeedType));
}

// Without a picture the type is not remembered, so a later call with the same type still sets the
// texture.
void TVLFpPanelStatus::SetNeedType(int type)
{
    // The type rarely changes: the texture is looked up only when it does.
    if (type == mShownType || !mPlatePicture)
        return;
    mShownType = type;
    mPlatePicture->SetTexture(fx::Texture(str(kPictureFolder) + str::getFormatted("plate_%d", type)));
}

void TVLFpPanelStatus::Reset()
{
    if (mScore)
        mScore->Reset();
}

// ResumeIf names the step, so a counter arrival is tied to the collect step of the tutorial.
void TVLFpPanelStatus::OnScoreShown()
{
    if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
        tutorial->ResumeIf(kFpCollectComplete);
}

// The slide moves before the counter updates, and the redraw is requested last, after this frame's
// changes are made.
bool TVLFpPanelStatus::OnTaskAnimate()
{
    mSlide.Frame();
    UpdateProgress();
    if (mScore)
        mScore->Update();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
