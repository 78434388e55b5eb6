/*
 * Runs a small HTTP server inside the test process, so that a client talks to real sockets while
 * the test dictates the answers. One thread accepts connections and starts another for each; that
 * thread reads a whole request, records it, picks a reply and plays it out. The test and the
 * connection threads share the queue, the request list, the counters and two flags, all guarded by
 * mLock, and mChanged wakes those who wait for one of them to change. Waits for incoming data are
 * cut into short polls, so that the stop and release flags are noticed soon.
 */
#include "support/fake_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace VT51::Testing {
namespace {

// The longest a poll sleeps before its loop looks at the flags again; a notification on mChanged
// does not wake a thread that sits in poll.
constexpr int kPollMs = 20;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Turns each "%" with two hex digits after it into one byte, so "x%20y" gives "x y". A "%" without
// two such digits stays as it is, as in "100%", and so does "+".
std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

void SendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; without it SIGPIPE could end the whole test process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return; // the client went away
        sent += static_cast<size_t>(n);
    }
}

const char* ReasonPhrase(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any other code, such as 400, still gets a well-formed status line; clients go by the number.
    default: return "Status";
    }
}

} // namespace

std::string TRecordedRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (EqualNoCase(key, name))
            return value;
    return {};
}

bool TRecordedRequest::HasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualNoCase(h.first, name); });
}

std::string TRecordedRequest::Path() const
{
    // Without a "?" find gives npos, and substr then returns the whole target.
    return target.substr(0, target.find('?'));
}

std::string TRecordedRequest::Query() const
{
    const size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

// Splits at "&" and "=" before decoding, so an encoded "%26" or "%3D" stays inside its name or
// value. Only the first "=" divides: "a=b=c" gives a with "b=c". A part without "=" gets an empty
// value, "a&&b" yields an empty pair in the middle, and a trailing "&" adds nothing.
std::vector<std::pair<std::string, std::string>> TRecordedRequest::ParseForm(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> arguments;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            arguments.emplace_back(PercentDecode(pair), std::string());
        else
            arguments.emplace_back(PercentDecode(pair.substr(0, equals)), PercentDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return arguments;
}

TScriptedReply TScriptedReply::Ok(std::string body)
{
    return Status(200, std::move(body));
}

TScriptedReply TScriptedReply::Status(int status, std::string body)
{
    TScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

TScriptedReply TScriptedReply::Redirect(std::string location, int status)
{
    TScriptedReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

TScriptedReply TScriptedReply::StallBeforeHeaders()
{
    TScriptedReply reply;
    reply.kind = EKind::kStallBeforeHeaders;
    return reply;
}

// The body stays empty, so with an announced length of 100 the client gets its headers and then
// waits for 100 bytes that never come.
TScriptedReply TScriptedReply::HeadersThenSilence(long long announcedLength)
{
    TScriptedReply reply;
    reply.kind = EKind::kStallAfterHeaders;
    reply.announcedLength = announcedLength;
    return reply;
}

TScriptedReply TScriptedReply::Drop()
{
    TScriptedReply reply;
    reply.kind = EKind::kDrop;
    return reply;
}

TScriptedReply TScriptedReply::Reset()
{
    TScriptedReply reply;
    reply.kind = EKind::kReset;
    return reply;
}

// The body field carries the bytes, status line and headers included if the test wants them;
// status, headers and announcedLength are not used for this kind.
TScriptedReply TScriptedReply::Raw(std::string bytes)
{
    TScriptedReply reply;
    reply.kind = EKind::kRaw;
    reply.body = std::move(bytes);
    return reply;
}

TScriptedReply TScriptedReply::Trickle(std::string body, std::chrono::milliseconds interval)
{
    TScriptedReply reply;
    reply.kind = EKind::kTrickle;
    reply.body = std::move(body);
    reply.interval = interval;
    return reply;
}

TFakeHttpServer::TFakeHttpServer()
{
    mListenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mListenSocket < 0)
        throw std::runtime_error("fake HTTP server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof(address);
    if (::bind(mListenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(mListenSocket, 64) != 0 ||
        ::getsockname(mListenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(mListenSocket);
        throw std::runtime_error("fake HTTP server: cannot listen on 127.0.0.1");
    }
    mPort = ntohs(address.sin_port);
    // Started last, when the socket listens and every member the thread uses has been constructed.
    mAcceptThread = std::thread([this] { AcceptLoop(); });
}

TFakeHttpServer::~TFakeHttpServer()
{
    {
        std::lock_guard lock(mLock);
        // Both flags are needed: stalls and trickles end on mStallsReleased, while reading, delays
        // and accepting look at mStopping. Setting them under the lock keeps a waiter from missing
        // the change between its test and its sleep.
        mStopping = true;
        mStallsReleased = true;
    }
    mChanged.notify_all();
    mAcceptThread.join();
    // No thread is added once the accept loop has ended.
    for (std::thread& thread : mConnectionThreads)
        thread.join();
    ::close(mListenSocket);
}

std::string TFakeHttpServer::Url(const std::string& path) const
{
    // A path that is not empty must begin with "/", as it follows the port number directly.
    return "http://127.0.0.1:" + std::to_string(mPort) + (path.empty() ? "/" : path);
}

void TFakeHttpServer::QueueReply(TScriptedReply reply)
{
    std::lock_guard lock(mLock);
    mQueue.push_back(std::move(reply));
}

void TFakeHttpServer::SetHandler(THandler handler)
{
    std::lock_guard lock(mLock);
    mHandler = std::move(handler);
}

std::vector<TRecordedRequest> TFakeHttpServer::Requests() const
{
    std::lock_guard lock(mLock);
    return mRequests;
}

size_t TFakeHttpServer::RequestCount() const
{
    std::lock_guard lock(mLock);
    return mRequests.size();
}

// The condition is called with mLock held, so it may read the guarded members directly but must
// not call a method that locks, such as RequestCount, which would deadlock. It is tested before
// the first sleep, so a count already reached returns at once.
bool TFakeHttpServer::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mLock);
    return mChanged.wait_for(lock, timeout, done);
}

bool TFakeHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor([&] { return mRequests.size() >= count; }, timeout);
}

bool TFakeHttpServer::WaitForStalls(size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor([&] { return mStallsBegun >= count; }, timeout);
}

bool TFakeHttpServer::WaitForClientCloses(size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor([&] { return mClientCloses >= count; }, timeout);
}

void TFakeHttpServer::ReleaseStalls()
{
    {
        std::lock_guard lock(mLock);
        // The flag is never cleared, so a later stall still counts as begun but ends at its first
        // check. Trickled bodies are cut short by it too.
        mStallsReleased = true;
    }
    mChanged.notify_all();
}

void TFakeHttpServer::AcceptLoop()
{
    for (;;)
    {
        {
            std::lock_guard lock(mLock);
            if (mStopping)
                return;
        }
        pollfd listening{mListenSocket, POLLIN, 0};
        // A time-out and an interrupted poll are treated alike: go round and look at the stop flag
        // again.
        if (::poll(&listening, 1, kPollMs) <= 0)
            continue;
        const int socket = ::accept4(mListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        std::lock_guard lock(mLock);
        // The thread owns the socket and closes it however Serve returns. Finished threads stay in
        // the list until the destructor joins them, since destroying a joinable std::thread ends
        // the program.
        mConnectionThreads.emplace_back([this, socket] {
            Serve(socket);
            ::close(socket);
        });
    }
}

// Recording the request and taking the queued reply happen under one lock, so with parallel
// connections the first recorded request gets the first queued reply.
TScriptedReply TFakeHttpServer::NextReply(const TRecordedRequest& request)
{
    THandler handler;
    {
        std::lock_guard lock(mLock);
        mRequests.push_back(request);
        if (!mQueue.empty())
        {
            TScriptedReply reply = std::move(mQueue.front());
            mQueue.pop_front();
            mChanged.notify_all();
            return reply;
        }
        // The handler is copied and called after the lock is released, so it may itself use the
        // server, for instance Requests or QueueReply. Several connections can be in it at the
        // same time, so it must guard its own state.
        handler = mHandler;
    }
    mChanged.notify_all();
    return handler ? handler(request) : TScriptedReply::Ok("");
}

bool TFakeHttpServer::Stall(int socket)
{
    {
        std::lock_guard lock(mLock);
        ++mStallsBegun;
    }
    mChanged.notify_all();
    for (;;)
    {
        {
            std::lock_guard lock(mLock);
            if (mStallsReleased)
                return false;
        }
        pollfd client{socket, POLLIN, 0};
        if (::poll(&client, 1, kPollMs) <= 0)
            continue;
        // Bytes the client still sends are read and thrown away; only an end of stream or an error
        // counts as its hanging up.
        char byte;
        const ssize_t n = ::recv(socket, &byte, 1, 0);
        if (n <= 0)
        {
            {
                std::lock_guard lock(mLock);
                ++mClientCloses;
            }
            mChanged.notify_all();
            return true;
        }
    }
}

// Sends a byte, then waits an interval, also after the last one: "abc" at 50 ms closes about 150
// ms after its first byte. A release or stop ends it early, leaving the body shorter than the
// announced length.
void TFakeHttpServer::Trickle(int socket, const TScriptedReply& reply)
{
    for (char byte : reply.body)
    {
        if (::send(socket, &byte, 1, MSG_NOSIGNAL) != 1)
            return; // the client went away
        std::unique_lock lock(mLock);
        // The condition matters because mChanged is also notified for requests and stalls of other
        // connections, which must not shorten the interval.
        if (mChanged.wait_for(lock, reply.interval, [&] { return mStopping || mStallsReleased; }))
            return;
    }
}

void TFakeHttpServer::Serve(int socket)
{
    // Read the request head, then as many body bytes as it announces.
    std::string received;
    size_t headEnd = std::string::npos;
    TRecordedRequest request;
    size_t bodyLength = 0;
    for (;;)
    {
        // The 4 is the blank line's "\r\n\r\n". With a head of 50 bytes and a Content-Length of 5,
        // the request is whole at 59 bytes.
        if (headEnd != std::string::npos && received.size() >= headEnd + 4 + bodyLength)
            break;
        {
            std::lock_guard lock(mLock);
            if (mStopping)
                return;
        }
        pollfd client{socket, POLLIN, 0};
        if (::poll(&client, 1, kPollMs) <= 0)
            continue;
        char buffer[16384];
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return; // hung up before a whole request
        received.append(buffer, static_cast<size_t>(n));
        // The search covers everything received, since the blank line may arrive split over two
        // reads. The head is parsed once, when its end is first found.
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos)
        {
            const std::string head = received.substr(0, headEnd);
            size_t lineEnd = head.find("\r\n");
            const std::string requestLine = head.substr(0, lineEnd);
            const size_t space1 = requestLine.find(' ');
            const size_t space2 = requestLine.find(' ', space1 + 1);
            request.method = requestLine.substr(0, space1);
            // For "GET /go?a=1 HTTP/1.1" the spaces are at 3 and 11, so the target is the 7
            // characters from 4 on.
            request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
            while (lineEnd != std::string::npos)
            {
                const size_t start = lineEnd + 2;
                lineEnd = head.find("\r\n", start);
                const std::string line =
                    head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
                const size_t colon = line.find(':');
                if (colon == std::string::npos)
                    continue;
                size_t valueStart = colon + 1;
                while (valueStart < line.size() && line[valueStart] == ' ')
                    ++valueStart;
                request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
            }
            const std::string length = request.Header("Content-Length");
            // Without a Content-Length the body is taken as empty and the request ends at its
            // blank line.
            bodyLength = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
        }
    }
    // Bytes received beyond the announced length are left out of the body.
    request.body = received.substr(headEnd + 4, bodyLength);

    const TScriptedReply reply = NextReply(request);
    if (reply.delay.count() > 0)
    {
        std::unique_lock lock(mLock);
        // Only stopping cuts the delay short; ReleaseStalls does not. The wait happens after the
        // request was recorded, so WaitForRequests can return before the answer is sent.
        mChanged.wait_for(lock, reply.delay, [&] { return mStopping; });
    }
    switch (reply.kind)
    {
    case TScriptedReply::EKind::kDrop: return;
    case TScriptedReply::EKind::kReset: {
        // Closing with a zero linger time sends a reset instead of the orderly end.
        const linger abort{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        return;
    }
    case TScriptedReply::EKind::kRaw: SendAll(socket, reply.body); return;
    case TScriptedReply::EKind::kStallBeforeHeaders: Stall(socket); return;
    case TScriptedReply::EKind::kReply:
    case TScriptedReply::EKind::kStallAfterHeaders:
    case TScriptedReply::EKind::kTrickle: break;
    }
    // An announced length of 0 is sent as given; only a negative one falls back to the size of the
    // body.
    const long long announced =
        reply.announcedLength >= 0 ? reply.announcedLength : static_cast<long long>(reply.body.size());
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
    SendAll(socket, head);
    if (reply.kind == TScriptedReply::EKind::kTrickle)
    {
        Trickle(socket, reply);
        return;
    }
    SendAll(socket, reply.body);
    if (reply.kind == TScriptedReply::EKind::kStallAfterHeaders)
        Stall(socket);
}

} // namespace VT51::Testing
