// The platform's URL loading as the online code uses it: a request (address, method, header
// fields, optional body, a time-out) started asynchronously, whose progress reaches a delegate
// in this order: each redirect followed, the final response, the body in pieces, then either
// completion or failure. The back end (oxlib/src/curl) runs every transfer on one transfer
// thread, so the call-backs arrive there; delegates guard what they share with the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ox/str.h"

namespace VT51 {

struct TUrlRequest
{
    str url;
    bool post = false;
    std::vector<std::pair<str, str>> headerFields;
    bool hasBody = false;
    std::string body; // bytes, no terminating zero
    // Time allowed to connect and to wait for the final response (redirects included), and
    // after the response the time allowed with no data arriving, before the transfer fails.
    uint32_t timeoutSeconds = 15;
    // The whole transfer, body included, fails when it has not finished by then.
    uint32_t deadlineSeconds = 30;
    // Redirects followed at most; one more fails the transfer.
    uint32_t maxRedirects = 10;
};

struct TUrlResponse
{
    str url;                            // the final address, after redirects
    int64_t expectedContentLength = -1; // -1: not announced
    int statusCode = 0;                 // the HTTP status code, 0 when the reply had none
};

class TUrlConnectionDelegate
{
public:
    virtual ~TUrlConnectionDelegate() = default;
    // A redirect from the address that answered with it to the one followed next.
    virtual void ConnectionWillRedirect(const str& /*fromUrl*/, const str& /*toUrl*/) {}
    virtual void ConnectionDidReceiveResponse(const TUrlResponse& response) = 0;
    // False stops the transfer; the connection then reports a failure.
    virtual bool ConnectionDidReceiveData(const uint8_t* bytes, size_t length) = 0;
    virtual void ConnectionDidFinishLoading() = 0;
    // What went wrong, in a few words ("no response within 15 s", "Connection reset by peer").
    virtual void ConnectionDidFail(const str& error) = 0;
};

class TUrlConnection
{
public:
    // Starts the transfer at once; null (with a debug line) when it cannot be started. The
    // delegate must outlive the connection or its Cancel.
    static std::unique_ptr<TUrlConnection> Start(const TUrlRequest& request, TUrlConnectionDelegate* delegate);

    // Cancels the transfer.
    virtual ~TUrlConnection() = default;
    // Once it returns, no call-back runs or will run; the transfer's connection is dropped.
    virtual void Cancel() = 0;
};

} // namespace VT51
