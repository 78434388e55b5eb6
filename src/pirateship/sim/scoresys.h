// TPSScoreSys: the score keeper of the pirate-ship levels (world 1). The game window makes the one
// instance, initialises it at every level start and deletes it; guests, cars, seats and the trash
// bin report their events through GetInstance (null outside a level). Positions are level-screen
// pixels of what caused the event: the texts fly up from there.
//
// The rules are the ones every restaurant world shares (progress/scorekeeper.h) on the pirate
// ship's own scores file; the apprentice's stars fly to his point meter at the top left.
#pragma once

#include "progress/scorekeeper.h"

class TPSScoreSys : public TScoreKeeper
{
public:
    static constexpr const char* kScoresFile = "config/pirate_ship/scores.xml";
    // The order prices guests and cars ask GetCost for.
    static constexpr int kCostSnack = kDonut;
    static constexpr int kCostCola = kCola;
    static constexpr int kCostDish = kDish;

    // Replaces the instance by a new one and returns it.
    static TPSScoreSys* Create();
    static TPSScoreSys* GetInstance() { return gScoreSys; }
    static void Delete();

    virtual ~TPSScoreSys();
    TPSScoreSys(const TPSScoreSys&) = delete;
    TPSScoreSys& operator=(const TPSScoreSys&) = delete;

    static TPSScoreSys* gScoreSys;

private:
    TPSScoreSys();
};
