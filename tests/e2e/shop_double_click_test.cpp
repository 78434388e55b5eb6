// A double click in the shop with the desktop's mouse: the program in a window of an X server of
// the test's own, the clicks made through the server's test extension as a mouse makes them, with
// the presses 100, 150, 250 and 380 ms apart (a double click within the desktop's usual time of up to
// 400 ms), three times each, and then 130, 250 and 380 ms apart on a busy machine: the program
// stopped from before the first press until after the last release, so that it reads both clicks
// late in one frame, or stopped for most of every eighth of a second, so that it reads them late in
// frames of their own. Every one of them opens the buy panel of the affordable entry it was made
// on; the feed closes the panel again with Cancel before the next.
//
// The feed makes a profile, opens the pirate ship's level 9 from the developer console (a level
// without a lesson), wins it with the developers' key and goes on to the shop before level 10,
// whose cash pays for every upgrade but the dearest: the first entry of the list is one of them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "background_program.h"
#include "sample_folder.h"
#include "support/cheat_code.h"
#include "x11_client.h"
#include "xvfb_server.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameTitle = "Vellop";
constexpr int kRunSeconds = 600;
// The first entry of the shop's list (the first button's place in the pirate ship's shop file).
constexpr int kFirstEntryX = 128, kFirstEntryY = 706;
constexpr int kPressesApartMs[] = {100, 150, 250, 380};
constexpr int kTriesEach = 3;
// On a busy machine: the program stalled through the whole double click (until this long after
// its last release), or stalled and let run by turns while the player clicks.
struct TBusyClick
{
    int apartMs;
    bool oneFrame;
};
constexpr TBusyClick kBusyClicks[] = {{130, true}, {250, true}, {380, true}, {130, false}, {250, false}, {380, false}};
constexpr auto kStallAfterClick = std::chrono::milliseconds(300);
constexpr auto kStalledTurn = std::chrono::milliseconds(110), kRunningTurn = std::chrono::milliseconds(15);

// The feed's lines, one a line, and where the waits the test follows stand.
struct TShopFeed
{
    std::vector<std::string> lines;
    int shopReady = 0;
    std::vector<int> panelOpened; // one per double click
    std::vector<int> panelClosed;

    int Add(const std::string& line)
    {
        lines.push_back(line);
        return int(lines.size());
    }
};

TShopFeed MakeFeed(int doubleClicks)
{
    TShopFeed feed;
    feed.Add("tap @win_gamemode1 limit 1000000 when enabled gamemode1");
    feed.Add("tap @win_create after 5 limit 1000000 when enabled create");
    feed.Add("tap @win_ok after 5 limit 1000000 when enabled ok");
    feed.Add("console \"SetCurrLevelNum(9); SetLoadPart(9); LuaLoader()\" after 30 limit 1000000 when window comic1");
    feed.Add("tap 512,482 after 5 limit 1000000 when window ps_start 512,482");
    feed.Add("console \"CheatKey('W')\" after 30 limit 1000000 when window ps_gameloop");
    feed.Add("tap @win_ps_next after 10 limit 1000000 when enabled ps_next");
    feed.shopReady = feed.Add("wait after 60 limit 1000000 when enabled continue");
    for (int i = 0; i < doubleClicks; ++i)
    {
        feed.panelOpened.push_back(feed.Add("wait limit 1000000 when enabled buy"));
        feed.Add("tap @win_cancel after 20 limit 1000000 when enabled cancel");
        // The panel has gone (its script function with it) and the shop takes touches again.
        feed.panelClosed.push_back(feed.Add("wait after 30 limit 1000000 when lua HideBuyPanel == nil"));
    }
    return feed;
}

class ShopDoubleClick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_FALSE(mServer.Display().empty()) << "Xvfb could not be started (scripts/install-deps installs it)";
        ASSERT_TRUE(mClient.Connected());
        ASSERT_NO_FATAL_FAILURE(AddTheCheatCode(mFolder.Assets()));
    }

    // Waits until the feed played the line; false when it failed or the time ran out.
    bool Reached(int line, int seconds = kRunSeconds)
    {
        return mProgram->WaitForOutput("Feed plays " + mFeedPath + ":" + std::to_string(line) + ":", seconds,
                                       "Feed failed");
    }

    TXvfbServer mServer{1024, 768};
    TX11Client mClient{mServer.Display()};
    TSampleFolder mFolder{"assets", "vellop"};
    std::string mFeedPath;
    std::unique_ptr<TBackgroundProgram> mProgram;
};

TEST_F(ShopDoubleClick, EveryDoubleClickWithinTheDesktopsTimeOpensTheBuyPanel)
{
    const TShopFeed feed = MakeFeed(int(std::size(kPressesApartMs)) * kTriesEach + int(std::size(kBusyClicks)));
    mFeedPath = (mFolder.Root() / "shop_double_click.feed").string();
    {
        std::ofstream file(mFeedPath, std::ios::binary);
        for (const std::string& line : feed.lines)
            file << line << "\n";
    }
    mProgram = std::make_unique<TBackgroundProgram>(
        mFolder, "OX_FEED='" + mFeedPath + "' " + OnXServer(mServer.Display()), kRunSeconds + 60);
    ASSERT_TRUE(Reached(feed.shopReady)) << mProgram->Output();
    const TX11Client::TWindowId window = mClient.FindWindow(kGameTitle);
    ASSERT_NE(window, 0u) << "no window titled " << kGameTitle;
    // At the screen's own size the window's points are the screen's.
    mClient.Place(window, 1024, 768);
    int width = 0, height = 0;
    ASSERT_TRUE(mClient.Size(window, width, height));
    ASSERT_EQ(1024, width);
    ASSERT_EQ(768, height);

    size_t click = 0;
    for (const int apart : kPressesApartMs)
        for (int attempt = 1; attempt <= kTriesEach; ++attempt, ++click)
        {
            mClient.DoubleClick(window, kFirstEntryX, kFirstEntryY, apart);
            ASSERT_TRUE(Reached(feed.panelOpened[click], 30))
                << "a double click with its presses " << apart << " ms apart (try " << attempt
                << ") did not open the buy panel\n"
                << mProgram->Output();
            ASSERT_TRUE(Reached(feed.panelClosed[click], 60)) << mProgram->Output();
        }
    for (const TBusyClick& busy : kBusyClicks)
    {
        std::atomic<bool> clicking{true};
        std::thread turns([&] {
            mProgram->Stall(true);
            while (clicking)
            {
                std::this_thread::sleep_for(kStalledTurn);
                if (busy.oneFrame)
                    continue;
                mProgram->Stall(false);
                std::this_thread::sleep_for(kRunningTurn);
                mProgram->Stall(true);
            }
        });
        mClient.DoubleClick(window, kFirstEntryX, kFirstEntryY, busy.apartMs);
        std::this_thread::sleep_for(kStallAfterClick);
        clicking = false;
        turns.join();
        mProgram->Stall(false);
        ASSERT_TRUE(Reached(feed.panelOpened[click], 30))
            << "a double click with its presses " << busy.apartMs << " ms apart, read late "
            << (busy.oneFrame ? "in one frame" : "in frames of their own") << ", did not open the buy panel\n"
            << mProgram->Output();
        ASSERT_TRUE(Reached(feed.panelClosed[click], 60)) << mProgram->Output();
        ++click;
    }

    const TClosedRun closed = CloseByTheWindow(*mProgram, mServer.Display(), kGameTitle, 30);
    EXPECT_TRUE(closed.endedInTime) << closed.run.output;
    EXPECT_EQ(closed.run.status, 0) << closed.run.output;
    EXPECT_FALSE(HasSanitizerReport(closed.run.output)) << closed.run.output;
}

} // namespace
} // namespace VT51::Testing
