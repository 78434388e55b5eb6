// The high-score screen against the loopback leaderboard server: its states and requests, the
// table's paging and clamping, category and game-mode switching, the local-only and anonymous
// switches, the submission outcome, a failed server, and the fitting of long names.
#include <string>
#include <vector>

#include "hiscore_fixture.h"
#include "ox/image.h"
#include "ox/message.h"
#include "ox/textgraphic.h"

using namespace VT51;

namespace menus_test {
namespace {

// A score list reply of `count` rows: "p1".."pN", scores falling from 10000, every second one
// registered; the first row is the player's account when `me` names it.
std::string ScoresReply(int count, const std::string& me = std::string())
{
    // With a count of 3 and no `me`, the rows are p1 with 9999, p2 with 9998 and p3 with 9997,
    // ranked 1 to 3. The tests rely on the number in the name being the rank, so "p11" in the
    // first row proves an offset of 10.
    std::string reply = "<hiscore><scores>";
    for (int i = 1; i <= count; ++i)
    {
        const std::string name = i == 1 && !me.empty() ? me : "p" + std::to_string(i);
        // Odd rows are sent as not anonymous, which makes p1 registered and p2 anonymous. The
        // account attribute is true on row 1 alone, and only when `me` is given.
        reply += "<score name=\"" + name + "\" data=\"\" ver=\"1.0\" guid=\"g" + std::to_string(i) + "\" anonymous=\"" +
                 (i % 2 ? "false" : "true") + "\" account=\"" + (i == 1 && !me.empty() ? "true" : "false") +
                 "\" score=\"" + std::to_string(10000 - i) + "\" rank=\"" + std::to_string(i) + "\" />";
    }
    return reply + "</scores></hiscore>";
}

// The keys "a" and "b" are what a score request carries in its "table" value; the names are what
// the category text shows.
constexpr const char* kTwoCategories =
    "<hiscore><tables><table table=\"a\" name=\"Category A\" /><table table=\"b\" name=\"Category B\" /></tables></hiscore>";

class HiscoreTest : public HiscoreEnvironmentTest
{
protected:
    // The base set-up has to run first, since it makes the window manager and the screen that the
    // Lua text below needs. The replies are defaults that a test may replace before it presses a
    // button.
    void SetUp() override
    {
        HiscoreEnvironmentTest::SetUp();
        mServer.SetReply("tables", kTwoCategories);
        mServer.SetReply("get", ScoresReply(23));
        // The screen script's part: a record of the state at every UpdateButtons.
        mWindows->DoLuaString(
            mScreen, "gButtonStates = '' function UpdateButtons() gButtonStates = gButtonStates .. HSGetState() end");
    }

    // Builds the window through Lua with the child names the screen looks for. It returns a value,
    // so it can't use ASSERT; it reports a failed cast with EXPECT and returns null, which callers
    // check before use.
    THiscore* MakeScreen()
    {
        std::string rows;
        for (int i = 1; i <= 10; ++i)
        {
            // Rows are 32 apart and 30 high, so they don't overlap: row 1 is at y = 72 and row 10
            // at y = 360. The name column is 160 wide, the width the long-name test has to fit
            // into.
            const std::string n = std::to_string(i);
            const std::string y = std::to_string(40 + i * 32);
            rows += "Text{ name = '" + n + "', x = 0, y = " + y +
                    ", w = 40, h = 30, label = '#' },"
                    "Bitmap{ name = 'p1_" +
                    n + "', x = 44, y = " + y +
                    ", w = 24, h = 24 },"
                    "Text{ name = 'name" +
                    n + "', x = 70, y = " + y +
                    ", w = 160, h = 30, label = '#' },"
                    "Text{ name = 'score" +
                    n + "', x = 240, y = " + y + ", w = 100, h = 30, label = '#' },";
        }
        // These all share one place, which is harmless because the tests read their visibility and
        // text, not their position.
        std::string optional;
        for (const char* name : {"eligible", "eligibleasterisk", "info", "server", "error", "category", "local",
                                 "topplayers", "global", "congratulations", "dnq", "yourrank", "yourrankglobalinfo",
                                 "rankvalue", "scrollup", "scrolldown", "gamemode"})
            optional +=
                std::string("Text{ name = '") + name + "', x = 400, y = 0, w = 300, h = 30, label = '#" + name + "' },";
        const std::string layout =
            "MakeDialog{ HiscoreWindow{ name = 'hiscore', x = 0, y = 0, w = 1024, h = 768, " + rows + optional + " } }";
        mWindows->DoLuaString(mScreen, layout.c_str());
        TWindow* window = Child("hiscore");
        THiscore* screen = window ? window->GetCast<THiscore>() : nullptr;
        EXPECT_NE(nullptr, screen);
        return screen;
    }

    // Polls as the window's task does until the state leaves 1 and 2.
    static int Settle(THiscore& screen)
    {
        // The fake server answers over a real connection, so the loop sleeps between polls. It
        // gives up after 2000 rounds, at least 10 seconds, and returns whatever state it then has;
        // a hang shows up as 1 or 2 where the caller expects 4 or 5.
        for (int i = 0; i < 2000 && (screen.GetState() == 1 || screen.GetState() == 2); ++i)
        {
            screen.OnTaskAnimate();
            oxSleep(5);
        }
        return screen.GetState();
    }
    // Returns the handler's own answer: true when the screen keeps the button press for itself,
    // false when it lets the message go on.
    static bool Press(THiscore& screen, const char* button)
    {
        TMessage message(TMessage::kButtonPress, button, nullptr);
        return screen.OnMessage(&message);
    }
    // Counts by the name windows alone; the rank, icon and score windows of a row are not looked
    // at.
    int ShownRows()
    {
        int shown = 0;
        for (int i = 1; i <= 10; ++i)
            shown += Visible(("name" + std::to_string(i)).c_str()) ? 1 : 0;
        return shown;
    }
    std::string ButtonStates() { return Eval("gButtonStates"); }
};

TEST_F(HiscoreTest, ViewFetchesCategoriesThenScoresAndPagesByTen)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    // A new screen starts in state 0, the local view, and makes no request until a button asks for
    // the online one.
    EXPECT_EQ(0, screen->GetState());
    EXPECT_FALSE(Press(*screen, "view")) << "the script sees the button too";
    EXPECT_EQ(1, screen->GetState());
    EXPECT_TRUE(Visible("server"));
    EXPECT_TRUE(Visible("global")) << "the online view has its title while it waits";
    EXPECT_FALSE(Visible("local"));
    EXPECT_EQ(4, Settle(*screen));
    // One digit per UpdateButtons call: 0 from the creation of the window, 1 from the press of
    // "view", 4 once the scores are in.
    EXPECT_EQ("014", ButtonStates()) << "the silent switch from 1 to 2 runs no UpdateButtons";
    EXPECT_EQ("Category A", Text("category"));
    EXPECT_TRUE(Visible("global"));
    EXPECT_FALSE(Visible("local"));

    // The last offset is the row count less 5, not less 10. From 10 a further step of ten would
    // give 20, which is clamped to 23 - 5 = 18, leaving rows 19 to 23 on the page and nothing to
    // scroll down to.
    const struct
    {
        int offset, rows;
        bool up, down;
        std::string firstName;
    } pages[] = {{0, 10, false, true, "p1"}, {10, 10, true, true, "p11"}, {18, 5, true, false, "p19"}};
    for (size_t i = 0; i < std::size(pages); ++i)
    {
        const auto& page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i));
        // The first page is checked as it was loaded; each later one is reached by one press from
        // the page before it.
        if (i > 0)
        {
            EXPECT_FALSE(Press(*screen, "scrolldown"));
        }
        EXPECT_EQ(page.offset, screen->GetScrollOffset());
        EXPECT_EQ(page.rows, ShownRows());
        EXPECT_EQ(page.up, Visible("scrollup"));
        EXPECT_EQ(page.down, Visible("scrolldown"));
        EXPECT_EQ(page.firstName, Text("name1"));
        EXPECT_EQ(std::to_string(page.offset + 1) + ".", Text("1"));
    }
    // Still two requests after both scrolls: paging works on the rows already fetched.
    const std::vector<Testing::TLeaderboardRequest> requests = mServer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("tables", requests[0].Action());
    EXPECT_EQ("get", requests[1].Action());
    EXPECT_EQ("a", requests[1].Value("table"));
}

TEST_F(HiscoreTest, ShortListsHideBothScrollButtonsAndCategoriesWrapAndClamp)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    // Three rows are fewer than the five the last page keeps, so the offset stays at 0 instead of
    // going negative.
    mServer.SetReply("get", ScoresReply(3));
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ(0, screen->GetScrollOffset());
    EXPECT_EQ(3, ShownRows());
    EXPECT_FALSE(Visible("scrollup"));
    EXPECT_FALSE(Visible("scrolldown"));

    // Offset 10 of 23 rows, then category B of 8 rows: clamped to 3, rows 4 to 8.
    mServer.SetReply("get", ScoresReply(23));
    // Pressing "view" while already online fetches again, which is how the new reply of 23 rows
    // gets in.
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    Press(*screen, "scrolldown");
    ASSERT_EQ(10, screen->GetScrollOffset());
    mServer.SetReply("get", ScoresReply(8));
    // A category change goes straight to state 2, as the category list is already known and only
    // the scores are fetched.
    EXPECT_TRUE(Press(*screen, "categoryright"));
    EXPECT_EQ(2, screen->GetState());
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ(1, screen->GetCategoryIndex());
    EXPECT_EQ("Category B", Text("category"));
    EXPECT_EQ(3, screen->GetScrollOffset());
    EXPECT_EQ(5, ShownRows());
    // Offset 3 puts the fourth row of the reply first.
    EXPECT_EQ("p4", Text("name1"));
    EXPECT_TRUE(Visible("scrollup"));
    EXPECT_EQ("b", mServer.Requests().back().Value("table"));

    // Right of the last wraps to 0; left of 0 goes to the last.
    EXPECT_TRUE(Press(*screen, "categoryright"));
    EXPECT_EQ(0, screen->GetCategoryIndex());
    // Waits for state 4 before the next press, so that the press does not arrive during a request.
    Settle(*screen);
    EXPECT_TRUE(Press(*screen, "categoryleft"));
    EXPECT_EQ(1, screen->GetCategoryIndex());
    Settle(*screen);
}

TEST_F(HiscoreTest, GameModeButtonsToggleAndRequestAgainOnlyOnline)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    TSettings& settings = *TSettings::GetInstance();
    // With two modes, left and right do the same thing. Each button is pressed twice, 0 to 1 and
    // back to 0, so the online part below starts from mode 0.
    for (const char* button : {"gamemodeleft", "gamemoderight"})
    {
        SCOPED_TRACE(button);
        EXPECT_TRUE(Press(*screen, button));
        EXPECT_EQ(1, settings.GetCurrentGameMode());
        EXPECT_TRUE(Press(*screen, button));
        EXPECT_EQ(0, settings.GetCurrentGameMode());
    }
    EXPECT_TRUE(mServer.Requests().empty()) << "the local view asks nothing";

    Press(*screen, "view");
    EXPECT_FALSE(Press(*screen, "gamemodeleft")) << "passed on while waiting (state 1)";
    ASSERT_EQ(4, Settle(*screen));
    const size_t before = mServer.Requests().size();
    EXPECT_TRUE(Press(*screen, "gamemoderight"));
    EXPECT_EQ(2, screen->GetState());
    EXPECT_FALSE(Press(*screen, "gamemoderight")) << "passed on while waiting (state 2)";
    ASSERT_EQ(4, Settle(*screen));
    // Of the three online presses only the middle one counts: one more request, and the mode goes
    // from 0 to 1.
    EXPECT_EQ(before + 1, mServer.Requests().size());
    EXPECT_EQ(1, settings.GetCurrentGameMode());
}

TEST_F(HiscoreTest, AClosedServerFailsWithTheDefaultTextAndViewRetries)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    // The dropped connection is queued for one request. The retry further down gets the normal
    // replies again and reaches state 4.
    mServer.Http().QueueReply(Testing::TScriptedReply::Drop());
    Press(*screen, "view");
    // State 5 is the failed request; Settle stops there as it does at 4.
    ASSERT_EQ(5, Settle(*screen));
    EXPECT_TRUE(Visible("error"));
    EXPECT_TRUE(Visible("global")) << "the online view keeps its title when the server failed";
    EXPECT_EQ("Unable to connect to server. Please try again later.", Text("error"));
    EXPECT_FALSE(Press(*screen, "gamemodeleft")) << "passed on in state 5";
    Press(*screen, "view");
    EXPECT_EQ(4, Settle(*screen));
    EXPECT_FALSE(Visible("error"));
}

TEST_F(HiscoreTest, LocalViewShowsTheLocalTableWithoutIconsOrScrolling)
{
    // Records 100 to 111. The table puts the best first, so the ten rows run from 111 down to 102,
    // and the scroll buttons stay hidden although twelve scores were recorded.
    for (int i = 0; i < 12; ++i)
        Hiscores().RecordScore(100 + i, false, "");
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(10, ShownRows());
    EXPECT_TRUE(Visible("local"));
    EXPECT_TRUE(Visible("info"));
    EXPECT_TRUE(Visible("eligible")) << "Ann has unsubmitted scores";
    EXPECT_FALSE(Visible("topplayers"));
    EXPECT_FALSE(Visible("scrollup"));
    EXPECT_FALSE(Visible("scrolldown"));
    EXPECT_FALSE(Visible("p1_1")) << "local rows carry no account";
    // The mark goes on the best row only; 110 is Ann's as well and unsubmitted, yet has none.
    EXPECT_EQ("111*", Text("score1")) << "Ann's best row, not yet submitted, carries the footnote's mark";
    EXPECT_EQ("110", Text("score2"));
    EXPECT_EQ("true", Eval("EligibleScoreAvailable()"));
    EXPECT_EQ("true", Eval("ScoreAvailable()"));

    // The switch is read when the texts are updated, so the open screen changes without being made
    // again. The fixture's TearDown clears the key for the tests that follow.
    VT51::TPlatform::SetConfig("hiscorelocal", "1");
    screen->UpdateText();
    EXPECT_TRUE(Visible("topplayers"));
    for (const char* hidden : {"local", "info", "eligible", "eligibleasterisk"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
}

// The footnote "* Score not yet submitted" explains the mark on the player's row: with that row
// off the page (ten better players above it) there is no mark to explain, and no footnote.
TEST_F(HiscoreTest, TheFootnoteOfTheUnsubmittedScoreShowsOnlyWithItsMarkedRow)
{
    // Each score is filed under the player property set just before it. Players 0 to 9 take 500 to
    // 509, which fills the page and leaves Ann's 100 in eleventh place.
    for (int i = 0; i < 10; ++i)
    {
        Hiscores().SetProperty(TOxHiscores::kPropertyPlayer, str::getFormatted("Player %d", i));
        Hiscores().RecordScore(500 + i, true, "");
    }
    Hiscores().SetProperty(TOxHiscores::kPropertyPlayer, "Ann");
    Hiscores().RecordScore(100, true, "");
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    // Eligibility does not depend on the page: it stays true here while the footnote is hidden.
    EXPECT_EQ("true", Eval("EligibleScoreAvailable()")) << "Ann may still submit";
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(std::string::npos, Text(("score" + std::to_string(i)).c_str()).find('*')) << "row " << i;
    EXPECT_FALSE(Visible("eligible"));
    EXPECT_FALSE(Visible("eligibleasterisk"));

    Hiscores().RecordScore(900, true, ""); // Ann's best goes to the top of the page
    screen->UpdateText();
    EXPECT_EQ("Ann", Text("name1"));
    EXPECT_EQ("900*", Text("score1"));
    // Player 9, who led with 509, moves down to row 2.
    EXPECT_EQ("509", Text("score2"));
    EXPECT_TRUE(Visible("eligible"));
    EXPECT_TRUE(Visible("eligibleasterisk"));
}

TEST_F(HiscoreTest, AccountIconsShowOnlyOnRegisteredOnlineRows)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_TRUE(Visible("p1_1")) << "p1 is registered";
    EXPECT_FALSE(Visible("p1_2")) << "p2 is anonymous";
    // Each key is tried alone and emptied before the next, so each is shown to hide the icon by
    // itself. The scores are not fetched again; UpdateText applies the switch to the rows already
    // there.
    for (const char* key : {"hiscoreanon", "hiscorelocal"})
    {
        VT51::TPlatform::SetConfig(key, "1");
        screen->UpdateText();
        EXPECT_FALSE(Visible("p1_1")) << key;
        VT51::TPlatform::SetConfig(key, "");
    }
}

TEST_F(HiscoreTest, SubmissionOutcomeAndTheOwnRankShowInTheOnlineView)
{
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    // Row 1 is now named Ann and flagged as the account's own, which is what makes the rank show.
    mServer.SetReply("get", ScoresReply(12, "Ann"));
    // The outcome is reported once through the Lua function and once, below, through the method.
    // Both switch to the online view and start a fetch without a press of "view".
    mWindows->DoLuaString(mScreen, "SubmissionDone(true)");
    EXPECT_EQ(1, screen->GetState());
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_TRUE(Visible("congratulations"));
    EXPECT_FALSE(Visible("dnq"));
    EXPECT_TRUE(Visible("yourrank"));
    EXPECT_FALSE(Visible("yourrankglobalinfo"));

    mServer.SetReply("get", ScoresReply(12));
    screen->SubmissionDone(false);
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_TRUE(Visible("dnq"));
    EXPECT_FALSE(Visible("congratulations"));
    EXPECT_FALSE(Visible("yourrank")) << "Ann is not in the list";
    EXPECT_FALSE(Visible("yourrankglobalinfo"));

    // "viewlocal" and back keeps the outcome; "view" clears it.
    Press(*screen, "viewlocal");
    // A result of 2 stands for the failed outcome given as false above.
    EXPECT_EQ(2, screen->GetSubmissionResult());
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_FALSE(Visible("dnq"));
    // Ann is missing from the list as before, but with the outcome cleared the general rank note
    // takes the place of the "dnq" text.
    EXPECT_TRUE(Visible("yourrankglobalinfo"));
}

TEST_F(HiscoreTest, ServerNamesWithReferencesAndStrayBytesShowAsUtf8)
{
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string replacement = "\xEF\xBF\xBD";
    mServer.SetReply("tables", "<hiscore><tables><table table=\"a\" name=\"Caf&#233;\" />"
                               "<table table=\"b\" name=\"Caf\xE9\" /></tables></hiscore>");
    // The first name uses a numeric reference: 233 is U+00E9, in UTF-8 the bytes C3 A9. The second
    // ends in a lead byte with nothing after it, the third in two bytes of a three-byte sequence;
    // each broken ending becomes one replacement character, not one per byte.
    mServer.SetReply("get", "<hiscore><scores>"
                            "<score name=\"Jos&#233;\" score=\"30\" rank=\"1\" anonymous=\"true\" />"
                            "<score name=\"Ren\xC3\" score=\"20\" rank=\"2\" anonymous=\"true\" />"
                            "<score name=\"Zo\xE2\x82\" score=\"10\" rank=\"3\" anonymous=\"true\" />"
                            "</scores></hiscore>");
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ("Caf\xC3\xA9", Text("category"));
    EXPECT_EQ("Jos\xC3\xA9", Text("name1"));
    EXPECT_EQ("Ren" + replacement, Text("name2"));
    EXPECT_EQ("Zo" + replacement, Text("name3"));
    // A broken byte at the end of a name must not add a second line to its row.
    for (const char* row : {"name1", "name2", "name3"})
        EXPECT_EQ(1, Child(row)->GetCast<TText>()->GetGraphic()->GetLineCount()) << row;

    Press(*screen, "categoryright");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ("Caf" + replacement, Text("category"));
}

TEST_F(HiscoreTest, AnOverLongNameShrinksItsRowsLineHeightWhichStays)
{
    const std::string longName = "Bartholomew Featherstonehaugh the Third";
    mServer.SetReply(
        "get", "<hiscore><scores><score name=\"" + longName +
                   "\" data=\"\" ver=\"1\" guid=\"g\" anonymous=\"true\" score=\"9\" rank=\"1\" /></scores></hiscore>");
    THiscore* screen = MakeScreen();
    ASSERT_NE(nullptr, screen);
    TText* name = Child("name1")->GetCast<TText>();
    ASSERT_NE(nullptr, name);
    // Read before any fetch, so that it is the height the layout gave the row.
    const unsigned initial = name->GetGraphic()->GetLineHeight();
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ(longName, Text("name1"));
    const unsigned shrunk = name->GetGraphic()->GetLineHeight();
    EXPECT_LT(shrunk, THiscore::kFitLineHeight);
    EXPECT_LT(shrunk, initial);
    // The fitted text has to lie within the row's own window, 160 wide and 30 high.
    TRect bounds;
    name->GetTextBounds(&bounds);
    EXPECT_LT(bounds.right, name->GetWindowWidth());
    EXPECT_LE(bounds.bottom, name->GetWindowHeight());
    EXPECT_GE(bounds.top, 0);

    // A short name would fit at the old height, so an unchanged value shows that the row does not
    // grow back.
    mServer.SetReply("get", ScoresReply(1));
    Press(*screen, "view");
    ASSERT_EQ(4, Settle(*screen));
    EXPECT_EQ("p1", Text("name1"));
    EXPECT_EQ(shrunk, name->GetGraphic()->GetLineHeight()) << "the row keeps its smaller line height";
}

TEST_F(HiscoreTest, TheWindowsFunctionsGoWithItButThePrivacyPageStays)
{
    // The pointer is not needed: making the window is what registers its Lua functions.
    MakeScreen();
    mWindows->BeginShutdown();
    // An undefined Lua global evaluates to nil, so the bare name is enough to show that the
    // function has gone. The script state itself still answers after BeginShutdown.
    for (const char* name : {"HSGetState", "EligibleScoreAvailable", "ScoreAvailable", "UpdateText", "SubmissionDone"})
        EXPECT_EQ("nil", Eval(name)) << name;
    EXPECT_EQ("function", Eval("type(LaunchPrivacyPolicy)"));
}

} // namespace
} // namespace menus_test
