// The data-container keys through which the stacker level, its status panel, the screen, the
// tutorial and the panels talk. Kept as engine strings made once, so reading them every frame
// builds no text.
#pragma once

#include "ox/str.h"
#include "minigames/framework/datavalues.h"
#include "progress/datacontainer.h"

namespace stkeys {

inline const VT51::str kCurrSubs("stacker_mg_curr_subs");
inline const VT51::str kUpdateSubs("stacker_mg_update_subs");
inline const VT51::str kCurrTimeBonus("stacker_mg_curr_time_bonus");
inline const VT51::str kBonusEndX("stacker_mg_fx_bonus_end_x");
inline const VT51::str kBonusEndY("stacker_mg_fx_bonus_end_y");
inline const VT51::str kOrderSize("stacker_mg_order_size");
inline const VT51::str kDishPosX("stacker_mg_dish_pos_x");
inline const VT51::str kDishPosY("stacker_mg_dish_pos_y");
inline const VT51::str kTimerPosX("stacker_mg_timer_pos_x");
inline const VT51::str kTimerPosY("stacker_mg_timer_pos_y");
inline const VT51::str kTutorialPassed("stacker_mg_tutorial_passed");
inline const VT51::str kMsgStart("st_msg_start");
inline const VT51::str kMsgEnd("st_msg_end");
inline const VT51::str kMsgEndFail("st_msg_end_fail");

using mg_data::ReadFloat;
using mg_data::ReadInt;

} // namespace stkeys
