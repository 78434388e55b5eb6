/*
 * Exercises how a TOxHiscores client keeps its state in the encrypted user file, seen from both
 * sides. Some tests let a client keep scores and medals and then inspect the bytes or the
 * decrypted text; others plant a file first and look at it through a client made afterwards, an
 * order that matters because the file must exist when the client loads. The rest disturb the save
 * itself, with a full disk or a killed writer, and expect a complete earlier or later state.
 */
#include "hiscores_fixture.h"
#include "support/full_disk.h"
#include "support/killed_writer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace VT51 {
namespace {

using HiscoresFile = HiscoresTest;

constexpr const char* kMismatchLine = "HiScores: Checksum did not match! Ignoring saved score data.";

// The first client lives in a block of its own, so the second one can take its values from nothing
// but the file. The names and data hold quotes, ampersands, angle brackets, a tab and a line break
// to prove the escaping in both directions.
TEST_F(HiscoresFile, StateRoundTripsThroughTheEncryptedFile)
{
    {
        auto client = MakeClient("A&<\"nn", "story");
        client->KeepScore(120, false, "data \"quoted\" & <tagged>\ttab\nline");
        client->KeepMedal("gold", TOxHiscores::kMedalPerGameMode, "m&d");
    }
    const std::string bytes = ReadSaved();
    const std::string state = ReadState();
    // The body is the text and its zero byte padded to whole blocks (1 to 8 pad bytes), then
    // the 8-byte checksum block.
    const size_t body = bytes.size() - 8;
    EXPECT_EQ(body % 8, 0u);
    // With a 22-character text, the text and its zero byte take 23 bytes and one pad byte makes
    // 24, the lower bound of size + 2. With 23 characters they fill 24 bytes exactly, a whole pad
    // block is added, and 32 is the upper bound of size + 9.
    EXPECT_GE(body, state.size() + 2);
    EXPECT_LE(body, state.size() + 9);
    EXPECT_EQ(state.rfind("<?xml version=\"1.0\"?>\n", 0), 0u) << state;

    auto client = MakeClient("A&<\"nn", "story");
    int rank = 0, score = 0;
    str name, gameData;
    bool anonymous = false;
    ASSERT_TRUE(client->GetScore(true, 0, &rank, &name, &anonymous, &score, &gameData));
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(score, 120);
    EXPECT_EQ(name, str("A&<\"nn"));
    EXPECT_EQ(gameData, str("data \"quoted\" & <tagged>\ttab\nline"));
    EXPECT_TRUE(anonymous);
    str medal, mode;
    TOxHiscores::EMedalType kind{};
    ASSERT_TRUE(client->GetEarnedMedalInfo(0, &medal, &kind, &mode, &gameData));
    EXPECT_EQ(medal, str("gold"));
    EXPECT_EQ(kind, TOxHiscores::kMedalPerGameMode);
    EXPECT_EQ(mode, str("story"));
    EXPECT_EQ(gameData, str("m&d"));
}

TEST_F(HiscoresFile, TheStateTextHasOneElementPerAccountTableAndMedalList)
{
    // The account is planted and the later KeepScore rewrites the file, so finding the element
    // afterwards shows that loaded accounts are carried over into a save.
    WriteState("<?xml version=\"1.0\"?>\n<user player=\"Ann\" name=\"ann_online\" pass=\"pw\" />");
    auto client = MakeClient("Ann", "story");
    client->KeepScore(5, false, "");
    const std::string state = ReadState();
    EXPECT_NE(state.find("<user player=\"Ann\" name=\"ann_online\" pass=\"pw\" />"), std::string::npos) << state;
    EXPECT_NE(state.find("<score name=\"story\">"), std::string::npos) << state;
    EXPECT_NE(state.find("<row rank=\"1\" score=\"5\" submit=\"0\" guid=\""), std::string::npos) << state;
    EXPECT_NE(state.find("name=\"Ann\" version=\"1.2\" />"), std::string::npos) << state; // no empty gameData
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");
    EXPECT_NE(ReadState().find("<medals user=\"Ann\">"), std::string::npos);
    // A medal keeps its mode even with the kind kMedalPerGame, and its empty gameData is written
    // out, unlike that of a score row.
    EXPECT_NE(ReadState().find("<medal medalname=\"gold\" type=\"game\" mode=\"story\" gameData=\"\" submit=\"0\" />"),
              std::string::npos)
        << ReadState();
}

TEST_F(HiscoresFile, SavedRowsAndMedalsAreReadAsStored)
{
    WriteState("<?xml version=\"1.0\"?>\n"
               "<score name=\"story\"><row rank=\"7\" score=\"x\" submit=\"2\" name=\"Ann\" />"
               "<row rank=\"9\" score=\"40\" name=\"Ann\" gameData=\"g\" /></score>"
               "<score name=\"empty\" />"
               "<medals user=\"\"><medal medalname=\"lost\" type=\"game\" /></medals>"
               "<medals user=\"Ann\"><medal medalname=\"odd\" type=\"weird\" mode=\"story\" submit=\"1\" /></medals>");
    auto client = MakeClient("Ann", "story");
    int rank = 0, score = -1;
    ASSERT_EQ(client->GetScoreCount(true), 2);
    ASSERT_TRUE(client->GetScore(true, 0, &rank, nullptr, nullptr, &score, nullptr));
    EXPECT_EQ(rank, 7);  // ranks are not recomputed
    EXPECT_EQ(score, 0); // not a number
    // The first row counts as submitted ("submit" above 0): the unsubmitted best is the second.
    ASSERT_TRUE(client->GetUserBestScore(TOxHiscores::kUserScoreUnsubmitted, &score, nullptr, nullptr));
    EXPECT_EQ(score, 40);
    client->SetProperty(TOxHiscores::kPropertyGameMode, "empty");
    EXPECT_EQ(client->GetScoreCount(true), 0);
    ASSERT_EQ(client->GetNumMedalsEarned(), 1);
    EXPECT_EQ(client->GetNumMedalsToSubmit(), 0);
    TOxHiscores::EMedalType kind{};
    ASSERT_TRUE(client->GetEarnedMedalInfo(0, nullptr, &kind, nullptr, nullptr));
    EXPECT_EQ(kind, TOxHiscores::kMedalPerGameMode); // any kind text but "game"
    client->SetProperty(TOxHiscores::kPropertyPlayer, "");
    EXPECT_EQ(client->GetNumMedalsEarned(), 0); // the list without a user was skipped
}

TEST_F(HiscoresFile, ADamagedOrForeignFileStartsEmptyWithOneDebugLine)
{
    {
        auto client = MakeClient();
        client->KeepScore(10, false, "");
    }
    const std::string good = ReadSaved();
    struct TCase
    {
        const char* what;
        // Empty bytes mark the case that is not derived from the good file but written with a
        // different key.
        std::string bytes;
    } cases[] = {
        {"a changed body byte", good},
        {"a changed checksum byte", good},
        {"a cut file", good.substr(0, good.size() - 3)},
        {"another data key", ""},
    };
    // Byte 3 lies in the body and the last byte but one lies in the 8-byte checksum block, so a
    // change in either part is shown to break the comparison.
    cases[0].bytes[3] ^= 0x40;
    cases[1].bytes[good.size() - 2] ^= 0x01;
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // This file is consistent in itself, as body and checksum are both encrypted with the
        // other key; reading it with the client's own key is what makes the comparison fail.
        if (test.bytes.empty())
            WriteState("<?xml version=\"1.0\"?>\n<score name=\"story\"><row score=\"1\" /></score>", true,
                       "T3RoZXJLZXk");
        else
            WriteSaved(test.bytes);
        Testing::TDebugCapture capture;
        auto client = MakeClient();
        EXPECT_EQ(client->GetScoreCount(true), 0);
        EXPECT_TRUE(capture.Contains(kMismatchLine)) << capture.Text();
    }
}

TEST_F(HiscoresFile, AFileOfEightBytesOrLessIsIgnoredWithOneDebugLine)
{
    // Eight bytes are the size of the checksum block alone, which leaves no body to decrypt.
    for (size_t size : {0, 1, 8})
    {
        SCOPED_TRACE(size);
        WriteSaved(std::string(size, 'x'));
        Testing::TDebugCapture capture;
        auto client = MakeClient();
        EXPECT_EQ(client->GetScoreCount(true), 0);
        EXPECT_TRUE(capture.Contains("HiScores: user:hiscore.dat holds " + std::to_string(size) +
                                     " bytes, too few for saved score data"))
            << capture.Text();
        EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
    }
    // No file at all is a first run, not damage.
    std::filesystem::remove(SavedPath());
    Testing::TDebugCapture capture;
    MakeClient();
    EXPECT_FALSE(capture.Contains("HiScores")) << capture.Text();
}

TEST_F(HiscoresFile, AFullDiskLeavesTheSavedScoresAsTheyWere)
{
    {
        auto client = MakeClient();
        // Rows enough for a file well past the disk's last free byte.
        for (int score = 1; score <= 60; ++score)
            client->KeepScore(score, false, "a game's data");
        client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");
    }
    const std::string saved = ReadSaved();
    // A file that fitted into 4096 bytes could be rewritten under the limit, and the test would
    // prove nothing.
    ASSERT_GT(saved.size(), 4096u);

    Testing::TDebugCapture capture;
    {
        // The disk limit is declared before the client, so the client is destroyed first and its
        // whole life, destructor included, falls under the limit.
        Testing::TFullDisk full(4096);
        auto client = MakeClient();
        client->KeepScore(1000, false, "");
        client->KeepMedal("silver", TOxHiscores::kMedalPerGame, "");
    }
    EXPECT_TRUE(ReadSaved() == saved) << "the file was replaced";
    EXPECT_TRUE(capture.Contains("Saving " + SavedPath() + " failed while writing")) << capture.Text();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot / "user"), {}), 1) << "a temporary was left";

    auto client = MakeClient();
    EXPECT_EQ(client->GetScoreCount(true), 60);
    EXPECT_EQ(client->GetNumMedalsEarned(), 1);
}

TEST_F(HiscoresFile, TheTextIsBoundByTheDecryptedBytes)
{
    // A file made without the terminating zero still reads, and never past its own bytes.
    WriteState("<?xml version=\"1.0\"?>\n<score name=\"story\"><row rank=\"1\" score=\"77\" name=\"Ann\" /></score>",
               false);
    auto client = MakeClient();
    int score = 0;
    ASSERT_TRUE(client->GetScore(true, 0, nullptr, nullptr, nullptr, &score, nullptr));
    EXPECT_EQ(score, 77);
}

TEST_F(HiscoresFile, WithSavingOffTheFileIsReadButNeverWritten)
{
    {
        auto client = MakeClient("Ann", "story", false);
        client->KeepScore(10, false, "");
        client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");
        client->ClearPlayerData("Ann");
    }
    EXPECT_FALSE(std::filesystem::exists(mRoot / "user"));

    WriteState("<?xml version=\"1.0\"?>\n<score name=\"story\"><row rank=\"1\" score=\"5\" name=\"Ann\" /></score>");
    const std::string before = ReadSaved();
    auto client = MakeClient("Ann", "story", false);
    EXPECT_EQ(client->GetScoreCount(true), 1);
    client->KeepScore(10, false, "");
    EXPECT_EQ(ReadSaved(), before);
}

TEST_F(HiscoresFile, ChecksumIsTheExclusiveOrOfEveryFourthByte)
{
    // Byte i goes into lane i modulo 4. Nine bytes leave a remainder, so lane 0 gets a third
    // value: 0x01 ^ 0x10 ^ 0xff is 0xee, while lane 1 is 0x22, lane 2 is 0x44 and lane 3 is 0x88.
    const uint8_t bytes[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xff};
    const uint32_t checksum = ComputeChecksum(bytes, sizeof(bytes));
    uint8_t parts[4];
    std::memcpy(parts, &checksum, 4);
    EXPECT_EQ(parts[0], 0x01 ^ 0x10 ^ 0xff);
    EXPECT_EQ(parts[1], 0x02 ^ 0x20);
    EXPECT_EQ(parts[2], 0x04 ^ 0x40);
    EXPECT_EQ(parts[3], 0x08 ^ 0x80);
    EXPECT_EQ(ComputeChecksum(bytes, 0), 0u);
}

// Records score after score, each save rewriting the whole table, reporting each one saved,
// until killed.
[[noreturn]] void RunSaver(int reportFd)
{
    TOxHiscores client(true);
    client.SetProperty(TOxHiscores::kPropertyGameMode, "story");
    const str padding = str::dupchar(200, 'p');
    // Counting goes on from the rows already in the file, so a new round adds scores above the old
    // ones. Below the row limit the best score therefore equals the number of rows, which the test
    // relies on.
    for (int count = client.GetScoreCount(true) + 1;; ++count)
    {
        client.KeepScore(count, false, padding);
        // The report follows the return of KeepScore, so a number that reaches the test stands for
        // a finished save.
        if (write(reportFd, &count, sizeof(count)) != sizeof(count))
            _exit(2);
    }
}

TEST_F(HiscoresFile, AKilledSaveLeavesTheOldOrTheNewState)
{
    std::mt19937 random(4321);
    int confirmed = 0;
    for (int round = 0; round < 25; ++round)
    {
        SCOPED_TRACE(round);
        const TKilledWriterRun run = RunAndKillWriter(RunSaver, random, 20000);
        ASSERT_TRUE(run.started) << "the saver died before its first save";
        EXPECT_TRUE(run.killed);
        confirmed = std::max(confirmed, run.confirmed);

        // Every confirmed save is there, and perhaps the one finished but not reported.
        Testing::TDebugCapture capture;
        // The reader has saving switched off, so checking cannot alter the file from which the
        // next round continues.
        TOxHiscores client(false);
        client.SetProperty(TOxHiscores::kPropertyGameMode, "story");
        const int rows = client.GetScoreCount(true);
        EXPECT_FALSE(capture.Contains(kMismatchLine));
        // If 7 saves were reported, 7 or 8 rows are accepted, because the kill can land after the
        // eighth save and before its report. Both bounds stop at HISCORE_MAX_ROWS.
        EXPECT_GE(rows, std::min(confirmed, HISCORE_MAX_ROWS));
        EXPECT_LE(rows, std::min(confirmed + 1, HISCORE_MAX_ROWS));
        int best = 0;
        ASSERT_TRUE(client.GetScore(true, 0, nullptr, nullptr, nullptr, &best, nullptr));
        EXPECT_EQ(best, rows);
        // An unreported save found here becomes part of the baseline, so a later round that lost
        // it would fail.
        confirmed = rows;
    }
}

} // namespace
} // namespace VT51
