// One running game per data folder: real processes of the game on one data folder (empty, holding
// a damaged save, holding a good one). The first start makes a profile and keeps a high score;
// while it waits, a second start shows the player in a window that the game is already running,
// ends by itself (or by its button) and leaves every file of the folder as it was, bytes and
// times. The first start then plays a level, keeps its score and quits: everything it saved is
// there. Or it is killed at a random moment, and a third start goes on as a first one would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "background_program.h"
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "sample_folder.h"
#include "support/cheat_code.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

// The game's data key, its folder name below the data root and its story mode's leaderboard name
// (the shell's configuration).
constexpr const char* kDataKeyOfTheGame = "qwxrtmzpKLNP";
constexpr const char* kFolderOfTheGame = "vellop-3-final";
constexpr const char* kStoryScores = "vellop-3_story";
// What a start that finds the folder in use writes (the engine), and the window it shows.
constexpr const char* kInUse = "is in use by another running start of the game";
constexpr const char* kMessageWindow = "alreadyrunning";
// Profiles of the prepared saves.
constexpr int kOldProfiles = 3;

const std::string kQuitTheGame = "console \"PostMessage(CreateNamedMessage(kQuitNow, 'done'))\"";

struct TFileState
{
    bool folder = false;
    std::string bytes;
    int64_t modifiedNs = 0;
    bool operator==(const TFileState& other) const
    {
        return folder == other.folder && bytes == other.bytes && modifiedNs == other.modifiedNs;
    }
};

// Every file and folder below the root: its bytes and the time it was last changed.
std::map<std::string, TFileState> Snapshot(const fs::path& root)
{
    std::map<std::string, TFileState> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error))
    {
        struct stat status;
        if (lstat(entry->path().c_str(), &status) != 0)
            continue;
        TFileState& state = files[entry->path().lexically_relative(root).string()];
        state.folder = S_ISDIR(status.st_mode);
        state.modifiedNs = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        if (S_ISREG(status.st_mode))
        {
            std::ifstream in(entry->path(), std::ios::binary);
            state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    struct stat status;
    if (lstat(root.c_str(), &status) == 0)
        files["."].modifiedNs = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return files;
}

// The names of the files that differ between two snapshots.
std::string ChangedFiles(const std::map<std::string, TFileState>& before,
                         const std::map<std::string, TFileState>& after)
{
    std::string changed;
    for (const auto& [name, state] : after)
    {
        const auto old = before.find(name);
        if (old == before.end())
            changed += name + " (new) ";
        else if (!(old->second == state))
            changed += name + " ";
    }
    for (const auto& [name, state] : before)
        if (!after.count(name))
            changed += name + " (gone) ";
    return changed;
}

// What the next start reads: the profiles' names ("a|b|..."), and each player's best local score
// of the story mode.
struct TSaves
{
    std::string names;
    std::map<std::string, int> bestScores;
    int level2Score = -1; // the first start's won level, -1 when not stored
};

enum class EFolder
{
    kEmpty,
    kDamaged,
    kGood
};

// How a try ends the first start.
enum class EEnd
{
    kQuits,        // it plays on and quits
    kKilledLater,  // killed at a random moment of its playing on
    kKilledAtStart // killed at a random moment before it has saved anything
};

class TwoStartsTest : public ::testing::Test
{
protected:
    // Wall-clock limits a busy machine stays well inside; the message must end its start by
    // itself within kEndsWithinSeconds of showing.
    static constexpr int kShowsWithinSeconds = 240;
    static constexpr int kEndsWithinSeconds = 30;
    static constexpr int kProgramSeconds = 900;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_NO_FATAL_FAILURE(AddTheCheatCode(mFolder.Assets()));
        WriteFeeds();
    }

    fs::path Data() const { return mFolder.Root() / "data"; }
    fs::path User() const { return Data() / kFolderOfTheGame / "user"; }
    fs::path Go() const { return mFolder.Root() / "go"; }
    fs::path Feed(const std::string& name) const { return mFolder.Root() / (name + ".feed"); }

    // The first start: a profile and a high score, then it waits for the test's go (the file
    // Go()); then a won level (progress and a high score through it) and it quits, or, quick,
    // a second profile and a higher score. The second start: the message, and its button
    // pressed (or not). The third: a profile, and it quits.
    void WriteFeeds() const
    {
        const std::string ready = "console \"CreateNewUser('first')\" limit 2400 when enabled gamemode1\n"
                                  "console \"LogHighScore(4321, true, false)\" after 5\n"
                                  "wait after 5\n"
                                  "wait limit 10000000 when lua loadfile('::" +
                                  Go().string() + "') ~= nil\n";
        std::ofstream(Feed("first"), std::ios::binary)
            << ready
            << "console \"SetCurrLevelNum(2); SetLoadPart(2); LuaLoader()\" after 5\n"
               "tap 512,482 after 5 limit 900 when window ps_start 512,482\n"
               "console \"CheatKey('W')\" after 10 limit 900 when tutorial frame 1 shown\n"
               "wait limit 900 when window ps_panelwin\n"
            << kQuitTheGame << " after 10\n";
        std::ofstream(Feed("firstquick"), std::ios::binary) << ready
                                                            << "console \"CreateNewUser('firstagain')\" after 5\n"
                                                               "console \"LogHighScore(5678, true, true)\" after 5\n"
                                                            << kQuitTheGame << " after 5\n";
        std::ofstream(Feed("second"), std::ios::binary) << "wait limit 3000 when window " << kMessageWindow << "\n";
        std::ofstream(Feed("secondpressing"), std::ios::binary)
            << "wait limit 3000 when window " << kMessageWindow << "\n"
            << "tap @win_ok after 30 limit 600 when enabled ok\n";
        std::ofstream(Feed("third"), std::ios::binary)
            << "console \"CreateNewUser('third')\" limit 2400 when enabled gamemode1\n"
            << kQuitTheGame << " after 5\n";
    }

    std::unique_ptr<TBackgroundProgram> Start(const std::string& feed) const
    {
        return std::make_unique<TBackgroundProgram>(mFolder, "OX_FEED='" + Feed(feed).string() + "' " + UnwatchedRun(),
                                                    kProgramSeconds, TStartPlace(), feed + "-output.txt");
    }

    // The test process's view of the game's saves (as the game's next start reads them).
    template <class Look>
    void WithDataFolder(Look look) const
    {
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(User().c_str()), str((User().parent_path() / "common").c_str()), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, kDataKeyOfTheGame);
        look();
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
    }

    TSaves Read() const
    {
        TSaves saves;
        WithDataFolder([&] {
            {
                TPrefsDB db(false);
                for (int user = 0; user < db.GetNumUsers(); ++user)
                {
                    const std::string name = db.GetStr("name", "", user).get_utf8();
                    saves.names += (user ? "|" : "") + name;
                    if (name == "first")
                        saves.level2Score = db.GetInt("20_levelscore", -1, user);
                }
            }
            TOxHiscores scores(false);
            scores.SetProperty(TOxHiscores::kPropertyGameMode, kStoryScores);
            for (int row = 0; row < scores.GetScoreCount(true); ++row)
            {
                str name;
                int score = 0;
                scores.GetScore(true, row, nullptr, &name, nullptr, &score, nullptr);
                saves.bestScores[name.get_utf8()] = score;
            }
        });
        return saves;
    }

    // Three profiles of many values, written as the game writes them; damaged, the file's header
    // is zeroed, so that the next start salvages it.
    void Prepare(EFolder folder) const
    {
        fs::remove_all(Data());
        fs::remove(Go());
        if (folder == EFolder::kEmpty)
            return;
        fs::create_directories(User());
        WithDataFolder([] {
            TPrefsDB db(true);
            for (int user = 0; user < kOldProfiles; ++user)
            {
                db.SetStr("name", str::getFormattedUnsafe("old%d", user), user);
                for (int i = 0; i < 100; ++i)
                    db.SetInt(str::getFormattedUnsafe("%d0_levelscore", i), i, user);
            }
            db.SetCurrentUser(0);
        });
        if (folder == EFolder::kDamaged)
        {
            std::fstream file(User() / "prefsdb.dat", std::ios::binary | std::ios::in | std::ios::out);
            file.write(std::string(100, '\0').data(), 100);
        }
    }

    // The second start, while the first waits: its message shows and ends it within the limit
    // (by itself, or by its button), and no file of the data folder changes.
    void SecondStartWritesNothing(bool pressing)
    {
        const auto before = Snapshot(Data());
        const std::string feed = pressing ? "secondpressing" : "second";
        TBackgroundProgram second(mFolder, "OX_FEED='" + Feed(feed).string() + "' " + UnwatchedRun(), kProgramSeconds,
                                  TStartPlace(), "second-output.txt");
        ASSERT_TRUE(
            second.WaitForOutput("Feed plays " + Feed(feed).string() + ":1:", kShowsWithinSeconds, "Feed failed"))
            << second.Output();
        const auto shown = std::chrono::steady_clock::now();
        ASSERT_TRUE(second.WaitForExit(kEndsWithinSeconds + 5)) << "the message did not end its start";
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - shown).count();
        EXPECT_LE(seconds, kEndsWithinSeconds);
        const TProgramRun run = second.Stop();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(kInUse), std::string::npos) << run.output;
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
        EXPECT_EQ(ChangedFiles(before, Snapshot(Data())), "") << "the second start changed these";
    }

    // The third start, after the first was killed: it makes its profile as a first start would.
    void ThirdStartGoesOn(const TSaves& before)
    {
        auto third = Start("third");
        ASSERT_TRUE(third->WaitForExit(kProgramSeconds)) << third->Output();
        const TProgramRun run = third->Stop();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find(kInUse), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Feed failed"), std::string::npos) << run.output;
        const TSaves after = Read();
        EXPECT_NE(after.names.find("third"), std::string::npos) << after.names;
        // Nothing the first start had saved when it was killed is lost.
        for (const auto& [player, score] : before.bestScores)
            EXPECT_GE(after.bestScores.count(player) ? after.bestScores.at(player) : -1, score) << player;
        EXPECT_EQ(after.names.find(before.names), 0u) << after.names << " after " << before.names;
    }

    // One try: the first start's end, whether it plays a level on (else it makes a profile),
    // whether the second start's button is pressed.
    struct TTry
    {
        EEnd end;
        bool playsALevel;
        bool pressing;
    };

    void Try(EFolder folder, const TTry& plan, std::mt19937& random)
    {
        Prepare(folder);
        const std::string feed = plan.playsALevel ? "first" : "firstquick";
        auto first = Start(feed);
        if (plan.end == EEnd::kKilledAtStart)
        {
            // Anywhere from its start to its first saves.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (mReadyMs + 1)));
            first->Kill();
            ASSERT_NO_FATAL_FAILURE(ThirdStartGoesOn(Read()));
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(
            first->WaitForOutput("Feed plays " + Feed(feed).string() + ":3:", kShowsWithinSeconds, "Feed failed"))
            << first->Output();
        mReadyMs = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
        const TSaves ready = Read();
        EXPECT_EQ(ready.bestScores.count("first") ? ready.bestScores.at("first") : -1, 4321);

        ASSERT_NO_FATAL_FAILURE(SecondStartWritesNothing(plan.pressing));

        std::ofstream(Go(), std::ios::binary);
        if (plan.end == EEnd::kKilledLater)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 4000));
            first->Kill();
            ASSERT_NO_FATAL_FAILURE(ThirdStartGoesOn(ready));
            return;
        }
        ASSERT_TRUE(first->WaitForExit(kProgramSeconds)) << first->Output();
        const TProgramRun run = first->Stop();
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Feed failed"), std::string::npos) << run.output;
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
        const TSaves saved = Read();
        // Every profile: the old ones (salvaged from a damaged save), then the first start's.
        const std::string old = folder == EFolder::kEmpty ? "" : "old0|old1|old2|";
        if (!plan.playsALevel)
        {
            EXPECT_EQ(saved.names, old + "first|firstagain");
            EXPECT_EQ(saved.bestScores.count("firstagain") ? saved.bestScores.at("firstagain") : -1, 5678);
            return;
        }
        EXPECT_EQ(saved.names, old + "first") << run.output;
        EXPECT_GT(saved.level2Score, 0) << "the won level is not saved";
        EXPECT_GE(saved.bestScores.count("first") ? saved.bestScores.at("first") : -1, saved.level2Score);
    }

    // The tries on a folder, from the given one of the plans on: the first start plays a level
    // and quits, is killed later, makes a profile and quits, is killed as it starts.
    void EveryTry(EFolder folder, int tries, int firstPlan = 0)
    {
        const TTry plans[] = {
            {EEnd::kQuits, true, false},         {EEnd::kKilledLater, false, true}, {EEnd::kQuits, false, false},
            {EEnd::kKilledAtStart, false, true}, {EEnd::kKilledLater, true, false}, {EEnd::kQuits, false, true},
        };
        std::mt19937 random(unsigned(firstPlan * 31 + int(folder)));
        for (int attempt = 0; attempt < tries; ++attempt)
        {
            SCOPED_TRACE(testing::Message() << "try " << attempt);
            ASSERT_NO_FATAL_FAILURE(Try(folder, plans[size_t(firstPlan + attempt) % std::size(plans)], random));
        }
    }

    TSampleFolder mFolder{"assets", "vellop"};
    int mReadyMs = 3000;
};

// Each folder is a suite of its own: a process of its own, with a time limit of its own.
using EmptyFolderTwoStartsTest = TwoStartsTest;
using DamagedSaveTwoStartsTest = TwoStartsTest;
using GoodSaveTwoStartsTest = TwoStartsTest;

// Every submission tries each folder once, each with another plan (none playing a level, the
// costliest); the suites named "...Long" (the long_play label, docs/testing.md) 50 times, in ten
// suites of five tries (a suite's time limit covers five).
constexpr int kTries = 1;
constexpr int kLongTries = 5;

TEST_F(EmptyFolderTwoStartsTest, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kEmpty, kTries, 5);
}

TEST_F(DamagedSaveTwoStartsTest, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kDamaged, kTries, 1);
}

TEST_F(GoodSaveTwoStartsTest, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kGood, kTries, 2);
}

class TwoStartsLong : public TwoStartsTest, public ::testing::WithParamInterface<int>
{
};
using EmptyFolderTwoStartsLong = TwoStartsLong;
using DamagedSaveTwoStartsLong = TwoStartsLong;
using GoodSaveTwoStartsLong = TwoStartsLong;

TEST_P(EmptyFolderTwoStartsLong, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kEmpty, kLongTries, GetParam() * kLongTries);
}

TEST_P(DamagedSaveTwoStartsLong, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kDamaged, kLongTries, GetParam() * kLongTries);
}

TEST_P(GoodSaveTwoStartsLong, TheSecondStartSaysSoAndWritesNothing)
{
    EveryTry(EFolder::kGood, kLongTries, GetParam() * kLongTries);
}

// Each a suite of its own: a process and a time limit of its own.
#define OX_TWO_STARTS_TRIES(number)                                                               \
    INSTANTIATE_TEST_SUITE_P(Tries##number, EmptyFolderTwoStartsLong, ::testing::Values(number)); \
    INSTANTIATE_TEST_SUITE_P(Tries##number, DamagedSaveTwoStartsLong, ::testing::Values(number)); \
    INSTANTIATE_TEST_SUITE_P(Tries##number, GoodSaveTwoStartsLong, ::testing::Values(number))
OX_TWO_STARTS_TRIES(0);
OX_TWO_STARTS_TRIES(1);
OX_TWO_STARTS_TRIES(2);
OX_TWO_STARTS_TRIES(3);
OX_TWO_STARTS_TRIES(4);
OX_TWO_STARTS_TRIES(5);
OX_TWO_STARTS_TRIES(6);
OX_TWO_STARTS_TRIES(7);
OX_TWO_STARTS_TRIES(8);
OX_TWO_STARTS_TRIES(9);
#undef OX_TWO_STARTS_TRIES

} // namespace
} // namespace VT51::Testing
