#include "prefs_fixture.h"

#include <cstring>

#include "ox/encrypt.h"
#include "support/debug_capture.h"

namespace VT51 {
namespace {

using PrefsDB = PrefsTest;

TEST_F(PrefsDB, ValuesSurviveClosingAndReopening)
{
    const uint8_t blob[] = {0, 1, 2, 0xFF, 0, 7, 8, 9, 10};
    {
        TPrefsDB db(true);
        db.SetStr("name", "Global Value", TPrefsDB::kGlobal);
        db.SetInt("level", -42, TPrefsDB::kGlobal);
        db.SetStr("name", "caf\xc3\xa9 profile", 0);
        db.SetStr("empty", "", 0);
        db.SetBinary("blob", blob, sizeof(blob), 1);
        db.SetCurrentUser(1);
    } // the destructor commits

    TPrefsDB db(true);
    EXPECT_EQ(db.GetNumUsers(), 2);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    EXPECT_EQ(db.GetStr("name", "", TPrefsDB::kGlobal), str("Global Value"));
    EXPECT_EQ(db.GetInt("level", 0, TPrefsDB::kGlobal), -42);
    EXPECT_EQ(db.GetStr("name", "", 0), str("caf\xc3\xa9 profile"));
    EXPECT_EQ(db.GetStr("empty", "default", 0), str(""));
    uint8_t out[sizeof(blob)] = {};
    EXPECT_EQ(db.GetBinary("blob", out, sizeof(out), TPrefsDB::kCurrentUser), 0);
    EXPECT_EQ(std::memcmp(out, blob, sizeof(blob)), 0);
}

TEST_F(PrefsDB, KeysMayBeAnyText)
{
    // Control characters, bytes above 127 and the empty key are keys like any other.
    const char* keys[] = {"\x01", "\xff", "a", "caf\xc3\xa9", "\x7f", "\x80", "A", "ab", ""};
    {
        TPrefsDB db(true);
        for (const char* key : keys)
            db.SetStr(key, str("value of ") + key, 0);
    }
    TPrefsDB db(false);
    for (const char* key : keys)
        EXPECT_EQ(db.GetStr(key, "", 0), str("value of ") + key);
}

TEST_F(PrefsDB, ChangesReachTheFileOnlyAtACommit)
{
    TPrefsDB writer(true);
    writer.SetStr("score", "100", TPrefsDB::kGlobal);
    EXPECT_EQ(writer.GetStr("score", "", TPrefsDB::kGlobal), str("100")); // read back from memory
    EXPECT_EQ(TPrefsDB(false).GetStr("score", "none", TPrefsDB::kGlobal), str("none"));

    writer.SetStr("score", "200", TPrefsDB::kGlobal, true);
    EXPECT_EQ(TPrefsDB(false).GetStr("score", "none", TPrefsDB::kGlobal), str("200"));

    writer.SetStr("score", "300", 2);
    EXPECT_EQ(TPrefsDB(false).GetNumUsers(), 0);
    EXPECT_TRUE(writer.SavePrefs());
    TPrefsDB reader(false);
    EXPECT_EQ(reader.GetNumUsers(), 3);
    EXPECT_EQ(reader.GetStr("score", "", 2), str("300"));
}

TEST_F(PrefsDB, ADatabaseThatIsNotWritableNeverWrites)
{
    {
        TPrefsDB db(false);
        db.SetStr("key", "value", TPrefsDB::kGlobal, true);
        EXPECT_EQ(db.GetStr("key", "", TPrefsDB::kGlobal), str("value"));
        EXPECT_FALSE(db.SavePrefs());
    }
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()));

    {
        TPrefsDB db(true);
        db.SetStr("key", "stored", TPrefsDB::kGlobal);
    }
    const std::string before = ReadFile(DatabasePath());
    {
        TPrefsDB db(false);
        db.SetStr("key", "changed", TPrefsDB::kGlobal, true);
        db.SetStr("other", "value", 4, true);
        db.DeleteUser(0);
    }
    EXPECT_EQ(ReadFile(DatabasePath()), before);
    EXPECT_EQ(TPrefsDB(false).GetStr("key", "", TPrefsDB::kGlobal), str("stored"));
}

TEST_F(PrefsDB, NoValueIsStoredInPlainText)
{
    {
        TPrefsDB db(true);
        db.SetStr("globalsecret", "PLAINMARKER-global", TPrefsDB::kGlobal);
        db.SetStr("usersecret", "PLAINMARKER-user", 0);
        db.SetInt("number", 987654321, 1);
        const char blob[] = "PLAINMARKER-binary";
        db.SetBinary("binary", blob, sizeof(blob), 1);
    }
    const std::string file = ReadFile(DatabasePath());
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("PLAINMARKER"), std::string::npos);
    EXPECT_EQ(file.find("987654321"), std::string::npos);
    // Keys stay readable.
    EXPECT_NE(file.find("globalsecret"), std::string::npos);
    EXPECT_NE(file.find("usersecret"), std::string::npos);
    // Each value is the cipher text of its bytes: the text's 18 bytes padded to 24.
    EXPECT_EQ(Query("SELECT length(value) FROM globals WHERE key = 'globalsecret'"), std::vector<std::string>{"24"});
}

TEST_F(PrefsDB, WritingForAMissingUserCreatesTheUsersUpToIt)
{
    TPrefsDB db(true);
    db.SetStr("name", "first", 0);
    db.SetStr("name", "second", 1);
    ASSERT_EQ(db.GetNumUsers(), 2);

    // Reading creates nothing.
    EXPECT_EQ(db.GetStr("name", "nobody", 5), str("nobody"));
    EXPECT_EQ(db.GetBinary("name", nullptr, 0, 5), -1);
    EXPECT_EQ(db.GetNumUsers(), 2);

    db.SetStr("name", "sixth", 5, true);
    EXPECT_EQ(db.GetNumUsers(), 6);
    for (int user = 2; user < 5; ++user)
        EXPECT_EQ(db.GetStr("name", "empty user", user), str("empty user"));

    TPrefsDB reopened(false);
    EXPECT_EQ(reopened.GetNumUsers(), 6);
    EXPECT_EQ(reopened.GetStr("name", "", 0), str("first"));
    EXPECT_EQ(reopened.GetStr("name", "", 1), str("second"));
    EXPECT_EQ(reopened.GetStr("name", "", 5), str("sixth"));
}

TEST_F(PrefsDB, DeletingAUserRenumbersTheLaterOnes)
{
    {
        TPrefsDB db(true);
        db.SetStr("name", "alice", 0);
        db.SetStr("only0", "x", 0);
        db.SetStr("name", "bob", 1);
        db.SetStr("name", "carol", 2, true);
        db.DeleteUser(0);
        EXPECT_EQ(db.GetNumUsers(), 2);
        EXPECT_EQ(db.GetStr("name", "", 0), str("bob"));
        EXPECT_EQ(db.GetStr("name", "", 1), str("carol"));
        EXPECT_EQ(db.GetStr("only0", "gone", 0), str("gone"));
        db.DeleteUser(7); // out of range: nothing happens
        EXPECT_EQ(db.GetNumUsers(), 2);
    }
    // The deletion was committed with the renumbering.
    TPrefsDB reopened(true);
    EXPECT_EQ(reopened.GetNumUsers(), 2);
    EXPECT_EQ(reopened.GetStr("name", "", 0), str("bob"));
    EXPECT_EQ(reopened.GetStr("name", "", 1), str("carol"));
    EXPECT_EQ(Query("SELECT count(*) FROM uservalues"), std::vector<std::string>{"2"});

    // Users created and deleted before any commit never reach the file.
    reopened.SetStr("name", "dave", 2);
    reopened.DeleteUser(2);
    reopened.DeleteUser(1);
    EXPECT_TRUE(reopened.SavePrefs());
    EXPECT_EQ(Query("SELECT count(*) FROM users"), std::vector<std::string>{"1"});
}

TEST_F(PrefsDB, DeletingAUserForgetsTheCachedValuesOfTheCurrentUser)
{
    TPrefsDB db(true);
    db.SetStr("name", "alice", 0);
    db.SetStr("name", "bob", 1);
    db.SetCurrentUser(0);
    EXPECT_EQ(db.GetStr("name", ""), str("alice")); // now cached

    // User 0 is now bob: the current user number is read again and nothing stale is served.
    db.DeleteUser(0);
    EXPECT_EQ(db.GetCurrentUser(), 0);
    EXPECT_EQ(db.GetStr("name", ""), str("bob"));
}

TEST_F(PrefsDB, CurrentUserSelectsWhereValuesGo)
{
    TPrefsDB db(true);
    EXPECT_EQ(db.GetCurrentUser(), -1);
    // Without a current user, "current" means the global values.
    db.SetStr("volume", "7");
    EXPECT_EQ(db.GetStr("volume", "", TPrefsDB::kGlobal), str("7"));
    EXPECT_EQ(db.GetNumUsers(), 0);

    db.SetCurrentUser(1);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    db.SetStr("volume", "3");
    EXPECT_EQ(db.GetNumUsers(), 2);
    EXPECT_EQ(db.GetStr("volume", "", 1), str("3"));
    EXPECT_EQ(db.GetStr("volume", ""), str("3"));
    EXPECT_EQ(db.GetStr("volume", "", TPrefsDB::kGlobal), str("7"));

    // Writing for the current user by number updates what "current" reads.
    db.SetStr("volume", "4", 1);
    EXPECT_EQ(db.GetStr("volume", ""), str("4"));

    // A new "curuser" written as a global value is seen at once.
    db.SetStr("curuser", "0", TPrefsDB::kGlobal);
    EXPECT_EQ(db.GetCurrentUser(), 0);
    EXPECT_EQ(db.GetStr("volume", "none"), str("none"));

    // A default is the caller's, not a value: it is never remembered.
    EXPECT_EQ(db.GetStr("missing", "a"), str("a"));
    EXPECT_EQ(db.GetStr("missing", "b"), str("b"));

    db.SetCurrentUser(TPrefsDB::kCurrentUser); // means "none"
    EXPECT_EQ(db.GetCurrentUser(), -1);
    EXPECT_EQ(db.GetInt("curuser", 99, TPrefsDB::kGlobal), -1);

    // Numbers below -2 name nothing.
    db.SetStr("volume", "9", -3);
    EXPECT_EQ(db.GetStr("volume", "default", -3), str("default"));
    EXPECT_EQ(db.GetBinary("volume", nullptr, 0, -3), -1);
}

// A stored current user past the last user names nobody: taken as it is, the next write for
// the current user would make nameless users up to it.
TEST_F(PrefsDB, AStoredCurrentUserPastTheLastSelectsNone)
{
    {
        TPrefsDB db(true);
        db.SetStr("name", "alice", 0);
        db.SetStr("curuser", "1", TPrefsDB::kGlobal, true);
    }
    {
        Testing::TDebugCapture capture;
        TPrefsDB db(true);
        EXPECT_TRUE(capture.Contains("name user 1 as the current one, but there are only 1 users; none is current"))
            << capture.Text();
        EXPECT_EQ(db.GetCurrentUser(), -1);
        db.SetStr("volume", "5", TPrefsDB::kCurrentUser, true);
        EXPECT_EQ(db.GetNumUsers(), 1);
        EXPECT_EQ(db.GetStr("volume", "", TPrefsDB::kGlobal), str("5"));
    }
    Testing::TDebugCapture capture;
    TPrefsDB db(true);
    EXPECT_EQ(db.GetCurrentUser(), -1);
    EXPECT_EQ(db.GetNumUsers(), 1);
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(PrefsDB, IntegersReadTheLeadingDigits)
{
    TPrefsDB db(true);
    const struct
    {
        const char* stored;
        int expected;
    } cases[] = {{"42abc", 42}, {"-17", -17}, {"  8", 8}, {"abc", 0}, {"", 5}};
    for (const auto& c : cases)
    {
        db.SetStr("value", c.stored, TPrefsDB::kGlobal);
        EXPECT_EQ(db.GetInt("value", 5, TPrefsDB::kGlobal), c.expected) << c.stored;
    }
    EXPECT_EQ(db.GetInt("absent", 5, TPrefsDB::kGlobal), 5);
    db.SetInt("value", -2147483647 - 1, 3);
    EXPECT_EQ(db.GetInt("value", 0, 3), -2147483647 - 1);
}

TEST_F(PrefsDB, BinaryValuesReportTheirSize)
{
    TPrefsDB db(true);
    const char bytes[] = "0123456789abcdef"; // 17 bytes with the zero
    db.SetBinary("data", bytes, sizeof(bytes), TPrefsDB::kGlobal);
    EXPECT_EQ(db.GetBinary("data", nullptr, 0, TPrefsDB::kGlobal), 17);
    char small[16];
    EXPECT_EQ(db.GetBinary("data", small, sizeof(small), TPrefsDB::kGlobal), 17);
    char exact[17];
    EXPECT_EQ(db.GetBinary("data", exact, sizeof(exact), TPrefsDB::kGlobal), 0);
    EXPECT_STREQ(exact, bytes);
    EXPECT_EQ(db.GetBinary("absent", exact, sizeof(exact), TPrefsDB::kGlobal), -1);

    // An empty value exists and has size 0.
    db.SetBinary("nothing", nullptr, 0, TPrefsDB::kGlobal);
    EXPECT_EQ(db.GetBinary("nothing", nullptr, 0, TPrefsDB::kGlobal), 0);

    // Binary over a text the current user had read: the text is read again.
    db.SetCurrentUser(0);
    db.SetStr("mixed", "text");
    EXPECT_EQ(db.GetStr("mixed", ""), str("text"));
    db.SetBinary("mixed", "raw\0tail", 8);
    EXPECT_EQ(db.GetStr("mixed", ""), str("raw"));
}

TEST_F(PrefsDB, InstallKeysKeepSeparateValues)
{
    TPlatform::SetConfig(TPlatform::kInstallKey, "Alpha");
    {
        TPrefsDB db(true);
        db.SetStr("who", "alpha", TPrefsDB::kGlobal);
        db.SetStr("who", "alpha user", 0);
    }
    TPlatform::SetConfig(TPlatform::kInstallKey, "beta");
    {
        TPrefsDB db(true);
        EXPECT_EQ(db.GetStr("who", "none", TPrefsDB::kGlobal), str("none"));
        EXPECT_EQ(db.GetNumUsers(), 0);
        db.SetStr("who", "beta", TPrefsDB::kGlobal);
    }
    TPlatform::SetConfig(TPlatform::kInstallKey, "ALPHA"); // keys are lowered
    {
        TPrefsDB db(true);
        EXPECT_EQ(db.GetStr("who", "none", TPrefsDB::kGlobal), str("alpha"));
        EXPECT_EQ(db.GetStr("who", "none", 0), str("alpha user"));
    }
    // The install keys are stored encrypted, and "lastkey" holds the key of the last run.
    TEncrypt cipher(kDataKey);
    const std::string alpha = cipher.EncryptStr("alpha").get_utf8();
    const std::string beta = cipher.EncryptStr("beta").get_utf8();
    EXPECT_EQ(Query("SELECT key FROM install ORDER BY id"), (std::vector<std::string>{alpha, beta}));
    EXPECT_EQ(Query("SELECT value FROM metaglobals WHERE key = 'lastkey'"), std::vector<std::string>{alpha});
    EXPECT_EQ(Query("SELECT length(value) FROM metaglobals"),
              std::vector<std::string>{std::to_string(alpha.size() + 1)});
}

TEST_F(PrefsDB, InstallFileDecidesTheInstallKey)
{
    static const char kEmpty[] = "";
    TEncrypt cipher(kDataKey);

    // An empty install file without a key of a previous run: "unknown", in plain.
    TFile::AddMemoryFile("install.txt", kEmpty, 0);
    TPrefsDB(true).SetStr("v", "unknown-install", TPrefsDB::kGlobal);
    EXPECT_EQ(Query("SELECT key FROM install"), std::vector<std::string>{"unknown"});

    // A named install: its text lowered and encrypted.
    static const char kNamed[] = "Store-Build 7";
    TFile::AddMemoryFile("install.txt", kNamed, sizeof(kNamed) - 1);
    TPrefsDB(true).SetStr("v", "named", TPrefsDB::kGlobal);
    const std::string named = cipher.EncryptStr("store-build 7").get_utf8();
    EXPECT_EQ(Query("SELECT key FROM install WHERE id = 2"), std::vector<std::string>{named});

    // An empty install file again: the key of the last run is kept.
    TFile::AddMemoryFile("install.txt", kEmpty, 0);
    EXPECT_EQ(TPrefsDB(true).GetStr("v", "", TPrefsDB::kGlobal), str("named"));

    // Without an install file and without a configured key: "unknown", encrypted.
    TFile::AddMemoryFile("install.txt", nullptr, 0);
    TPrefsDB(true).SetStr("v", "configured", TPrefsDB::kGlobal);
    const std::string unknown = cipher.EncryptStr("unknown").get_utf8();
    EXPECT_EQ(Query("SELECT key FROM install WHERE id = 3"), std::vector<std::string>{unknown});
}

TEST_F(PrefsDB, ADifferentDataKeyCannotReadTheValues)
{
    TPrefsDB(true).SetStr("secret", "value", TPrefsDB::kGlobal);
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "T3RoZXJLZXkx");
    // The install key is encrypted too, so another data key sees another install.
    TPrefsDB other(false);
    EXPECT_EQ(other.GetStr("secret", "none", TPrefsDB::kGlobal), str("none"));
}

// A failed commit's line says why the database refused it, not what the database says once
// later statements of the commit were prepared ("not an error").
TEST_F(PrefsDB, AFailedCommitSaysWhyItFailed)
{
    TPrefsDB db(true);
    db.SetStr("before", "saved", TPrefsDB::kGlobal, true);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON uservalues "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    Testing::TDebugCapture capture;
    db.SetStr("after", "pending", 0);
    EXPECT_FALSE(db.SavePrefs());
    EXPECT_TRUE(capture.Contains("Saving the preferences failed (refused by the test)")) << capture.Text();
    EXPECT_FALSE(capture.Contains("not an error")) << capture.Text();
}

} // namespace
} // namespace VT51
