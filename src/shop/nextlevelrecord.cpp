#include "shop/nextlevelrecord.h"

#include "progress/levelstart.h"
#include "progress/userdata.h"

namespace shop_next_level {

TLevelData Record()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? AsTheLevelBegins(progress->mPrevLevelData) : TLevelData();
}

TLevelData AsTheLevelBegins(TLevelData played)
{
    // The current level is the one the shop leads to.
    level_start::RaiseSharedEquipment(played, Element());
    return played;
}

const VT51::TiXmlElement* Element()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mLevelElement : nullptr;
}

} // namespace shop_next_level
