// The working level record of the player's progress, as the rooms and objects read it when they
// are built: the upgrade levels bought and the dish-of-the-day portions of the running level.
#pragma once

#include "progress/leveldata.h"

namespace progress {

// The record of the progress singleton; null without one.
const TLevelData* WorkingRecord();
// That upgrade's level in the working record; 0 without progress.
int WorkingUpgrade(int TLevelData::*upgrade);

} // namespace progress
