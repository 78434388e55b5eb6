/*
 * Drives a libcurl multi handle from one background thread. Add and Remove change two queues under
 * mQueueLock; Run takes both over, lets libcurl move data, reports the finished transfers and
 * sleeps until there is work. The running transfers are touched by that thread alone until the
 * destructor has joined it, so mRunning needs no lock.
 */
#include "curl/curl_transfer_thread.h"

#include <algorithm>

namespace VT51 {
namespace {
// The longest the thread sleeps between looks at its queue when nothing wakes it.
constexpr int kIdleWaitMs = 1000;
} // namespace

TCurlTransferThread& TCurlTransferThread::Get()
{
    static TCurlTransferThread instance;
    return instance;
}

TCurlTransferThread::TCurlTransferThread()
{
    // Global set-up comes before the other libcurl calls, and the thread starts last because Run
    // uses mMulti at once.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
    mThread = std::thread([this] { Run(); });
}

TCurlTransferThread::~TCurlTransferThread()
{
    {
        std::lock_guard lock(mQueueLock);
        mStopping = true;
    }
    curl_multi_wakeup(mMulti);
    mThread.join();
    // Each handle leaves the multi handle before clear can drop the last reference and destroy it.
    // These transfers get no TransferDone.
    for (auto& [easy, transfer] : mRunning)
        curl_multi_remove_handle(mMulti, easy);
    mRunning.clear();
    mToAdd.clear();
    mToRemove.clear();
    curl_multi_cleanup(mMulti);
    curl_global_cleanup();
}

void TCurlTransferThread::Add(std::shared_ptr<TCurlTransfer> transfer)
{
    {
        std::lock_guard lock(mQueueLock);
        mToAdd.push_back(std::move(transfer));
    }
    curl_multi_wakeup(mMulti);
}

void TCurlTransferThread::Remove(const std::shared_ptr<TCurlTransfer>& transfer)
{
    {
        std::lock_guard lock(mQueueLock);
        // Not started yet: it never will be.
        auto queued = std::find(mToAdd.begin(), mToAdd.end(), transfer);
        if (queued != mToAdd.end())
        {
            mToAdd.erase(queued);
            return;
        }
        // The thread has already taken this one over, so the thread has to detach it.
        mToRemove.push_back(transfer);
    }
    curl_multi_wakeup(mMulti);
}

void TCurlTransferThread::TakeQueuedChanges()
{
    std::vector<std::shared_ptr<TCurlTransfer>> toAdd;
    std::vector<std::shared_ptr<TCurlTransfer>> toRemove;
    {
        std::lock_guard lock(mQueueLock);
        // Swapping leaves the lock free while TransferDone runs, so that call may itself Add a
        // transfer.
        toAdd.swap(mToAdd);
        toRemove.swap(mToRemove);
    }
    for (auto& transfer : toAdd)
    {
        CURL* easy = transfer->GetEasyHandle();
        if (curl_multi_add_handle(mMulti, easy) != CURLM_OK)
        {
            transfer->TransferDone(CURLE_FAILED_INIT);
            continue;
        }
        mRunning[easy] = std::move(transfer);
    }
    for (auto& transfer : toRemove)
    {
        CURL* easy = transfer->GetEasyHandle();
        // A transfer that has already finished is not in the map and is skipped. toRemove still
        // holds a reference, so the handle outlives the erase.
        if (mRunning.erase(easy) != 0)
            curl_multi_remove_handle(mMulti, easy);
    }
}

void TCurlTransferThread::FinishDoneTransfers()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        // Copied now, because curl_multi_remove_handle invalidates the message.
        const CURLcode result = message->data.result;
        auto running = mRunning.find(easy);
        if (running == mRunning.end())
            continue;
        std::shared_ptr<TCurlTransfer> transfer = std::move(running->second);
        mRunning.erase(running);
        curl_multi_remove_handle(mMulti, easy);
        transfer->TransferDone(result);
    }
}

void TCurlTransferThread::Run()
{
    for (;;)
    {
        {
            std::lock_guard lock(mQueueLock);
            if (mStopping)
                return;
        }
        TakeQueuedChanges();
        int running = 0;
        curl_multi_perform(mMulti, &running);
        FinishDoneTransfers();
        // A wake-up sent while the thread is not polling makes the next poll return at once, so a
        // change queued since TakeQueuedChanges does not wait out the second.
        curl_multi_poll(mMulti, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

} // namespace VT51
