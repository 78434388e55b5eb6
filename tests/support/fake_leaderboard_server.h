// A leaderboard server on the fake HTTP server (127.0.0.1): it answers the leaderboard's four
// actions ("tables", "get", "submit", "medals") with replies set per action, records every
// request as its form arguments in order, and decrypts the score and medal documents with the
// data key the client encrypts them with. Any reply of the HTTP layer (stalls, drops) can be
// queued on Http() and goes first.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_http_server.h"

namespace VT51::Testing {

struct TLeaderboardRequest
{
    std::string target;
    std::vector<std::pair<std::string, std::string>> form; // in the order sent
    std::string document; // the decrypted "score" or "medals" document; empty for others

    std::string Action() const { return Value("action"); }
    // The first value of that argument, or empty.
    std::string Value(const std::string& name) const;
    bool Has(const std::string& name) const;
    // The argument names in order, joined by ",".
    std::string Names() const;
};

class TFakeLeaderboardServer
{
public:
    explicit TFakeLeaderboardServer(const std::string& dataKey);

    // The address the client posts to.
    std::string Url() const { return mHttp.Url("/go/hiscore"); }
    // The body answered to an action from now on (each has a successful default).
    void SetReply(const std::string& action, const std::string& body);

    std::vector<TLeaderboardRequest> Requests() const;
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const
    {
        return mHttp.WaitForRequests(count, timeout);
    }
    TFakeHttpServer& Http() { return mHttp; }

    // Default replies.
    static constexpr const char* kTablesReply =
        "<hiscore><tables><table table=\"daily\" name=\"Today\" /><table table=\"all\" name=\"All time\" /></tables></hiscore>";
    static constexpr const char* kScoresReply =
        "<hiscore><scores>"
        "<score name=\"ann\" data=\"a\" ver=\"1.0\" guid=\"g1\" anonymous=\"false\" score=\"900\" rank=\"1\" />"
        "<score name=\"bob\" data=\"b\" ver=\"1.0\" guid=\"g2\" anonymous=\"true\" score=\"800\" rank=\"2\" />"
        "<score name=\"cy\" data=\"c\" ver=\"1.0\" guid=\"g3\" anonymous=\"false\" score=\"700\" rank=\"3\" />"
        "</scores></hiscore>";
    static constexpr const char* kSubmitReply = "<hiscore><score /></hiscore>";
    static constexpr const char* kMedalsReply = "<hiscore><medals /></hiscore>";

private:
    std::string mDataKey;
    mutable std::mutex mRepliesLock;
    std::map<std::string, std::string> mReplies;
    TFakeHttpServer mHttp; // last: its threads stop before the replies go
};

} // namespace VT51::Testing
