#pragma once
// The preferences database as held in memory: the meta values, and for the one install key
// in use its global values and its ordered users, each a view of (key, encrypted value) rows.
// Every change is remembered until the next commit has written it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "ox/str.h"

namespace VT51 {

using TPrefsBytes = std::vector<uint8_t>;

// Rows of (key, value) plus the keys changed since the last commit.
class TPrefsValueView
{
public:
    const TPrefsBytes* Find(const str& key) const
    {
        auto it = mRows.find(key);
        return it == mRows.end() ? nullptr : &it->second;
    }

    // A value equal to the stored one changes nothing (values written every frame stay clean).
    // A changed value is copied into its row, whose room is kept: rewriting an existing key with
    // a value of the same size, and marking an already dirty key, allocates nothing.
    void Set(const str& key, std::span<const uint8_t> value)
    {
        auto it = mRows.find(key);
        if (it == mRows.end())
            mRows.emplace(key, TPrefsBytes(value.begin(), value.end()));
        else if (std::ranges::equal(it->second, value))
            return;
        else
            it->second.assign(value.begin(), value.end());
        if (!mDirty.contains(key))
            mDirty.insert(key);
    }

    // Loading from the file: the row is already stored.
    void Load(const str& key, TPrefsBytes value) { mRows[key] = std::move(value); }

    const std::map<str, TPrefsBytes>& Rows() const { return mRows; }
    const std::set<str>& Dirty() const { return mDirty; }
    void ClearDirty() { mDirty.clear(); }

private:
    std::map<str, TPrefsBytes> mRows;
    std::set<str> mDirty;
};

struct TPrefsUser
{
    int64_t mId = 0;              // row id in the file; 0 until first committed
    int64_t mStoredPosition = -1; // position recorded in the file
    TPrefsValueView mValues;
};

struct TPrefsInstall
{
    str mKey;
    int64_t mId = 0; // row id in the file; 0 until first committed
    TPrefsValueView mGlobals;
    std::vector<TPrefsUser> mUsers;       // in user-number order
    std::vector<int64_t> mDeletedUserIds; // stored users removed since the last commit
};

} // namespace VT51
