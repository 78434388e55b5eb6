// TLRScoreSys: the scoring rules of the restaurant levels of worlds 2 to 6. The game window makes
// the one instance and deletes it; guests, cars, tables and the trash bin report their events
// through GetInstance (null outside a level, as in the shop's previews). Positions are the
// screen positions of the objects that caused the events: the texts fly up from there.
//
// The rules are the ones every restaurant world shares (progress/scorekeeper.h), on the current
// world's scores file; the apprentice's stars fly to the end of his timer on the status bar.
#pragma once

#include "ox/vectors.h"
#include "progress/scorekeeper.h"

class TLRScoreSys
{
public:
    // The values of the scores file, by their index for GetCost.
    using enum TScoreKeeper::eCost;
    static constexpr int kCostIndexCount = TScoreKeeper::kCostIndexCount;
    static constexpr int kMaxCombo = TScoreKeeper::kMaxCombo;
    // The apprentice's needed points of a level that collects none.
    static constexpr int kNoApprenticePoints = TScoreKeeper::kNoApprenticePoints;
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
    static void AddScore(int points) { TScoreKeeper::AddScore(points); }

    // The scoring events, as TScoreKeeper describes them.
    void AddDeliver(const VT51::TVec2& position, int quality, bool dessert);
    void AddMoney(const VT51::TVec2& position, int price, int mood);
    void AddColor(int color, int count, const VT51::TVec2& position);
    void AddClear(const VT51::TVec2& position);
    void AddPenalty(const VT51::TVec2& position);
    void AddVipPenalty(const VT51::TVec2& position);
    void AddTrashPenalty(const VT51::TVec2& position, int hands);

    int GetDeliverCombo() const { return mKeeper.GetDeliverCombo(); }
    int GetPayCombo() const { return mKeeper.GetPayCombo(); }
    int GetClearCombo() const { return mKeeper.GetClearCombo(); }

    // Test runs switch the keepers' event log on (see TScoreKeeper::SetEventLog).
    static void SetEventLog(bool on) { TScoreKeeper::SetEventLog(on); }

    static TLRScoreSys* gScoreSys;

private:
    TLRScoreSys();

    // Held rather than inherited: the kitchen and guest tests link a recording stand-in that
    // defines this class's own operations.
    TScoreKeeper mKeeper;
};
