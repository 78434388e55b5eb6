// The pirate ship's conditions for feed lines (shell/feedconditions.h), holding only while a
// pirate-ship level runs:
//     tutorial frame N current   the level's tutorial is at frame N (0 to its frame count)
//     tutorial frame N shown     ... and the panel shows that frame's hint
//     tutorial over              no tutorial runs (not yet started, ended, skipped, or none)
//     tutorial news              the panel shows a frame of the level's news
//     hands N                    the heroine holds N items (dirty dishes count, 0 to 2)
//     idle                       the heroine has no tap left to walk to
#pragma once

#include <string>

class TPSPanelTutorial;

void RegisterPirateShipFeedConditions();

// "frame N current", "frame N shown", "over" or "news" of the tutorial the panel runs (a null panel runs
// none), for the screens whose tutorials run on the pirate ship's panel.
bool PSTutorialIs(const TPSPanelTutorial* panel, const std::string& argument);
