// TSHUpgrades: the upgrade catalogue. The shop sells 48 upgrades, ids 0 to 47; for the current
// world each id has its shop-file element name (XML tag), the three looks of its room object
// (base, blink, bought), where its look stands, and its button's icon and disabled icon. Each
// world's rows are fixed in the program; Init copies the current world's into the shared tables
// that every other shop class reads by id.
//
//   TSHUpgrades::Init();                                   // the shop screen, at construction
//   str icon = TSHUpgrades::msIconTextures[10];            // the jukebox button's icon
//
// Texture names may hold "{world}", which the resource manager replaces by the world's folder.
#pragma once

#include "ox/str.h"

class TSHUpgrades
{
public:
    static constexpr int kCount = 48;
    static constexpr int kWorldCount = 6;

    TSHUpgrades() = delete;

    // The current world's rows (TUserData's world); a world outside 1..6 copies nothing.
    static void Init();
    static void InitPS();
    static void InitLR();
    static void InitHH();
    static void InitSub();
    static void InitTT();
    static void InitGM();
    // Entry i of the source into entry i of the target, for all 48.
    static void Copy(VT51::str* target, const VT51::str* source);

    static VT51::str msXmlTag[kCount];
    static VT51::str msBaseTextures[kCount];
    static VT51::str msBlinkTextures[kCount];
    static VT51::str msUpgradeTextures[kCount];
    static VT51::str msIconTextures[kCount];
    static VT51::str msIconDisTextures[kCount];
    // The child of the world's interior file that places the look as the level places its thing
    // (the centre table, the holders' tables, the fresh box); empty: the shop file places it.
    static VT51::str msPlaces[kCount];
};
