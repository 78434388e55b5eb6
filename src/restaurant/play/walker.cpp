// The restaurant figures' walk grid from the level being played.
#include "restaurant/play/walker.h"

#include "progress/userdata.h"

void TLRWalker::LoadGrid()
{
    const TUserData* progress = TUserData::GetInstance();
    Grid().Load(progress ? progress->mPathElement : nullptr);
}
