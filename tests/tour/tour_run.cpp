#include "tour_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "ox/encrypt.h"
#include "ox/file.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/windowmanager.h"
#include "sdl/application.h"
#include "shell/feed.h"
#include "shell/scriptedclicks.h"
#include "support/asset_names.h"
#include "landmarks.h"
#include "tour_conditions.h"

namespace VT51::Testing {

namespace fs = std::filesystem;

namespace {

// The game's data key (the shell's start-up configuration).
constexpr const char* kDataKey = "qwxrtmzpKLNP";
// Frames a feed may take at most (fake time: 16 ms a frame, 100 ms while a line waits).
constexpr int kFeedFrameLimit = 30000;

} // namespace

std::string CheatCodeForThisComputer()
{
    TEncrypt cipher{str(kDataKey)};
    return cipher.EncryptStr(oxGetComputerId()).get_utf8();
}

void WriteTourSettings(const fs::path& assets, bool metrics)
{
    std::string settings = ReadText(assets / "settings.xml");
    settings = std::regex_replace(settings, std::regex("<prevora>[01]</prevora>"),
                                  metrics ? "<prevora>1</prevora>" : "<prevora>0</prevora>");
    const size_t end = settings.find("</settings>");
    if (end != std::string::npos)
        settings.insert(end, "    <cheatcode>" + CheatCodeForThisComputer() + "</cheatcode>\n");
    std::ofstream(assets / "settings.xml", std::ios::binary) << settings;
}

void TTourTest::SetUp()
{
    const fs::path assets = CopyGameAssets(mResources);
    WriteTourSettings(assets, true);
    mResources.WriteFile("hiscoreserver.txt", mServer.Url() + "\n");
    RegisterTourFeedConditions();
}

void TTourTest::MakeTheLeaderboardUnreachable()
{
    // Port 9 of the loopback address (discard) has no listener on a test machine: the
    // connection is refused at once.
    mResources.WriteFile("hiscoreserver.txt", "http://127.0.0.1:9/go/hiscore\n");
}

bool TTourTest::Start(const std::function<void()>& duringTheStartScene)
{
    // The settings as the program's entry loads them before the application starts.
    TPlatform::LoadConfigFile(str("::assets/settings.xml"));
    mRun.reset(); // one session at a time
    mRun = std::make_unique<TLevelRun>();
    return mRun->StartAtTheMenuWithoutAProfile(duringTheStartScene);
}

std::vector<uint8_t> TTourTest::Shot(const std::string& name, const std::string& prefix)
{
    const TLandmarkCheck landmarks(name);
    std::vector<uint8_t> frame = mRun->App().SaveFrame("tour_" + prefix + name);
    landmarks.ExpectOnFrame(frame);
    return frame;
}

std::string TTourTest::Screens()
{
    std::string screens;
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        screens +=
            std::string(i == windows->GetModalCount() - 1 ? "top " : ", ") + windows->GetModal(i)->GetName().get_utf8();
    return "modal windows: " + screens;
}

void TTourTest::Play(const std::string& feedName, const std::string& prefix)
{
    SCOPED_TRACE("feed " + feedName);
    TFeed feed = ReadFeedFile(TourFeed(feedName).string());
    for (const std::string& error : feed.errors)
        ADD_FAILURE() << error;
    if (!feed.errors.empty())
        return;
    auto* clicks = new TScriptedClicks(std::move(feed));
    // The windows are checked when the shot is asked for, the picture once the frame is drawn.
    std::string shot;
    std::unique_ptr<TLandmarkCheck> landmarks;
    clicks->SetShotTaker([&shot, &landmarks](const std::string& name) {
        shot = name;
        landmarks = std::make_unique<TLandmarkCheck>(name);
    });
    TWindowManager::GetInstance()->AdoptOverlayWindow(clicks);
    TAppSession::TLookRule rule(mRun->App(), [clicks] { return clicks->NextDrawMayBeSeen(); });
    for (int frame = 0; frame < kFeedFrameLimit && !clicks->IsFinished() && !clicks->HasFailed(); ++frame)
    {
        if (mRun->App().Application().IsTerminated())
        {
            ADD_FAILURE() << "the program ended before the feed did\n" << mDebug.Text();
            return;
        }
        if (clicks->IsWaitingForCondition())
            mRun->WaitUntil([] { return false; }, 1);
        else
            mRun->Frames(1);
        // The frame the shot was asked on is complete only after the tick.
        if (!shot.empty())
            landmarks->ExpectOnFrame(mRun->App().SaveFrame("tour_" + prefix + shot));
        shot.clear();
    }
    if (!clicks->IsFinished())
    {
        mRun->App().SaveFrame("tour_" + prefix + "feed_stopped.png");
        ADD_FAILURE() << (clicks->HasFailed() ? clicks->GetFailure() : std::string("the feed did not end in time"))
                      << "\n"
                      << Screens() << "\n"
                      << mDebug.Text();
    }
    clicks->SetShotTaker(nullptr);
}

void TTourTest::CloseInOrder()
{
    EXPECT_EQ(0, mRun->Close()) << mDebug.Text();
    EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

fs::path TTourTest::UserFolder() const
{
    return fs::path(TFile::mUserDir.get_utf8());
}

} // namespace VT51::Testing
