// The game program killed while it saves: a profile being made, a won level being saved and a
// profile being deleted. Each run plays its feed on a copy of the game's assets and a user
// folder as the step before left it; a first run counts the steps by which its saves reach the
// disk (killed_at_step.c), and each later run is ended at one of them, as a crash or a power cut
// would end it. What the next start finds is then either the state before the operation or the
// one after it, never a profile half made, a level half saved or a profile half deleted. A start
// that salvages a damaged file set aside by an earlier one is cut, or has a call fail, at every
// step instead: the next start still has every profile the damaged file held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "sample_folder.h"
#include "support/cheat_code.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

// The game's data key and its folder name below the data root (the shell's configuration).
constexpr const char* kGameDataKey = "qwxrtmzpKLNP";
constexpr const char* kGameFolder = "vellop-3-final";
// The status of a program ended by the kill: its timer passes the signal on, so the run does not
// exit at all (RunProgram's status for that).
constexpr int kKilledStatus = -1000;
// Steps cut at most per operation: the first, the last and those evenly between.
constexpr int kMostKills = 8;

constexpr const char* kQuit = "console \"PostMessage(CreateNamedMessage(kQuitNow, 'done'))\"";

// Play, once the menu's opening scene is over, asks for a first name; the suggested "player" is
// taken and OK pressed. Play then goes on to the first comic, where the program is closed.
const std::string kMakeAProfile = std::string("tap @win_gamemode1 limit 2400 when enabled gamemode1\n"
                                              "tap @win_create after 5 when enabled create\n"
                                              "tap @win_ok after 5 when enabled ok\n") +
                                  kQuit + " after 60\n";

// Level 2 opened from the developer console, started once its start panel has slid in, won
// with the developers' key once its lesson shows (the key skips the lesson; pressed before the
// lesson starts, the lesson would hold the level up), and the program closed on its won panel.
const std::string kWinLevel2 =
    std::string("console \"SetCurrLevelNum(2); SetLoadPart(2); LuaLoader()\" limit 2400 when enabled gamemode1\n"
                "tap 512,482 after 5 limit 900 when window ps_start 512,482\n"
                "console \"CheatKey('W')\" after 10 limit 900 when tutorial frame 1 shown\n"
                "wait limit 900 when window ps_panelwin\n") +
    kQuit + " after 10\n";

// The only profile deleted on the profile screen, which is then left with Cancel.
const std::string kDeleteTheProfile = std::string("tap @win_changeplayer limit 2400 when enabled changeplayer\n"
                                                  "tap @win_delete after 5 when enabled delete\n"
                                                  "tap @win_delete_yes after 5 when enabled delete_yes\n"
                                                  "tap @win_cancel after 5 when enabled cancel\n") +
                                      kQuit + " after 10 when enabled gamemode1\n";

// What the database holds, as the next start of the game reads it.
struct TSaved
{
    std::string broken; // what is half made, empty when nothing is
    int profiles = 0;
    int current = -1;
    std::string names;           // "player|..."
    std::string level2 = "none"; // "<score>/<best>" of level 2, "none" when not stored
    bool operator==(const TSaved& other) const
    {
        return broken == other.broken && profiles == other.profiles && current == other.current &&
               names == other.names && level2 == other.level2;
    }
};

std::ostream& operator<<(std::ostream& out, const TSaved& saved)
{
    return out << "{" << saved.profiles << " profiles (" << saved.names << "), current " << saved.current
               << ", level 2 " << saved.level2 << (saved.broken.empty() ? "" : ", BROKEN: " + saved.broken) << "}";
}

class ProfileKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_NO_FATAL_FAILURE(AddTheCheatCode(mFolder.Assets()));
    }

    fs::path Data() const { return mFolder.Root() / "data"; }
    fs::path User() const { return Data() / kGameFolder / "user"; }
    fs::path StepLog() const { return mFolder.Root() / "steps.log"; }

    // Plays the feed on the data folder as it is; with a step, the program is killed before it
    // (or, failing, the step's call fails instead). The program ends after the frames.
    TProgramRun Play(const std::string& feed, int killAt = 0, bool failing = false, int frames = 9000)
    {
        const fs::path file = mFolder.Root() / "run.feed";
        std::ofstream(file, std::ios::binary) << feed;
        fs::remove(StepLog());
        const std::string environment =
            "OX_FEED='" + file.string() + "' OX_EXIT_AFTER_FRAMES=" + std::to_string(frames) +
            " OX_REFRESH_HZ=60 LD_PRELOAD='" + OX_UNSEEN_FRAMES_LIBRARY + " " + OX_KILLED_AT_STEP_LIBRARY +
            "' OX_KILL_FOLDER='" + User().string() + "' OX_KILL_STEP_LOG='" + StepLog().string() + "'" +
            (killAt > 0 ? std::string(failing ? " OX_FAIL_AT_STEP=" : " OX_KILL_AT_STEP=") + std::to_string(killAt)
                        : std::string());
        return RunProgram(mFolder, environment, 240);
    }

    int StepsLogged() const
    {
        std::ifstream log(StepLog());
        return int(std::count(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>(), '\n'));
    }

    // The data folder as a run left it, kept aside and put back before each later run.
    void Keep(const std::string& name) const
    {
        fs::remove_all(mFolder.Root() / name);
        fs::copy(Data(), mFolder.Root() / name, fs::copy_options::recursive);
    }
    void PutBack(const std::string& name) const
    {
        fs::remove_all(Data());
        if (fs::exists(mFolder.Root() / name))
            fs::copy(mFolder.Root() / name, Data(), fs::copy_options::recursive);
    }

    // The test process's own database on the game's data folder, as the game opens it.
    template <class Look>
    void WithDatabase(bool writable, Look look) const
    {
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(User().c_str()), str((User().parent_path() / "common").c_str()), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, kGameDataKey);
        {
            TPrefsDB db(writable);
            look(db);
        }
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
    }

    TSaved Read() const
    {
        TSaved saved;
        if (fs::exists(User() / "prefsdb.dat.damaged"))
            saved.broken = "the database was damaged; ";
        WithDatabase(false, [&](TPrefsDB& db) {
            saved.profiles = db.GetNumUsers();
            saved.current = db.GetCurrentUser();
            for (int user = 0; user < saved.profiles; ++user)
            {
                const std::string name = db.GetStr("name", "", user).get_utf8();
                saved.names += (user ? "|" : "") + name;
                if (name.empty())
                    saved.broken += "profile " + std::to_string(user) + " has no name; ";
                for (const char* setting : {"soundlevel", "musiclevel", "soundoff"})
                    if (db.GetStr(setting, "none", user) == str("none"))
                        saved.broken += "profile " + std::to_string(user) + " has no " + setting + "; ";
            }
            if (saved.profiles > 0 && saved.current < 0)
                saved.broken += "no profile is selected; ";
            if (saved.current >= saved.profiles)
                saved.broken += "a profile that is not there is selected; ";
            if (saved.current >= 0)
            {
                const std::string score = db.GetStr("20_levelscore", "none").get_utf8();
                const std::string best = db.GetStr("20_levelhighscore", "none").get_utf8();
                if (score != "none" || best != "none")
                    saved.level2 = score + "/" + best;
                if (score != best)
                    saved.broken += "level 2's score and best score differ; ";
            }
        });
        return saved;
    }

    // Runs the feed once whole, from the folder kept as "before", then killed at chosen steps
    // of its saves. Each run must leave one of the states the operation passes through whole:
    // the one before it, those the feed's earlier saves make (the middles, made from the state
    // before), or the one after it; and never an earlier one than a kill before it found.
    void KillAtItsSteps(const std::string& feed, const std::string& before,
                        const std::function<std::vector<TSaved>(const TSaved& old)>& middles = nullptr)
    {
        PutBack(before);
        std::vector<TSaved> states = {Read()};
        ASSERT_TRUE(states.front().broken.empty()) << states.front();
        if (middles)
            for (const TSaved& middle : middles(states.front()))
                states.push_back(middle);
        const TProgramRun whole = Play(feed);
        ASSERT_EQ(0, whole.status) << whole.output;
        ASSERT_EQ(whole.output.find("Feed failed"), std::string::npos) << whole.output;
        ASSERT_EQ(whole.output.find("Feed line not understood"), std::string::npos) << whole.output;
        states.push_back(Read());
        ASSERT_TRUE(states.back().broken.empty()) << states.back();
        ASSERT_FALSE(states.back() == states.front()) << "the operation changed nothing";
        const int steps = StepsLogged();
        ASSERT_GT(steps, 1);

        size_t reached = 0;
        int killed = 0;
        for (int i = 0; i < std::min(steps, kMostKills); ++i)
        {
            const int step = steps <= kMostKills ? i + 1 : 1 + i * (steps - 1) / (kMostKills - 1);
            SCOPED_TRACE(testing::Message() << "killed before step " << step << " of " << steps);
            PutBack(before);
            const TProgramRun run = Play(feed, step);
            EXPECT_TRUE(run.status == kKilledStatus || run.status == 0) << run.output;
            killed += run.status == kKilledStatus ? 1 : 0;
            const TSaved state = Read();
            const size_t found = size_t(std::find(states.begin(), states.end(), state) - states.begin());
            ASSERT_LT(found, states.size()) << state << "\nbefore: " << states.front() << "\nafter: " << states.back();
            EXPECT_GE(found, reached) << state << " after an earlier kill found a later state";
            reached = std::max(reached, found);
        }
        EXPECT_GT(killed, std::min(steps, kMostKills) / 2) << "the kills land in the program";
        std::printf("%d of %d steps cut, %d runs killed, the last state reached %zu of %zu\n",
                    std::min(steps, kMostKills), steps, killed, reached + 1, states.size());
    }

    TSampleFolder mFolder{"assets", "vellop"};
};

// Three profiles of 40 values each, the second current; the file's header is then zeroed and
// the file set aside as an earlier start that was cut short sets it aside, leaving no database
// (missing) or an emptied one.
constexpr int kSalvagedProfiles = 3;
constexpr int kSalvagedValues = 40;

class ResumedSalvageKillTest : public ProfileKillTest
{
protected:
    void SetAsideADamagedSave(bool emptied) const
    {
        fs::remove_all(Data());
        fs::create_directories(User());
        WithDatabase(true, [](TPrefsDB& db) {
            for (int user = 0; user < kSalvagedProfiles; ++user)
            {
                db.SetStr("name", str::getFormattedUnsafe("cook%d", user), user);
                for (int i = 0; i < kSalvagedValues; ++i)
                    db.SetInt(str::getFormattedUnsafe("%d0_levelscore", i + 1), user * 100 + i, user);
            }
            db.SetCurrentUser(1);
        });
        {
            std::fstream file(User() / "prefsdb.dat", std::ios::binary | std::ios::in | std::ios::out);
            file.write(std::string(100, '\0').data(), 100);
        }
        fs::rename(User() / "prefsdb.dat", User() / "prefsdb.dat.damaged");
        if (emptied)
            std::ofstream(User() / "prefsdb.dat", std::ios::binary);
    }

    // What the next start (this process's) finds missing of the damaged file's profiles.
    std::string LostByTheNextStart() const
    {
        std::string lost;
        WithDatabase(true, [&](TPrefsDB& db) {
            if (db.GetNumUsers() != kSalvagedProfiles)
                lost += std::to_string(db.GetNumUsers()) + " profiles instead of 3; ";
            for (int user = 0; user < std::min(db.GetNumUsers(), kSalvagedProfiles); ++user)
            {
                if (db.GetStr("name", "", user) != str::getFormattedUnsafe("cook%d", user))
                    lost += "profile " + std::to_string(user) + "'s name; ";
                for (int i = 0; i < kSalvagedValues; ++i)
                    if (db.GetInt(str::getFormattedUnsafe("%d0_levelscore", i + 1), -1, user) != user * 100 + i)
                        lost += "a value of profile " + std::to_string(user) + "; ";
            }
        });
        return lost;
    }

    // The steps of the salvage: those before the first commit to the file it put in place (all
    // when the start commits nothing after it).
    int SalvageSteps() const
    {
        std::ifstream log(StepLog());
        const std::string firstCommit = (User() / "prefsdb.dat-journal").string();
        int steps = 0;
        for (std::string line; std::getline(log, line) && line.find(firstCommit) == std::string::npos;)
            ++steps;
        return steps;
    }

    // Each step of the salvage of a start on the folder, cut there (killed) and failing there.
    void CutAndFailEveryStep(bool emptied)
    {
        SetAsideADamagedSave(emptied);
        Keep("set aside");
        const TProgramRun whole = Play("", 0, false, kFramesOfAStart);
        ASSERT_EQ(0, whole.status) << whole.output;
        const int steps = SalvageSteps();
        ASSERT_GT(steps, 2) << whole.output;
        ASSERT_EQ(LostByTheNextStart(), "");
        for (int step = 1; step <= steps; ++step)
        {
            for (const bool failing : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << (failing ? "failing at step " : "killed before step ") << step << " of " << steps);
                PutBack("set aside");
                const TProgramRun run = Play("", step, failing, kFramesOfAStart);
                EXPECT_TRUE(run.status == (failing ? 0 : kKilledStatus)) << run.output;
                ASSERT_EQ(LostByTheNextStart(), "") << run.output;
            }
        }
        std::printf("%d steps of the salvage, each cut and failing\n", steps);
    }

    // The salvage and the first commit to its file come with the start's first frames.
    static constexpr int kFramesOfAStart = 5;
};

// Each operation is a suite of its own: a process of its own, with a time limit of its own.
using ProfileCreationKillTest = ProfileKillTest;
using LevelSaveKillTest = ProfileKillTest;
using ProfileDeletionKillTest = ProfileKillTest;

TEST_F(ProfileCreationKillTest, AProfileIsMadeWholeOrNotAtAll)
{
    ASSERT_NO_FATAL_FAILURE(KillAtItsSteps(kMakeAProfile, "fresh"));
}

TEST_F(LevelSaveKillTest, AWonLevelIsSavedWholeOrNotAtAll)
{
    PutBack("fresh");
    const TProgramRun made = Play(kMakeAProfile);
    ASSERT_EQ(0, made.status) << made.output;
    Keep("with a profile");
    // The level saves its empty record as it opens, then its result when it is won.
    ASSERT_NO_FATAL_FAILURE(KillAtItsSteps(kWinLevel2, "with a profile", [](const TSaved& old) {
        TSaved opened = old;
        opened.level2 = "0/0";
        return std::vector<TSaved>{opened};
    }));
}

TEST_F(ProfileDeletionKillTest, AProfileIsDeletedWholeOrNotAtAll)
{
    PutBack("fresh");
    const TProgramRun made = Play(kMakeAProfile);
    ASSERT_EQ(0, made.status) << made.output;
    Keep("with a profile");
    ASSERT_NO_FATAL_FAILURE(KillAtItsSteps(kDeleteTheProfile, "with a profile"));
}

TEST_F(ResumedSalvageKillTest, WithTheDatabaseMissingNoProfileIsLost)
{
    ASSERT_NO_FATAL_FAILURE(CutAndFailEveryStep(false));
}

// The long_play label (docs/testing.md): the same salvage, from another way in.
using ResumedSalvageKillLong = ResumedSalvageKillTest;

TEST_F(ResumedSalvageKillLong, WithTheDatabaseEmptiedNoProfileIsLost)
{
    ASSERT_NO_FATAL_FAILURE(CutAndFailEveryStep(true));
}

} // namespace
} // namespace VT51::Testing
