/*
 * Plays scores and medals into a client and checks the tables it keeps: order and ranks, the row
 * limit, one row per player, lookups and clearing a player. What a client keeps is filed under the
 * player and game mode set at that moment, so the SetProperty calls between the KeepScore and
 * KeepMedal calls decide whose entry it is and which table it joins. LocalRows turns the current
 * mode's table into values that compare as a whole, while SavedGuids takes the row identifiers out
 * of the saved text.
 */
#include "hiscores_fixture.h"

#include <regex>

namespace VT51 {
namespace {

using HiscoresTables = HiscoresTest;

// The field order matters to the tests, which write expected rows as {rank, score, gameData}. The
// defaulted comparison covers all three fields, so whole vectors of rows can be compared in one
// check.
struct TRowSeen
{
    int rank;
    int score;
    std::string gameData;
    bool operator==(const TRowSeen&) const = default;
};

// Reads the table of the client's current mode, so callers set the mode first. A failed GetScore
// marks the test as failed but does not stop the loop; the row is still added with whatever was
// filled in.
std::vector<TRowSeen> LocalRows(TOxHiscores& client)
{
    std::vector<TRowSeen> rows;
    for (int i = 0; i < client.GetScoreCount(true); ++i)
    {
        TRowSeen row{};
        // Made anew for each row, so text from the row before cannot pass for this one's.
        str gameData;
        EXPECT_TRUE(client.GetScore(true, i, &row.rank, nullptr, nullptr, &row.score, &gameData));
        row.gameData = gameData.get_utf8();
        rows.push_back(row);
    }
    return rows;
}

// The "guid" attributes of the saved rows, in file order.
std::vector<std::string> SavedGuids(const std::string& stateText)
{
    std::vector<std::string> guids;
    // A named variable because the iterator below keeps a pointer to the expression. An empty or
    // upper-case value would not match and would shift the positions of those after it.
    const std::regex guid("guid=\"([0-9a-f]+)\"");
    for (auto it = std::sregex_iterator(stateText.begin(), stateText.end(), guid); it != std::sregex_iterator(); ++it)
        guids.push_back((*it)[1]);
    return guids;
}

// Rows with equal scores share the position of the first of them, and the next lower score takes
// its own position: 500, 300, 300, 100 gives ranks 1, 2, 2, 4.
TEST_F(HiscoresTables, EqualScoresShareARankAndTheNewerComesAfter)
{
    struct TCase
    {
        // Each score is kept with its index here as game data, so the expected rows also show the
        // order among equals: in the second case the 300 kept as "1" stands before the one kept as
        // "3".
        std::vector<int> scores;
        std::vector<TRowSeen> expected;
    } cases[] = {
        {{500, 300, 300, 100}, {{1, 500, "0"}, {2, 300, "1"}, {2, 300, "2"}, {4, 100, "3"}}},
        {{100, 300, 500, 300}, {{1, 500, "2"}, {2, 300, "1"}, {2, 300, "3"}, {4, 100, "0"}}},
        // The running previous score starts at -1, so a leading -1 keeps rank 0.
        {{-1, -5}, {{0, -1, "0"}, {2, -5, "1"}}},
        {{7}, {{1, 7, "0"}}},
    };
    for (const TCase& test : cases)
    {
        // A mode of its own for each case, "mode0", "mode1" and so on, keeps the rows of earlier
        // cases out of this table. The index comes from the address of the element, which works
        // because the loop binds by reference.
        auto client = MakeClient("Ann", str::getFormattedUnsafe("mode%zu", &test - cases).get_utf8());
        for (size_t i = 0; i < test.scores.size(); ++i)
            client->KeepScore(test.scores[i], false, str::getFormattedUnsafe("%zu", i));
        EXPECT_EQ(LocalRows(*client), test.expected) << "case " << &test - cases;
    }
}

// With true as the second argument a player holds one row: a better score replaces its score and
// game data, while the row keeps its guid.
TEST_F(HiscoresTables, OnePerPlayerKeepsTheBestRowAndItsIdentifier)
{
    auto client = MakeClient("Ann");
    client->KeepScore(300, true, "first");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Bob");
    client->KeepScore(400, true, "bob");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Ann");
    // Bob's 400 stands above Ann's 300, so her guid is the second in the file.
    const std::string annGuid = SavedGuids(ReadState()).at(1);

    // A lower score changes nothing, yet the file is written all the same.
    std::filesystem::remove(SavedPath());
    // With the file removed first, its existence below can only come from a new save during this
    // call.
    client->KeepScore(200, true, "lower");
    EXPECT_EQ(LocalRows(*client), (std::vector<TRowSeen>{{1, 400, "bob"}, {2, 300, "first"}}));
    EXPECT_TRUE(std::filesystem::exists(SavedPath()));

    client->KeepScore(500, true, "higher");
    EXPECT_EQ(LocalRows(*client), (std::vector<TRowSeen>{{1, 500, "higher"}, {2, 400, "bob"}}));
    // Ann's row has moved from second to first place, so the same guid is now looked up at index
    // 0.
    EXPECT_EQ(SavedGuids(ReadState()).at(0), annGuid);
    EXPECT_EQ(annGuid.size(), 32u);
}

TEST_F(HiscoresTables, AFullTableStaysAtFiveHundredRows)
{
    auto client = MakeClient("Ann", "story", false); // 500 saves would only slow the test
    // Fills the table with 10, 20 and so on up to 5000, which leaves 10 as the lowest row, at
    // index 499.
    for (int score = 1; score <= HISCORE_MAX_ROWS; ++score)
        client->KeepScore(score * 10, false, "");
    ASSERT_EQ(client->GetScoreCount(true), 500);

    int score = 0;
    // Equal to the lowest score is not enough to enter a full table. Both rows would show 10, so
    // the empty game data read below is what proves that the old one stayed.
    client->KeepScore(10, false, "not above the lowest");
    EXPECT_EQ(client->GetScoreCount(true), 500);
    ASSERT_TRUE(client->GetScore(true, 499, nullptr, nullptr, nullptr, &score, nullptr));
    EXPECT_EQ(score, 10);
    str gameData;
    ASSERT_TRUE(client->GetScore(true, 499, nullptr, nullptr, nullptr, nullptr, &gameData));
    EXPECT_EQ(gameData, str(""));

    // 15 beats 10 and pushes it out, but stays below 20, so the new row takes the last place with
    // rank 500.
    client->KeepScore(15, false, "above the lowest");
    EXPECT_EQ(client->GetScoreCount(true), 500);
    int rank = 0;
    ASSERT_TRUE(client->GetScore(true, 499, &rank, nullptr, nullptr, &score, &gameData));
    EXPECT_EQ(score, 15);
    EXPECT_EQ(rank, 500);
    EXPECT_EQ(gameData, str("above the lowest"));
}

TEST_F(HiscoresTables, GetScoreAnswersFalseOutsideTheTableAndLeavesOutputsAlone)
{
    auto client = MakeClient();
    // A value no row here has, so that any write by a failing call would show in the check after
    // them.
    int score = -7;
    EXPECT_FALSE(client->GetScore(true, 0, nullptr, nullptr, nullptr, &score, nullptr)); // no table yet
    EXPECT_EQ(client->GetScoreCount(true), 0);
    client->KeepScore(10, false, "");
    // The two indexes next to the single valid one, 0.
    for (int index : {-1, 1})
        EXPECT_FALSE(client->GetScore(true, index, nullptr, nullptr, nullptr, &score, nullptr));
    EXPECT_FALSE(client->GetScore(false, 0, nullptr, nullptr, nullptr, &score, nullptr)); // no list read
    EXPECT_EQ(score, -7);
    bool anonymous = false;
    str name;
    EXPECT_TRUE(client->GetScore(true, 0, nullptr, &name, &anonymous, &score, nullptr));
    EXPECT_TRUE(anonymous);
    EXPECT_EQ(name, str("Ann"));
}

// Ann's best is 70, and its rank counts the whole table, Bob's 90 included, hence 2.
TEST_F(HiscoresTables, UserScoreIsThePlayersBestRowOfTheCurrentMode)
{
    auto client = MakeClient("Ann", "story");
    client->KeepScore(50, false, "a");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Bob");
    client->KeepScore(90, false, "b");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Ann");
    client->KeepScore(70, false, "c");

    int score = 0;
    int rank = 0;
    str gameData;
    ASSERT_TRUE(client->GetUserBestScore(TOxHiscores::kUserScoreLocal, &score, &rank, &gameData));
    EXPECT_EQ(score, 70);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(gameData, str("c"));
    EXPECT_TRUE(client->GetUserBestScore(TOxHiscores::kUserScoreUnsubmitted, &score, nullptr, nullptr));
    // The global list was not read, so there is no row to find; the value 3 is refused too.
    EXPECT_FALSE(client->GetUserBestScore(TOxHiscores::kUserScoreGlobal, &score, nullptr, nullptr));
    EXPECT_FALSE(client->GetUserBestScore(static_cast<TOxHiscores::EUserScore>(3), &score, nullptr, nullptr));
    // The lookup follows the current mode, and no score was kept in this one.
    client->SetProperty(TOxHiscores::kPropertyGameMode, "endless");
    EXPECT_FALSE(client->GetUserScore(false, &score, nullptr, nullptr));
}

// The first medal of a kind stays and later ones are dropped. A per-game medal is matched without
// its mode, so "g3" is dropped in "endless" although "g1" came from "story"; a per-mode medal is
// matched with it, so "f3" is kept beside "f1".
TEST_F(HiscoresTables, AMedalIsKeptOncePerKindAndMode)
{
    auto client = MakeClient("Ann", "story");
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "g1");
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "g2");
    client->KeepMedal("fast", TOxHiscores::kMedalPerGameMode, "f1");
    client->KeepMedal("fast", TOxHiscores::kMedalPerGameMode, "f2");
    client->SetProperty(TOxHiscores::kPropertyGameMode, "endless");
    client->KeepMedal("fast", TOxHiscores::kMedalPerGameMode, "f3");
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "g3");
    // The same name under the other kind is another medal.
    client->KeepMedal("gold", TOxHiscores::kMedalPerGameMode, "g4");

    ASSERT_EQ(client->GetNumMedalsEarned(), 4);
    EXPECT_EQ(client->GetNumMedalsToSubmit(), 4);
    const struct
    {
        const char* name;
        TOxHiscores::EMedalType kind;
        const char* mode;
        const char* gameData;
    } expected[] = {{"gold", TOxHiscores::kMedalPerGame, "story", "g1"},
                    {"fast", TOxHiscores::kMedalPerGameMode, "story", "f1"},
                    {"fast", TOxHiscores::kMedalPerGameMode, "endless", "f3"},
                    {"gold", TOxHiscores::kMedalPerGameMode, "endless", "g4"}};
    for (int i = 0; i < 4; ++i)
    {
        str name, mode, gameData;
        TOxHiscores::EMedalType kind{};
        ASSERT_TRUE(client->GetEarnedMedalInfo(i, &name, &kind, &mode, &gameData));
        EXPECT_EQ(name, str(expected[i].name));
        EXPECT_EQ(kind, expected[i].kind);
        EXPECT_EQ(mode, str(expected[i].mode));
        EXPECT_EQ(gameData, str(expected[i].gameData));
    }
    EXPECT_FALSE(client->GetEarnedMedalInfo(4, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(client->GetEarnedMedalInfo(-1, nullptr, nullptr, nullptr, nullptr));
    // Medals are listed for the current player, so index 0, valid for Ann, fails for Bob.
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Bob");
    EXPECT_EQ(client->GetNumMedalsEarned(), 0);
    EXPECT_FALSE(client->GetEarnedMedalInfo(0, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(HiscoresTables, MedalKindTexts)
{
    EXPECT_STREQ(MedalTypeToStr(TOxHiscores::kMedalPerGame), "game");
    EXPECT_STREQ(MedalTypeToStr(TOxHiscores::kMedalPerGameMode), "type");
    // The value 7 gets the same text as the per-mode kind.
    EXPECT_STREQ(MedalTypeToStr(static_cast<TOxHiscores::EMedalType>(7)), "type");
}

TEST_F(HiscoresTables, ClearingAPlayerRemovesRowsMedalsAndAccount)
{
    // Written before the client is made, so that it starts with both remembered accounts.
    WriteState("<?xml version=\"1.0\"?>\n"
               "<user player=\"Ann\" name=\"ann_online\" pass=\"secret\" />"
               "<user player=\"Bob\" name=\"bob_online\" pass=\"pw\" />");
    auto client = MakeClient("Ann", "story");
    client->KeepScore(100, false, "");
    client->SetProperty(TOxHiscores::kPropertyGameMode, "endless");
    client->KeepScore(30, false, "");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Bob");
    client->KeepScore(20, false, "");
    client->KeepScore(10, false, "");
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Ann");
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");

    client->ClearPlayerData("Ann");

    // Removing Ann's 30 from "endless" moves Bob's rows up from ranks 2 and 3 to 1 and 2.
    EXPECT_EQ(LocalRows(*client), (std::vector<TRowSeen>{{1, 20, ""}, {2, 10, ""}}));
    // Ann is still the current player here, so the medal and account checks below are about her.
    client->SetProperty(TOxHiscores::kPropertyGameMode, "story");
    EXPECT_EQ(client->GetScoreCount(true), 0); // an empty table stays
    EXPECT_EQ(client->GetNumMedalsEarned(), 0);
    // A new profile of the same name must not be offered the deleted player's account.
    EXPECT_FALSE(client->GetRememberedUserInfo(nullptr, nullptr));
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Bob");
    str name, password;
    ASSERT_TRUE(client->GetRememberedUserInfo(&name, &password));
    EXPECT_EQ(name, str("bob_online"));
    EXPECT_EQ(password, str("pw"));

    // The saved file agrees: the emptied table is a "score" element without rows, which does
    // not come back as a table.
    const std::string state = ReadState();
    EXPECT_NE(state.find("<score name=\"story\" />"), std::string::npos) << state;
    EXPECT_EQ(state.find("ann_online"), std::string::npos);
    auto reread = MakeClient("Ann", "story");
    EXPECT_EQ(reread->GetScoreCount(true), 0);
}

} // namespace
} // namespace VT51
