// TLRHeatStation: what the stove and the granny cook's burner share: a station whose cooked
// product waits a safe time, then overcooks and finally burns into its burnt product, and which,
// while its product cooks or waits, may ask for a quality action through a fading bubble and a
// tappable control beside it (the stove's order-button trigger, the burner's button).
//
//   cooking: 0 idle, 1 cooking, 2 cooked (safe for "cooking_delay"), 3 overcooking
//            ("burning_time"), 4 burn warning ("burning_delay", the warning sound
//            "burn_sound_lead" seconds before the end), 5 burnt; 6 until Init.
//   request: 0 waiting ("quality_delay_time_min" to "_max"), 1 requesting (for
//            "quality_wait_time"), 2 closed.
//
// Its signs tell the player what its food wants: the bar fills while the food cooks and then
// shows its burning, the ready sign stands from the moment the food is done (state 2) for as long
// as it can be taken as it is (states 3 and 4 too), and the turn bubble and control show while a
// turn is asked for; a bubble closed fades out whatever the state.
//
// Root keys: "offset_cook_progress", "offset_bad_progress", "offset_safe_flame",
// "offset_quality_request", "offset_quality_trigger", "offset_ready", the textures
// "texture_cook_progress", "texture_bad_progress", "texture_cook_effect", "texture_steam",
// "texture_steam_bad", "texture_safe_flame", "texture_burn_icon", "texture_ready", "sign_layer"
// (how far over the station its signs are drawn: the bar, the ready sign, the turn bubble and the
// control; without it the bar and the ready sign 6, the bubble and the control 15), and per
// product tag "burnt_", "product_", "quality_", "sound_cooking_<tag>_<n>",
// "sound_ready_<tag>_<n>". Level keys: the station's and the timings above. The two kinds differ in
// the parameters below and in what they read more.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "restaurant/kitchen/qualityrequest.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/play/tutorialsteps.h"
#include "toolkit/bezierunion.h"
#include "toolkit/timer.h"

class TLRHeatStation : public TLRStation
{
public:
    enum eState
    {
        kStateIdle = 0,
        kStateCooking = 1,
        kStateCooked = 2,
        kStateOvercooking = 3,
        kStateBurnWarning = 4,
        kStateBurnt = 5,
        kStateNotInitialised = 6,
    };
    enum eRequestState
    {
        kRequestWaiting = 0,
        kRequestOpen = 1,
        kRequestClosed = 2,
    };

    // What tells the two kinds apart besides their own keys.
    struct TTraits
    {
        std::vector<eTutorial> cookedHolds;   // hold a cooked product in state 2
        std::vector<eTutorial> requestHolds;  // keep a timed-out request open
        std::vector<eTutorial> requestOpened; // completed when a request opens
        std::vector<eTutorial> requestClosed; // completed when a request closes
        int flameLayer = 0;                   // safe flame and burn icon, above the station
    };

    using TSoundMap = std::map<eProduct, std::vector<VT51::str>>;

    static constexpr const char* kWarningSound = "audio/sfx/game/mstation_to_bad";
    static constexpr const char* kRequestSound = "audio/sfx/game/mstation_operation";
    static constexpr const char* kAnsweredSound = "audio/sfx/game/mstation_operation_good";

    explicit TLRHeatStation(const TTraits& traits);
    ~TLRHeatStation() override;

    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    eProduct Take() override;
    void Run(eProduct raw) override;
    void Complete() override;
    void SetCurProduct(eProduct product) override;

    void SetState(int state);
    void SetQualityRequestState(int state);
    void UpdateQualityRequest(float seconds);
    // The bubble shows the current product's quality picture, or none.
    void UpdateQualityObjectTexture();
    // A random one of the product's sounds; nothing without.
    void PlayProductSound(const TSoundMap& sounds, eProduct product) const;
    // base + "_1", "_2", ... up to the first absent or empty value.
    static void LoadProductSounds(const VT51::TiXmlElement* element, const VT51::str& base,
                                  std::vector<VT51::str>& names);

    int GetState() const { return mState; }
    int GetRequestState() const { return mRequestState; }
    bool HasSafeFlames() const { return mSafeFlames; }
    TLRQualityRequest& GetQualityRequest() { return *mRequest; }
    // The layer over the station of a sign whose layer the file leaves to the kind (the default).
    int GetSignLayer(int byDefault) const { return mSignLayer >= 0 ? mSignLayer : byDefault; }
    const TTimeInterval& GetQualityDelay() const { return mQualityDelay; }
    const TTimeInterval& GetQualityWait() const { return mQualityWait; }
    const VT51::TAnimatedSpritePtr& GetCookProgress() const { return mCookProgress; }
    const VT51::TAnimatedSpritePtr& GetBadProgress() const { return mBadProgress; }
    const VT51::TAnimatedSpritePtr& GetSafeFlame() const { return mSafeFlame; }
    const VT51::TSpritePtr& GetBurnIcon() const { return mBurnIcon; }
    const VT51::TSpritePtr& GetReadySign() const { return mReadySign; }
    const VT51::TSpritePtr& GetProductSprite() const { return mProductSprite; }
    const VT51::TAnimatedSpritePtr& GetSteam() const { return mSteam; }
    const VT51::TAnimatedSpritePtr& GetBadSteam() const { return mBadSteam; }
    const VT51::TAnimatedSpritePtr& GetCookEffect() const { return mCookEffect; }

protected:
    static constexpr int kTurnSignLayer = 15; // the bubble's and the control's without "sign_layer"
    static constexpr int kBarLayer = 6;       // the bar's and the ready sign's

    // The layer the food and what shows its cooking (pan, coals, product, flames, steam) are drawn
    // over: with the station's signs, as far under them as the food lies under the bar, so over
    // the heroine and the dishes in her hands wherever she stands (a file's "sign_layer" lifts the
    // signs over her). The station's box stays under her: at the next place or at the station
    // itself she hid the food about to burn.
    int FoodLayer(int layer) const { return layer + GetSignLayer(kBarLayer) - kBarLayer; }

    // The tap control beside the station: its Init from the elements the kind names, and its
    // active flag, which follows the request.
    virtual void InitControl(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) = 0;
    virtual void SetControlActive(bool active) = 0;
    // Whether someone is on the way to answer the request through the control (the heroine has
    // the stove's trigger queued): the request then stays open past its wait.
    virtual bool ControlAwaited() const { return false; }
    // The kind's own offsets and pictures from the root.
    virtual void ReadLayout(const VT51::TiXmlElement* root) = 0;
    // Per-product keys that depend on the work set (the stove's per-product offsets).
    virtual void ReadProductLayout(const VT51::TiXmlElement* /*root*/, const std::set<eProduct>& /*products*/) {}
    // After the entry actions of a cooking state (the stove places its sprites per product).
    virtual void OnStateEntered(int /*state*/) {}
    // The pan follows the product (the stove's).
    virtual void ShowHolder(bool /*shown*/) {}

    void SetSafeFlames(bool on) { mSafeFlames = on; }
    // An animated or a still picture of the key (empty name: no texture).
    static void LoadAnimated(VT51::TAnimatedSprite& sprite, const VT51::TiXmlElement* root, const char* key);
    static void LoadStill(VT51::TSprite& sprite, const VT51::TiXmlElement* root, const char* key);

    VT51::TAnimatedSpritePtr mCookProgress;
    VT51::TAnimatedSpritePtr mBadProgress;
    VT51::TAnimatedSpritePtr mCookEffect;
    VT51::TAnimatedSpritePtr mSteam;
    VT51::TAnimatedSpritePtr mBadSteam;
    VT51::TSpritePtr mProductSprite;
    VT51::TAnimatedSpritePtr mSafeFlame;
    VT51::TSpritePtr mBurnIcon;
    VT51::TSpritePtr mReadySign;
    VT51::TVec2 mCookProgressOffset, mBadProgressOffset, mSafeFlameOffset, mRequestOffset, mControlOffset;
    VT51::TVec2 mReadyOffset;
    // The root's "sign_layer", -1 without it: over whoever stands in front of the station.
    int mSignLayer = -1;
    std::map<eProduct, VT51::TTexturePtr> mProductTextures;
    std::map<eProduct, VT51::TTexturePtr> mQualityTextures;
    std::map<eProduct, eProduct> mBurntProducts;

private:
    void EnterState(int state);
    // Holds the cooking timers: the tutorial's no-cooking lock.
    static bool Held();
    bool AnyCurrent(const std::vector<eTutorial>& steps) const;
    static void Complete(const std::vector<eTutorial>& steps);
    void ShowFlame(bool flameShown, float flameProgress, bool iconShown);
    void Pulse(const VT51::TAnimatedSpritePtr& sprite, float seconds);

    TTraits mTraits;
    std::unique_ptr<TLRQualityRequest> mRequest;
    std::unique_ptr<TBezierFunctionUnion> mProgressBlink;
    int mRequestState = kRequestClosed;
    int mState = kStateNotInitialised;
    bool mSafeFlames = false;
    TTimeInterval mQualityDelay, mQualityWait, mBurnSoundLead;
    TTimeInterval mCookingDelay, mBurningTime, mBurningDelay;
    TSoundMap mCookingSounds, mReadySounds;
};
