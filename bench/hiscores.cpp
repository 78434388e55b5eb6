// The leaderboard client recording a score into a full local table of 500 rows: the insert,
// the rank pass and the save of the whole encrypted state that follows every score.
// The user data folder is a temporary folder, removed at the end.
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/platform.h"

#include <benchmark/benchmark.h>

#include "support/scratch_user_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using VT51::str;

namespace {

void BM_KeepScoreIntoFullTableWithSave(benchmark::State& state)
{
    TScratchUserFolder folder;
    VT51::TOxHiscores client(true);
    client.SetProperty(VT51::TOxHiscores::kPropertyPlayer, "Player One");
    client.SetProperty(VT51::TOxHiscores::kPropertyGameMode, "story");
    for (int i = 0; i < VT51::HISCORE_MAX_ROWS; ++i)
        client.KeepScore(i * 100, false, "level=12;tips=340");
    int score = 0;
    for (auto _ : state)
    {
        // Scores spread over the table: some rows go in near the top, some are dropped.
        score = (score + 7919) % 60000;
        client.KeepScore(score, false, "level=12;tips=340");
    }
    state.counters["rows"] = client.GetScoreCount(true);
}
BENCHMARK(BM_KeepScoreIntoFullTableWithSave)->Unit(benchmark::kMillisecond);

} // namespace
