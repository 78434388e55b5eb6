// Player profiles: creating, naming, selecting and deleting them in the preferences database.
#include <sqlite3.h>

#include <cstdint>
#include <fstream>

#include "progress/userdata.h"
#include "settings_fixture.h"
#include "support/debug_capture.h"

using VT51::str;
using VT51::TPrefsDB;

namespace settings_test {
namespace {

// Each test starts from the fixture's own preferences database and drives it through `mSettings`,
// then checks the result through the settings, through the raw stored values, or after `Reopen()`,
// which shows what really reached the disk. Profiles are addressed by position from 0, -1 stands
// for none, and making a profile also selects it. Many expectations below rest on that last rule.
class ProfilesTest : public SettingsTest
{
protected:
    // The database file's change counter: one more for every commit that reached the file.
    uint32_t Commits() const
    {
        // Reads the file itself, past any open connection. A missing or short file leaves the
        // zeroed header as it is, so the count is then 0 or partial rather than random.
        std::ifstream file(mResources.Root() + "/user/prefsdb.dat", std::ios::binary);
        unsigned char header[28] = {};
        file.read(reinterpret_cast<char*>(header), sizeof header);
        // SQLite keeps this counter at byte offset 24, most significant byte first: bytes 0, 0, 1,
        // 2 give 258. The casts come before the shifts because a plain `unsigned char` is promoted
        // to a signed int, which a shift by 24 could overflow.
        return uint32_t(header[24]) << 24 | uint32_t(header[25]) << 16 | uint32_t(header[26]) << 8 | header[27];
    }
};

TEST_F(ProfilesTest, AFreshDatabaseHasNoProfile)
{
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
    // -1 is the value for no current profile, and asking for a name that does not exist gives an
    // empty string instead of failing.
    EXPECT_EQ(mSettings->GetCurrentUser(), -1);
    EXPECT_EQ(mSettings->GetCurrentUserName(), "");
    EXPECT_EQ(mSettings->GetUserName(0), "");
}

TEST_F(ProfilesTest, ANewProfileWithNoneCurrentCopiesTheGlobalSoundAndIsSelected)
{
    mSettings->CreateNewUser("Ann");
    EXPECT_EQ(mSettings->GetNumUsers(), 1);
    EXPECT_EQ(mSettings->GetCurrentUser(), 0);
    EXPECT_EQ(mSettings->GetCurrentUserName(), "Ann");
    // No volume was set before, so 900 and 750 are the global defaults handed to the first
    // profile.
    EXPECT_EQ(ProfileInt("soundlevel", 0), 900);
    EXPECT_EQ(ProfileInt("musiclevel", 0), 750);
    EXPECT_EQ(ProfileInt("soundoff", 0), 0);

    // The options screen's levels are what a profile made without a current one starts with.
    mSettings->SetCurrentUser(-1);
    // With no profile current, the volumes go to the global record. They are stored at ten times
    // the value given, so 40 becomes 400.
    mSettings->SetSFXVolume(40);
    // Zero is a real level: it has to be copied as 0 and not be taken for a missing value that
    // falls back to 750.
    mSettings->SetMusicVolume(0);
    mSettings->CreateNewUser("Bob");
    EXPECT_EQ(mSettings->GetCurrentUser(), 1);
    EXPECT_EQ(ProfileInt("soundlevel", 1), 400);
    EXPECT_EQ(ProfileInt("musiclevel", 1), 0);
}

TEST_F(ProfilesTest, ANewProfileCopiesTheCurrentProfilesSound)
{
    mSettings->CreateNewUser("Ann");
    // Written straight into Ann's record, so that her levels differ from the global 900 and 750.
    // Bob's 300 and 200 can then only have come from her.
    Prefs().SetInt("soundlevel", 300, 0);
    Prefs().SetInt("musiclevel", 200, 0);
    // Ann's mute starts at 0, so one toggle makes it 1, which Bob must inherit as well.
    mSettings->ToggleSoundMute();
    mSettings->CreateNewUser("Bob");
    EXPECT_EQ(mSettings->GetCurrentUser(), 1);
    EXPECT_EQ(ProfileInt("soundlevel", 1), 300);
    EXPECT_EQ(ProfileInt("musiclevel", 1), 200);
    EXPECT_EQ(ProfileInt("soundoff", 1), 1);
}

TEST_F(ProfilesTest, NamesAreInUseRegardlessOfTheCaseOfAsciiLetters)
{
    mSettings->CreateNewUser("Ann Lee");
    mSettings->CreateNewUser("Caf\xc3\xa9");
    EXPECT_TRUE(mSettings->IsNameInUse("ann lee"));
    EXPECT_TRUE(mSettings->IsNameInUse("ANN LEE"));
    EXPECT_TRUE(mSettings->IsNameInUse("cAF\xc3\xa9"));
    EXPECT_FALSE(mSettings->IsNameInUse("Caf\xc3\x89")); // not an ASCII letter
    // The whole name has to match; the beginning of "Ann Lee" is still free.
    EXPECT_FALSE(mSettings->IsNameInUse("Ann"));
    EXPECT_FALSE(mSettings->IsNameInUse(""));
}

TEST_F(ProfilesTest, NamesAreKeptWithoutTheWhiteSpaceAroundThem)
{
    EXPECT_TRUE(mSettings->CreateNewUser("  Bartholomew \t"));
    EXPECT_EQ(mSettings->GetCurrentUserName(), "Bartholomew");
    // The name asked about is trimmed like a stored one. Otherwise "Bartholomew " would seem free
    // and then be saved as a duplicate.
    EXPECT_TRUE(mSettings->IsNameInUse("Bartholomew "));
    EXPECT_TRUE(mSettings->IsNameInUse(" bartholomew"));
    mSettings->ChangeCurrentUserName(" Bart ");
    EXPECT_EQ(mSettings->GetUserName(0), "Bart");
    // Inner spaces and characters beyond ASCII stay as they are.
    EXPECT_TRUE(mSettings->CreateNewUser("\xef\xbb\xbf Ann Lee\xc3\xa9 "));
    // The byte order mark in front counts as white space, together with the space after it, while
    // the final two-byte letter stays whole.
    EXPECT_EQ(mSettings->GetUserName(1), "Ann Lee\xc3\xa9");
}

TEST_F(ProfilesTest, ANameOfNothingButWhiteSpaceIsRefused)
{
    mSettings->CreateNewUser("Ann");
    // The last entry is a byte order mark alone, which trims to nothing just as blanks do.
    for (const char* name : {"", " ", "   ", "\t\r\n", "\xef\xbb\xbf"})
    {
        SCOPED_TRACE(testing::PrintToString(name));
        // A new capture for each name, so a line logged for an earlier name cannot satisfy the
        // checks for this one.
        VT51::Testing::TDebugCapture capture;
        EXPECT_FALSE(mSettings->CreateNewUser(name));
        // Renaming is refused too, but differently: the profile keeps the name it has, and the log
        // line says so.
        mSettings->ChangeCurrentUserName(name);
        EXPECT_EQ(mSettings->GetNumUsers(), 1);
        EXPECT_EQ(mSettings->GetCurrentUserName(), "Ann");
        EXPECT_TRUE(capture.Contains("is no name; no profile is made")) << capture.Text();
        EXPECT_TRUE(capture.Contains("is no name; the profile keeps its own")) << capture.Text();
    }
}

TEST_F(ProfilesTest, MakingAndDeletingAProfileAreOneCommitEach)
{
    mSettings->CreateNewUser("Ann");
    // Taken after Ann exists, so only the commits of the later calls are counted.
    const uint32_t before = Commits();
    mSettings->CreateNewUser("Bob");
    // A new profile brings a name, sound levels and a new selection. A rise of exactly one shows
    // they are saved as a unit, so an interruption cannot leave half a profile.
    EXPECT_EQ(Commits(), before + 1);
    mSettings->DeleteUser(0);
    EXPECT_EQ(Commits(), before + 2);
    // Bob moved to position 0 when Ann went, so this removes the last profile. The selection's
    // change to -1 has to be part of the same commit.
    mSettings->DeleteUser(0);
    EXPECT_EQ(Commits(), before + 3);
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
    EXPECT_EQ(GlobalInt("curuser"), -1);
}

TEST_F(ProfilesTest, RenamingChangesOnlyTheCurrentProfile)
{
    mSettings->CreateNewUser("Ann");
    mSettings->CreateNewUser("Bob");
    // Bob is current because he was made last, so position 1 changes and position 0 must not.
    mSettings->ChangeCurrentUserName("Robert");
    EXPECT_EQ(mSettings->GetUserName(0), "Ann");
    EXPECT_EQ(mSettings->GetUserName(1), "Robert");
    EXPECT_EQ(mSettings->GetCurrentUserName(), "Robert");
}

TEST_F(ProfilesTest, ProfilesAndTheSelectionSurviveARestart)
{
    mSettings->CreateNewUser("Ann");
    mSettings->CreateNewUser("Bob");
    // Picks the profile that was not made last, so the check after the restart can tell a saved
    // selection from a default to the newest one.
    mSettings->SetCurrentUser(0);
    Reopen();
    EXPECT_EQ(mSettings->GetNumUsers(), 2);
    EXPECT_EQ(mSettings->GetCurrentUser(), 0);
    EXPECT_EQ(mSettings->GetUserName(1), "Bob");
}

// A profile whose saved name was lost (a salvage of a damaged save) or damaged (bits flipped in
// its cipher text) is never shown nameless: it is named "Player N", a name not in use, once.
TEST_F(ProfilesTest, AProfileWithoutAUsableNameIsNamedAnew)
{
    const std::string path = mResources.Root() + "/user/prefsdb.dat";
    // Runs a statement on the file of the closed settings, with the third profile's row id.
    const auto onTheFile = [&](const std::string& sql) {
        // The settings are closed first so that the statement works on a file no one else holds,
        // and are created again at the end. `mSettings` must be reassigned because the old object
        // is gone.
        TSettings::DeleteSettings();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Closed before the settings start again, so that this connection holds no lock on the
        // file while they read and repair it.
        sqlite3_close(db);
        mSettings = TSettings::CreateSettings();
    };
    // Skips two rows in order of position and yields the id of the profile at index 2. The id is
    // looked up because the cases delete and remake profiles, so it need not equal the position.
    const std::string third = "(SELECT id FROM users ORDER BY position LIMIT 1 OFFSET 2)";
    const struct
    {
        const char* what;
        // The name of the profile at index 1. The last case sets it to "player 3", which blocks
        // "Player 3" because case is ignored, so the damaged profile must become "Player 4".
        const char* secondName;
        std::string damage;
        const char* given;
        // Only the start of the reason is matched, so any detail following "damaged: " may vary.
        const char* cause;
    } cases[] = {
        {"its name lost", "Bob", "DELETE FROM uservalues WHERE key = 'name' AND user = " + third, "Player 3",
         "it has no saved name"},
        {"bits of its name flipped", "Bob",
         "UPDATE uservalues SET value = X'0123456789ABCDEF' WHERE key = 'name' AND user = " + third, "Player 3",
         "its saved name is damaged: "},
        {"its name emptied, the name it would get in use", "player 3",
         "DELETE FROM uservalues WHERE key = 'name' AND user = " + third, "Player 4", "it has no saved name"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Deleting position 0 moves the others down, so repeating it empties the database whatever
        // the previous case left.
        while (mSettings->GetNumUsers() > 0)
            mSettings->DeleteUser(0);
        for (const char* name : {"Ann", test.secondName, "Cid"})
            mSettings->CreateNewUser(name);
        // Has to exist before the file is damaged, since the name is repaired, and the line
        // logged, while the settings are being created again.
        VT51::Testing::TDebugCapture capture;
        onTheFile(test.damage);
        EXPECT_EQ(mSettings->GetNumUsers(), 3);
        EXPECT_EQ(mSettings->GetUserName(2), test.given);
        EXPECT_EQ(mSettings->GetUserName(1), test.secondName);
        // The log counts from 0 and the given name from 1: profile 2 is called "Player 3".
        EXPECT_TRUE(capture.Contains(std::string("profile 2 had no usable name (") + test.cause)) << capture.Text();
        EXPECT_TRUE(capture.Contains(std::string("; it is named \"") + test.given + "\" now")) << capture.Text();
        capture.Clear();
        Reopen();
        // The second start finds the name given at the first and logs nothing, so the repair was
        // saved and not merely shown.
        EXPECT_EQ(mSettings->GetUserName(2), test.given);
        EXPECT_FALSE(capture.Contains("no usable name")) << capture.Text();
    }
}

// One rule makes a name usable, applied where a name is made: control characters become a space
// and ill-formed bytes go, with a line; a name made so is never taken away at the next start.
TEST_F(ProfilesTest, ANameIsCleanedWhereItIsMadeAndKeptAtTheNextStart)
{
    // A run of control characters ends as one space: "\r\t" leaves a single gap before "end".
    // Ill-formed bytes vanish without a gap, as does a lead byte with nothing after it. The
    // literal "\x01" is split from "Cid" because C is a hex digit and would be read as part of the
    // escape. The last entry is well-formed and must stay untouched.
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"line1\nline2\r\tend", "line1 line2 end"},
        {"Ann\xff\xfe Lee", "Ann Lee"},
        {"Bo\xc3", "Bo"},
        {"\x01"
         "Cid\x7f",
         "Cid"},
        {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::PrintToString(test.given));
        while (mSettings->GetNumUsers() > 0)
            mSettings->DeleteUser(0);
        VT51::Testing::TDebugCapture capture;
        ASSERT_TRUE(mSettings->CreateNewUser(test.given));
        EXPECT_EQ(mSettings->GetCurrentUserName(), test.kept);
        // The raw text is cleaned before it is compared, so the name as typed finds the name as
        // kept.
        EXPECT_TRUE(mSettings->IsNameInUse(test.given));
        mSettings->CreateNewUser("Other");
        // Renames the second profile to the same text, putting the rename path through the same
        // cleaning. Renaming does not refuse a name in use, so both profiles now share it.
        mSettings->ChangeCurrentUserName(test.given);
        EXPECT_EQ(mSettings->GetCurrentUserName(), test.kept);
        // A name that needed no cleaning must log no such line, which is what the last entry
        // checks.
        const bool cleaned = std::string(test.given) != test.kept;
        EXPECT_EQ(capture.Contains("is kept as \"" + std::string(test.kept) + "\""), cleaned) << capture.Text();
        capture.Clear();
        Reopen();
        EXPECT_EQ(mSettings->GetUserName(0), test.kept);
        EXPECT_EQ(mSettings->GetUserName(1), test.kept);
        EXPECT_FALSE(capture.Contains("no usable name")) << capture.Text();
    }
    // Nothing left once cleaned: no name.
    EXPECT_FALSE(mSettings->CreateNewUser("\x01\x02\xff"));
}

TEST_F(ProfilesTest, DeletingAProfileSelectsTheOneBeforeIt)
{
    struct TCase
    {
        int deleted;
        int selected;
        const char* selectedName;
    };
    // Cid, made last, is current each time, yet the selection follows the deleted index: 2 gives 1
    // and 1 gives 0. Nothing precedes index 0, so it stays 0, where Bob has moved up.
    const TCase cases[] = {{0, 0, "Bob"}, {1, 0, "Ann"}, {2, 1, "Bob"}};
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.deleted);
        while (mSettings->GetNumUsers() > 0)
            mSettings->DeleteUser(0);
        for (const char* name : {"Ann", "Bob", "Cid"})
            mSettings->CreateNewUser(name);
        mSettings->DeleteUser(test.deleted);
        EXPECT_EQ(mSettings->GetNumUsers(), 2);
        EXPECT_EQ(mSettings->GetCurrentUser(), test.selected);
        EXPECT_EQ(mSettings->GetCurrentUserName(), test.selectedName);
    }
}

TEST_F(ProfilesTest, SelectingAProfileLoadsItsProgressInStoryMode)
{
    mSettings->CreateNewUser("Ann");
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(14);
    progress->Save();
    mSettings->CreateNewUser("Bob");
    // The same progress object now holds Bob's fresh start, not Ann's level 14.
    EXPECT_EQ(progress->GetCurrLevelNum(), 1u);

    // Leaves story mode first, so the 0 expected below shows that selecting a profile resets the
    // mode.
    mSettings->SetCurrentGameMode(1);
    mSettings->SetCurrentUser(0);
    EXPECT_EQ(progress->GetCurrGameMode(), 0);
    EXPECT_EQ(progress->GetCurrLevelNum(), 14u);
}

TEST_F(ProfilesTest, DeletingTheOnlyProfileLeavesNoneAndLaterWritesMakeNoProfile)
{
    mSettings->CreateNewUser("Ann");
    mSettings->DeleteUser(0);
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
    EXPECT_EQ(mSettings->GetCurrentUser(), -1);
    EXPECT_EQ(GlobalInt("curuser"), -1);

    // Writes for the current profile now go to the global record.
    TUserData::GetInstance()->Save();
    mSettings->ToggleVoiceover();
    mSettings->ChangeCurrentUserName("ghost");
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
    // Reads the file again, since a stray record from those writes could turn up as a profile only
    // at the next start.
    Reopen();
    EXPECT_EQ(mSettings->GetNumUsers(), 0);
    EXPECT_EQ(mSettings->GetCurrentUser(), -1);
}

TEST_F(ProfilesTest, IndexesWithoutAProfileAreIgnoredWithADebugLine)
{
    mSettings->CreateNewUser("Ann");
    mSettings->CreateNewUser("Bob");
    // With two profiles the valid positions are 0 and 1, so 2 is the first one past the end. -1 is
    // left out because selecting it is allowed.
    for (int index : {-2, -7, 2, 99})
    {
        SCOPED_TRACE(index);
        VT51::Testing::TDebugCapture capture;
        mSettings->SetCurrentUser(index);
        mSettings->DeleteUser(index);
        EXPECT_EQ(mSettings->GetNumUsers(), 2);
        EXPECT_EQ(mSettings->GetCurrentUser(), 1);
        // One line for each of the two calls.
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    // Although -1 may be selected, there is nothing to delete under it, so both profiles remain.
    mSettings->DeleteUser(-1);
    EXPECT_EQ(mSettings->GetNumUsers(), 2);
    EXPECT_EQ(mSettings->GetUserName(-1), "");
    EXPECT_EQ(mSettings->GetUserName(-2), "");
}

TEST_F(ProfilesTest, MinusOneSelectsNoProfile)
{
    mSettings->CreateNewUser("Ann");
    mSettings->SetCurrentUser(-1);
    EXPECT_EQ(mSettings->GetCurrentUser(), -1);
    // Deselecting leaves Ann's record in place.
    EXPECT_EQ(mSettings->GetNumUsers(), 1);
}

TEST_F(ProfilesTest, DeletingAProfileClearsItsLeaderboardMedals)
{
    mSettings->CreateNewUser("Ann");
    mSettings->LogHighScore(500, true, false);
    ASSERT_EQ(mSettings->NumEarnedMedals(), 1);
    mSettings->CreateNewUser("Bob");
    mSettings->DeleteUser(0);
    ASSERT_EQ(mSettings->GetCurrentUserName(), "Bob");
    // The name is used again on purpose: if the old medal were still found under "Ann", the new
    // profile would start with 1.
    mSettings->CreateNewUser("Ann");
    EXPECT_EQ(mSettings->NumEarnedMedals(), 0);
}

} // namespace
} // namespace settings_test
