// The preferences database under the game's two heavy uses: switching the player profile
// (every profile value is read again) and a burst of value writes saved by one commit.
// The user data folder is a temporary folder, removed at the end.
#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"

#include <benchmark/benchmark.h>

#include "support/scratch_user_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using VT51::str;
using VT51::TPrefsDB;

namespace {

constexpr int kProfileKeys = 2600;

std::vector<str> ProfileKeys()
{
    std::vector<str> keys;
    for (int i = 0; i < kProfileKeys; ++i)
        keys.push_back(str::getFormattedUnsafe("level%03d_task%02d_stars", i / 20, i % 20));
    return keys;
}

void BM_PrefsProfileSwitch(benchmark::State& state)
{
    TScratchUserFolder folder;
    const std::vector<str> keys = ProfileKeys();
    {
        TPrefsDB db(true);
        for (int user = 0; user < 2; ++user)
            for (size_t i = 0; i < keys.size(); ++i)
                db.SetInt(keys[i], static_cast<int>(i) * (user + 1), user);
    }
    TPrefsDB db(true);
    int user = 0;
    for (auto _ : state)
    {
        user = 1 - user;
        db.SetCurrentUser(user);
        long sum = 0;
        for (const str& key : keys)
            sum += db.GetInt(key, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kProfileKeys);
}
BENCHMARK(BM_PrefsProfileSwitch)->Unit(benchmark::kMillisecond);

void BM_PrefsThousandWritesOneCommit(benchmark::State& state)
{
    TScratchUserFolder folder;
    const std::vector<str> keys = ProfileKeys();
    TPrefsDB db(true);
    db.SetCurrentUser(0);
    int round = 0;
    for (auto _ : state)
    {
        ++round;
        for (int i = 0; i < 1000; ++i)
            db.SetInt(keys[i], round * 1000 + i);
        benchmark::DoNotOptimize(db.SavePrefs());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsThousandWritesOneCommit)->Unit(benchmark::kMillisecond);

} // namespace
