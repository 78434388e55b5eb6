// What a minigame's level hands the next restaurant level: the dish it plays for, set as soon as
// the level is read. The portions start from none, so that only the sets of this visit count: a
// replay of a lost level passes through the minigame again, and a skip there must not serve the
// portions an earlier visit earned.
#pragma once

#include "progress/userdata.h"

namespace mg_dish {

inline void StartDishOfTheDay(int dishType)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    TLevelData* record = progress->GetHighLevelDataForWorld(unsigned(progress->mWorld));
    record->mDishDay1Type = dishType;
    record->mDishDay1Count = 0;
}

} // namespace mg_dish
