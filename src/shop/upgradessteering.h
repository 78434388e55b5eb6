// TSHUpgradesSteering: what a tutorial may do with the shop's upgrade list: switch its entries
// off and on, roll it, and learn whether something was bought. The pirate ship's shop lesson
// steers the list through this, so world 1's tutorials need nothing else of the shop.
#pragma once

class TSHUpgradesSteering
{
public:
    virtual ~TSHUpgradesSteering() = default;

    // false: every entry disabled; true: every entry the cash pays enabled again.
    virtual void SetEnableUpgrades(bool enable) = 0;
    // One step towards the front; the first entry becomes the last.
    virtual void RollLeft() = 0;
    // Set by the first purchase of the visit and never cleared.
    virtual bool IsUpgradeBought() const = 0;
};
