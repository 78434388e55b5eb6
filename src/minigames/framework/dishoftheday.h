// What a minigame's level hands the next restaurant level: the dish it plays for, set as soon as
// the level is read. The portions are left as they are until the game ends and stores its sets:
// a game played again, or a replay of a lost level that passes through the minigame again, and
// then skipped keeps the portions the earlier visit earned.
#pragma once

#include "progress/userdata.h"

namespace mg_dish {

inline void SetDishOfTheDayType(int dishType)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    progress->GetHighLevelDataForWorld(unsigned(progress->mWorld))->mDishDay1Type = dishType;
}

} // namespace mg_dish
