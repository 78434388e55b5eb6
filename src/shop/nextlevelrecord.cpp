#include "shop/nextlevelrecord.h"

#include "progress/levelstart.h"
#include "progress/userdata.h"

namespace shop_next_level {

TLevelData Record()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return TLevelData();
    TLevelData record = progress->mPrevLevelData;
    // The current level is the one the shop leads to.
    level_start::RaiseSharedEquipment(record, progress->mLevelElement);
    return record;
}

const VT51::TiXmlElement* Element()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mLevelElement : nullptr;
}

} // namespace shop_next_level
