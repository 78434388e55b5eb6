// The data-container keys through which the flip-the-plate level, its plates, the status panel,
// the tutorial and the panels talk. Kept as engine strings made once, so reading them every
// frame builds no text.
#pragma once

#include "ox/str.h"
#include "minigames/framework/datareads.h"
#include "progress/datacontainer.h"

namespace fpkeys {

inline const VT51::str kCurrPoints("fp_mg_curr_points");
inline const VT51::str kPointsForSub("fp_mg_points_for_sub");
inline const VT51::str kCurrSubs("fp_mg_curr_subs");
inline const VT51::str kUpdateSubs("fp_mg_update_subs");
inline const VT51::str kCurrTimeBonus("fp_mg_curr_time_bonus");
inline const VT51::str kTime("fp_mg_time");
inline const VT51::str kComboBreak("fp_mg_combo_break");
inline const VT51::str kComboBonus("fp_mg_combo_bonus");
inline const VT51::str kUpAfterRight("fp_mg_special_up_after_right");
inline const VT51::str kNeedType("fp_mg_need_type");
inline const VT51::str kLevelFile("fp_xml_level_name");
inline const VT51::str kMsgStart("fp_msg_start");
inline const VT51::str kMsgEnd("fp_msg_end");
inline const VT51::str kMsgEndFail("fp_msg_end_fail");
inline const VT51::str kTimerPosX("fp_mg_timer_pos_x");
inline const VT51::str kTimerPosY("fp_mg_timer_pos_y");
inline const VT51::str kEffectTargetX("fp_mg_curr_effect_target_x");
inline const VT51::str kEffectTargetY("fp_mg_curr_effect_target_y");
inline const VT51::str kBonusBeginX("mg_fp_fx_bonus_begin_x");
inline const VT51::str kBonusBeginY("mg_fp_fx_bonus_begin_y");
inline const VT51::str kBonusEndX("mg_fp_fx_bonus_end_x");
inline const VT51::str kBonusEndY("mg_fp_fx_bonus_end_y");

using mgdata::ReadFloat;
using mgdata::ReadInt;

} // namespace fpkeys
