// TStatusBlock: one metrics record in the making, a name and the values added to it in order.
// Each value makes its text from the session data only when the block is written, so a block
// written at shut-down shows the timers and states as they are then. Copies share the values.
#pragma once

#include <memory>
#include <vector>

#include "core/metrics/game_data.h"
#include "ox/str.h"

namespace VT51 {

class TGameStateValue
{
public:
    virtual ~TGameStateValue() = default;
    virtual str GetValue(const TGameData& data) const = 0;
};

// A fixed text ("add-value").
class TConstValue : public TGameStateValue
{
public:
    explicit TConstValue(const str& text) : mText(text) {}
    str GetValue(const TGameData& data) const override;

private:
    str mText;
};

// The last value recorded for a game-state key; empty when never recorded ("add-state").
class TStatusValue : public TGameStateValue
{
public:
    explicit TStatusValue(const str& key) : mKey(key) {}
    str GetValue(const TGameData& data) const override;

private:
    str mKey;
};

// A timer's whole seconds, truncated; "0" when there is no such timer ("add-timer").
class TElapsedTimeValue : public TGameStateValue
{
public:
    explicit TElapsedTimeValue(const str& timer) : mTimer(timer) {}
    str GetValue(const TGameData& data) const override;

private:
    str mTimer;
};

class TStatusBlock
{
public:
    explicit TStatusBlock(const str& name = str()) : mName(name) {}
    virtual ~TStatusBlock() = default;
    TStatusBlock(const TStatusBlock&) = default;
    TStatusBlock& operator=(const TStatusBlock&) = default;

    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }
    void AddValue(std::shared_ptr<TGameStateValue> value) { mValues.push_back(std::move(value)); }
    // Appends the values' texts, in order, to what the list holds.
    void CollectGameStateValues(const TGameData& data, std::vector<str>& out) const;

private:
    str mName;
    std::vector<std::shared_ptr<TGameStateValue>> mValues;
};

} // namespace VT51
