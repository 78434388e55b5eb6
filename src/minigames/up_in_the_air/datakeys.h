// The data-container keys through which the up-in-the-air level, its objects and flights, the
// status panel, the tutorial and the panels talk. Kept as engine strings made once, so reading
// them every frame builds no text.
#pragma once

#include "minigames/framework/datavalues.h"
#include "ox/str.h"
#include "progress/datacontainer.h"

namespace uakeys {

inline const VT51::str kPointsForSub("ua_mg_points_for_sub");
inline const VT51::str kRunSubsFall("ua_mg_run_subs_fall");
inline const VT51::str kCurrSubs("ua_mg_curr_subs");
inline const VT51::str kRunSubsEffect("ua_mg_run_subs_effect");
inline const VT51::str kUpdateSubs("ua_mg_update_subs");
inline const VT51::str kUpdateCounter("ua_mg_update_counter");
// The recipe's ticket, slots 0 to 2: product numbers and names ("empty" for 0).
inline const VT51::str kProductType[3] = {"ua_mg_product_type_0", "ua_mg_product_type_1", "ua_mg_product_type_2"};
inline const VT51::str kProductName[3] = {"ua_mg_product_name_0", "ua_mg_product_name_1", "ua_mg_product_name_2"};
inline const VT51::str kDish("ua_mg_dish");
inline const VT51::str kLoadProducts("ua_mg_load_products");
// The product number of the collect flight that reached the ticket last; 0 once the panel has
// filled its slot.
inline const VT51::str kCollectedProduct("ua_mg_collected_product");
inline const VT51::str kComboTime("ua_mg_combo_time");
inline const VT51::str kComboBonus("ua_mg_combo_bonus");
inline const VT51::str kCurrTimeBonus("ua_mg_curr_time_bonus");
inline const VT51::str kBonusBeginX("ua_mg_fx_bonus_begin_x");
inline const VT51::str kBonusBeginY("ua_mg_fx_bonus_begin_y");
inline const VT51::str kBonusEndX("ua_mg_fx_bonus_end_x");
inline const VT51::str kBonusEndY("ua_mg_fx_bonus_end_y");
inline const VT51::str kTimerPosX("ua_mg_timer_pos_x");
inline const VT51::str kTimerPosY("ua_mg_timer_pos_y");
inline const VT51::str kMsgStart("ua_msg_start");
inline const VT51::str kMsgEnd("ua_msg_end");
inline const VT51::str kMsgEndFail("ua_msg_end_fail");

// Where the collect flight of a product lands: its ticket slot, published by the status panel.
inline VT51::str EffectTargetX(const VT51::str& productName)
{
    return VT51::str("ua_mg_") + productName + "_effect_target_x";
}
inline VT51::str EffectTargetY(const VT51::str& productName)
{
    return VT51::str("ua_mg_") + productName + "_effect_target_y";
}

// The value under a key; 0 without a data container or without the key.
using mg_data::ReadFloat;
using mg_data::ReadInt;
inline void WriteInt(const VT51::str& key, int value)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetInt(key, value);
}
inline void WriteFloat(const VT51::str& key, float value)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetFloat(key, value);
}

} // namespace uakeys
