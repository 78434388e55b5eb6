/*
 * Makes the texts of a block's values from the session data, through look-ups that add no entries
 * to it.
 */
#include "core/metrics/status_block.h"

namespace VT51 {

str TConstValue::GetValue(const TGameData&) const
{
    return mText;
}

str TStatusValue::GetValue(const TGameData& data) const
{
    const str* value = data.FindValue(mKey);
    return value ? *value : str();
}

str TElapsedTimeValue::GetValue(const TGameData& data) const
{
    int32_t ms = 0;
    if (!data.FindTimerMs(mTimer, &ms))
        return str("0");
    // Integer division drops the remainder: 5999 ms gives 5.
    return str::getFormatted("%d", ms / 1000);
}

void TStatusBlock::CollectGameStateValues(const TGameData& data, std::vector<str>& out) const
{
    for (const std::shared_ptr<TGameStateValue>& value : mValues)
        out.push_back(value->GetValue(data));
}

} // namespace VT51
