// The configuration map behind TPlatform's static operations. Every access takes the map's
// lock, so the loader thread may read while the main thread writes.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TConfig
{
public:
    // The value, or the default when absent; never inserts.
    static str Get(const str& key, const str& defaultValue);
    // The value, inserting the key with an empty value when absent (the cheat-mode check reads
    // its inputs this way).
    static str GetOrInsert(const str& key);
    // Stores the value with no side effect (no cheat-mode check, no platform notification).
    static void Set(const str& key, const str& value);
    static bool Contains(const str& key);
    // Empties the map (platform shut-down); entries made when read stay.
    static void Clear();

    // An entry made when read: from now on the key answers what the source answers, whatever
    // is stored under it, so a value that changes often (the live-sprite count) is kept where it
    // changes, as a number, and written out only when someone reads it. The source may be
    // called on any thread, under the map's lock.
    using TSource = str (*)();
    static void SetSource(const str& key, TSource source);
};

} // namespace VT51
