/*
 * Gives null-checked access to the running level's record, whole or one upgrade field picked by
 * member pointer.
 */
#include "progress/workingrecord.h"

#include "progress/userdata.h"

namespace progress {

const TLevelData* WorkingRecord()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

int WorkingUpgrade(int TLevelData::*upgrade)
{
    const TLevelData* record = WorkingRecord();
    return record ? record->*upgrade : 0;
}

} // namespace progress
