// TLRScoreSys: the scoring rules of the restaurant levels of worlds 2 to 6. The game window makes
// the one instance and deletes it; guests, cars, tables and the trash bin report their events
// through GetInstance (null outside a level, as in the shop's previews). Positions are the
// screen positions of the objects that caused the events: the texts fly up from there.
//
// Every event adds its points to the level score of the saved progress (never below 0) and
// shows them as fly texts. Deliveries, payments and clearings each run a combo of 1 to 6 that
// multiplies their points; any one of them restarts the other two. Deliveries also fill the
// apprentice's points with flying stars.
#pragma once

#include <cstdint>

#include "ox/str.h"
#include "ox/vectors.h"

class TLRScoreSys
{
public:
    // The values of the scores file, by their index for GetCost.
    enum eCost
    {
        kDonut = 0,
        kCola,
        kCoffee,
        kSmoothie,
        kDish,
        kDessert,
        kDeliver,
        kClear,
        kPenalty,
        kColor,
        kExtraTips,
        kTipsMin,
        kTipsMax,
        kMaxMood,
        kGoodCooking,
        kFoodLoss,
        kFoodWellSpiced,
        kVipPenalty,
        kCostCount,
    };
    static constexpr int kCostIndexCount = 6;
    static constexpr int kMaxCombo = 6;
    // The apprentice's needed points of a level that collects none.
    static constexpr int kNoApprenticePoints = 999999;
    static constexpr const char* kScoresFile = "config/{world}/scores.xml";

    // Replaces the instance by a new one.
    static void Create();
    static TLRScoreSys* GetInstance() { return gScoreSys; }
    static void Delete();

    virtual ~TLRScoreSys();
    TLRScoreSys(const TLRScoreSys&) = delete;
    TLRScoreSys& operator=(const TLRScoreSys&) = delete;

    // At every level start: the combos back to 1 and the current world's scores file read again
    // (a missing file or value reads as 0).
    void Init();

    // The price classes guests and cars ask for.
    static constexpr int kCostSnack = 0;
    static constexpr int kCostDrink = 1;
    static constexpr int kCostDish = 4;
    // The price of a class 0 to 17 from the world's scores file (guests ask kCostSnack,
    // kCostDrink or kCostDish); 0 outside that range.
    int GetCost(int index) const;
    // The tip of a guest of that mood: a multiple of 5 up the scale, never below "tips_min".
    int ExtraTipsCost(int mood) const;
    // Adds to the level score; a sum below 0 leaves 0.
    static void AddScore(int points);

    // A served order with the dish's quality points; dessert: the order was a dessert.
    void AddDeliver(const VT51::TVec2& position, int quality, bool dessert);
    // A payment of the price by a guest of mood 0 to 10, with its tip.
    void AddMoney(const VT51::TVec2& position, int price, int mood);
    // count guests of colour 1 to 6 seated at a table of their colour.
    void AddColor(int color, int count, const VT51::TVec2& position);
    void AddClear(const VT51::TVec2& position);
    // A guest who leaves unserved; the VIP form for an uncoloured guest or car.
    void AddPenalty(const VT51::TVec2& position);
    void AddVipPenalty(const VT51::TVec2& position);
    // Food thrown away from 0, 1 or 2 hands; 0 changes nothing.
    void AddTrashPenalty(const VT51::TVec2& position, int hands);

    int GetDeliverCombo() const { return mDeliverCombo; }
    int GetPayCombo() const { return mPayCombo; }
    int GetClearCombo() const { return mClearCombo; }

    // Test runs switch this on: then every scoring event writes the debug line
    // "Score event <operation> <argument>... points <points>" (the points it asked to add, before
    // the level score floors at 0), so a run's score can be recomputed from its events.
    static void SetEventLog(bool on) { sEventLog = on; }

    static TLRScoreSys* gScoreSys;

private:
    TLRScoreSys();

    // One more in a run: at most kMaxCombo.
    static void IncIndex(int& combo);
    // The apprentice's stars for a delivery at combo k, and his points.
    void SendApprenticeStars(const VT51::TVec2& position, int combo);
    static void LogEvent(const char* operation, const VT51::str& arguments, int64_t points);

    static inline bool sEventLog = false;

    int mCosts[kCostCount] = {};
    int mCostIndex[kCostIndexCount] = {}; // read with the file; nothing uses them
    int mDeliverCombo = 1;
    int mPayCombo = 1;
    int mClearCombo = 1;
};
