/*
 * Runs the recipe ticket, the combo timer and the set counter from one repeating window task. Each
 * frame UpdateProgress answers the level's flags in the data container and clears those it has
 * handled, so a request is served once. A filled slot may start or renew the combo, and the
 * combo's state at the moment the ticket is emptied decides the bonus. Init creates the sprites
 * that nearly everything else touches, so it has to come first.
 */
#include "minigames/up_in_the_air/panelstatus.h"

#include <cmath>

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "toolkit/event.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kProductLayer = 109;
constexpr int kBackLayer = 110;
constexpr int kIconLayer = 111;
constexpr int kDishLayer = 110;
constexpr int kComboTimerLayer = 112;
constexpr const char* kFolder = "minigame_up_in_the_air/{world}/";
constexpr const char* kEmpty = "empty";
// The dish flights: a trail copy every 0.05 s, no growing, no delay.
constexpr float kTrailInterval = 0.05f;

// Cuts the fraction toward zero, so 12.9 becomes 12 and -12.9 becomes -12, which keeps the
// pictures on whole positions.
float Whole(double value)
{
    return float(int(std::trunc(value)));
}

TVec2 WholePoint(const TWindowStyle& style, const str& x, const str& y)
{
    return TVec2(Whole(style.GetNumber(x, 0)), Whole(style.GetNumber(y, 0)));
}

// Builds the style keys from the slot number: "icon" and 2 read "icon_2_pos_x" and "icon_2_pos_y".
TVec2 SlotPoint(const TWindowStyle& style, const char* name, unsigned slot)
{
    return WholePoint(style, str::getFormatted("%s_%u_pos_x", name, slot),
                      str::getFormatted("%s_%u_pos_y", name, slot));
}

str InFolder(const char* kind, const str& name)
{
    return str(kFolder) + kind + name;
}

TSpritePtr Picture(int layer, const str& texture, const TVec2& at)
{
    TSpritePtr sprite = TSprite::Create(layer, fx::Texture(texture));
    sprite->mDrawSpec.mBlendMode = 0;
    fx::SetTranslation(*sprite, at);
    return sprite;
}

// The sprite's matrix is the only record of its place, so flights and targets start from what is
// really on screen.
TVec2 Where(const TSprite& sprite)
{
    return TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
}

TDataContainer* Values()
{
    return TDataContainer::GetInstance();
}

void SetPoint(const str& x, const str& y, const TVec2& at)
{
    if (TDataContainer* values = Values())
    {
        values->SetFloat(x, at.x);
        values->SetFloat(y, at.y);
    }
}

// The store belongs to the effect class, not to this panel, so the counter waits for every live
// flight of that class.
bool DishFlightsAlive()
{
    return !TStorage<TVLUaFxFlyImage>::mHolder.empty();
}

} // namespace

TVLUaPanelStatus::~TVLUaPanelStatus()
{
    fx::ReleaseSprite(mDish);
    fx::ReleaseSprite(mComboTimer);
    for (TProduct& slot : mTicket)
    {
        fx::ReleaseSprite(slot.back);
        fx::ReleaseSprite(slot.icon);
        fx::ReleaseSprite(slot.product);
    }
    mScore.reset();
}

void TVLUaPanelStatus::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mSlide.Init(style, *this);

    mDish = Picture(kDishLayer, "ui/empty", WholePoint(style, "pic_reward_pos_x", "pic_reward_pos_y"));
    mComboTimer = TAnimatedSprite::Create(kComboTimerLayer);
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mComboTimer->SetTexture(resources->GetAnimTexture("minigame_up_in_the_air/combo_timer"));
    mComboTimer->mDrawSpec.mBlendMode = 0;
    mComboTimer->SetVisible(false);

    for (unsigned i = 0; i < kSlotCount; ++i)
    {
        TProduct& slot = mTicket[i];
        // Style keys and back pictures count from 1, the array from 0: mTicket[0] takes
        // "ticket_1_pos_x" and "icons_back_1".
        const unsigned number = i + 1;
        slot.texture = InFolder("products/", kEmpty);
        slot.back = Picture(kBackLayer, str(kFolder) + str::getFormatted("icons_back_%u", number),
                            SlotPoint(style, "ticket", number));
        slot.icon = Picture(kIconLayer, InFolder("icons/", kEmpty), SlotPoint(style, "icon", number));
        slot.product = Picture(kProductLayer, slot.texture, SlotPoint(style, "product", number));
    }
    SetPoint(uakeys::kTimerPosX, uakeys::kTimerPosY, WholePoint(style, "timer_pos_x", "timer_pos_y"));
}

// The counter is created only here, which is why other methods check mScore before using it. The
// first exchange runs before the repeating task starts, so a ticket already requested is loaded
// without waiting for a frame.
void TVLUaPanelStatus::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mScore = std::make_unique<TVLMgScore>(style);
    mScore->mArrivedEvent.Subscribe(MakeDelegate(this, &TVLUaPanelStatus::OnScoreShown));
    UpdateProgress();
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

// The count also limits the combo in FillSlot. For a recipe of 2, slots 0 and 1 are shown and slot
// 2 is hidden.
void TVLUaPanelStatus::SetProductCount(unsigned count)
{
    mProductCount = count;
    for (unsigned i = 0; i < kSlotCount; ++i)
    {
        const bool used = i < count;
        mTicket[i].back->SetVisible(used);
        mTicket[i].icon->SetVisible(used);
        mTicket[i].product->SetVisible(used);
    }
}

void TVLUaPanelStatus::RegisterSprites()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    if (!holder)
        return;
    // Every run's start panel registers them: each stays in the overlay once.
    auto once = [holder](const TSpritePtr& sprite) {
        holder->RemoveChild(sprite);
        holder->AddChild(sprite);
    };
    once(mDish);
    once(mComboTimer);
    for (const TProduct& slot : mTicket)
    {
        once(slot.back);
        once(slot.icon);
        once(slot.product);
    }
    holder->SetResort();
}

// The wanted products and their icons stay; only the filled state, the combo, the counter and a
// waiting landed product are cleared.
void TVLUaPanelStatus::Reset()
{
    ResetCombo();
    if (mScore)
        mScore->Reset();
    for (TProduct& slot : mTicket)
        SetEmpty(slot);
    // A product of the old run that landed last must not fill the new run's ticket.
    uakeys::WriteInt(uakeys::kCollectedProduct, 0);
}

// The slot keeps its number and texture, so the same recipe can fill it again for the next set.
void TVLUaPanelStatus::SetEmpty(TProduct& slot)
{
    slot.collected = false;
    slot.product->SetTexture(fx::Texture(InFolder("products/", kEmpty)));
}

// ---- the exchange with the level ----

void TVLUaPanelStatus::LoadTicket()
{
    uakeys::WriteInt(uakeys::kLoadProducts, 0);
    const TDataContainer* values = Values();
    for (unsigned k = 0; k < kSlotCount; ++k)
    {
        TProduct& slot = mTicket[k];
        slot.number = uakeys::ReadInt(uakeys::kProductType[k]);
        const str name = values ? values->GetStr(uakeys::kProductName[k], str()) : str();
        slot.texture = InFolder("products/", name);
        slot.icon->SetTexture(fx::Texture(InFolder("icons/", name)));
        // TVLUaObject::Lock reads this point by the same product name when it sends a picture to
        // the ticket.
        SetPoint(uakeys::EffectTargetX(name), uakeys::EffectTargetY(name), Where(*slot.product));
    }
    const str dish = values ? values->GetStr(uakeys::kDish, str()) : str();
    mDish->SetTexture(fx::Texture(InFolder("dishes/", dish)));
}

// The search stops at the first slot with that number, so one landed product fills one slot.
bool TVLUaPanelStatus::FillSlot(int number)
{
    for (TProduct& slot : mTicket)
    {
        if (slot.number != number)
            continue;
        slot.collected = true;
        slot.product->SetTexture(fx::Texture(slot.texture));
        const unsigned index = unsigned(&slot - mTicket.data());
        // The product that completes the ticket starts no new timer: with 3 products the first two
        // fills start one, and the third must land while the second is still running. The cast to
        // int makes a count of 0 give -1 instead of wrapping to a huge unsigned limit.
        if (!mComboBroken && mComboCount < int(mProductCount) - 1)
        {
            StartCombo(index);
            if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
                tutorial->ResumeIf(kUaCollectTimer);
        }
        return true;
    }
    return false;
}

void TVLUaPanelStatus::EmptyTicketIntoDish()
{
    uakeys::WriteInt(uakeys::kRunSubsEffect, 0);
    // The bonus and its starting place must be settled before ResetCombo, which clears
    // mComboActive.
    if (mComboActive)
    {
        uakeys::WriteInt(uakeys::kComboBonus, 1);
        SetPoint(uakeys::kBonusBeginX, uakeys::kBonusBeginY, Where(*mComboTimer));
    }
    ResetCombo();
    uakeys::WriteInt(uakeys::kUpdateCounter, 1);
    const TVec2 dish = Where(*mDish);
    for (TProduct& slot : mTicket)
    {
        if (!slot.collected)
            continue;
        new TVLUaFxFlyImage(slot.texture, Where(*slot.product), dish, kTrailInterval, 1.0f, 1.0f, 0.0f);
        SetEmpty(slot);
    }
}

// The order matters: a new ticket is loaded before a landed product is matched against it, and
// that product is in its slot before the ticket is emptied, so the last one flies to the dish too.
void TVLUaPanelStatus::UpdateProgress()
{
    if (uakeys::ReadInt(uakeys::kLoadProducts) == 1)
        LoadTicket();
    // The level hands on one landed collect flight a frame, in the order they landed.
    const int landed = uakeys::ReadInt(uakeys::kCollectedProduct);
    // Product numbers start at 1 here; 0 means that nothing has landed.
    if (landed >= 1)
    {
        uakeys::WriteInt(uakeys::kCollectedProduct, 0);
        FillSlot(landed);
    }
    if (uakeys::ReadInt(uakeys::kRunSubsEffect) == 1 && uakeys::ReadInt(uakeys::kUpdateSubs) == 1)
        EmptyTicketIntoDish();
    if (uakeys::ReadInt(uakeys::kUpdateCounter) == 1 && !DishFlightsAlive())
    {
        uakeys::WriteInt(uakeys::kUpdateCounter, 0);
        if (mScore)
            mScore->SetScore(uakeys::ReadInt(uakeys::kCurrSubs));
    }
}

// ---- the combo ----

void TVLUaPanelStatus::StartCombo(unsigned slot)
{
    // Every start gives the full combo time again and moves the timer to the slot just filled.
    ++mComboCount;
    mComboActive = true;
    mComboTime = uakeys::ReadFloat(uakeys::kComboTime);
    mComboElapsed = 0.0f;
    fx::SetTranslation(*mComboTimer, Where(*mTicket[slot].product));
    mComboTimer->SetVisible(true);
    UpdateCombo(0.0f);
}

void TVLUaPanelStatus::UpdateCombo(float dt)
{
    if (!mComboActive)
        return;
    mComboElapsed += dt;
    // This check also protects the division below: a combo time of 0 breaks the combo at once, and
    // past this point the elapsed share is below 1. With 11 frames, a time of 2 s and 1.5 s
    // elapsed, 10 * 1.5 / 2 gives frame 7.
    if (mComboElapsed >= mComboTime)
    {
        BreakCombo();
        return;
    }
    // The timer runs from its first frame to its last as the combo time passes.
    const int frames = mComboTimer->GetNumFrames();
    if (frames > 0)
        mComboTimer->SetCurrentFrame(int(float(frames - 1) * mComboElapsed / mComboTime));
}

// The broken mark stays until ResetCombo, so later products of the same set cannot start a new
// combo.
void TVLUaPanelStatus::BreakCombo()
{
    mComboBroken = true;
    mComboActive = false;
    mComboTimer->SetVisible(false);
}

void TVLUaPanelStatus::ResetCombo()
{
    mComboBroken = false;
    mComboCount = 0;
    mComboActive = false;
    mComboTimer->SetVisible(false);
}

void TVLUaPanelStatus::OnScoreShown()
{
    if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
        tutorial->ResumeIf(kUaCollectComplete);
}

// ---- the frame ----

bool TVLUaPanelStatus::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    const float dt = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    mSlide.Update(dt);
    UpdateProgress();
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    // The exchange has already run, so a set completed in this frame is judged before the frame's
    // time is taken from the combo. A tutorial that locks the timer stops only the combo; the
    // slide keeps moving.
    UpdateCombo(tutorial && tutorial->LockedTimer() ? 0.0f : dt);
    if (mScore)
        mScore->Update();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
