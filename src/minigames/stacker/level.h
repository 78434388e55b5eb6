// TVLStackerLevel: the rules of the stacker. The heroine stands under falling products with a
// tray and follows the finger left and right. Good products she catches stack up on the tray;
// a stack of "diff_products_required" products completes an order (a set) and flies to the
// dish; a run of "same_products_required" equal products on top is collected at once, counts as
// a set and buys bonus time, carried to the timer bar by a heart. A bad product knocks its power
// of products off the stack; a bad product whose power reaches the order size is a bomb. Play
// opens with a 3-2-1-go countdown and closes with a time-is-up text; the set count becomes the
// next restaurant level's first dish of the day.
//
// The stacker screen builds the level when play starts, hands it the finger, advances it once a
// frame and deletes it. The level talks with the status panel, the tutorial and the panels
// through data-container values ("stacker_mg_*", "st_msg_*", see datakeys.h).
//
// Files (every value an attribute of the root element; a missing one reads 0 or empty):
//   "config/minigame_stacker/common.xml": the heroine, tray, slots and scene layout;
//   "config/minigame_stacker/level%d%02d.xml" (world, level within the world minus 1), else
//   "level_default.xml": time, order and run sizes, speeds, delays and bad shares;
//   "config/minigame_stacker/products_{world}.xml": <good> and <bad> product elements.
//
// Random numbers: one generator, seeded from the platform's, makes every draw of the rules in a
// fixed order; the bag and pattern shuffles use a second one seeded alongside, so they draw
// nothing from the first and a platform seed replays a whole run.
//
// Data that cannot be played as written (no time, fewer than two slots, no finish speed, an
// empty good or bad list, a bad share that leaves the tutorial no good product, run or order
// size 0, a missing file or element) is clamped or bounded with a debug line: play never hangs
// and always ends.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/random.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/textsprite.h"
#include "ox/vectors.h"
#include "toolkit/geometry.h"

class TBezierFunctionSet;
class TVLMgTimeBar;
class TVLMgTimerWarning;
class TVLStackerProduct;

namespace VT51 {
class TiXmlDocument;
class TiXmlElement;
} // namespace VT51

class TVLStackerLevel
{
public:
    enum eState
    {
        kCountdown = 0,
        kPlay = 1,
        kTimeUp = 2,
        kDone = 3,
    };

    // One product slot: a strip of the x range where new products start.
    struct TSlot
    {
        float xMin = 0.0f;
        float xMax = 0.0f;
        float yMin = 0.0f;
        float yMax = 0.0f;
        float timer = 0.0f;
    };

    // One entry of the product queue.
    struct TProduct
    {
        const VT51::TiXmlElement* element = nullptr;
        bool bad = false;
    };

    static constexpr unsigned kQueueFill = 10;
    static constexpr unsigned kChannels = 2;

    // Builds the level of the current world and level from its files.
    TVLStackerLevel();
    virtual ~TVLStackerLevel();
    TVLStackerLevel(const TVLStackerLevel&) = delete;
    TVLStackerLevel& operator=(const TVLStackerLevel&) = delete;

    // One frame of dt seconds; 0 (the game clock stands still) changes nothing.
    void Update(float dt);
    // Play is over and every effect the level runs has gone.
    bool Finished() const;
    // The finger: the heroine follows its x at once. All three answer true.
    bool OnMouseDown(const VT51::TPoint& point);
    bool OnMouseMove(const VT51::TPoint& point);
    bool OnMouseUp(const VT51::TPoint& point);
    // Ends play at once.
    void CheatContinue();
    // A new falling product of the element at the position, at the fall speed of the moment;
    // the stream and the tutorial make theirs with it.
    void CreateProduct(const VT51::TiXmlElement* element, bool bad, const VT51::TVec2& position);

    // The level file of the current world and level, else "level_default.xml"; null when
    // neither exists.
    static const VT51::TiXmlDocument* GetLevelXml();
    // The path of the level file for the world (1 to 6) and the level within it (1 to 10).
    static VT51::str LevelFilePath(int world, int levelInWorld);

    // ---- state, for the screen, the status panel, tests and benchmarks ----
    int GetState() const { return mState; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetTotalTime() const { return mTotalTime; }
    // 1 - time left / total time: 0 at the start, 1 at time up, below 0 with bonus time.
    float GetProgress() const;
    int GetCompletedSets() const { return mCompletedSets; }
    unsigned GetProductsPerOrder() const { return mProductsPerOrder; }
    unsigned GetSameProductsRequired() const { return mSameProductsRequired; }
    const std::vector<TVLStackerProduct*>& GetFallingProducts() const { return mFalling; }
    const std::vector<TVLStackerProduct*>& GetPlate() const { return mPlate; }
    const std::deque<TProduct>& GetProductQueue() const { return mQueue; }
    const std::vector<TSlot>& GetSlots() const { return mSlots; }
    const std::vector<const VT51::TiXmlElement*>& GetGoodProducts() const { return mGood; }
    const std::vector<const VT51::TiXmlElement*>& GetBadProducts() const { return mBad; }
    const VT51::TVec2& GetKettaPosition() const { return mKettaPosition; }
    float GetKettaLeftLimit() const { return mKettaLeft; }
    float GetKettaRightLimit() const { return mKettaRight; }
    const TPoly& GetCatchPoly() const { return mCatchPoly; }
    const VT51::TVec2& GetDishPosition() const { return mDishPosition; }
    bool IsRecoilRunning() const { return mRecoilRunning; }
    float GetRecoilStrength() const { return mRecoilStrength; }
    // The creation delay range (doubled at load) and the fall speeds at the current progress.
    VT51::TVec2 GetDelayRange() const;
    float GetFallSpeed(bool bad) const;
    // How many of the next ten queue entries are bad at the current progress (0 to 10).
    unsigned GetBadCount() const;
    const VT51::TTextSpritePtr& GetCloudText() const { return mCloudText; }
    const VT51::TAnimatedSpritePtr& GetKettaSprite() const { return mKetta; }
    const VT51::TSpritePtr& GetTimerFill() const;
    const VT51::TSpritePtr& GetTimerBack() const;
    const VT51::TSpritePtr& GetHighlight() const { return mHighlight; }
    const TVLMgTimerWarning* GetTimeWarning() const { return mTimeWarning.get(); }

    // The tutorial holds the first bad product here in its bad-product step.
    static const VT51::TVec2 kTutorialHoldPoint;

private:
    // ---- building (level.cpp) ----
    void InitLevelData();
    void ReadCommonFile(const VT51::TiXmlElement* common);
    void ReadLevelFile(const VT51::TiXmlElement* rules);
    void InitSlots(const VT51::TiXmlElement* common);
    void CreateSceneSprites();
    void LoadProductTypes();
    // Clamps data that cannot be played as written, each with a debug line.
    void MendData();

    // ---- frame, heroine and timer bar (level_update.cpp) ----
    void UpdateState(float dt);
    void UpdateCountdown();
    void UpdatePlay(float dt);
    void UpdateTimeUp();
    void SetKettaPosition(const VT51::TVec2& position);
    void ProcessKetta(float dt);
    void UpdateTime();

    // ---- product queue and creation (flow_create.cpp) ----
    void PopulateProductQueue();
    void ProcessProductsCreation(float dt);
    // The queue's front entry, taken; bad entries are dropped before the tutorial's last step.
    TProduct TakeQueueEntry();
    VT51::TVec2 GetNewProductPosition(const TSlot& slot);
    // A uniform number in [0, 1) from the level's generator.
    float Unit();

    // ---- falling, catching and the plate (flow_plate.cpp) ----
    void ProcessProductsFalling(float dt);
    // A caught product; answers true when the tutorial changed the scene.
    bool Catch(TVLStackerProduct* product);
    // Its outline's top is below the catch area: it can no longer be caught (and falls on
    // behind the heroine).
    bool FellPastTheCatch(const TVLStackerProduct& product) const;
    void ProcessProductsHighlight();
    void AddProductToPlate(TVLStackerProduct* product);
    void RemoveProductFromPlate(unsigned count);
    void CreateNewOrder();
    void UpdateProductPositions();
    void UpdateHitPoly();
    void UpdateCloudText();
    bool CheckSameProductStride();
    bool CheckOrderComplete();
    void CountSet();
    void RemoveFallingProducts();

    // ---- effects of the flow (flow_effects.cpp) ----
    void CreateFlyProductEffect(const TVLStackerProduct& product);
    void CreateFallProductEffect(const TVLStackerProduct& caught);
    void ThrowImage(const VT51::str& picture, const VT51::TVec2& position, float speed);
    void CreateTimeBonusEffect(const VT51::TVec2& position, float bonus);

    unsigned TutorialStep() const;

    std::unique_ptr<TVLMgTimeBar> mTimeBar;
    std::unique_ptr<TVLMgTimerWarning> mTimeWarning;
    VT51::TAnimatedSpritePtr mKetta;
    VT51::TSpritePtr mCloud;
    VT51::TTextSpritePtr mCloudText;
    VT51::TSpritePtr mTray;
    VT51::TSpritePtr mHighlight;
    VT51::TSpritePtr mBackground;
    VT51::TSpritePtr mBar;
    VT51::TSpritePtr mCeiling;
    std::vector<const VT51::TiXmlElement*> mGood;
    std::vector<const VT51::TiXmlElement*> mBad;
    std::vector<TVLStackerProduct*> mFalling;
    std::vector<TVLStackerProduct*> mPlate;
    unsigned mSameProductsRequired = 0;
    unsigned mProductsPerOrder = 0;
    int mState = kCountdown;
    int mCountdown = 3;
    float mTimeLeft = 0.0f;
    // How long the clock has run, for the game's end record.
    float mPlayedTime = 0.0f;
    float mTotalTime = 1.0f;
    int mCompletedSets = 0;
    VT51::TVec2 mDishPosition;
    float mCursorOffset = 0.0f;
    VT51::TVec2 mKettaPosition;
    float mKettaY = 0.0f;
    float mKettaLeft = 0.0f;
    float mKettaRight = 0.0f;
    bool mRecoilRunning = false;
    float mRecoilTime = 0.0f;
    float mRecoilStrength = 1.0f;
    VT51::TVec2 mCloudOffset;
    VT51::TVec2 mCloudTextOffset;
    VT51::TVec2 mTrayOffset;
    VT51::TVec2 mFirstProductOffset;
    VT51::TVec2 mBarPosition;
    VT51::TVec2 mCeilingPosition;
    TPoly mPlateOutline;
    TPoly mCatchPoly;
    float mProductLeft = 0.0f;
    float mProductRight = 0.0f;
    float mProductFinishY = 0.0f;
    VT51::TVec2 mDelayStart;
    VT51::TVec2 mDelayFinish;
    float mGoodSpeedStart = 0.0f;
    float mGoodSpeedFinish = 0.0f;
    float mBadSpeedStart = 0.0f;
    float mBadSpeedFinish = 0.0f;
    float mBadRatioStart = 0.0f;
    float mBadRatioFinish = 0.0f;
    std::vector<unsigned> mGoodIndices;
    std::vector<unsigned> mBadIndices;
    std::deque<unsigned> mGoodBag;
    std::deque<unsigned> mBadBag;
    unsigned mQueuePattern[kQueueFill] = {};
    std::deque<TProduct> mQueue;
    std::vector<TSlot> mSlots;
    VT51::TVec2 mMinDistance;
    VT51::TRandom mRandom;
    VT51::TRandom mShuffleRandom;
    const TBezierFunctionSet* mCurves = nullptr;
    float mBonusTime = 0.0f;
    bool mBadDropReported = false;
};
