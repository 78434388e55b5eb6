// Opening a page: the load follows redirects, the browser gets the final address and the game
// hears the outcome on the main thread.
#include "core/online/url_connection.h"
#include "online/online_fixture.h"
#include "ox/event.h"
#include "ox/oxentry.h"
#include "ox/task.h"
#include "sdl/handheld_services.h"
#include "support/scratch_platform.h"

namespace VT51 {
namespace {

using Testing::TScriptedReply;

// The hooks set in SetUp capture nothing, so what they record lives at file scope. SetUp empties
// both lists, or one test's addresses and events would count in the next.
std::vector<std::string> gOpened;
std::vector<uint32_t> gEvents;

class UrlConnectionTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        gOpened.clear();
        gEvents.clear();
        mResources = std::make_unique<Testing::TScratchResources>();
        mPlatform = std::make_unique<Testing::TScratchPlatform>();
        // Takes the place of a real browser: the address is only noted down.
        oxSetBrowserOpener([](const str& address) { gOpened.push_back(address.get_utf8()); });
        mSavedEvent = gGameRoutines.mEvent;
        gGameRoutines.mEvent = [](const TEvent& event) {
            gEvents.push_back(event.type);
            return true;
        };
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the hooks go first, then the platform, then the
        // resources, and the base fixture last.
        gGameRoutines.mEvent = mSavedEvent;
        oxSetBrowserOpener(nullptr);
        mPlatform.reset();
        mResources.reset();
        OnlineTest::TearDown();
    }

    // Runs the main task list, as frames do, until an event arrives or the time is up.
    void RunFramesUntilEvent()
    {
        // At most 1000 rounds with 5 ms of sleep, so about five seconds. After a time-out the list
        // is still empty and the caller's comparison of gEvents fails.
        for (int i = 0; i < 1000 && gEvents.empty(); ++i)
        {
            TPlatform::GetInstance()->GetTaskList()->DoAll(TTask::kUpdate);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::unique_ptr<Testing::TScratchResources> mResources;
    std::unique_ptr<Testing::TScratchPlatform> mPlatform;
    TEventRoutine mSavedEvent = nullptr;
};

TEST_F(UrlConnectionTest, OpensTheAddressWhereTheRedirectsEnd)
{
    // The first redirect gives a bare path and the second a full address, so both forms have to be
    // resolved on the way to /page.
    mServer.QueueReply(TScriptedReply::Redirect("/step"));
    mServer.QueueReply(TScriptedReply::Redirect(mServer.Url("/page")));
    mServer.QueueReply(TScriptedReply::Ok("<html/>"));
    TUrlOpener connection;
    connection.OpenURL(str(mServer.Url("/start").c_str()));
    RunFramesUntilEvent();
    // Comparing whole lists also fails on a second event or a second opened address, not just on a
    // wrong one.
    EXPECT_EQ(gEvents, std::vector<uint32_t>{TUrlOpener::kUrlOpenedEvent});
    EXPECT_EQ(gOpened, std::vector<std::string>{mServer.Url("/page")});
    EXPECT_EQ(connection.GetLatestURL(), str(mServer.Url("/page").c_str()));
}

TEST_F(UrlConnectionTest, AFailedLoadOpensNothing)
{
    mServer.QueueReply(TScriptedReply::Drop());
    TUrlOpener connection;
    connection.OpenURL(str(mServer.Url("/gone").c_str()));
    RunFramesUntilEvent();
    EXPECT_EQ(gEvents, std::vector<uint32_t>{TUrlOpener::kUrlFailedEvent});
    EXPECT_TRUE(gOpened.empty());
}

} // namespace
} // namespace VT51
