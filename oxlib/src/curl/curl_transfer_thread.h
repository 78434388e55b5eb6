// The one thread that runs every libcurl transfer of the program through a single multi handle.
// Transfers are handed over and withdrawn from any thread; the thread adds them, drives them,
// removes them when done and then tells them their outcome. It starts with the first transfer
// and ends with the program.
#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace VT51 {

// One transfer as the thread sees it: an easy handle and the call that ends it.
class TCurlTransfer
{
public:
    virtual ~TCurlTransfer() = default;
    virtual CURL* GetEasyHandle() const = 0;
    // On the transfer thread, after the handle left the multi handle.
    virtual void TransferDone(CURLcode result) = 0;
};

class TCurlTransferThread
{
public:
    static TCurlTransferThread& Get();
    ~TCurlTransferThread();
    TCurlTransferThread(const TCurlTransferThread&) = delete;
    TCurlTransferThread& operator=(const TCurlTransferThread&) = delete;

    void Add(std::shared_ptr<TCurlTransfer> transfer);
    // The transfer leaves the multi handle (closing its connection when unfinished) and gets no
    // TransferDone; the thread drops its reference soon after.
    void Remove(const std::shared_ptr<TCurlTransfer>& transfer);

private:
    TCurlTransferThread();
    void Run();
    void TakeQueuedChanges();
    void FinishDoneTransfers();

    CURLM* mMulti = nullptr;
    std::mutex mQueueLock;
    std::vector<std::shared_ptr<TCurlTransfer>> mToAdd;
    std::vector<std::shared_ptr<TCurlTransfer>> mToRemove;
    bool mStopping = false;
    // Owned by the thread alone.
    std::map<CURL*, std::shared_ptr<TCurlTransfer>> mRunning;
    std::thread mThread;
};

} // namespace VT51
