/*
 * Turns a raw product into a finished one over time, following a work table read from the level
 * element. Run puts the raw product in and starts the clock, Update advances it and calls
 * Complete, which swaps in the result, and Take empties the station. The current product is also
 * the key to the table while work runs, so it must stay the raw one until Complete. A second
 * countdown in Update lets the quality of a finished product expire. The glow and the progress bar
 * are children of the main sprite, while the quality mark is placed and layered separately.
 */
#include "restaurant/kitchen/station.h"

#include <algorithm>

#include "restaurant/kitchen/gauge.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// While one of these tutorial steps is current a finished work waits: the step shows the player
// the full bar before it moves on.
bool HoldsCompletion(eTutorial step)
{
    switch (step)
    {
    case kTutorialLrSoupSeason:
    case kTutorialLrSandwichTurn:
    case kTutorialHhEyesTurn:
    case kTutorialHhPastaTurn:
    case kTutorialSubTurn:
    case kTutorialGmTurn:
    case kTutorialTtTurn:
    case kTutorialTtTurn2: return true;
    default: return false;
    }
}

TAnimatedTexturePtr StationTexture(const str& name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetAnimTexture(name) : nullptr;
}

} // namespace

TLRStation::TLRStation()
    : mMain(TAnimatedSprite::Create(0)), mHighlight(TAnimatedSprite::Create(0)), mProgress(TSprite::Create(-1))
{
    kitchen::RunOnGameClock(*mMain);
    kitchen::RunOnGameClock(*mHighlight);
    TLRBlink::MakeGlow(*mHighlight);
    mMain->AddChild(mHighlight);
    mProgress->SetVisible(false);
    mMain->AddChild(mProgress);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mMain);
        // The holder keeps a bare pointer to the station for GraphicsSync, so the destructor has
        // to take it out again.
        holder->mGraphSync.push_back(this);
    }
}

TLRStation::~TLRStation()
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        // Removing the main sprite takes its glow and progress bar with it.
        holder->RemoveChild(mMain);
        auto& sync = holder->mGraphSync;
        sync.erase(std::remove(sync.begin(), sync.end(), static_cast<TGraphSyncObject*>(this)), sync.end());
    }
}

void TLRStation::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    const str texture = kitchen::AttributeText(level, "texture");
    mMain->SetTexture(StationTexture(texture));
    mHighlight->SetTexture(StationTexture(texture));
    mName = kitchen::AttributeText(level, "name");
    mAutorun = kitchen::AttributeFlag(level, "autorun");

    // A repeated Init replaces the table rather than adding to it. Pointers from FindRaw do not
    // outlive this.
    mWorkTable.clear();
    kitchen::ForEachChildInRun(level, "work", [this](const TiXmlElement* line) {
        TWork work;
        work.raw = TTags<eProduct>::parse(kitchen::AttributeText(line, "raw"));
        work.product = TTags<eProduct>::parse(kitchen::AttributeText(line, "product"));
        work.time = kitchen::AttributeFloat(line, "time");
        mWorkTable.push_back(work);
    });

    mQualityEnabled = kitchen::AttributeFlag(level, "quality");
    mQualityOffset = kitchen::AttributeVec2(level, "quality_off");
    mQualityDecreaseTime = kitchen::AttributeFloat(level, "quality_decrease_time");
    mQualityLayer = kitchen::AttributeInt(level, "quality_layer");
    mWorkSound = kitchen::AttributeText(level, "work_sound");
    mReadySound = kitchen::AttributeText(level, "ready_sound");

    if (TResourceManager* resources = TResourceManager::GetInstance())
        mProgress->SetTexture(resources->GetTexture(kitchen::AttributeText(level, "texture_progress"), true));
    fx::SetTranslation(*mProgress, kitchen::AttributeVec2(level, "texture_progress_pos"));
    // Comes after the textures are set, since the timeline is played on both sprites.
    PlayAnim("empty");
}

const TLRStation::TWork* TLRStation::FindRaw(eProduct raw) const
{
    // When two lines name the same raw product, the first in file order wins. A null answer means
    // the station cannot work it.
    const auto found =
        std::find_if(mWorkTable.begin(), mWorkTable.end(), [raw](const TWork& work) { return work.raw == raw; });
    return found == mWorkTable.end() ? nullptr : &*found;
}

bool TLRStation::IsRawType(eProduct raw) const
{
    return FindRaw(raw) != nullptr;
}

bool TLRStation::IsProductType(eProduct product) const
{
    return std::any_of(mWorkTable.begin(), mWorkTable.end(),
                       [product](const TWork& work) { return work.product == product; });
}

eProduct TLRStation::WhatNeed(eProduct product) const
{
    const auto found = std::find_if(mWorkTable.begin(), mWorkTable.end(),
                                    [product](const TWork& work) { return work.product == product; });
    // kProductNone can also be the raw product of a real line, as an autorun station needs;
    // IsProductType tells that apart from a product not made here.
    return found == mWorkTable.end() ? kProductNone : found->raw;
}

eProduct TLRStation::WhatCook(eProduct raw) const
{
    const TWork* work = FindRaw(raw);
    return work ? work->product : kProductNone;
}

void TLRStation::SetQuality(bool quality)
{
    mQuality = quality;
    mQualityMark->SetVisible(quality);
    // The countdown is refilled whether quality goes on or off, but Update runs it only while
    // quality is on. With the countdown disabled, quality stays until it is switched off.
    if (mQualityEnabled)
        mQualityTimeLeft = mQualityDecreaseTime;
}

eProduct TLRStation::Take()
{
    // Copied first, because the next line clears the current product.
    const eProduct held = mCurrent;
    SetCurProduct(kProductNone);
    SetQuality(false);
    mProgress->SetVisible(false);
    PlayAnim("empty");
    return held;
}

void TLRStation::Run(eProduct raw)
{
    const TWork* work = FindRaw(raw);
    // A raw product without a line leaves the station exactly as it was.
    if (!work)
        return;
    mElapsed = 0.0f;
    mWorking = true;
    mWorkTime = work->time;
    SetCurProduct(raw);
    PlayAnim("work");
    kitchen::PlaySound(mWorkSound);
    UpdateProgress(); // shown empty, not whole, until the first update
    mProgress->SetVisible(true);
}

void TLRStation::Complete()
{
    mWorking = false;
    // Cuts off the last frame's overshoot: for a work of 8 s that ended at 8.4 s the bar stands at
    // 1, not 1.05.
    mElapsed = mWorkTime;
    // Looks up the line by the raw product that Run put in, so this must happen before the result
    // replaces it.
    const TWork* work = FindRaw(mCurrent);
    if (!work)
        return;
    SetCurProduct(work->product);
    PlayAnim("ready");
    kitchen::PlaySound(mReadySound);
    if (mQualityEnabled)
        SetQuality(true);
    // The steps of several lessons are reported together, without asking which kitchen this
    // station stands in.
    kitchen::CompleteTutorialSteps({kTutorialLrSandwichWaitMeat, kTutorialLrSandwichWait2, kTutorialLrSoupWait2,
                                    kTutorialHhEyesWait2, kTutorialHhPastaWait2, kTutorialSubWait2, kTutorialTtWaitMeat,
                                    kTutorialTtWait2, kTutorialGmWait2});
}

// The order of the blocks matters: work started by autorun already receives this frame's time, and
// quality granted by Complete already loses it. A quality time of 10 s thus stands at 9.95 after a
// completing frame of 0.05 s.
void TLRStation::Update(float seconds)
{
    if (IsHighLighted())
        mBlink.Advance(seconds);
    Highlight(mHighlight);
    // Takes effect only if the table has a line whose raw product is kProductNone; otherwise Run
    // returns at once and is tried again on the next update.
    if (mAutorun && IsEmpty() && !IsWork())
        Run(kProductNone);
    if (mWorking)
    {
        if (!kitchen::IsCookingHeld())
            mElapsed += seconds;
        // While a tutorial step holds the completion, the elapsed time may run past the work time;
        // the comparison still succeeds on the first update after the step has moved on.
        if (mElapsed >= mWorkTime && !HoldsCompletion(kitchen::CurrentTutorialStep()))
            Complete();
        // Follows Complete so that the bar shows the corrected, full value.
        UpdateProgress();
    }
    if (mQualityEnabled && mQuality && mQualityTimeLeft >= 0.0f)
    {
        if (!kitchen::IsCookingHeld())
            mQualityTimeLeft -= seconds;
        // The pulse is set only from 0, so later frames of the last stretch do not throw it back
        // to 1.
        if (mQualityTimeLeft <= kQualityPulseTime && mQualityMark->mPulse == 0.0f)
            mQualityMark->mPulse = 1.0f;
        if (mQualityTimeLeft <= 0.0f)
        {
            // Quality is switched off by hand here, because SetQuality(false) would refill the
            // countdown.
            mQualityTimeLeft = 0.0f;
            mQualityMark->SetVisible(false);
            mQuality = false;
        }
    }
}

void TLRStation::GraphicsSync()
{
    // Copies the main sprite's frame so that the glow always covers the picture being shown, even
    // if the two timelines drift apart.
    mHighlight->SetCurrentFrame(mMain->GetCurrentFrame());
}

void TLRStation::PlayAnim(const str& name)
{
    // Stopping and going back to frame 0 makes a timeline start over even when the same one is
    // already playing.
    mMain->Stop();
    mMain->SetCurrentFrame(0);
    mMain->Play(name);
    mHighlight->SetCurrentFrame(0);
    mHighlight->Play(name);
}

void TLRStation::Highlight(const TSpritePtr& sprite)
{
    if (sprite)
        mBlink.Apply(*sprite, IsHighLighted());
}

void TLRStation::UpdateProgress()
{
    kitchen::SetGaugeFill(*mProgress, GetWorkProgress());
}

void TLRStation::GetWorkProducts(std::set<eProduct>& products) const
{
    // The set merges repeats, so a product that is the result of one line and the raw product of
    // another appears once. A raw kProductNone is inserted like any other value.
    for (const TWork& work : mWorkTable)
    {
        products.insert(work.raw);
        products.insert(work.product);
    }
}

float TLRStation::GetWorkProgress() const
{
    // After 2 s of an 8 s work this is 0.25. A work time of zero counts as done, which avoids a
    // division by zero.
    return mWorkTime > 0.0f ? mElapsed / mWorkTime : 1.0f;
}

void TLRStation::SetLayer(int layer)
{
    mMain->SetLayer(layer, true);
    // The mark is no child of the main sprite, so it needs its own layer: a station on layer 10
    // with a "quality_layer" of 2 puts it on 12.
    mQualityMark->SetLayer(layer + mQualityLayer);
    TLRObject::SetLayer(layer);
}

void TLRStation::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mMain, position);
    mQualityMark->SetPosition(position + mQualityOffset);
    TLRObject::SetPosition(position);
}

void TLRStation::SetTint(const TColor& color)
{
    mMain->mDrawSpec.mTint = color;
}

bool TLRStation::HitTest(const TPoint& point)
{
    // A tap that misses the touch area still counts on the drawn picture, unless the station is
    // locked.
    return TLRObject::HitTest(point) || (!mLocked && mMain && PictureCovers(*mMain, point));
}
