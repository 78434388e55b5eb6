// Feed lines as the scripted clicks read them: every action with its point (x,y or @name) or name, waits and
// limits, conditions to the line's end, comments; lines not understood are left out with a
// message naming their file, line and text; the older click list becomes taps.
#include <gtest/gtest.h>

#include "ox/event.h"
#include "shell/feed.h"

namespace {

TEST(FeedTest, ReadsEveryActionWithItsWaitLimitAndCondition)
{
    // Each row gives one feed line and every field expected of it. What a line does not mention
    // takes its default: 0 for the coordinates and the wait, kDefaultLimit for the limit, empty
    // texts. So "move 11,21 limit 5" gives x 11, y 21, after 0, limit 5 and no condition.
    const struct
    {
        const char* text;
        TFeedLine::eAction action;
        int x, y;
        // The name behind the @, without the @ itself; x and y stay 0 then.
        const char* point;
        const char* name;
        int after, limit;
        // Kept as text, from behind the first "when" to the line's end. In the row with the cook,
        // the second "when" stays inside the condition, while the comment and the blanks before it
        // are cut off.
        const char* condition;
    } cases[] = {
        {"tap 512,384", TFeedLine::kTap, 512, 384, "", "", 0, TFeedLine::kDefaultLimit, ""},
        {"press 10,20 after 30", TFeedLine::kPress, 10, 20, "", "", 30, TFeedLine::kDefaultLimit, ""},
        {"move 11,21 limit 5", TFeedLine::kMove, 11, 21, "", "", 0, 5, ""},
        {"release 12,22 after 2 limit 90 when step lr_soup_sit", TFeedLine::kRelease, 12, 22, "", "", 2, 90,
         "step lr_soup_sit"},
        {"  tap 1,2   when lua a == 1 and b ~= 'when x'  # the cook", TFeedLine::kTap, 1, 2, "", "", 0,
         TFeedLine::kDefaultLimit, "lua a == 1 and b ~= 'when x'"},
        {"shot start_panel.png when window lr_start", TFeedLine::kShot, 0, 0, "", "start_panel.png", 0,
         TFeedLine::kDefaultLimit, "window lr_start"},
        {"wait after 10", TFeedLine::kWait, 0, 0, "", "", 10, TFeedLine::kDefaultLimit, ""},
        {"wait limit 1200 when idle", TFeedLine::kWait, 0, 0, "", "", 0, 1200, "idle"},
        {"tap @granny_soup", TFeedLine::kTap, 0, 0, "granny_soup", "", 0, TFeedLine::kDefaultLimit, ""},
        {"press @line1 after 1", TFeedLine::kPress, 0, 0, "line1", "", 1, TFeedLine::kDefaultLimit, ""},
        {"release @seat2 limit 9 when step lr_soup_sit", TFeedLine::kRelease, 0, 0, "seat2", "", 0, 9,
         "step lr_soup_sit"},
        {"move @Stove_2", TFeedLine::kMove, 0, 0, "Stove_2", "", 0, TFeedLine::kDefaultLimit, ""},
        {"doubletap @jukebox when window shshoploop", TFeedLine::kDoubleTap, 0, 0, "jukebox", "", 0,
         TFeedLine::kDefaultLimit, "window shshoploop"},
    };
    for (const auto& c : cases)
    {
        const TFeed feed = ParseFeed(c.text, "t.feed");
        // The message is put together only on failure, when there is an error for front() to read.
        ASSERT_TRUE(feed.errors.empty()) << c.text << ": " << feed.errors.front();
        // An ASSERT, since front() below needs a line to be there.
        ASSERT_EQ(1u, feed.lines.size()) << c.text;
        const TFeedLine& line = feed.lines.front();
        EXPECT_EQ(c.action, line.action) << c.text;
        EXPECT_EQ(c.x, line.x) << c.text;
        EXPECT_EQ(c.y, line.y) << c.text;
        EXPECT_EQ(c.point, line.point) << c.text;
        EXPECT_EQ(c.name, line.name) << c.text;
        EXPECT_EQ(c.after, line.after) << c.text;
        EXPECT_EQ(c.limit, line.limit) << c.text;
        EXPECT_EQ(c.condition, line.condition) << c.text;
    }
}

TEST(FeedTest, LeavesOutLinesItDoesNotUnderstandAndNamesThem)
{
    const struct
    {
        const char* text;
        // File, line number, the line as written, then the reason. A point must be whole: "1,2x"
        // is refused for its tail, and "@seat-2" for its hyphen, though "@Stove_2" passes in the
        // test above. A negative wait is no number of frames, whereas a limit of 0 has a message
        // of its own.
        const char* message;
    } cases[] = {
        {"click 1,2", "t.feed:2: click 1,2: unknown action \"click\""},
        {"tap", "t.feed:2: tap: a point x,y or @name is missing"},
        {"tap 1;2", "t.feed:2: tap 1;2: a point x,y or @name is missing"},
        {"tap 1,2x", "t.feed:2: tap 1,2x: a point x,y or @name is missing"},
        {"tap @", "t.feed:2: tap @: a point x,y or @name is missing"},
        {"tap @seat-2", "t.feed:2: tap @seat-2: a point x,y or @name is missing"},
        {"release @seat,2", "t.feed:2: release @seat,2: a point x,y or @name is missing"},
        {"shot", "t.feed:2: shot: a shot without a name"},
        {"tap 1,2 after", "t.feed:2: tap 1,2 after: \"after\" and \"limit\" take a number of frames"},
        {"tap 1,2 after -3", "t.feed:2: tap 1,2 after -3: \"after\" and \"limit\" take a number of frames"},
        {"tap 1,2 limit 0", "t.feed:2: tap 1,2 limit 0: a limit of 0 frames"},
        {"tap 1,2 soon", "t.feed:2: tap 1,2 soon: unexpected \"soon\""},
        {"tap 1,2 when", "t.feed:2: tap 1,2 when: \"when\" without a condition"},
    };
    for (const auto& c : cases)
    {
        // A comment line first, so the line number counts it; a good line after it stays.
        const TFeed feed = ParseFeed(std::string("# first\n") + c.text + "\nwait after 1\n", "t.feed");
        // One bad line makes one error, without follow-up complaints about the rest of it.
        ASSERT_EQ(1u, feed.errors.size()) << c.text;
        EXPECT_EQ(c.message, feed.errors.front());
        ASSERT_EQ(1u, feed.lines.size()) << c.text;
        // The good line is number 3: the comment and the refused line both count, though neither
        // yields a feed line.
        EXPECT_EQ("t.feed:3: wait after 1", feed.lines.front().where);
    }
}

TEST(FeedTest, ReadsKeysTypedTextAndConsoleLines)
{
    const struct
    {
        const char* text;
        TFeedLine::eAction action;
        // A character key is its own character code. Function keys count from kFnBase, which is
        // F1, so F4 is the base plus 3 and F12 the base plus 11. "F" alone is the letter.
        int key;
        const char* typed;
        int after;
        const char* condition;
    } cases[] = {
        {"key Escape", TFeedLine::kKey, VT51::TEvent::kEscape, "", 0, ""},
        {"key Enter after 3", TFeedLine::kKey, VT51::TEvent::kEnter, "", 3, ""},
        {"key Backspace", TFeedLine::kKey, VT51::TEvent::kBackspace, "", 0, ""},
        {"key Space", TFeedLine::kKey, ' ', "", 0, ""},
        {"key W when window lr_gameloop", TFeedLine::kKey, 'W', "", 0, "window lr_gameloop"},
        {"key F", TFeedLine::kKey, 'F', "", 0, ""},
        {"key F4", TFeedLine::kKey, int(int64_t(VT51::TEvent::kFnBase) + 3), "", 0, ""},
        {"key F12", TFeedLine::kKey, int(int64_t(VT51::TEvent::kFnBase) + 11), "", 0, ""},
        {"type \"player1\"", TFeedLine::kType, 0, "player1", 0, ""},
        {"type \"\" after 2", TFeedLine::kType, 0, "", 2, ""},
        {"type \"a \\\"quoted\\\" #1 when x\" # a comment", TFeedLine::kType, 0, "a \"quoted\" #1 when x", 0, ""},
        {"console \"SetCurrLevelNum(21); SetLoadPart(2); LuaLoader()\" after 5 when lua x == 1", TFeedLine::kConsole, 0,
         "SetCurrLevelNum(21); SetLoadPart(2); LuaLoader()", 5, "lua x == 1"},
        {"console \"print('\\\\')\"", TFeedLine::kConsole, 0, "print('\\')", 0, ""},
    };
    for (const auto& c : cases)
    {
        const TFeed feed = ParseFeed(c.text, "t.feed");
        ASSERT_TRUE(feed.errors.empty()) << c.text << ": " << feed.errors.front();
        ASSERT_EQ(1u, feed.lines.size()) << c.text;
        const TFeedLine& line = feed.lines.front();
        EXPECT_EQ(c.action, line.action) << c.text;
        // The key code is compared for key lines alone; the 0 in the other rows is a filler. The
        // text is compared for every row, so a key line must leave it empty.
        if (c.action == TFeedLine::kKey)
        {
            EXPECT_EQ(c.key, line.key) << c.text;
        }
        EXPECT_EQ(c.typed, line.text) << c.text;
        EXPECT_EQ(c.after, line.after) << c.text;
        EXPECT_EQ(c.condition, line.condition) << c.text;
    }
    const struct
    {
        const char* text;
        // The reason alone; the loop below puts the file, line and text in front. Key names are
        // exact, so "Esc" is refused, and F0 and F13 lie outside the range. A backslash may
        // precede only a quote or another backslash, hence "a\b" fails. An empty text may be
        // typed, but an empty console line is an error.
        const char* message;
    } wrong[] = {
        {"key", "a key name (Enter, Escape, Backspace, Space, F1..F12 or one character) is missing"},
        {"key Esc", "a key name (Enter, Escape, Backspace, Space, F1..F12 or one character) is missing"},
        {"key F13", "a key name (Enter, Escape, Backspace, Space, F1..F12 or one character) is missing"},
        {"key F0", "a key name (Enter, Escape, Backspace, Space, F1..F12 or one character) is missing"},
        {"type player1", "a text in double quotes is missing"},
        {"type \"open", "a text in double quotes is missing"},
        {"type \"a\\b\"", "a text in double quotes is missing"},
        {"console \"\"", "an empty console line"},
        {"console \"x()\" soon", "unexpected \"soon\""},
    };
    for (const auto& c : wrong)
    {
        const TFeed feed = ParseFeed(c.text, "t.feed");
        // A refused line leaves nothing behind, not even a partly filled entry.
        EXPECT_TRUE(feed.lines.empty()) << c.text;
        ASSERT_EQ(1u, feed.errors.size()) << c.text;
        // The text stands alone here, so its number is 1. For "key F0" the whole message starts
        // "t.feed:1: key F0: a key name".
        EXPECT_EQ(std::string("t.feed:1: ") + c.text + ": " + c.message, feed.errors.front());
    }
}

TEST(FeedTest, AMissingFileIsOneError)
{
    const TFeed feed = ReadFeedFile("/nonexistent/level.feed");
    EXPECT_TRUE(feed.lines.empty());
    ASSERT_EQ(1u, feed.errors.size());
    // Only the path is looked for, so the rest of the message may be worded freely.
    EXPECT_NE(std::string::npos, feed.errors.front().find("/nonexistent/level.feed")) << feed.errors.front();
}

TEST(FeedTest, TheClickListBecomesTapsCountedFromTheClickBefore)
{
    // Each entry is a frame, a colon and a point, with semicolons between entries. The frames
    // count from the start of the list, whereas a feed line waits from the one before.
    const TFeed feed = ParseClickList("30:620,504;60:780,504;60:1,2");
    EXPECT_TRUE(feed.errors.empty());
    ASSERT_EQ(3u, feed.lines.size());
    // Frames 30, 60 and 60 become the differences 30, 60 - 30 = 30 and 60 - 60 = 0, so two clicks
    // given for the same frame follow each other without a wait.
    const int after[] = {30, 30, 0};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(TFeedLine::kTap, feed.lines[i].action);
        EXPECT_EQ(after[i], feed.lines[i].after);
    }
    EXPECT_EQ(780, feed.lines[1].x);
    EXPECT_EQ(504, feed.lines[1].y);
    // An entry that cannot be read is reported as one error, with the good entry before it causing
    // none.
    EXPECT_EQ(1u, ParseClickList("30:620,504;x").errors.size());
}

} // namespace
