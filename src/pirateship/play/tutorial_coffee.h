// TPSTutorial_Coffee: the objects tutorial. When a level brings a new coffee machine, jukebox,
// chili or heater (its upgrade level differs from the previous level's) whose hint the player has
// never seen, the hint shows for a while and is then marked as seen. Frames 1 to 4 are the four
// hints; the frames of features that are not new are passed over.
#pragma once

#include "pirateship/play/tutorial.h"

class TPSTutorial_Coffee : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;

private:
    static constexpr int kFeatureCount = 4;
    // The flag of the hint frame (1 to 4), null for any other frame.
    bool* NewFlag(int frame);
    // Passes over the following frames of features that are not new; a hint frame reached
    // starts its reading time.
    void PassOverOldFeatures();

    bool mNewCoffee = false;
    bool mNewJukebox = false;
    bool mNewChili = false;
    bool mNewHeater = false;
};
