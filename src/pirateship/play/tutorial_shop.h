// TPSTutorial_Shop: the upgrade shop's lesson, ten hints. In the shop screen it steers the
// screen's upgrade list: the frame-0 start rolls the list two places, the entries stay off until
// frame 6 is left, frame 7 waits for a purchase and leaving frame 9 shows the screen's continue
// buttons ("EnableContinue();"); there the hints wait for the player (the skip-frame button).
// A level window hands it no list: then the hints simply run through on their timers.
#pragma once

#include "pirateship/play/tutorial.h"

class TSHUpgradesSteering;

class TPSTutorial_Shop : public TPSTutorial
{
public:
    // The shop screen's list (not owned; null in a level).
    void SetUpgradesList(TSHUpgradesSteering* upgrades) { mUpgrades = upgrades; }
    TSHUpgradesSteering* GetUpgradesList() const { return mUpgrades; }

    void OnStart() override;
    void OnEnd() override;
    void Process() override;

private:
    // The shop screen's frame step.
    void ProcessInShop();
    // The level's: the hints on their timers.
    void ProcessTimed();
    void Advance();

    float mStepLength = 5.0f; // seconds of each timed hint
    TSHUpgradesSteering* mUpgrades = nullptr;
};
