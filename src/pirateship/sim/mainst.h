// TPSMainSt: a main cooking station of the pirate-ship kitchen. Left stations are pots of oil
// that take two raw foods (12 and 16), right stations grill pans that take one (15). A station
// takes one raw item from the heroine's hands (or the apprentice's), cooks it, asks once during
// cooking for a tool in its bare order cloud (done in time: one heart), then holds the dish ready,
// overcooks it (the heart is lost) and finally burns it; the dish is taken in any of the last
// three states through GetItem, then SetItem with the empty item.
//
// The level builds the stations by side and station id: 100 times the number of stations on that
// side plus the station's index on it (1 or 2 left stations: 101, 201, 202; 1 to 3 right ones:
// 101, 201, 202, 301, 302, 303). Configuration: "main_left" of "config/pirate_ship/o_main_left.xml"
// or "main_right" of "config/pirate_ship/o_main_right.xml": the "common" times, the touch box
// "bbox_station" and one element "station" + id with the position and picture offsets.
//
// Files: mainst.cpp builds, configures and lays out the station; mainstcycle.cpp runs the
// cooking cycle (states, timers, operation, quality, the visits and upgrades of the times).
//
//   TPSMainSt station(201, /*left*/ true);
//   station.AquireKettaItem(rightHand, leftHand, false);   // takes raw 12 or 16, starts cooking
//   every frame: station.Update(dt);
//   if (station.GetState() == TPSMainSt::kStateReady) { dish = station.GetItem(); station.SetItem({}); }
#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "pirateship/sim/gameobject.h"
#include "progress/leveldata.h"
#include "toolkit/bezierunion.h"
#include "toolkit/quality.h"
#include "toolkit/timer.h"

class TPSCloud;
class TLevelData;

class TPSMainSt : public TPSGameObject
{
public:
    static constexpr const char* kLeftFile = "config/pirate_ship/o_main_left.xml";
    static constexpr const char* kRightFile = "config/pirate_ship/o_main_right.xml";
    static constexpr const char* kLeftElement = "main_left";
    static constexpr const char* kRightElement = "main_right";
    static constexpr const char* kLeftFolder = "restaurants/pirate_ship/objects/main_left/";
    static constexpr const char* kRightFolder = "restaurants/pirate_ship/objects/main_right/";
    static constexpr const char* kProgressBlinkCurves = "config/curves/fx_progress_blink.xml";
    static constexpr const char* kFlameBlinkCurves = "config/curves/fx_flame_blink.xml";
    static constexpr const char* kStoveGlowCurves = "config/curves/fx_stove_bright.xml";

    // The codes of each side: raw accepted, cooked, burnt, and the tool the operation asks for.
    static constexpr int kLeftRaw1 = 12;
    static constexpr int kLeftCooked1 = 1000;
    static constexpr int kLeftBurnt1 = 19;
    static constexpr int kLeftTool1 = 52;
    static constexpr int kLeftRaw2 = 16;
    static constexpr int kLeftCooked2 = 20000;
    static constexpr int kLeftBurnt2 = 23;
    static constexpr int kLeftTool2 = 51;
    static constexpr int kRightRaw = 15;
    static constexpr int kRightCooked = 10000;
    static constexpr int kRightBurnt = 22;
    static constexpr int kRightTool = 53;

    // The progress bars walk their frames in steps of the time divided by this.
    static constexpr float kStepDivisor = 8.2f;
    // The red bar reaches its last frame and blinks this long before the dish burns.
    static constexpr float kBadBlinkLead = 7.0f;
    // With safe flame on every dish stays ready this long.
    static constexpr float kSafeFlameReadyTime = 60.0f;
    // From this upgrade level of its main-left station on a station looks and cooks upgraded.
    static constexpr int kUpgradedLevel = 2;

    enum eState
    {
        kStateEmpty = 0,
        kStateCooking = 1,
        kStateReady = 2,
        kStateOvercooking = 3,
        kStateBurnt = 4,
    };

    // The offsets of the pictures from the station's position, in the configuration's order.
    enum eOffset
    {
        kOffsetBakeware = 0,
        kOffsetItem,
        kOffsetProgress,
        kOffsetCookEffect,
        kOffsetSteam,
        kOffsetSteamBad,
        kOffsetLid,
        kOffsetTurbo,
        kOffsetFlame,
        kOffsetQuality,
        kOffsetCloud,
        kOffsetSafeFlame,
        kOffsetStoveCookEffect,
        kOffsetCount,
    };

    // Side true builds a left station. Reads the configuration, builds and places the pictures
    // and starts empty.
    TPSMainSt(int stationId, bool side);
    // The same, upgraded as the given record has it rather than the working record (the shop's
    // picture of the level it leads to).
    TPSMainSt(int stationId, bool side, const TLevelData& record);
    ~TPSMainSt() override;

    int GetObjectID() const override { return kPsObjectMainSt; }

    // --- construction, configuration and layout (mainst.cpp) ---

    // Reads the side's file and builds the pictures (the constructor calls it). A missing file
    // or element reads as zeros, with a debug line.
    void Init() override;
    // Every picture at the position plus its offset; the cloud and the quality marker too.
    void SetPosition(const VT51::TVec2& position) override;
    // Pictures on layers relative to the base layer; the object's own layer becomes layer + 8.
    void SetLayer(int layer) override;
    // Tints the station base, the bakeware and the lid.
    void SetTint(VT51::TColor tint) override;
    // False while locked; else the touch box at the station's position, the station's drawn
    // picture and its tool bubble as drawn while that shows.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The tool bubble as drawn while it shows.
    bool SignCovers(const VT51::TPoint& point) const override;
    void DrawTouchAreas() override;
    // Stores the item as the station's own and shows its picture; hidden when it has none.
    void SetSelfItem(TPSItemInfo item);

    // The station base's picture name for a station id and its upgrade level ("station201",
    // "station201upg").
    static VT51::str StationPictureName(int stationId, int upgradeLevel);
    // The upgrade level a station takes from the working level record: index 1 follows main-left
    // station 1, any other index main-left station 2, whatever the side.
    static int StationUpgradeLevel(int stationId);
    static int StationUpgradeLevel(const TLevelData& record, int stationId);
    // True when the left bakeware upgrade level is exactly 1.
    static bool SafeFlameOwned();
    static bool SafeFlameOwned(const TLevelData& record);
    // The id of the side's station at index 1 to 3 that a level on the record builds, 0 when it
    // builds none there: the level and the shop's picture of it place the same stations.
    static int StationId(const TLevelData& record, bool side, int index);

    // --- cooking cycle (mainstcycle.cpp) ---

    void Update(float dt) override;
    // Code 0 empties the station; an acceptable raw code while empty starts cooking; anything
    // else is refused and changes nothing.
    bool SetItem(TPSItemInfo item) override;
    // The heroine's visit with her hands in the order she passes them; a trial works on the
    // caller's copies and leaves the station as it was.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    bool IsAIReady() override;
    // Unless empty or burnt, strikes the station's cooked code from the apprentice's list.
    void FilterApprenticeList(std::vector<int>& codes) override;

    bool AcceptableItem(int code) const;
    // Runs the entry actions of the state; the current state does nothing.
    void SetState(int state);
    void SetDenyOverCook(bool deny);
    void SetDenyLoseHeart(bool deny);
    // Takes the time decrease off the cook times and adds it to the bad and ready times.
    void Upgrade();
    // The upgraded operation wait and the second bakeware picture.
    void UpgradeBakeware();
    // Shows the quality marker exactly while the item's quality is not 0.
    void UpdateQuality();
    // A uniform scale that keeps the sprite's position.
    static void SetProgressScale(float scale, const VT51::TSpritePtr& sprite);

    // --- read-back ---

    bool IsLeft() const { return mSide; }
    int GetStationId() const { return mStationId; }
    int GetState() const { return mState; }
    bool IsOperationRequested() const { return mOperationRequested; }
    bool IsOperationToCome() const { return mOperationToCome; }
    bool IsSafeFlame() const { return mSafeFlame; }
    bool IsDenyOverCook() const { return mDenyOverCook; }
    bool IsDenyLoseHeart() const { return mDenyLoseHeart; }
    int GetUpgradeLevel() const { return mUpgradeLevel; }
    const VT51::str& GetStationPicture() const { return mStationPicture; }
    // The time tables' entries, 0 for a code without one.
    float GetCookTime(int code) const { return Lookup(mCookTimes, code); }
    float GetBadTime(int code) const { return Lookup(mBadTimes, code); }
    float GetReadyTime(int code) const { return Lookup(mReadyTimes, code); }
    float GetCookStep(int code) const { return Lookup(mCookSteps, code); }
    float GetBadStep(int code) const { return Lookup(mBadSteps, code); }
    float GetReadyStep(int code) const { return Lookup(mReadySteps, code); }
    float GetTimeDecrease() const { return mTimeDecrease; }
    float GetPhaseTimer() const { return mPhaseTimer; }
    float GetStepLength() const { return mStepLength; }
    int GetStepCount() const { return mStepCount; }
    float GetWarningDelay() const { return mWarningDelay; }
    const TTimeInterval& GetOperationDelay() const { return mOperationDelay; }
    const TTimeInterval& GetOperationWait() const { return mOperationWait; }
    float GetUpgradedWait() const { return mUpgradedWait; }
    const VT51::TVec2& GetOffset(eOffset which) const { return mOffsets[which]; }
    const VT51::TTexturePtr* GetItemPicture(int code) const;
    TPSCloud& GetCloud() { return *mCloud; }
    TFxQuality* GetQualityMarker() const { return mQuality.get(); }
    const TBounds& GetTouchBox() const { return mTouchBox; }
    const VT51::TSpritePtr& GetStationSprite() const { return mStation; }
    const VT51::TAnimatedSpritePtr& GetPreBurnTimer() const { return mPreBurnTimer; }
    const VT51::TSpritePtr& GetBurnIcon() const { return mBurnIcon; }
    const VT51::TSpritePtr& GetBakeware() const { return mBakeware; }
    const VT51::TSpritePtr& GetLid() const { return mLid; }
    const VT51::TSpritePtr& GetItemSprite() const { return mItemSprite; }
    const VT51::TAnimatedSpritePtr& GetGreenBar() const { return mGreenBar; }
    const VT51::TAnimatedSpritePtr& GetRedBar() const { return mRedBar; }
    const VT51::TAnimatedSpritePtr& GetCookEffect() const { return mCookEffect; }
    const VT51::TAnimatedSpritePtr& GetSteam() const { return mSteam; }
    const VT51::TAnimatedSpritePtr& GetSteamBad() const { return mSteamBad; }
    const VT51::TAnimatedSpritePtr& GetTurboEffect() const { return mTurboEffect; }
    const VT51::TAnimatedSpritePtr& GetOilLayer() const { return mOil; }
    const VT51::TSpritePtr& GetOvenGlow() const { return mOvenGlow; }
    const VT51::TSpritePtr& GetStoveGlow() const { return mStoveGlow; }
    const VT51::TAnimatedSpritePtr& GetOilBubbles() const { return mOilBubbles; }

private:
    TPSMainSt(int stationId, bool side, const TLevelData* record);

    static float Lookup(const std::map<int, float>& table, int code);
    const char* Folder() const { return mSide ? kLeftFolder : kRightFolder; }
    // The first raw code of the side: 12 left, 15 right.
    int FirstRawCode() const { return mSide ? kLeftRaw1 : kRightRaw; }
    // The codes of the item being cooked, from its raw code.
    void RecordCodes(int rawCode);
    // Cook / 8.2, (bad - 7) / 8.2 and ready / 8.2 for every entry of the time tables.
    void RecomputeSteps();
    // The "common" element's times into the tables.
    void ReadTimes(const VT51::TiXmlElement* common);
    // The station element's offsets; position, control point and layer come back.
    void ReadStation(const VT51::TiXmlElement* station, VT51::TVec2& position, VT51::TPoint& controlPoint, int& layer);
    void CreatePictures();
    void LoadItemPictures();
    // Every sprite the station adds to the overlay, in the order it adds them.
    std::array<VT51::TSpritePtr, 16> OverlaySprites() const;

    // Cooking cycle.
    bool mSide = true;
    int mStationId = 0;
    // The record the station is built by, during construction only; null: the working record.
    const TLevelData* mBuildRecord = nullptr;
    int mState = kStateCooking; // the constructor's SetState(0) then runs the entry actions
    std::map<int, float> mCookTimes;
    std::map<int, float> mBadTimes;
    std::map<int, float> mReadyTimes;
    std::map<int, float> mCookSteps;
    std::map<int, float> mBadSteps;
    std::map<int, float> mReadySteps;
    float mTimeDecrease = 0.0f;
    float mPhaseTimer = 0.0f;
    float mStepLength = 0.0f;
    float mStepCountdown = 0.0f;
    int mStepCount = 0;
    int mBurntCode = 0;
    int mCookedCode = 0;
    int mRawCode = 0;
    VT51::TRandom mRandom; // seeded from the platform's Rand; picks the cooking sound
    float mWarningDelay = 0.0f;
    float mWarningCountdown = 0.0f;
    bool mDenyOverCook = false;
    bool mDenyLoseHeart = false;
    std::unique_ptr<TPSCloud> mCloud;
    bool mOperationRequested = false;
    bool mOperationToCome = true;
    TTimeInterval mOperationDelay;
    TTimeInterval mOperationWait;
    float mUpgradedWait = 0.0f;
    bool mSafeFlame = false;
    // Read and stored; nothing depends on them.
    float mSuperFlameSpeed = 0.0f;
    float mApprenticeModifier = 0.0f;
    float mFastCookTime = 0.0f;
    float mFastCookModifier = 0.0f;

    // Pictures and layout.
    VT51::TSpritePtr mStation;
    VT51::TAnimatedSpritePtr mPreBurnTimer;
    VT51::TSpritePtr mBurnIcon;
    VT51::TSpritePtr mBakeware;
    VT51::TSpritePtr mLid;
    std::map<int, VT51::TTexturePtr> mItemPictures;
    VT51::TSpritePtr mItemSprite;
    VT51::TAnimatedSpritePtr mGreenBar;
    VT51::TAnimatedSpritePtr mRedBar;
    VT51::TAnimatedSpritePtr mCookEffect;
    VT51::TAnimatedSpritePtr mSteam;
    VT51::TAnimatedSpritePtr mSteamBad;
    VT51::TAnimatedSpritePtr mTurboEffect; // never shown
    VT51::TAnimatedSpritePtr mOil;         // left stations only
    VT51::TSpritePtr mOvenGlow;
    VT51::TSpritePtr mStoveGlow;          // shown on right stations only
    VT51::TAnimatedSpritePtr mOilBubbles; // shown on left stations only
    TFxQualityMark mQuality;
    std::array<VT51::TVec2, kOffsetCount> mOffsets{};
    TBounds mTouchBox;
    std::unique_ptr<TBezierFunctionUnion> mProgressBlink;
    std::unique_ptr<TBezierFunctionUnion> mFlameBlink;
    std::unique_ptr<TBezierFunctionUnion> mStoveGlowCurve;
    // What Init decided, kept for read-back.
    int mUpgradeLevel = 0;
    VT51::str mStationPicture;
};
