// The six worlds' catalogue rows, built once: one table per role, 48 names each. A world's rows
// are the common table with that world's differences written over it.
#pragma once

#include "ox/str.h"
#include "shop/upgrades.h"

namespace shop_catalogue {

struct TWorldRows
{
    VT51::str xmlTag[TSHUpgrades::kCount];
    VT51::str base[TSHUpgrades::kCount];
    VT51::str blink[TSHUpgrades::kCount];
    VT51::str upgrade[TSHUpgrades::kCount];
    VT51::str icon[TSHUpgrades::kCount];
    VT51::str iconDis[TSHUpgrades::kCount];
    VT51::str place[TSHUpgrades::kCount];
};

// World 1 to 6; built at the first call.
const TWorldRows& WorldRows(int world);

} // namespace shop_catalogue
