// TPSItemInfo: one thing that moves through the pirate-ship restaurant, passed by value.
//
// The code is a decimal sum for dishes: the empty plate 100 plus one part per station and one
// for the sauce (1000 left part; 10000 or 20000 right part; 100000 or 200000 centre part;
// 1000000 or 2000000 sauce), so stations add their part by addition and anyone takes a dish
// apart with / and %. Codes 2 to 99 are simple items (see itemcodes.h), 0 is the empty item.
#pragma once

#include <cstdint>

struct TPSItemInfo
{
    static constexpr int kMaxQuality = 5;

    int chili = 0;    // 0 none, 1 or 2
    uint8_t flag = 0; // carried along, no decision rests on it
    int code = 0;
    int extra = 0;   // carried along, no decision rests on it
    int quality = 0; // hearts, 0 to 5

    // Adds the delta and keeps the quality within 0 to 5.
    void AddQuality(int delta);
    bool isDirty() const { return code == 2 || code == 3; }

    int operator/(int n) const { return code / n; }
    int operator%(int n) const { return code % n; }
    TPSItemInfo& operator%=(int n)
    {
        code %= n;
        return *this;
    }
    bool operator==(const TPSItemInfo&) const = default;
};
