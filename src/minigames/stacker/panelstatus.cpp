#include "minigames/stacker/panelstatus.h"

#include <cmath>

#include "minigames/framework/tutorial.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "toolkit/event.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

float Number(TWindowStyle& style, const str& key)
{
    return float(style.GetNumber(key, 0));
}

// A picture of the style's keys prefix + "layer", "pos_x", "pos_y", alpha blended, not yet in
// the overlay.
TSpritePtr StylePicture(TWindowStyle& style, const str& prefix, const str& texture)
{
    TSpritePtr sprite = TSprite::Create(int(Number(style, prefix + "layer")), fx::Texture(texture));
    sprite->mDrawSpec.mBlendMode = 0;
    fx::SetTranslation(*sprite, TVec2(Number(style, prefix + "pos_x"), Number(style, prefix + "pos_y")));
    return sprite;
}

// The dish of the level file the level will read.
str DishTexture()
{
    const TiXmlDocument* level = TVLStackerLevel::GetLevelXml();
    return xmlattr::AttributeText(level ? level->RootElement() : nullptr, "dish_texture");
}

void ResumeTutorial(unsigned step)
{
    if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
        tutorial->ResumeIf(step);
}

} // namespace

TVLStackerPanelStatus::~TVLStackerPanelStatus()
{
    fx::ReleaseSprite(mBackground);
    fx::ReleaseSprite(mHolder);
    fx::ReleaseSprite(mDish);
    mScore.reset();
}

void TVLStackerPanelStatus::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mSlide.Init(style, *this);

    mBackground = StylePicture(style, "pic_background_", style.GetString("pic_background_texture", ""));
    mHolder = StylePicture(style, "pic_holder_", style.GetString("pic_holder_texture", ""));
    mDish = StylePicture(style, "pic_dish_", DishTexture());
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();

    if (TDataContainer* values = TDataContainer::GetInstance())
    {
        // The bar's place is whole pixels; the dish keeps its fraction.
        values->SetFloat(stkeys::kTimerPosX, std::trunc(Number(style, "timer_pos_x")));
        values->SetFloat(stkeys::kTimerPosY, std::trunc(Number(style, "timer_pos_y")));
        values->SetFloat(stkeys::kDishPosX, Number(style, "pic_dish_pos_x"));
        values->SetFloat(stkeys::kDishPosY, Number(style, "pic_dish_pos_y"));
    }
}

void TVLStackerPanelStatus::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mScore = std::make_unique<TVLMgScore>(style);
    mScore->mArrivedEvent.Subscribe(MakeDelegate(this, &TVLStackerPanelStatus::OnScoreShown));
    mScore->mShownEvent.Subscribe(MakeDelegate(this, &TVLStackerPanelStatus::OnScoreChanged));
    UpdateProgress();
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void TVLStackerPanelStatus::RegisterSprites()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    if (!holder)
        return;
    // A replay's screen registers them again: each stays in the overlay once.
    for (const TSpritePtr* sprite : {&mBackground, &mHolder, &mDish})
    {
        holder->RemoveChild(*sprite);
        holder->AddChild(*sprite);
    }
    holder->SetResort();
}

void TVLStackerPanelStatus::Show()
{
    mSlide.Show();
}

void TVLStackerPanelStatus::Hide()
{
    mSlide.Hide();
}

void TVLStackerPanelStatus::Reset()
{
    if (mScore)
        mScore->Reset();
}

bool TVLStackerPanelStatus::Showing(float dt)
{
    return mSlide.Showing(dt);
}

bool TVLStackerPanelStatus::Hiding(float dt)
{
    return mSlide.Hiding(dt);
}

void TVLStackerPanelStatus::UpdateProgress()
{
    // A set's count shows once its last picture has landed on the dish; sets completed in the
    // meantime show as one jump to the latest count.
    if (stkeys::ReadInt(stkeys::kUpdateSubs) == 0 || !TStorage<TVLStFxFlyImage>::mHolder.empty())
        return;
    if (TDataContainer* values = TDataContainer::GetInstance())
        values->SetInt(stkeys::kUpdateSubs, 0);
    if (mScore)
        mScore->SetScore(stkeys::ReadInt(stkeys::kCurrSubs));
}

void TVLStackerPanelStatus::OnScoreShown()
{
    ResumeTutorial(kStCollectDish1);
}

void TVLStackerPanelStatus::OnScoreChanged()
{
    ResumeTutorial(kStCollectDish2);
}

bool TVLStackerPanelStatus::OnTaskAnimate()
{
    mSlide.Frame();
    UpdateProgress();
    if (mScore)
        mScore->Update();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
