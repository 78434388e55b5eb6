/*
 * Fills the shared catalogue tables with a single world's rows. Init takes the world from the
 * saved progress and calls that world's own function, which goes through CopyWorld to the prebuilt
 * rows and copies them role by role. The tables hold no rows until this has run, and they follow a
 * change of world only when it runs again.
 */
#include "shop/upgrades.h"

#include "progress/userdata.h"
#include "shop/upgradecatalogue.h"

using namespace VT51;

str TSHUpgrades::msXmlTag[kCount];
str TSHUpgrades::msBaseTextures[kCount];
str TSHUpgrades::msBlinkTextures[kCount];
str TSHUpgrades::msUpgradeTextures[kCount];
str TSHUpgrades::msIconTextures[kCount];
str TSHUpgrades::msIconDisTextures[kCount];
str TSHUpgrades::msPlaces[kCount];

namespace {

// Replaces all seven tables together, so that an id's tag, looks, icons and place come from the
// same world.
void CopyWorld(int world)
{
    const shop_catalogue::TWorldRows& rows = shop_catalogue::WorldRows(world);
    TSHUpgrades::Copy(TSHUpgrades::msXmlTag, rows.xmlTag);
    TSHUpgrades::Copy(TSHUpgrades::msBaseTextures, rows.base);
    TSHUpgrades::Copy(TSHUpgrades::msBlinkTextures, rows.blink);
    TSHUpgrades::Copy(TSHUpgrades::msUpgradeTextures, rows.upgrade);
    TSHUpgrades::Copy(TSHUpgrades::msIconTextures, rows.icon);
    TSHUpgrades::Copy(TSHUpgrades::msIconDisTextures, rows.iconDis);
    TSHUpgrades::Copy(TSHUpgrades::msPlaces, rows.place);
}

} // namespace

void TSHUpgrades::Init()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    switch (progress->mWorld)
    {
    case 1: InitPS(); break;
    case 2: InitLR(); break;
    case 3: InitHH(); break;
    case 4: InitSub(); break;
    case 5: InitTT(); break;
    case 6: InitGM(); break;
    default: break; // the tables keep what they hold
    }
}

void TSHUpgrades::InitPS()
{
    CopyWorld(1);
}
void TSHUpgrades::InitLR()
{
    CopyWorld(2);
}
void TSHUpgrades::InitHH()
{
    CopyWorld(3);
}
void TSHUpgrades::InitSub()
{
    CopyWorld(4);
}
void TSHUpgrades::InitTT()
{
    CopyWorld(5);
}
void TSHUpgrades::InitGM()
{
    CopyWorld(6);
}

// Both arrays must hold at least kCount strings, since the pointers carry no length to check.
void TSHUpgrades::Copy(str* target, const str* source)
{
    for (int id = 0; id < kCount; ++id)
        target[id] = source[id];
}
