// Downloads into files: folders made, free names chosen, no file for an empty body, and the
// file closed whatever the outcome.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

#include "core/online/url_download.h"
#include "online/online_fixture.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"

namespace VT51 {
namespace {

using namespace std::chrono_literals;
using Testing::TScriptedReply;

// Records the messages that matter here; the transfer thread writes, the test reads.
class TRecordingDelegate : public TUrlDownloadDelegate
{
public:
    void DownloadDidCreateDestination(TUrlDownload*, const str& path) override
    {
        std::lock_guard lock(mLock);
        mCreated.emplace_back(path.get_utf8());
    }
    void DownloadDidFinish(TUrlDownload*) override { SetOutcome(1); }
    void DownloadDidFail(TUrlDownload*, const str&) override { SetOutcome(2); }

    // 1 finished, 2 failed, 0 nothing within the limit.
    int WaitForOutcome()
    {
        // The predicate is checked before waiting, so an outcome that came earlier returns at
        // once, and a wake-up without an outcome goes back to waiting. After ten seconds mOutcome
        // is still 0.
        std::unique_lock lock(mLock);
        mChanged.wait_for(lock, 10s, [&] { return mOutcome != 0; });
        return mOutcome;
    }
    int Outcome()
    {
        std::lock_guard lock(mLock);
        return mOutcome;
    }
    // Returns a copy made under the lock, because the transfer thread may add a path while the
    // caller looks at the list.
    std::vector<std::string> Created()
    {
        std::lock_guard lock(mLock);
        return mCreated;
    }

private:
    // Notified under the lock: the waiting test destroys this object as soon as it wakes.
    void SetOutcome(int outcome)
    {
        std::lock_guard lock(mLock);
        mOutcome = outcome;
        mChanged.notify_all();
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    int mOutcome = 0;
    std::vector<std::string> mCreated;
};

// Whether this process holds an open descriptor on a file in the folder.
bool AnyFileOpenIn(const std::string& folder)
{
    // Each entry in /proc/self/fd is a link to what the descriptor has open. Reading the links
    // finds a file that was left open even when its name is known nowhere in the test.
    bool open = false;
    DIR* descriptors = opendir("/proc/self/fd");
    while (dirent* entry = readdir(descriptors))
    {
        // readlink writes no terminator. The zeroed array and the byte held back in the size keep
        // the text terminated. The rfind from position 0 is a test for the folder as a prefix.
        char target[PATH_MAX] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (readlink(link.c_str(), target, sizeof(target) - 1) > 0 && std::string(target).rfind(folder, 0) == 0)
            open = true;
    }
    closedir(descriptors);
    return open;
}

class UrlDownload : public OnlineTest
{
protected:
    TUrlRequest Request() const
    {
        TUrlRequest request;
        request.url = str(mServer.Url("/file").c_str());
        return request;
    }
};

TEST_F(UrlDownload, MakesMissingFoldersAndReplacesAFileWhenAllowed)
{
    // Neither "deep" nor "deep/er" exists yet, so the download has to make both.
    const std::string path = UserPath("deep/er/report.xml");
    mServer.QueueReply(TScriptedReply::Ok("first"));
    // Declared before the download here and in the tests below, so the download is destroyed first
    // and its delegate outlives it.
    TRecordingDelegate first;
    auto download = TUrlDownload::Start(Request(), &first, str(path.c_str()), true);
    ASSERT_EQ(first.WaitForOutcome(), 1);
    EXPECT_EQ(ReadFile(path), "first");

    // Shorter than "first" on purpose: writing over the old bytes without dropping the rest would
    // leave "2ndst".
    mServer.QueueReply(TScriptedReply::Ok("2nd"));
    TRecordingDelegate second;
    download = TUrlDownload::Start(Request(), &second, str(path.c_str()), true);
    ASSERT_EQ(second.WaitForOutcome(), 1);
    EXPECT_EQ(ReadFile(path), "2nd");
    EXPECT_EQ(second.Created(), std::vector<std::string>{path});
}

TEST_F(UrlDownload, WithoutOverwritingTheFirstFreeNumberedNameIsWrittenAndReported)
{
    // Both a.txt and a-0.txt are taken. Numbering starts at 0, so a-1.txt is the first free name,
    // and the delegate must hear that name and not the one asked for.
    WriteFile(UserPath("a.txt"), "old");
    WriteFile(UserPath("a-0.txt"), "old 0");
    mServer.QueueReply(TScriptedReply::Ok("new"));
    TRecordingDelegate delegate;
    auto download = TUrlDownload::Start(Request(), &delegate, str(UserPath("a.txt").c_str()), false);
    ASSERT_EQ(delegate.WaitForOutcome(), 1);
    EXPECT_EQ(delegate.Created(), std::vector<std::string>{UserPath("a-1.txt")});
    EXPECT_EQ(ReadFile(UserPath("a-1.txt")), "new");
    EXPECT_EQ(ReadFile(UserPath("a.txt")), "old");
    EXPECT_EQ(ReadFile(UserPath("a-0.txt")), "old 0");
}

// Nobody answers an authentication challenge and nothing is cached: a server that asks for
// credentials is asked once, and its reply is the download like any other.
TEST_F(UrlDownload, AnAuthenticationChallengeGoesUnansweredAndItsReplyIsWritten)
{
    const std::string path = UserPath("guarded.txt");
    TScriptedReply challenge = TScriptedReply::Status(401, "denied");
    challenge.headers.emplace_back("WWW-Authenticate", "Basic realm=\"scores\"");
    mServer.QueueReply(challenge);
    TRecordingDelegate delegate;
    auto download = TUrlDownload::Start(Request(), &delegate, str(path.c_str()), true);
    // A 401 reply still counts as finished: the outcome reflects the transfer, not the status
    // code.
    ASSERT_EQ(delegate.WaitForOutcome(), 1);
    EXPECT_EQ(ReadFile(path), "denied");
    EXPECT_EQ(1u, mServer.RequestCount()) << "no second try with credentials";
}

TEST_F(UrlDownload, AnEmptyBodyMakesNoFile)
{
    mServer.QueueReply(TScriptedReply::Ok(""));
    TRecordingDelegate delegate;
    auto download = TUrlDownload::Start(Request(), &delegate, str(UserPath("empty.txt").c_str()), true);
    // An empty body is a success without a file, so the delegate hears the finish but never a
    // created destination.
    ASSERT_EQ(delegate.WaitForOutcome(), 1);
    EXPECT_FALSE(std::filesystem::exists(UserPath("empty.txt")));
    EXPECT_TRUE(delegate.Created().empty());
}

// Every name in the user folder: a temporary left behind shows here.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory iterator gives names in no fixed order; sorting lets callers compare with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(UrlDownload, AFailedTransferLeavesTheFileThatWasThere)
{
    // The two rounds differ in what must remain afterwards: the earlier file untouched, or nothing
    // at all.
    for (const bool hadOne : {true, false})
    {
        SCOPED_TRACE(hadOne ? "a file was there" : "no file was there");
        // The headers promise 100 bytes but only the four of "part" follow, so the transfer is cut
        // off with data already received.
        TScriptedReply partial = TScriptedReply::HeadersThenSilence(100);
        partial.body = "part";
        mServer.QueueReply(partial);
        const std::string path = UserPath("partial.txt");
        // Clears what the round before left behind, as the second one needs the name free.
        // Removing a file that does not exist is no error here.
        std::filesystem::remove(path);
        if (hadOne)
            WriteFile(path, "the whole earlier document");
        TRecordingDelegate delegate;
        auto download = TUrlDownload::Start(Request(), &delegate, str(path.c_str()), true);
        // The server must have reached its silent stretch before it is released; only then is the
        // hang-up certain to come in the middle of the body.
        ASSERT_TRUE(mServer.WaitForStalls(1, 10s));
        mServer.ReleaseStalls(); // the server hangs up 96 bytes short
        ASSERT_EQ(delegate.WaitForOutcome(), 2);
        EXPECT_EQ(std::filesystem::exists(path), hadOne);
        if (hadOne)
            EXPECT_EQ(ReadFile(path), "the whole earlier document");
        // The whole folder is compared, not just the one path, so a partly written file under
        // another name fails the test too.
        EXPECT_EQ(Names(UserPath("")), hadOne ? std::vector<std::string>{"partial.txt"} : std::vector<std::string>{});
        EXPECT_FALSE(AnyFileOpenIn(UserPath("")));
    }
}

TEST_F(UrlDownload, CancellingLeavesTheFileThatWasThereAndSendsNothing)
{
    TScriptedReply partial = TScriptedReply::HeadersThenSilence(100);
    partial.body = "part";
    mServer.QueueReply(partial);
    const std::string path = UserPath("cancelled.txt");
    WriteFile(path, "earlier");
    TRecordingDelegate delegate;
    auto download = TUrlDownload::Start(Request(), &delegate, str(path.c_str()), true);
    ASSERT_TRUE(mServer.WaitForStalls(1, 10s));
    // The first piece opens the file; wait until it is there.
    for (int i = 0; i < 500 && delegate.Created().empty(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(delegate.Created().size(), 1u);
    // The checks that follow do not wait: when Cancel returns, the file must already be closed and
    // the temporary gone.
    download->Cancel();
    EXPECT_FALSE(AnyFileOpenIn(UserPath("")));
    EXPECT_EQ(Names(UserPath("")), std::vector<std::string>{"cancelled.txt"}) << "no temporary stays behind";
    EXPECT_EQ(ReadFile(path), "earlier");
    EXPECT_TRUE(mServer.WaitForClientCloses(1, 10s));
    // Gives a late message from the transfer thread time to arrive; without the pause an outcome
    // of 0 would prove little.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(delegate.Outcome(), 0);
}

TEST_F(UrlDownload, ABodyThatCannotBeSavedFailsTheDownloadAndKeepsTheFile)
{
    const std::string path = UserPath("big.xml");
    WriteFile(path, "earlier");
    // 20000 bytes are well over the 4096 given to TFullDisk below, so saving breaks off after the
    // file was opened and not at the opening.
    mServer.QueueReply(TScriptedReply::Ok(std::string(20000, 'x')));
    TRecordingDelegate delegate;
    // Outlives the inner block, so that the message can still be looked up after the disk limit is
    // gone.
    Testing::TDebugCapture capture;
    {
        // The block ends the download first and then the limit, before the file and the folder are
        // read back.
        Testing::TFullDisk full(4096);
        auto download = TUrlDownload::Start(Request(), &delegate, str(path.c_str()), true);
        EXPECT_EQ(delegate.WaitForOutcome(), 2);
    }
    EXPECT_EQ(ReadFile(path), "earlier");
    EXPECT_EQ(Names(UserPath("")), std::vector<std::string>{"big.xml"});
    EXPECT_TRUE(capture.Contains("Saving " + path + " failed while writing")) << capture.Text();
}

TEST_F(UrlDownload, ADestinationThatCannotBeOpenedFailsTheDownload)
{
    // A plain file stands where the path needs a folder, so the folder cannot be made and the
    // destination cannot be opened.
    WriteFile(UserPath("plain"), "a file, not a folder");
    const std::string path = UserPath("plain/inside.txt");
    mServer.QueueReply(TScriptedReply::Ok("data"));
    Testing::TDebugCapture capture;
    TRecordingDelegate delegate;
    auto download = TUrlDownload::Start(Request(), &delegate, str(path.c_str()), true);
    EXPECT_EQ(delegate.WaitForOutcome(), 2);
    EXPECT_TRUE(capture.Contains("Unable to open file " + path + " for writing."));
    // The created message belongs to a file that was really opened, so a failed opening must not
    // send it.
    EXPECT_TRUE(delegate.Created().empty());
}

} // namespace
} // namespace VT51
