// The leaderboard client's reading of its server's replies: errors, categories and score lists,
// and the poll that applies a finished reply or tells why the request failed. Every failure of
// a request writes one line that names the request and what happened.
#include <cstring>

#include "core/online/hiscores_data.h"
#include "core/online/hiscores_xml.h"
#include "core/online/server_reply.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/simplehttp.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

constexpr const char* kUnableToConnect = "Unable to connect to server. Please try again later.";
constexpr const char* kInvalidAccount = "hiscore.error.invalidUsernameOrPassword";
constexpr const char* kMissingMode = "Missing required parameter: type";

// Where the poll's reply came from: the request, its address and the HTTP status of its
// response. The parsers called on their own have no source.
struct TReplySource
{
    const char* request;
    str address;
    int httpStatus;
};

const char* RequestName(int kind)
{
    switch (kind)
    {
    case kRequestScoreList: return "score list";
    case kRequestCategories: return "categories";
    default: return "submission";
    }
}

// What is wrong with a reply that is no leaderboard document: its HTTP status, where its XML
// breaks off, or that it is some other document.
str WhatIsWrong(const TReplySource* source, const TiXmlDocument& document, size_t length)
{
    if (source && source->httpStatus != 0 && source->httpStatus / 100 != 2)
        return str::getFormatted("is an error page: the server answered HTTP %d", source->httpStatus);
    if (document.Error())
        return str::getFormatted("breaks off or is malformed (%s at line %d, column %d of its %d bytes)",
                                 str(document.ErrorDesc()), document.ErrorRow(), document.ErrorCol(), int(length));
    return str("is no leaderboard document");
}

// The line readers of the log have always looked for, then what was wrong.
void ReportUnreadableReply(const TReplySource* source, const TiXmlDocument& document, size_t length)
{
    const str what = WhatIsWrong(source, document, length);
    if (!source)
        oxWriteDbg(str::getFormatted("HiScore XML parsing error! The reply %s.", what));
    else
        oxWriteDbg(str::getFormatted("HiScore XML parsing error! The %s reply from %s %s.", source->request,
                                     source->address, what));
}

// The "hiscore" root of a reply that carries no error; null (with the error message chosen
// and one debug line written) otherwise.
const TiXmlElement* CheckedReply(TOxHiscoresData& data, TiXmlDocument& document, const char* reply,
                                 const TReplySource* source)
{
    data.errorMessage = str();
    const size_t length = reply ? std::strlen(reply) : 0;
    // A document cut short is no reply either: what it holds up to the cut is no list.
    const bool parsed = ParseServerReply(document, reply ? reply : "", length);
    const TiXmlElement* hiscore = parsed ? document.FirstChildElement("hiscore") : nullptr;
    if (!hiscore)
    {
        ReportUnreadableReply(source, document, length);
        return nullptr;
    }
    if (const TiXmlElement* message = hiscore->FirstChildElement("message"))
    {
        data.errorMessage = ReplyText(message->GetText());
        oxWriteDbg(str::getFormattedUnsafe("HiScore User Message: %s", data.errorMessage.get_utf8()));
        return nullptr;
    }
    if (const TiXmlElement* protocolError = hiscore->FirstChildElement("protocolError"))
    {
        const str text = ReplyText(protocolError->GetText());
        oxWriteDbg(str::getFormattedUnsafe("HiScore Protocol Error: %s", text.get_utf8()));
        if (TPlatform::GetConfig("hiscoreverbose") == str("1") && !text.empty())
            data.errorMessage = text;
        return nullptr;
    }
    return hiscore;
}

bool ReadCategories(TOxHiscoresData& data, const char* reply, const TReplySource* source)
{
    data.categories.clear();
    TiXmlDocument document;
    const TiXmlElement* hiscore = CheckedReply(data, document, reply, source);
    const TiXmlElement* tables = hiscore ? hiscore->FirstChildElement("tables") : nullptr;
    if (!tables)
        return false;
    for (const TiXmlElement* table = tables->FirstChildElement("table"); table;
         table = table->NextSiblingElement("table"))
        data.categories.push_back(TOxHiscoreCategory{ReplyAttribute(table, "table"), ReplyAttribute(table, "name")});
    return true;
}

bool ReadScoreList(TOxHiscoresData& data, const char* reply, const TReplySource* source)
{
    TOxHiscoreTable& list = data.globalList;
    list.rows.clear();
    data.accountRow = -1;
    TiXmlDocument document;
    const TiXmlElement* hiscore = CheckedReply(data, document, reply, source);
    if (!hiscore)
        return false;
    const TiXmlElement* scores = hiscore->FirstChildElement("scores");
    if (!scores)
    {
        oxWriteDbg("HiScores parsed incorrectly");
        return false;
    }
    for (const TiXmlElement* score = scores->FirstChildElement("score"); score;
         score = score->NextSiblingElement("score"))
    {
        TOxHiscoreRow row;
        row.name = ReplyAttribute(score, "name");
        row.gameData = ReplyAttribute(score, "data");
        row.version = ReplyAttribute(score, "ver");
        row.guid = ReplyAttribute(score, "guid");
        row.anonymous = ReplyAttribute(score, "anonymous") == str("true");
        row.score = AttributeInt(score, "score");
        row.rank = AttributeInt(score, "rank");
        if (data.accountRow < 0 && ReplyAttribute(score, "account") == str("true"))
            data.accountRow = list.RowCount();
        list.rows.push_back(row);
    }
    return true;
}

} // namespace

void FillInDefaultErrorMessage(str& out, const str& defaultText)
{
    out = defaultText.empty() ? str(kUnableToConnect) : defaultText;
}

void FillInErrorMessage(str& out, const str& defaultText, const str& errorText)
{
    if (!errorText.empty())
        out = errorText;
    else
        FillInDefaultErrorMessage(out, defaultText);
}

bool TOxHiscores::ParseReturnForErrors(const char* reply)
{
    TiXmlDocument document;
    return CheckedReply(*mData, document, reply, nullptr) != nullptr;
}

bool TOxHiscores::ParseCategoryData(const char* reply)
{
    return ReadCategories(*mData, reply, nullptr);
}

bool TOxHiscores::ParseScoreData(const char* reply)
{
    return ReadScoreList(*mData, reply, nullptr);
}

int TOxHiscores::GetServerRequestStatus(str* message, bool* qualified)
{
    TOxHiscoresData& data = *mData;
    const char* request = RequestName(data.requestKind);
    str chosen;
    switch (data.http->GetStatus())
    {
    case 0: return 1;
    case 1: break;
    default:
        oxWriteDbg(str::getFormatted("HiScore %s request to %s failed: %s", request, data.serverAddress,
                                     data.http->GetFailure()));
        FillInDefaultErrorMessage(chosen, data.defaultError);
        if (message)
            *message = chosen;
        return 2;
    }

    const TReplySource source{request, data.serverAddress, data.http->GetResponseCode()};
    const char* contents = data.http->GetContents();
    data.lastReply = contents ? str(contents, static_cast<int>(data.http->GetContentsLength())) : str();
    const char* reply = data.lastReply.get_utf8();
    bool failed = false;
    switch (data.requestKind)
    {
    case kRequestScoreList:
        if (ReadScoreList(data, reply, &source))
            return 0;
        if (std::strstr(reply, kMissingMode))
            data.errorMessage = "Score request failed because game mode is not valid";
        else if (GetCategoryCount() < 1)
            data.errorMessage = "Score request failed because no category information has been received yet";
        failed = true;
        break;
    case kRequestCategories: failed = !ReadCategories(data, reply, &source); break;
    case kRequestSubmission: {
        TiXmlDocument document;
        const TiXmlElement* hiscore = CheckedReply(data, document, reply, &source);
        if (!hiscore)
        {
            if (std::strstr(reply, kInvalidAccount))
                data.accounts.erase(data.player);
            failed = true;
            break;
        }
        bool enteredList = false;
        if (!hiscore->FirstChildElement("medals"))
        {
            // All of the player's rows count as sent, not only the one submitted.
            if (data.submittedTable)
                for (TOxHiscoreRow& row : data.submittedTable->rows)
                    if (row.name == data.player)
                        row.submitted = true;
            SavePreferences();
            enteredList = hiscore->FirstChildElement("score") != nullptr;
        }
        if (qualified)
            *qualified = enteredList;
        if (data.submittedMedals)
        {
            data.submittedMedals->MarkAsSubmitted();
            data.submittedMedals = nullptr;
            SavePreferences();
        }
        break;
    }
    default: break;
    }
    if (!failed)
        return 0;
    FillInErrorMessage(chosen, data.defaultError, data.errorMessage);
    if (message)
        *message = chosen;
    return 2;
}

} // namespace VT51
