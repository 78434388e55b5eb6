/*
 * Cooks a product over heat and lets it spoil when nobody takes it. Run starts the cooking,
 * Complete marks it done, and from there the timers advanced in Update carry it through
 * overcooking and the burn warning to burnt, until Take returns the station to idle. SetState is
 * the way from one state to the next and sets sprites, sounds and timers on entry. A second,
 * smaller machine runs beside it while food cooks or stands done: it waits, opens a quality
 * request for a limited time and closes it. Init has to come first, since it reads the timings and
 * pictures and enters idle.
 */
#include "restaurant/kitchen/heatstation.h"

#include <algorithm>

#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "shell/utils.h"
#include "toolkit/curveeffects.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "progress/userdata.h"

using namespace VT51;

namespace {

constexpr const char* kProgressBlinkCurves = "config/curves/fx_progress_blink.xml";
constexpr const char* kWaveTexture = "restaurants/common/wave";
constexpr const char* kWaveCurves = "config/curves/fx_wave.xml";

// Bars and the safe flame are made without the game clock because their frame is set by hand from
// a timer's progress; the cook effect and the steams play by themselves and so run on it.
TAnimatedSpritePtr HiddenAnimated(int layer, bool gameClock)
{
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(layer);
    sprite->SetVisible(false);
    if (gameClock)
        kitchen::RunOnGameClock(*sprite);
    return sprite;
}

TSpritePtr HiddenStill(int layer)
{
    TSpritePtr sprite = TSprite::Create(layer);
    sprite->SetVisible(false);
    return sprite;
}

// Stopping comes before playing, so an effect still running from earlier is played anew. With
// shown false the sprite is left hidden and stopped.
void Restart(TAnimatedSprite& sprite, bool shown)
{
    sprite.SetVisible(shown);
    sprite.Stop();
    if (shown)
        sprite.Play(str("main"));
}

float Seconds(const TiXmlElement* level, const char* key)
{
    return kitchen::AttributeFloat(level, key);
}

// Equal ends leave the interval no spread, so each timing set this way has one fixed length,
// unlike the quality delay with its separate minimum and maximum.
void Fixed(TTimeInterval& interval, float seconds)
{
    interval.minimum = seconds;
    interval.maximum = seconds;
}

} // namespace

// The layers given here are only starting values; SetLayer replaces them with ones relative to the
// station's layer.
TLRHeatStation::TLRHeatStation(const TTraits& traits)
    : mCookProgress(HiddenAnimated(6, false)), mBadProgress(HiddenAnimated(6, false)),
      mCookEffect(HiddenAnimated(5, true)), mSteam(HiddenAnimated(8, true)), mBadSteam(HiddenAnimated(8, true)),
      mProductSprite(HiddenStill(4)), mSafeFlame(HiddenAnimated(4, false)), mBurnIcon(HiddenStill(4)),
      mReadySign(HiddenStill(kBarLayer)), mTraits(traits), mRequest(std::make_unique<TLRQualityRequest>()),
      mProgressBlink(fx::StartCurves(kProgressBlinkCurves))
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TSpritePtr& sprite :
             {TSpritePtr(mCookProgress), TSpritePtr(mBadProgress), TSpritePtr(mCookEffect), TSpritePtr(mSteam),
              TSpritePtr(mBadSteam), mProductSprite, TSpritePtr(mSafeFlame), mBurnIcon, mReadySign})
            holder->AddChild(sprite);
}

TLRHeatStation::~TLRHeatStation()
{
    // Keep this list equal to the one in the constructor: a sprite added there but not removed
    // here could stay on screen after the station is gone.
    for (const TSpritePtr& sprite :
         {TSpritePtr(mCookProgress), TSpritePtr(mBadProgress), TSpritePtr(mCookEffect), TSpritePtr(mSteam),
          TSpritePtr(mBadSteam), mProductSprite, TSpritePtr(mSafeFlame), mBurnIcon, mReadySign})
        fx::RemoveFromOverlay(sprite);
}

// Without a resource manager the sprite keeps the texture it has; the same holds for LoadStill.
void TLRHeatStation::LoadAnimated(TAnimatedSprite& sprite, const TiXmlElement* root, const char* key)
{
    if (TResourceManager* resources = TResourceManager::GetInstance())
        sprite.SetTexture(resources->GetAnimTexture(kitchen::AttributeText(root, key)));
}

void TLRHeatStation::LoadStill(TSprite& sprite, const TiXmlElement* root, const char* key)
{
    if (TResourceManager* resources = TResourceManager::GetInstance())
        sprite.SetTexture(resources->GetTexture(kitchen::AttributeText(root, key), true));
}

void TLRHeatStation::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRStation::Init(level, root);
    InitControl(level, root);
    mRequest->Init(level, level);

    mCookProgressOffset = kitchen::AttributeVec2(root, "offset_cook_progress");
    mBadProgressOffset = kitchen::AttributeVec2(root, "offset_bad_progress");
    mSafeFlameOffset = kitchen::AttributeVec2(root, "offset_safe_flame");
    mRequestOffset = kitchen::AttributeVec2(root, "offset_quality_request");
    mControlOffset = kitchen::AttributeVec2(root, "offset_quality_trigger");
    mReadyOffset = kitchen::AttributeVec2(root, "offset_ready");
    // An absent "sign_layer" is stored as -1, which keeps it apart from a written 0.
    mSignLayer = kitchen::AttributeText(root, "sign_layer").empty() ? -1 : kitchen::AttributeInt(root, "sign_layer");
    LoadAnimated(*mCookProgress, root, "texture_cook_progress");
    LoadAnimated(*mBadProgress, root, "texture_bad_progress");
    LoadAnimated(*mCookEffect, root, "texture_cook_effect");
    LoadAnimated(*mSteam, root, "texture_steam");
    LoadAnimated(*mBadSteam, root, "texture_steam_bad");
    LoadAnimated(*mSafeFlame, root, "texture_safe_flame");
    LoadStill(*mBurnIcon, root, "texture_burn_icon");
    LoadStill(*mReadySign, root, "texture_ready");
    ReadLayout(root);

    // The work set: every product of the work lines and what they burn into.
    std::set<eProduct> products;
    GetWorkProducts(products);
    mBurntProducts.clear();
    // A product without a "burnt_" attribute gets no entry and keeps its type when it burns.
    for (eProduct product : products)
    {
        const str burnt = kitchen::AttributeText(root, ("burnt_" + str(TTags<eProduct>::getTag(product))).get_utf8());
        if (!burnt.empty())
            mBurntProducts[product] = TTags<eProduct>::parse(burnt);
    }
    // The burnt results join the set in a pass of their own, after the lookup above. They get
    // pictures like the rest, but no "burnt_" attribute is read for them unless they are work
    // products themselves.
    for (const auto& [product, burnt] : mBurntProducts)
        products.insert(burnt);
    TResourceManager* resources = TResourceManager::GetInstance();
    mProductTextures.clear();
    mQualityTextures.clear();
    for (eProduct product : products)
    {
        const str tag = TTags<eProduct>::getTag(product);
        if (resources)
            mProductTextures[product] =
                resources->GetTexture(kitchen::AttributeText(root, ("product_" + tag).get_utf8()), true);
        // The quality picture is optional; a product without an entry opens its request with no
        // object picture.
        const str quality = kitchen::AttributeText(root, ("quality_" + tag).get_utf8());
        if (!quality.empty() && resources)
            mQualityTextures[product] = resources->GetTexture(quality, true);
    }
    ReadProductLayout(root, products);

    // Timings come from the level element, while pictures, offsets and sounds come from the root.
    // The two quality timers are reset right here; the cooking and burning timers are reset on
    // entering idle.
    Fixed(mCookingDelay, Seconds(level, "cooking_delay"));
    Fixed(mBurningTime, Seconds(level, "burning_time"));
    Fixed(mBurningDelay, Seconds(level, "burning_delay"));
    mQualityDelay.minimum = Seconds(level, "quality_delay_time_min");
    mQualityDelay.maximum = Seconds(level, "quality_delay_time_max");
    Fixed(mQualityWait, Seconds(level, "quality_wait_time"));
    mQualityDelay.Reset();
    mQualityWait.Reset();
    // Counts from the start of the burn warning to its sound. With a "burning_delay" of 5 and a
    // "burn_sound_lead" of 2 the interval is 3 seconds, so the sound comes 2 seconds before the
    // food burns.
    Fixed(mBurnSoundLead, Seconds(level, "burning_delay") - Seconds(level, "burn_sound_lead"));

    mCookingSounds.clear();
    mReadySounds.clear();
    // Sounds are read for the whole product range, not only for the work set.
    for (int value = 0; value < kProductCount; ++value)
    {
        const str tag = TTags<eProduct>::getTag(eProduct(value));
        std::vector<str> names;
        LoadProductSounds(root, "sound_cooking_" + tag, names);
        if (!names.empty())
            mCookingSounds[eProduct(value)] = names;
        LoadProductSounds(root, "sound_ready_" + tag, names);
        if (!names.empty())
            mReadySounds[eProduct(value)] = names;
    }

    // Has to stay behind the reading above, because entering idle resets the timers that were just
    // given their lengths. A repeated Init leaves the current state alone.
    if (mState == kStateNotInitialised)
        SetState(kStateIdle);
}

// Reads base_1, base_2 and so on up to the first gap: with _1, _2 and _4 in the file, two names
// are loaded and _4 is ignored. The list is cleared first, so Init can reuse one vector for all
// products.
void TLRHeatStation::LoadProductSounds(const TiXmlElement* element, const str& base, std::vector<str>& names)
{
    names.clear();
    for (int n = 1;; ++n)
    {
        const str name = kitchen::AttributeText(element, str::getFormatted("%s_%d", base, n).get_utf8());
        if (name.empty())
            return;
        names.push_back(name);
    }
}

// Picks one of the product's sounds at random. The range includes both ends, hence the size minus
// one, and the check for an empty list keeps it from becoming 0 to -1.
void TLRHeatStation::PlayProductSound(const TSoundMap& sounds, eProduct product) const
{
    const auto found = sounds.find(product);
    if (found == sounds.end() || found->second.empty())
        return;
    const std::vector<str>& names = found->second;
    kitchen::PlaySound(names[size_t(TGameRandom::RandRange(0, int(names.size()) - 1))]);
}

bool TLRHeatStation::Held()
{
    return kitchen::IsCookingHeld();
}

// An empty list gives false, so a station whose traits name no steps is not held by the tutorial.
bool TLRHeatStation::AnyCurrent(const std::vector<eTutorial>& steps) const
{
    return std::find(steps.begin(), steps.end(), kitchen::CurrentTutorialStep()) != steps.end();
}

// Reports the steps one by one in list order. It shares only its name with Complete(), which ends
// the cooking.
void TLRHeatStation::Complete(const std::vector<eTutorial>& steps)
{
    for (eTutorial step : steps)
        kitchen::CompleteTutorialSteps({step});
}

// Flame and burn icon share one place and layer, so the calls in EnterState show at most one of
// them: the flame until the food overcooks, the icon from then on. Where mSafeFlames is off, both
// stay hidden.
void TLRHeatStation::ShowFlame(bool flameShown, float flameProgress, bool iconShown)
{
    mSafeFlame->SetVisible(flameShown);
    TUtils::SetAnimProgress(mSafeFlame, flameProgress);
    mBurnIcon->SetVisible(iconShown);
}

// The entry work runs while mState still holds the old state, and so does OnStateEntered. A state
// set from inside either would be overwritten by the assignment that follows.
void TLRHeatStation::SetState(int state)
{
    EnterState(state);
    mState = state;
}

// The range test for the ready sign relies on the states from idle to burnt being numbered without
// others in between. A state the switch does not handle returns early, without OnStateEntered,
// though SetState still stores it.
void TLRHeatStation::EnterState(int state)
{
    // Food that can be taken as it is: done, overcooking or about to burn.
    if (state >= kStateIdle && state <= kStateBurnt)
        mReadySign->SetVisible(state == kStateCooked || state == kStateOvercooking || state == kStateBurnWarning);
    switch (state)
    {
    case kStateIdle:
        // The later states only advance these timers, so this is where they are made ready for the
        // next food.
        mCookingDelay.Reset();
        mBurningTime.Reset();
        mBurningDelay.Reset();
        mBurnSoundLead.Reset();
        mCookProgress->SetVisible(false);
        mBadProgress->SetVisible(false);
        TUtils::SetSpriteScale(mBadProgress, 1.0f);
        Restart(*mCookEffect, false);
        Restart(*mSteam, false);
        Restart(*mBadSteam, false);
        ShowFlame(mSafeFlames, 1.0f, false);
        SetQuality(false);
        // A request still open when the product goes must not carry over to the next one: it
        // closes without the answered sound.
        if (mRequestState == kRequestOpen)
        {
            SetControlActive(false);
            mRequest->Hide(false);
            mRequestState = kRequestClosed;
        }
        break;
    case kStateCooking:
        // Each cooking starts the quality request afresh, with its delay counted from here.
        SetQualityRequestState(kRequestWaiting);
        mCookProgress->SetVisible(true);
        // The blink of the previous food may have left the bar at some other size.
        TUtils::SetSpriteScale(mCookProgress, 1.0f);
        TUtils::SetAnimProgress(mCookProgress, 0.0f);
        Restart(*mCookEffect, true);
        ShowFlame(mSafeFlames, 1.0f, false);
        PlayProductSound(mCookingSounds, GetProductType());
        break;
    case kStateCooked:
        TUtils::SetAnimProgress(mCookProgress, 1.0f);
        if (mProgressBlink)
            mProgressBlink->Start(true);
        new TVLFXParticle(GetPosition(), kWaveTexture, kWaveCurves); // the effect pool owns it
        PlayProductSound(mReadySounds, GetProductType());
        ShowFlame(mSafeFlames, 1.0f, false);
        break;
    case kStateOvercooking:
        mCookProgress->SetVisible(false);
        mBadProgress->SetVisible(true);
        TUtils::SetSpriteScale(mBadProgress, 1.0f);
        TUtils::SetAnimProgress(mBadProgress, 0.0f);
        Restart(*mSteam, true);
        ShowFlame(false, 0.0f, mSafeFlames);
        // Quality gained earlier is lost once the food overcooks.
        SetQuality(false);
        break;
    case kStateBurnWarning:
        TUtils::SetAnimProgress(mBadProgress, 1.0f);
        if (mProgressBlink)
            mProgressBlink->Start(true);
        ShowFlame(false, 0.0f, mSafeFlames);
        break;
    case kStateBurnt: {
        if (TUserData* user = TUserData::GetInstance())
            ++user->mLevelData.mBurnCount;
        // The lookup uses the raw type, so it must come before SetCurProduct changes it.
        // OnStateEntered then already sees the burnt product.
        const auto burnt = mBurntProducts.find(GetProductType());
        if (burnt != mBurntProducts.end())
            SetCurProduct(burnt->second);
        mBadProgress->SetVisible(false);
        TUtils::SetAnimProgress(mBadProgress, 1.0f);
        ShowFlame(false, 0.0f, mSafeFlames);
        Restart(*mSteam, false);
        Restart(*mBadSteam, true);
        break;
    }
    default: return;
    }
    OnStateEntered(state);
}

// A request that times out also closes through here, with the sound and the tutorial steps of
// closing. That is why idle shuts an open request by hand instead.
void TLRHeatStation::SetQualityRequestState(int state)
{
    switch (state)
    {
    case kRequestWaiting:
        mQualityDelay.Reset();
        mQualityWait.Reset();
        break;
    case kRequestOpen:
        SetControlActive(true);
        mRequest->Show();
        mRequest->SetProgress(0.0f);
        UpdateQualityObjectTexture();
        kitchen::PlaySound(kRequestSound);
        Complete(mTraits.requestOpened);
        break;
    case kRequestClosed:
        SetControlActive(false);
        mRequest->Hide(false);
        kitchen::PlaySound(kAnsweredSound);
        Complete(mTraits.requestClosed);
        break;
    default: break;
    }
    mRequestState = state;
}

// Runs only while food cooks or stands done, so neither timer moves once overcooking begins. A
// hold on cooking stops the timers too, but the bubble is still updated.
void TLRHeatStation::UpdateQualityRequest(float seconds)
{
    if (mRequestState == kRequestWaiting)
    {
        if (!Held())
            mQualityDelay.Advance(seconds);
        if (mQualityDelay.Elapsed())
            SetQualityRequestState(kRequestOpen);
    }
    else if (mRequestState == kRequestOpen)
    {
        if (!Held())
            mQualityWait.Advance(seconds);
        // A turn tapped in time counts however long the walk to it takes.
        if (mQualityWait.Elapsed() && !AnyCurrent(mTraits.requestHolds) && !ControlAwaited())
            SetQualityRequestState(kRequestClosed); // timed out: no quality
        mRequest->SetProgress(mQualityWait.GetProgress());
    }
    mRequest->Update(seconds);
}

// Passing null for a product without a quality picture keeps the previous product's picture from
// staying in the bubble.
void TLRHeatStation::UpdateQualityObjectTexture()
{
    const auto found = mQualityTextures.find(GetProductType());
    mRequest->SetObjectTexture(found == mQualityTextures.end() ? nullptr : found->second);
}

// Both bars share this one curve. That works because only one of them pulses in a given state, and
// entering that state starts the curve again.
void TLRHeatStation::Pulse(const TAnimatedSpritePtr& sprite, float seconds)
{
    if (!mProgressBlink)
        return;
    mProgressBlink->Advance(seconds);
    TUtils::SetSpriteScale(sprite, mProgressBlink->getValue("scale", 0.0f));
}

void TLRHeatStation::Update(float seconds)
{
    // The base goes first, so a state it brings about is handled by the switch in the same call.
    TLRStation::Update(seconds);
    switch (mState)
    {
    case kStateCooking:
        TUtils::SetAnimProgress(mCookProgress, GetWorkProgress());
        UpdateQualityRequest(seconds);
        break;
    case kStateCooked:
        if (!Held())
            mCookingDelay.Advance(seconds);
        // While one of the cookedHolds steps is current, the food stays done even with the delay
        // used up; it overcooks on the first update after the step has passed.
        if (mCookingDelay.Elapsed() && !AnyCurrent(mTraits.cookedHolds))
        {
            SetState(kStateOvercooking);
            // Leaves before the lines below, which belong to food still done and would set the
            // flame, bar and request again after overcooking was entered.
            break;
        }
        // With a "cooking_delay" of 4 seconds, one second in, the progress is 0.25 and the flame
        // stands at 0.75.
        TUtils::SetAnimProgress(mSafeFlame, 1.0f - mCookingDelay.GetProgress()); // the flame runs down
        UpdateQualityRequest(seconds);
        Pulse(mCookProgress, seconds);
        break;
    case kStateOvercooking:
        if (!Held())
            mBurningTime.Advance(seconds);
        if (mBurningTime.Elapsed())
            SetState(kStateBurnWarning);
        else
            TUtils::SetAnimProgress(mBadProgress, mBurningTime.GetProgress());
        break;
    case kStateBurnWarning:
        if (!Held())
            mBurningDelay.Advance(seconds);
        if (mBurningDelay.Elapsed())
            SetState(kStateBurnt);
        else
            Pulse(mBadProgress, seconds);
        // The warning counts on while the tutorial holds the burning.
        if (!mBurnSoundLead.Elapsed())
        {
            // The timer is tested before and after the step, so the sound plays only in the update
            // that reaches the end, once per warning.
            mBurnSoundLead.Advance(seconds);
            if (mBurnSoundLead.Elapsed())
                kitchen::PlaySound(kWarningSound);
        }
        break;
    default: break;
    }
    // Cooking and done, the request machine moves the bubble; otherwise a bubble closed still
    // fades out instead of standing over the stove until its next food.
    if (mState != kStateCooking && mState != kStateCooked)
        mRequest->Update(seconds);
}

eProduct TLRHeatStation::Take()
{
    // Idle is entered while the product is still in place, and that already clears the quality.
    // Whoever needs the quality must read it before calling Take.
    SetState(kStateIdle);
    return TLRStation::Take();
}

void TLRHeatStation::Run(eProduct raw)
{
    // The base takes the raw product first, as IsWork is asked about the result. Only an idle
    // station starts cooking, so a further product does not restart food already on the heat.
    TLRStation::Run(raw);
    if (mState == kStateIdle && IsWork())
        SetState(kStateCooking);
}

void TLRHeatStation::Complete()
{
    // After the base has finished, the ready sound is looked up for the product the station then
    // holds. In any state but cooking the call changes no state here.
    TLRStation::Complete();
    if (mState == kStateCooking)
        SetState(kStateCooked);
}

void TLRHeatStation::SetCurProduct(eProduct product)
{
    TLRStation::SetCurProduct(product);
    const auto texture = mProductTextures.find(product);
    // Only work products and what they burn into have a texture entry; for anything else the food
    // and its holder are hidden together.
    const bool shown = product != kProductNone && texture != mProductTextures.end();
    if (shown)
        mProductSprite->SetTexture(texture->second);
    mProductSprite->SetVisible(shown);
    ShowHolder(shown);
}

void TLRHeatStation::SetLayer(int layer)
{
    mRequest->SetLayer(layer + GetSignLayer(kTurnSignLayer));
    mCookProgress->SetLayer(layer + GetSignLayer(kBarLayer));
    mBadProgress->SetLayer(layer + GetSignLayer(kBarLayer));
    mReadySign->SetLayer(layer + GetSignLayer(kBarLayer));
    // Signs are layered from the station itself, food and effects from the food layer. If that is
    // 10, the product lies at 14, the cook effect at 15 and the steam at 18, so steam covers the
    // effect and the effect covers the food.
    const int food = FoodLayer(layer);
    mCookEffect->SetLayer(food + 5);
    mSteam->SetLayer(food + 8);
    mBadSteam->SetLayer(food + 8);
    mProductSprite->SetLayer(food + 4);
    mSafeFlame->SetLayer(food + mTraits.flameLayer);
    mBurnIcon->SetLayer(food + mTraits.flameLayer);
    TLRStation::SetLayer(layer);
}

void TLRHeatStation::SetPosition(const TVec2& position)
{
    mRequest->SetPosition(position + mRequestOffset);
    fx::SetTranslation(*mCookProgress, position + mCookProgressOffset);
    fx::SetTranslation(*mBadProgress, position + mBadProgressOffset);
    // The burn icon takes the flame's offset because it replaces the flame on the same spot.
    fx::SetTranslation(*mBurnIcon, position + mSafeFlameOffset);
    fx::SetTranslation(*mSafeFlame, position + mSafeFlameOffset);
    fx::SetTranslation(*mReadySign, position + mReadyOffset);
    TLRStation::SetPosition(position);
}
