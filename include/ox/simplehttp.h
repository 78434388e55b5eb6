// TSimpleHttp: the engine's HTTP client, one request at a time. The caller prepares a request
// (address, POST or GET, form arguments, optionally a destination file), starts it and polls
// its status: 0 running or not started yet, 1 finished, 2 failed, timed out or no request.
// Transfers run on a transfer thread, so the status moves on both while the caller polls once
// per frame and while it sleeps in a wait loop. Every request carries the header
// "Content-Type:application/x-www-form-urlencoded" (a GET too); redirects are followed; the
// HTTP status code does not decide the status (an error page is a finished reply like any other).
// A request fails when no response came within 15 s, when a pause in the reply lasts 15 s, when
// it has not finished within 30 s or when it is redirected more than 10 times.
#pragma once

#include <cstddef>
#include <memory>

#include "ox/str.h"

namespace VT51 {

class THttpData;

class TSimpleHttp
{
public:
    enum EStatus
    {
        kRunning = 0,
        kFinished = 1,
        kFailed = 2
    };

    TSimpleHttp();
    // Deletes the current request, cancelling its transfer (its connection is dropped).
    virtual ~TSimpleHttp();
    TSimpleHttp(const TSimpleHttp&) = delete;
    TSimpleHttp& operator=(const TSimpleHttp&) = delete;

    // Replaces the current request by a prepared one, with no arguments. An empty destination
    // keeps the reply in memory; otherwise it is a logical file name ("user:...") to write.
    void Init(const str& address, bool post, const str& destination);
    // Appends "name=value" (the value form-encoded, the name as it is), joined by "&".
    void AddArg(const str& name, const str& value);
    void AddArg(const str& name, int value);
    // Drops a running transfer of the request and starts it (again). The number is unused.
    void DoRequest(int unused = 0);

    int GetStatus() const;
    // The reply of a finished memory request, followed by a zero byte; null otherwise. Valid
    // until the request is restarted, replaced or deleted.
    const char* GetContents() const;
    // The number of bytes at GetContents (the zero not counted); 0 when it is null.
    size_t GetContentsLength() const;
    // The HTTP status code of the reply's response; 0 before one arrived or without a request.
    int GetResponseCode() const;
    // What made the request fail, in a few words ("no response within 15 s", "Connection reset
    // by peer"); empty while it has not failed.
    str GetFailure() const;

    // The form encoding of a value: the 24 ASCII characters " \"#$%&+,/:;<=>?@[\\]^`{|}" become
    // "%" and two upper-case hexadecimal digits; everything else, non-ASCII text and control
    // characters included, stays as its UTF-8 bytes.
    static str HttpSafeString(const str& value);

private:
    std::unique_ptr<THttpData> mData;
};

} // namespace VT51
