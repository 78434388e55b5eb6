// The data-container keys through which the hidden-object level, its objects' flights, the
// status panel, the tutorial and the panels talk. Kept as engine strings made once, so reading
// them every frame builds no text.
#pragma once

#include "ox/str.h"
#include "minigames/framework/datavalues.h"

namespace hogkeys {

inline const VT51::str kPointsForSub("hog_mg_points_for_sub");
inline const VT51::str kCurrSubs("hog_mg_curr_subs");
inline const VT51::str kItemCollected("hog_mg_item_collected");
inline const VT51::str kDishCollected("hog_mg_dish_collected");
inline const VT51::str kComboBonus("hog_mg_combo_bonus");
inline const VT51::str kFoundObject("hog_mg_found_object");
inline const VT51::str kCreateBonusDish("hog_mg_create_bonus_dish");
inline const VT51::str kBonusDishDelay("hog_mg_bonus_dish_delay");
inline const VT51::str kTime("hog_mg_time");
inline const VT51::str kComboTime("hog_mg_combo_time");
inline const VT51::str kMsgStart("hog_msg_start");
inline const VT51::str kMsgEnd("hog_msg_end");
inline const VT51::str kMsgEndFail("hog_msg_end_fail");
inline const VT51::str kTimerPosX("hog_mg_timer_pos_x");
inline const VT51::str kTimerPosY("hog_mg_timer_pos_y");
inline const VT51::str kCollectTargetX("hog_mg_collect_target_x");
inline const VT51::str kCollectTargetY("hog_mg_collect_target_y");
inline const VT51::str kCurrTimeBonus("hog_mg_curr_time_bonus");
inline const VT51::str kBonusBeginX("hog_mg_fx_bonus_begin_x");
inline const VT51::str kBonusBeginY("hog_mg_fx_bonus_begin_y");
inline const VT51::str kBonusEndX("hog_mg_fx_bonus_end_x");
inline const VT51::str kBonusEndY("hog_mg_fx_bonus_end_y");
inline const VT51::str kTutorialPassed("hog_mg_tutorial_passed");

using mg_data::ReadInt;
using mg_data::ReadFloat;
using mg_data::ReadStr;

} // namespace hogkeys
