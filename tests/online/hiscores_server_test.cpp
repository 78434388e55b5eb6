/*
 * Runs real clients against a local fake leaderboard server and checks both directions: what a
 * request contains and what the client makes of the reply. A test typically prepares a reply,
 * starts one request, polls until it ends and then looks at the recorded request, the status and
 * the client's tables. The server's address reaches the clients through hiscoreserver.txt, written
 * during set-up ahead of any client. Throughout, status 1 stands for a running request, 0 for
 * success and 2 for failure.
 */
#include "hiscores_fixture.h"

#include <algorithm>
#include <regex>
#include <thread>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "support/fake_leaderboard_server.h"
#include "support/fake_time.h"

namespace VT51 {
namespace {

using Testing::TLeaderboardRequest;

constexpr const char* kUnableToConnect = "Unable to connect to server. Please try again later.";

class HiscoresServer : public HiscoresTest
{
protected:
    void SetUp() override
    {
        HiscoresTest::SetUp();
        // The server file's line ends with a line break, which must not reach the address.
        mScratch->WriteFile("hiscoreserver.txt", mServer.Url() + "\n");
    }

    void TearDown() override
    {
        // The verbose setting outlives the fixture and is changed by one of the tests, so it is
        // cleared for those that follow.
        TPlatform::SetConfig("hiscoreverbose", "");
        HiscoresTest::TearDown();
    }

    // Polls once per "frame" until the request is no longer running.
    static int Poll(TOxHiscores& client, str* message = nullptr, bool* qualified = nullptr)
    {
        // The loop is bounded so that a request that hangs fails the test instead of blocking the
        // run; the 1 returned then also breaks the caller's comparison with 0 or 2.
        for (int frame = 0; frame < 2000; ++frame)
        {
            const int status = client.GetServerRequestStatus(message, qualified);
            if (status != 1)
                return status;
            oxSleep(5);
        }
        ADD_FAILURE() << "the request never finished";
        return 1;
    }

    TLeaderboardRequest LastRequest() const
    {
        const std::vector<TLeaderboardRequest> requests = mServer.Requests();
        // An empty request for an empty log lets a caller's comparison fail normally, where back()
        // on an empty vector would be undefined.
        return requests.empty() ? TLeaderboardRequest{} : requests.back();
    }

    // A client with one score of the player in the current mode and two medals.
    std::unique_ptr<TOxHiscores> ClientWithScoreAndMedals(const char* player = "Ann")
    {
        auto client = MakeClient(player, "story");
        // These values recur in the expected documents: score 420 with its data, "gold" as
        // per="game" and "fast" as per="type".
        client->KeepScore(420, false, "tips=3");
        client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");
        client->KeepMedal("fast", TOxHiscores::kMedalPerGameMode, "");
        return client;
    }

    static std::string GuidOf(const std::string& document)
    {
        std::smatch match;
        // Takes the first guid of exactly 32 lowercase hex digits. A document without one gives an
        // empty string, which a caller's size check turns into a failure.
        return std::regex_search(document, match, std::regex("guid=\"([0-9a-f]{32})\"")) ? match[1].str() : "";
    }

    // Created with the same data key that the clients are configured with. GoogleTest builds a new
    // fixture object for each test, so every test has its own server and starts with no recorded
    // requests.
    Testing::TFakeLeaderboardServer mServer{kDataKey};
};

TEST_F(HiscoresServer, EachRequestSendsItsArgumentsInOrder)
{
    auto client = ClientWithScoreAndMedals();

    // A reply held back a moment shows the request running.
    Testing::TScriptedReply slowReply = Testing::TScriptedReply::Ok(Testing::TFakeLeaderboardServer::kTablesReply);
    slowReply.delay = std::chrono::milliseconds(300);
    mServer.Http().QueueReply(slowReply);
    client->RequestCategoryInformation();
    EXPECT_EQ(client->GetServerRequestStatus(nullptr, nullptr), 1);
    ASSERT_EQ(Poll(*client), 0);
    TLeaderboardRequest request = LastRequest();
    EXPECT_EQ(request.target, "/go/hiscore");
    EXPECT_EQ(request.Names(), "lang,ver,action,game");
    EXPECT_EQ(request.Value("lang"), "en");
    EXPECT_EQ(request.Value("ver"), "1.0");
    EXPECT_EQ(request.Action(), "tables");
    EXPECT_EQ(request.Value("game"), "testgame");
    ASSERT_EQ(client->GetCategoryCount(), 2);
    str name;
    EXPECT_TRUE(client->GetCategoryName(1, &name));
    EXPECT_EQ(name, str("All time"));
    // Two categories exist, so index 2 is out of range; index 0 is valid and fails because of its
    // null output.
    EXPECT_FALSE(client->GetCategoryName(2, &name));
    EXPECT_FALSE(client->GetCategoryName(0, nullptr));

    // Category 1 is in range and is sent as its table "all". Neither -1 nor 2 names one of the two
    // known categories, so the table argument is left out altogether instead of being sent empty.
    const struct
    {
        int category;
        const char* names;
        const char* table;
    } lists[] = {{1, "lang,ver,action,game,type,table,numScores", "all"},
                 {-1, "lang,ver,action,game,type,numScores", ""},
                 {2, "lang,ver,action,game,type,numScores", ""}};
    for (const auto& list : lists)
    {
        client->RequestScores(list.category);
        ASSERT_EQ(Poll(*client), 0);
        request = LastRequest();
        EXPECT_EQ(request.Names(), list.names) << list.category;
        EXPECT_EQ(request.Action(), "get");
        EXPECT_EQ(request.Value("type"), "story");
        EXPECT_EQ(request.Value("table"), list.table);
        EXPECT_EQ(request.Value("numScores"), "500");
    }

    ASSERT_TRUE(client->SubmitData("ann_online", "secret", false, TOxHiscores::kSubmitScore));
    ASSERT_EQ(Poll(*client), 0);
    // Submissions put game before action, the other way round from the list requests; comparing
    // the joined names fixes this order.
    EXPECT_EQ(LastRequest().Names(), "lang,ver,game,action,score");
    EXPECT_EQ(LastRequest().Action(), "submit");
    // Now the account is active: lists carry it as "username".
    client->RequestScores(0);
    ASSERT_EQ(Poll(*client), 0);
    EXPECT_EQ(LastRequest().Names(), "lang,ver,action,game,type,table,numScores,username");
    EXPECT_EQ(LastRequest().Value("username"), "ann_online");
    // Another player forgets the active account.
    client->SetProperty(TOxHiscores::kPropertyPlayer, "Ann");
    client->RequestScores(0);
    ASSERT_EQ(Poll(*client), 0);
    EXPECT_FALSE(LastRequest().Has("username"));

    ASSERT_TRUE(client->SubmitData("ann_online", "secret", false, TOxHiscores::kSubmitMedals));
    ASSERT_EQ(Poll(*client), 0);
    EXPECT_EQ(LastRequest().Names(), "lang,ver,game,action,medals");
    EXPECT_EQ(LastRequest().Action(), "medals");
}

TEST_F(HiscoresServer, AScoreWithAPasswordCarriesTheMedalsWithoutModes)
{
    auto client = ClientWithScoreAndMedals();
    // Were this row left unmarked after the submission, its 100 would turn up later as the
    // unsubmitted best.
    client->KeepScore(100, false, ""); // a second row of the player, marked as well
    ASSERT_TRUE(client->SubmitData("ann_online", "pw", true, TOxHiscores::kSubmitAll));
    bool qualified = false;
    ASSERT_EQ(Poll(*client, nullptr, &qualified), 0);
    EXPECT_TRUE(qualified);
    const std::string document = LastRequest().document;
    const std::string guid = GuidOf(document);
    ASSERT_EQ(guid.size(), 32u) << document;
    // The 420 row is the better of the two and so the one sent. The ver attribute is the
    // configured game version 1.2, while the request's own ver argument is 1.0. The medals carry
    // no type here, as the score element already names the mode.
    EXPECT_EQ(document, "<?xml version=\"1.0\"?>\n<score guid=\"" + guid +
                            "\" name=\"ann_online\" password=\"pw\" type=\"story\" game=\"testgame\" score=\"420\" "
                            "data=\"tips=3\" ver=\"1.2\">\n"
                            "    <medal name=\"gold\" per=\"game\" />\n"
                            "    <medal name=\"fast\" per=\"type\" />\n</score>\n");
    // Rows and medals are marked and saved; the account is remembered.
    EXPECT_FALSE(client->GetUserBestScore(TOxHiscores::kUserScoreUnsubmitted, nullptr, nullptr, nullptr));
    EXPECT_EQ(client->GetNumMedalsToSubmit(), 0);
    EXPECT_NE(ReadState().find("submit=\"1\""), std::string::npos);
    str name, password;
    ASSERT_TRUE(client->GetRememberedUserInfo(&name, &password));
    EXPECT_EQ(name, str("ann_online"));
    EXPECT_EQ(password, str("pw"));
}

TEST_F(HiscoresServer, AnEmptyPasswordSendsNoPasswordAndNoMedals)
{
    auto client = ClientWithScoreAndMedals();
    ASSERT_TRUE(client->SubmitData("ann_online", "", false, TOxHiscores::kSubmitAll));
    ASSERT_EQ(Poll(*client), 0);
    const std::string document = LastRequest().document;
    // Without medals the score element closes itself, and the password attribute is missing rather
    // than empty. The two medals stay unsubmitted for a later attempt.
    EXPECT_EQ(document, "<?xml version=\"1.0\"?>\n<score guid=\"" + GuidOf(document) +
                            "\" name=\"ann_online\" type=\"story\" game=\"testgame\" score=\"420\" data=\"tips=3\" "
                            "ver=\"1.2\" />\n");
    EXPECT_EQ(client->GetNumMedalsToSubmit(), 2);
    EXPECT_FALSE(client->GetRememberedUserInfo(nullptr, nullptr));
    // The submission succeeded, yet without a password no account becomes active, so the list
    // request carries no username.
    client->RequestScores(-1);
    ASSERT_EQ(Poll(*client), 0);
    EXPECT_FALSE(LastRequest().Has("username"));
}

TEST_F(HiscoresServer, MedalsAloneCarryTheirModesAndEscapedNames)
{
    auto client = MakeClient("Ann", "story");
    client->KeepMedal("Tom & \"Jerry\" <3", TOxHiscores::kMedalPerGame, "");
    client->KeepMedal("fast", TOxHiscores::kMedalPerGameMode, "");
    ASSERT_TRUE(client->SubmitData("ann_online", "", false, TOxHiscores::kSubmitMedals));
    // Starts as true so that the check proves the call stored false: a submission of medals alone
    // reports no qualified score.
    bool qualified = true;
    ASSERT_EQ(Poll(*client, nullptr, &qualified), 0);
    EXPECT_FALSE(qualified);
    // The server reads the medal's name as it was earned.
    TiXmlDocument document;
    document.Parse(str(LastRequest().document.c_str()));
    const TiXmlElement* medals = document.FirstChildElement("medals");
    ASSERT_NE(medals, nullptr) << LastRequest().document;
    EXPECT_STREQ(medals->Attribute("name"), "ann_online");
    // In the medals document an empty password is sent as an empty attribute, whereas the score
    // document leaves the attribute out.
    EXPECT_STREQ(medals->Attribute("password"), "");
    EXPECT_STREQ(medals->Attribute("game"), "testgame");
    const TiXmlElement* first = medals->FirstChildElement("medal");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("name"), "Tom & \"Jerry\" <3");
    EXPECT_STREQ(first->Attribute("per"), "game");
    // A per-game medal has no type. The per-mode one names its mode, since no score element
    // supplies it in this document.
    EXPECT_EQ(first->Attribute("type"), nullptr);
    const TiXmlElement* second = first->NextSiblingElement("medal");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Attribute("name"), "fast");
    EXPECT_STREQ(second->Attribute("per"), "type");
    EXPECT_STREQ(second->Attribute("type"), "story");
    EXPECT_EQ(client->GetNumMedalsToSubmit(), 0);

    TOxMedalsTable table;
    // Calling the generator directly covers an apostrophe in the name and angle brackets in the
    // mode. The flag decides about the type attribute: with true the mode is written, escaped, and
    // with false it is left out. An empty table gives an empty string, with no enclosing element.
    table.medals.push_back(TOxMedal{"a'b", "type", "m<1>", "", false});
    EXPECT_EQ(table.GenerateServerString(true), str("<medal name=\"a&apos;b\" per=\"type\" type=\"m&lt;1&gt;\"/>"));
    EXPECT_EQ(table.GenerateServerString(false), str("<medal name=\"a&apos;b\" per=\"type\"/>"));
    EXPECT_EQ(TOxMedalsTable().GenerateServerString(true), str(""));
}

TEST_F(HiscoresServer, NothingIsSentThatRefersToAMissingRowOrABadName)
{
    auto client = MakeClient("Ann", "story");
    EXPECT_FALSE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitScore));  // no row
    EXPECT_FALSE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitAll));    // no row, no medals
    EXPECT_FALSE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitMedals)); // no medals
    client->KeepMedal("gold", TOxHiscores::kMedalPerGame, "");
    {
        Testing::TDebugCapture capture;
        // The name holds a two-byte UTF-8 character. It is refused before anything is sent,
        // although a medal is waiting, and the refusal is logged.
        EXPECT_FALSE(client->SubmitData("Zo\xc3\xab", "pw", false, TOxHiscores::kSubmitAll));
        EXPECT_TRUE(capture.Contains("ERROR -------- ERROR -------- Invalid User name Zo\xc3\xab"));
    }
    EXPECT_FALSE(client->SubmitMedalsToServer("<medal/>", nullptr, "pw", false));
    // Gives a request sent by mistake time to arrive; without the pause the count could be read
    // too early.
    oxSleep(50);
    EXPECT_EQ(mServer.Requests().size(), 0u);

    // Without a row, a submission with medals falls back to the medals alone.
    ASSERT_TRUE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitAll));
    ASSERT_EQ(Poll(*client), 0);
    EXPECT_EQ(LastRequest().Action(), "medals");
}

TEST_F(HiscoresServer, FailedRepliesChooseTheirMessage)
{
    TFile::AddMemoryFile("settings.xml", nullptr, 0);
    // A message from the server wins, a protocolError is shown when the verbose setting is exactly
    // 1, and otherwise the general text appears. The two list cases have sentences of their own,
    // so the one for a bad mode does not show its protocolError even with verbose on.
    const struct
    {
        const char* what;
        const char* action; // the request that meets the reply
        const char* reply;
        const char* verbose;
        const char* expected;
    } cases[] = {
        {"message beats protocolError", "submit",
         "<hiscore><protocolError>proto</protocolError><message>Name taken</message></hiscore>", "1", "Name taken"},
        {"protocolError shown when verbose", "submit", "<hiscore><protocolError>proto</protocolError></hiscore>", "1",
         "proto"},
        {"verbose must be exactly 1", "submit", "<hiscore><protocolError>proto</protocolError></hiscore>", "true",
         kUnableToConnect},
        {"an empty message", "submit", "<hiscore><message /></hiscore>", "", kUnableToConnect},
        {"not a reply", "submit", "<html>500</html>", "", kUnableToConnect},
        {"categories without tables", "tables", "<hiscore />", "", kUnableToConnect},
        {"a list for a bad mode", "get",
         "<hiscore><protocolError>Missing required parameter: type</protocolError></hiscore>", "1",
         "Score request failed because game mode is not valid"},
        {"a list without categories", "get", "<hiscore><other /></hiscore>", "",
         "Score request failed because no category information has been received yet"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        TPlatform::SetConfig("hiscoreverbose", test.verbose);
        mServer.SetReply(test.action, test.reply);
        auto client = ClientWithScoreAndMedals();
        if (str(test.action) == str("submit"))
            ASSERT_TRUE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitScore));
        else if (str(test.action) == str("tables"))
            client->RequestCategoryInformation();
        else
            client->RequestScores(0);
        str message;
        EXPECT_EQ(Poll(*client, &message), 2);
        EXPECT_EQ(message, str(test.expected));
        mServer.SetReply(test.action, "<hiscore />");
    }
}

TEST_F(HiscoresServer, TransportFailuresAndErrorPagesWriteOneLineNamingTheRequest)
{
    using Testing::TScriptedReply;
    const std::string address = mServer.Url();
    TScriptedReply cutBody = TScriptedReply::Ok("<hiscore><scores>");
    // The text sent is 17 bytes long but 100 are announced, which gives the 83 missing bytes in
    // the expected line.
    cutBody.announcedLength = 100;
    // Ten redirects are followed, so eleven must be queued to end the transfer. In the last case
    // the 33 bytes break off inside the name attribute: 17 bytes of opening tags and 7 more up to
    // the space after "score" put the attribute's first letter at column 25, where the parser
    // reports the error.
    const struct
    {
        const char* what;
        const char* action;
        std::vector<TScriptedReply> replies;
        std::string line;
    } cases[] = {
        {"a reset connection",
         "tables",
         {TScriptedReply::Reset()},
         "HiScore categories request to " + address + " failed: Recv failure: Connection reset by peer"},
        {"a cut body",
         "get",
         {cutBody},
         "HiScore score list request to " + address + " failed: transfer closed with 83 bytes remaining to read"},
        {"a redirect loop", "get", std::vector<TScriptedReply>(11, TScriptedReply::Redirect("/go/hiscore")),
         "HiScore score list request to " + address + " failed: more than 10 redirects"},
        {"a bad status line",
         "submit",
         {TScriptedReply::Raw("HTPP/1.1 200 OK\r\n\r\n<hiscore/>")},
         "HiScore submission request to " + address + " failed: Received HTTP/0.9 when not allowed"},
        {"a page that is not there",
         "get",
         {TScriptedReply::Status(404, "<html>Not here</html>")},
         "HiScore XML parsing error! The score list reply from " + address +
             " is an error page: the server answered HTTP 404."},
        {"a server error",
         "tables",
         {TScriptedReply::Status(500, "Internal error")},
         "HiScore XML parsing error! The categories reply from " + address +
             " is an error page: the server answered HTTP 500."},
        {"a reply that is no leaderboard document",
         "tables",
         {TScriptedReply::Ok("<html>hello</html>")},
         "HiScore XML parsing error! The categories reply from " + address + " is no leaderboard document."},
        {"a reply cut inside its document",
         "get",
         {TScriptedReply::Ok("<hiscore><scores><score name=\"ann")},
         "HiScore XML parsing error! The score list reply from " + address +
             " breaks off or is malformed (Error parsing Element. at line 1, column 25 of its 33 bytes)."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        auto client = ClientWithScoreAndMedals();
        for (const TScriptedReply& reply : test.replies)
            mServer.Http().QueueReply(reply);
        // The capture opens after the client has stored its scores, so lines written by those
        // saves cannot mix with the ones about the request.
        Testing::TDebugCapture capture;
        if (str(test.action) == str("submit"))
            ASSERT_TRUE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitScore));
        else if (str(test.action) == str("tables"))
            client->RequestCategoryInformation();
        else
            client->RequestScores(0);
        EXPECT_EQ(Poll(*client), 2);
        std::vector<std::string> lines;
        // The filter also lets in lines about an HTTP request, so comparing the last one shows
        // that nothing of the kind follows the expected line. The count then requires exactly one
        // line that starts with "HiScore".
        for (const std::string& line : capture.Lines())
            if (line.find("HiScore") != std::string::npos || line.find("HTTP request") != std::string::npos)
                lines.push_back(line);
        EXPECT_EQ(lines.empty() ? std::string() : lines.back(), test.line);
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("HiScore") == 0; }), 1)
            << capture.Text();
    }

    // A reply that stops after its headers fails 15 s after them.
    Testing::TFakeTime clock(1000000);
    // The client is made after the fake clock, so the whole request runs on fake time and the 15 s
    // limit costs no real waiting.
    auto client = ClientWithScoreAndMedals();
    mServer.Http().QueueReply(TScriptedReply::HeadersThenSilence(100));
    Testing::TDebugCapture capture;
    client->RequestCategoryInformation();
    // The wait makes sure that the server has reached the silent part of its reply. Advancing the
    // clock before the headers arrived would test the limit for a missing response instead.
    ASSERT_TRUE(mServer.Http().WaitForStalls(1, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the response reaches the client
    EXPECT_EQ(client->GetServerRequestStatus(nullptr, nullptr), 1);
    clock.Advance(15000);
    EXPECT_EQ(client->GetServerRequestStatus(nullptr, nullptr), 2);
    EXPECT_TRUE(capture.Contains("HiScore categories request to " + address +
                                 " failed: no complete reply within 15 s of its response"))
        << capture.Text();
    // Lets the held-back reply go, so that the server is not left with a stalled connection at
    // teardown.
    mServer.Http().ReleaseStalls();
}

TEST_F(HiscoresServer, TheSettingsFileFixesTheLanguageAndTheDefaultError)
{
    static const char kSettings[] =
        "<settings><hiscorelanguage>fr</hiscorelanguage><hiscoredefaulterror>Pas de serveur</hiscoredefaulterror></settings>";
    // sizeof counts the literal's terminating zero, so one is taken off to register the text
    // alone.
    TFile::AddMemoryFile("settings.xml", kSettings, sizeof(kSettings) - 1);
    auto client = ClientWithScoreAndMedals();
    // The language set as a property loses against the settings file, and the request carries
    // "fr". The dropped connection brings no text from the server, so the file's default error is
    // what shows.
    client->SetProperty(TOxHiscores::kPropertyLanguage, "de");
    mServer.Http().QueueReply(Testing::TScriptedReply::Drop());
    client->RequestCategoryInformation();
    str message;
    EXPECT_EQ(Poll(*client, &message), 2);
    EXPECT_EQ(message, str("Pas de serveur"));
    EXPECT_EQ(LastRequest().Value("lang"), "fr");

    // From here neither the settings file nor the game handle supplies a value: the "de" property
    // takes effect, the built-in error text returns and the game argument falls back to the
    // configured name. The checks use a client made after these changes.
    TFile::AddMemoryFile("settings.xml", nullptr, 0);
    TPlatform::SetConfig(TPlatform::kOXGameHandle, "");
    TPlatform::SetConfig(TPlatform::kGameName, "Kitchen Game");
    auto plain = MakeClient();
    plain->SetProperty(TOxHiscores::kPropertyLanguage, "de");
    mServer.Http().QueueReply(Testing::TScriptedReply::Drop());
    plain->RequestCategoryInformation();
    EXPECT_EQ(Poll(*plain, &message), 2);
    EXPECT_EQ(message, str(kUnableToConnect));
    EXPECT_EQ(LastRequest().Value("lang"), "de");
    EXPECT_EQ(LastRequest().Value("game"), "Kitchen Game");
}

TEST_F(HiscoresServer, ScoreListsFillTheGlobalList)
{
    auto client = ClientWithScoreAndMedals();
    client->RequestScores(-1);
    ASSERT_EQ(Poll(*client), 0);
    ASSERT_EQ(client->GetScoreCount(false), 3);
    int rank = 0, score = 0;
    str name, gameData;
    bool anonymous = false;
    ASSERT_TRUE(client->GetScore(false, 1, &rank, &name, &anonymous, &score, &gameData));
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(score, 800);
    EXPECT_EQ(name, str("bob"));
    EXPECT_TRUE(anonymous);
    EXPECT_EQ(gameData, str("b"));
    EXPECT_FALSE(client->GetUserGlobalScore(&score, &rank, nullptr)); // not the player's

    // The row marked as the account's is the player's.
    mServer.SetReply("get",
                     "<hiscore><scores><score name=\"x\" score=\"9\" rank=\"1\" />"
                     "<score name=\"y\" score=\"8\" rank=\"2\" data=\"mine\" account=\"true\" /></scores></hiscore>");
    client->RequestScores(-1);
    ASSERT_EQ(Poll(*client), 0);
    ASSERT_TRUE(client->GetUserGlobalScore(&score, &rank, &gameData));
    EXPECT_EQ(score, 8);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(gameData, str("mine"));

    // An empty list is a list.
    mServer.SetReply("get", "<hiscore><scores /></hiscore>");
    client->RequestScores(-1);
    ASSERT_EQ(Poll(*client), 0);
    // Zero rows show that a new list replaces the two rows from before rather than adding to them.
    EXPECT_EQ(client->GetScoreCount(false), 0);
    EXPECT_FALSE(client->GetUserGlobalScore(&score, &rank, nullptr));
}

TEST_F(HiscoresServer, RepliesAreReadAsUtf8WithIllFormedBytesReplaced)
{
    const std::string replacement = "\xEF\xBF\xBD";
    auto client = ClientWithScoreAndMedals();
    // A raw E9 before a closing quote must not take the quote with it.
    mServer.SetReply("tables", "<hiscore><tables><table table=\"t1\" name=\"Caf&#233;\" />"
                               "<table table=\"t2\" name=\"Bad\xE9\" /><table table=\"t3\" name=\"&#x1F600;\" />"
                               "</tables></hiscore>");
    client->RequestCategoryInformation();
    ASSERT_EQ(Poll(*client), 0);
    ASSERT_EQ(client->GetCategoryCount(), 3);
    // Numeric references become UTF-8: 233 is U+00E9, stored as C3 A9, and U+1F600 takes four
    // bytes. The lone E9 turns into one replacement character.
    const std::string expectedNames[] = {"Caf\xC3\xA9", "Bad" + replacement, "\xF0\x9F\x98\x80"};
    for (int i = 0; i < 3; ++i)
    {
        str name;
        ASSERT_TRUE(client->GetCategoryName(i, &name));
        EXPECT_EQ(std::string(name.get_utf8()), expectedNames[i]) << i;
    }

    // The second name starts with three bytes of a four-byte sequence. The expected value has one
    // replacement for that cut sequence as a whole, then the space, then three for the bytes of
    // the surrogate.
    mServer.SetReply("get", "<hiscore><scores><score name=\"Jos&#233;\" data=\"\xC3\" score=\"9\" rank=\"1\" />"
                            "<score name=\"\xF0\x9F\x98 &#xD800;\" score=\"8\" rank=\"2\" /></scores></hiscore>");
    client->RequestScores(0);
    ASSERT_EQ(Poll(*client), 0);
    ASSERT_EQ(client->GetScoreCount(false), 2);
    str name, gameData;
    ASSERT_TRUE(client->GetScore(false, 0, nullptr, &name, nullptr, nullptr, &gameData));
    EXPECT_EQ(std::string(name.get_utf8()), "Jos\xC3\xA9");
    EXPECT_EQ(std::string(gameData.get_utf8()), replacement);
    ASSERT_TRUE(client->GetScore(false, 1, nullptr, &name, nullptr, nullptr, nullptr));
    // A reference to a surrogate stands for no character: its bytes are replaced too.
    EXPECT_EQ(std::string(name.get_utf8()), replacement + " " + replacement + replacement + replacement);

    // The message mixes a numeric reference, a raw E9 and a proper two-byte sequence. Just the raw
    // byte is replaced, and the "j" after it survives.
    mServer.SetReply("submit", "<hiscore><message>Pr&#xE9;nom d\xE9j\xC3\xA0 pris</message></hiscore>");
    ASSERT_TRUE(client->SubmitData("ann", "pw", false, TOxHiscores::kSubmitScore));
    str message;
    ASSERT_EQ(Poll(*client, &message), 2);
    EXPECT_EQ(std::string(message.get_utf8()), "Pr\xC3\xA9nom d" + replacement + "j\xC3\xA0 pris");
}

TEST_F(HiscoresServer, TheGlobalRowWithTheSubmittedIdentifierIsThePlayers)
{
    auto client = ClientWithScoreAndMedals();
    ASSERT_TRUE(client->SubmitData("ann_online", "pw", true, TOxHiscores::kSubmitScore));
    ASSERT_EQ(Poll(*client), 0);
    const std::string guid = GuidOf(LastRequest().document);
    // Both rows bear the account's name, but the first has a foreign guid and a better score;
    // picking by name would yield 900 and rank 1.
    mServer.SetReply("get", "<hiscore><scores><score name=\"ann_online\" guid=\"other\" score=\"900\" rank=\"1\" />"
                            "<score name=\"ann_online\" guid=\"" +
                                guid + "\" score=\"420\" rank=\"5\" /></scores></hiscore>");
    client->RequestScores(-1);
    ASSERT_EQ(Poll(*client), 0);
    int score = 0, rank = 0;
    ASSERT_TRUE(client->GetUserBestScore(TOxHiscores::kUserScoreGlobal, &score, &rank, nullptr));
    EXPECT_EQ(score, 420);
    EXPECT_EQ(rank, 5);
}

TEST_F(HiscoresServer, ARejectedAccountIsForgotten)
{
    auto client = ClientWithScoreAndMedals();
    ASSERT_TRUE(client->SubmitData("ann_online", "pw", true, TOxHiscores::kSubmitScore));
    ASSERT_EQ(Poll(*client), 0);
    // Proves that an account was remembered, so the later false is a result of the rejection and
    // not of an earlier failure.
    ASSERT_TRUE(client->GetRememberedUserInfo(nullptr, nullptr));

    // After this reply the client no longer remembers the account, although the third argument of
    // the second submission again asks for it.
    mServer.SetReply("submit", "<hiscore><message>hiscore.error.invalidUsernameOrPassword</message></hiscore>");
    ASSERT_TRUE(client->SubmitData("ann_online", "wrong", true, TOxHiscores::kSubmitScore));
    str message;
    EXPECT_EQ(Poll(*client, &message), 2);
    EXPECT_EQ(message, str("hiscore.error.invalidUsernameOrPassword"));
    EXPECT_FALSE(client->GetRememberedUserInfo(nullptr, nullptr));
}

TEST_F(HiscoresServer, AScoreThatMissedTheListIsNotQualified)
{
    // A reply with nothing inside its root element is still a success with status 0, but reports
    // no qualified score. The flag starts as true to show that the poll writes it.
    mServer.SetReply("submit", "<hiscore />");
    auto client = ClientWithScoreAndMedals();
    ASSERT_TRUE(client->SubmitData("ann", "", false, TOxHiscores::kSubmitScore));
    bool qualified = true;
    ASSERT_EQ(Poll(*client, nullptr, &qualified), 0);
    EXPECT_FALSE(qualified);
}

} // namespace
} // namespace VT51
