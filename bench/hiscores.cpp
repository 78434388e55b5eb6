// The leaderboard client recording a score into a full local table of 500 rows: the insert,
// the rank pass and the save of the whole encrypted state that follows every score.
// The user data folder is a temporary folder, removed at the end.
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using VT51::str;

namespace {

class TScratchUserFolder
{
public:
    TScratchUserFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hiscores-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mRoot = pattern;
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()), str());
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "QmVuY2hLZXkx");
    }
    ~TScratchUserFolder()
    {
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(str(), str(), str());
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

private:
    std::filesystem::path mRoot;
};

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
