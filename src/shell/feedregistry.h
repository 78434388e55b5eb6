// The table behind the feed's registered conditions and named points: for each name, one entry
// per owner (a world), newest last. A world registering a name again replaces its own entry.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

template <class TValue>
class TFeedRegistry
{
public:
    struct TEntry
    {
        std::string owner;
        TValue value;
    };
    using TEntries = std::vector<TEntry>;

    // The owner's entry of the name, replaced when it had one; it becomes the newest.
    void Set(const std::string& name, const std::string& owner, TValue value)
    {
        TEntries& entries = mEntries[name];
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&owner](const TEntry& entry) { return entry.owner == owner; }),
                      entries.end());
        entries.push_back({owner, std::move(value)});
    }
    // The entries of the name, oldest first; null when none is registered.
    const TEntries* Find(const std::string& name) const
    {
        const auto found = mEntries.find(name);
        return found == mEntries.end() ? nullptr : &found->second;
    }
    const std::map<std::string, TEntries>& All() const { return mEntries; }

private:
    std::map<std::string, TEntries> mEntries;
};
