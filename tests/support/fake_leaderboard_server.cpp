/*
 * Plays the leaderboard service on top of the fake HTTP server. A handler set in the constructor
 * reads the "action" argument of each posted form and answers with the body stored for it. Nothing
 * is decoded at that moment: Requests later builds its list from what the HTTP layer recorded,
 * parsing the forms and decrypting the documents again on each call.
 */
#include "support/fake_leaderboard_server.h"

#include "ox/encrypt.h"

namespace VT51::Testing {

namespace {

// The argument's value is the Base64 text of the encrypted document.
std::string DecryptDocument(const std::string& dataKey, const std::string& base64)
{
    // Must be the key the client encrypts with, or the text that comes back is not the document.
    TEncrypt encryption(str(dataKey.c_str()));
    return encryption.DecryptStr(str(base64.c_str())).get_utf8();
}

} // namespace

std::string TLeaderboardRequest::Value(const std::string& name) const
{
    for (const auto& [key, value] : form)
        if (key == name)
            return value;
    return std::string();
}

bool TLeaderboardRequest::Has(const std::string& name) const
{
    for (const auto& argument : form)
        if (argument.first == name)
            return true;
    return false;
}

std::string TLeaderboardRequest::Names() const
{
    std::string names;
    for (const auto& argument : form)
        names += (names.empty() ? "" : ",") + argument.first;
    return names;
}

TFakeLeaderboardServer::TFakeLeaderboardServer(const std::string& dataKey)
    : mDataKey(dataKey), mReplies{{"tables", kTablesReply},
                                  {"get", kScoresReply},
                                  {"submit", kSubmitReply},
                                  {"medals", kMedalsReply}}
{
    // Runs on the HTTP server's connection threads and captures this, so the object must outlive
    // them. The target is not looked at: the form alone decides the reply.
    mHttp.SetHandler([this](const TRecordedRequest& request) {
        const std::vector<std::pair<std::string, std::string>> form = TRecordedRequest::ParseForm(request.body);
        std::string action;
        for (const auto& [name, value] : form)
            if (name == "action" && action.empty())
                action = value;
        // The test may call SetReply while a connection is being answered, so the lookup and the
        // copy of the body share one lock.
        std::lock_guard<std::mutex> lock(mRepliesLock);
        auto reply = mReplies.find(action);
        return reply == mReplies.end()
                   ? TScriptedReply::Status(400, "<hiscore><protocolError>unknown action</protocolError></hiscore>")
                   : TScriptedReply::Ok(reply->second);
    });
}

void TFakeLeaderboardServer::SetReply(const std::string& action, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mRepliesLock);
    // Replaces the stored body or adds a new action, which then gets a 200 instead of the 400.
    mReplies[action] = body;
}

std::vector<TLeaderboardRequest> TFakeLeaderboardServer::Requests() const
{
    std::vector<TLeaderboardRequest> requests;
    for (const TRecordedRequest& recorded : mHttp.Requests())
    {
        TLeaderboardRequest request{recorded.target, TRecordedRequest::ParseForm(recorded.body), std::string()};
        // A request is expected to carry one of the two; with both, the medals document would
        // replace the score.
        for (const char* document : {"score", "medals"})
            if (request.Has(document))
                request.document = DecryptDocument(mDataKey, request.Value(document));
        requests.push_back(request);
    }
    return requests;
}

} // namespace VT51::Testing
