// A scripted HTTP/1.1 server on 127.0.0.1 for tests and benchmarks of the engine's HTTP client.
// It listens on a free port, serves every connection on its own thread, records each request
// (method, target, headers, body) and answers one request per connection ("Connection: close")
// with the next queued reply, else with the handler's reply, else with an empty 200.
// Replies can also stall (before or after their headers, until the client hangs up or the
// server is released), trickle their body, drop or reset the connection without answering, or
// send raw bytes in place of a reply. Needs only POSIX sockets.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace VT51::Testing {

struct TRecordedRequest
{
    std::string method;                                       // "GET", "POST", ...
    std::string target;                                       // path and query as sent, e.g. "/go?a=1"
    std::vector<std::pair<std::string, std::string>> headers; // in order, names as sent
    std::string body;

    // The first header of that name (compared without case), or empty.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    std::string Path() const;  // the target up to "?"
    std::string Query() const; // the target after "?", or empty
    // The form arguments of a text "a=1&b=x%20y" in order, values percent-decoded.
    static std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& text);
};

struct TScriptedReply
{
    enum class EKind
    {
        kReply,              // status line, headers, body, then close
        kStallBeforeHeaders, // reads the request, then sends nothing
        kStallAfterHeaders,  // sends headers and the body given, then nothing more
        kDrop,               // reads the request, then closes without a byte
        kReset,              // reads the request, then resets the connection
        kRaw,                // sends the body's bytes as they are (no status line), then closes
        kTrickle,            // headers, then the body one byte per interval, then closes
    };

    EKind kind = EKind::kReply;
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers; // besides Content-Length and Connection
    std::string body;
    // Content-Length sent; -1: the body's size. kStallAfterHeaders announces more than it sends.
    long long announcedLength = -1;
    std::chrono::milliseconds delay{0};    // waited before anything is sent
    std::chrono::milliseconds interval{0}; // between the bytes of a trickled body

    static TScriptedReply Ok(std::string body);
    static TScriptedReply Status(int status, std::string body);
    static TScriptedReply Redirect(std::string location, int status = 302);
    static TScriptedReply StallBeforeHeaders();
    static TScriptedReply HeadersThenSilence(long long announcedLength);
    static TScriptedReply Drop();
    static TScriptedReply Reset();
    static TScriptedReply Raw(std::string bytes);
    static TScriptedReply Trickle(std::string body, std::chrono::milliseconds interval);
};

class TFakeHttpServer
{
public:
    using THandler = std::function<TScriptedReply(const TRecordedRequest&)>;

    TFakeHttpServer();
    // Releases every stall, closes the listening socket and joins all threads.
    ~TFakeHttpServer();
    TFakeHttpServer(const TFakeHttpServer&) = delete;
    TFakeHttpServer& operator=(const TFakeHttpServer&) = delete;

    int Port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by the path ("/" when empty).
    std::string Url(const std::string& path = "/") const;

    // Replies used in queue order, one per request; the handler answers when the queue is empty.
    void QueueReply(TScriptedReply reply);
    void SetHandler(THandler handler);

    std::vector<TRecordedRequest> Requests() const;
    size_t RequestCount() const;
    // Waits until at least that many requests were read; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until that many stalls have begun (a stall after headers: its headers are sent).
    bool WaitForStalls(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until the client has closed that many stalled connections.
    bool WaitForClientCloses(size_t count, std::chrono::milliseconds timeout) const;
    // Ends every stall now and later ones at once (their connections close).
    void ReleaseStalls();

private:
    void AcceptLoop();
    void Serve(int socket);
    TScriptedReply NextReply(const TRecordedRequest& request);
    // Waits until the client hangs up (true) or the stall is released (false).
    bool Stall(int socket);
    void Trickle(int socket, const TScriptedReply& reply);
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;

    int mListenSocket = -1;
    int mPort = 0;
    std::thread mAcceptThread;

    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    bool mStopping = false;
    bool mStallsReleased = false;
    std::deque<TScriptedReply> mQueue;
    THandler mHandler;
    std::vector<TRecordedRequest> mRequests;
    size_t mStallsBegun = 0;
    size_t mClientCloses = 0;
    std::vector<std::thread> mConnectionThreads;
};

} // namespace VT51::Testing
