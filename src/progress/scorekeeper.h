// TScoreKeeper: the scoring rules that every restaurant world shares. It holds the point values
// of a scores file, adds awards and penalties to the level score of the saved progress (never
// below 0), shows each as fly texts from where it happened, runs the three combos and reports
// them to the level statistics, and fills the apprentice's points with flying stars. It keeps
// no total of its own: the panels read the level score from the saved progress.
//
// Deliveries, payments and clearings each run a combo of 1 to 6 that multiplies their points;
// any one of them restarts the other two. Colour matches and penalties leave the combos alone.
//
// Each world's score system owns one, naming what differs between the worlds:
//
//   TScoreKeeper keeper({"config/pirate_ship/scores.xml", -60, [] { return VT51::TVec2(20, 70); }});
//   keeper.Init();                                   // at every level start
//   keeper.AddDeliver(guestPosition, quality, false);
#pragma once

#include <cstdint>

#include "ox/str.h"
#include "ox/vectors.h"

class TScoreKeeper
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

    // What the worlds do differently.
    struct TWorldRules
    {
        // Read through the resource manager, "{world}" replaced.
        const char* scoresFile;
        // How far above the table a clearing's text starts.
        float clearTextRise;
        // The screen point the apprentice's stars fly to, asked at each delivery.
        VT51::TVec2 (*starTarget)();
    };

    // Every value reads 0 and every combo 1 until Init.
    explicit TScoreKeeper(const TWorldRules& rules);

    // The combos back to 1 and the scores file read again from the resource manager (its
    // "{world}" replaced); a missing file or "scores" element gives a debug line and all 0, a
    // missing or non-numeric value reads as 0.
    void Init();

    // The value of index 0 to 17; 0 outside that range.
    int GetCost(int index) const;
    // The tip of a guest of mood 0 to 10: a multiple of 5 up the scale, never below "tips_min".
    int ExtraTipsCost(int mood) const;
    // Adds to the level score; a sum below 0 leaves 0.
    static void AddScore(int points);
    // One more in a run: at most kMaxCombo.
    static void IncIndex(int& combo);

    // The events, each at the screen position of what caused it.
    // A served order with its quality 0 to 5; dessert: the second course, a dessert.
    void AddDeliver(const VT51::TVec2& position, int quality, bool dessert);
    // A payment of the price by a guest of mood 0 to 10 (10 the highest), with its tip.
    void AddMoney(const VT51::TVec2& position, int price, int mood);
    // Guests of colour 1 to 6 seated at a seat of their colour, its count of matches.
    void AddColor(int color, int count, const VT51::TVec2& position);
    void AddClear(const VT51::TVec2& position);
    // A guest or car who leaves angry; the VIP form for an uncoloured one.
    void AddPenalty(const VT51::TVec2& position);
    void AddVipPenalty(const VT51::TVec2& position);
    // Food thrown away from 0, 1 or 2 hands; 0 changes nothing.
    void AddTrashPenalty(const VT51::TVec2& position, int hands);

    int GetDeliverCombo() const { return mDeliverCombo; }
    int GetPayCombo() const { return mPayCombo; }
    int GetClearCombo() const { return mClearCombo; }
    // The six "cost_index" values: read with the file, used by no rule.
    int GetCostIndex(int index) const { return unsigned(index) < unsigned(kCostIndexCount) ? mCostIndex[index] : 0; }

    // Test runs switch this on: then every scoring event writes the debug line
    // "Score event <operation> <argument>... points <points>" (the points it asked to add, before
    // the level score floors at 0), so a run's score can be recomputed from its events.
    static void SetEventLog(bool on) { sEventLog = on; }

private:
    // The apprentice's stars for a delivery at combo k, and his points.
    void SendApprenticeStars(const VT51::TVec2& position, int combo);
    static void LogEvent(const char* operation, const VT51::str& arguments, int64_t points);

    static inline bool sEventLog = false;

    TWorldRules mRules;
    int mCosts[kCostCount] = {};
    int mCostIndex[kCostIndexCount] = {};
    int mDeliverCombo = 1;
    int mPayCombo = 1;
    int mClearCombo = 1;
};
