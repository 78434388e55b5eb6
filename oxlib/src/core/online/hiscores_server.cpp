// The leaderboard client's requests to its server: the four requests (categories, score list,
// score submission, medal submission) and the documents they carry. Their replies are read in
// hiscores_replies.cpp.
#include <string>
#include <vector>

#include "core/online/hiscores_data.h"
#include "core/online/hiscores_xml.h"
#include "ox/oxos.h"
#include "ox/simplehttp.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

constexpr const char* kProtocolVersion = "1.0";

void ReportInvalidName(const char* name)
{
    oxWriteDbg(str::getFormattedUnsafe("ERROR -------- ERROR -------- Invalid User name %s", name));
}

// Every request starts the same way; it replaces (and cancels) the previous one.
void BeginRequest(TOxHiscoresData& data)
{
    // The arguments live in the request object that Init creates, so Init must come first: an
    // argument added before it would be lost with the request it replaces. The empty destination
    // keeps the reply in memory instead of in a file.
    data.http->Init(data.serverAddress, true, str());
    data.http->AddArg("lang", data.language);
    data.http->AddArg("ver", kProtocolVersion);
}

// Starts the transfer and notes what was asked. Score and medal submissions share
// kRequestSubmission, so submittedTable and submittedMedals are what tell the two apart
// afterwards.
void SendRequest(TOxHiscoresData& data, EHiscoreRequestKind kind)
{
    data.http->DoRequest(0);
    data.requestKind = kind;
}

// The document's text encrypted with the data key, as Base64 text.
str EncryptDocument(TOxHiscoresData& data, TiXmlElement* root)
{
    const str text = kHiscoreXmlHeader + PrintAlone(root);
    const unsigned length = static_cast<unsigned>(text.bytes());
    // The first call has no output buffer and serves to get the size; the second fills a buffer of
    // exactly that size. The last byte counted is left out of the returned text, so a size of 25
    // gives 24 characters.
    const unsigned size = data.encryption->EncryptBinary(text.get_utf8(), length, nullptr, 0, true);
    std::vector<char> base64(size);
    data.encryption->EncryptBinary(text.get_utf8(), length, base64.data(), size, true);
    return str(base64.data(), static_cast<int>(size) - 1);
}

// Copies the top-level nodes of a medal text under the element.
void AppendMedals(TiXmlElement* parent, const char* medalText)
{
    // The medal text is a run of sibling elements without a common root, hence the walk over the
    // siblings. The nodes are copied because this document and its own nodes are destroyed on
    // return.
    TiXmlDocument medals;
    medals.Parse(str(medalText));
    for (const TiXmlNode* node = medals.FirstChild(); node; node = node->NextSibling())
        parent->InsertEndChild(*node);
}

// Accounts are keyed by the local player, not by the account name, so each player has at most one.
// Sending without the remember option also forgets an account stored earlier.
void RememberAccount(TOxHiscoresData& data, const char* name, const char* password, bool remember)
{
    if (remember)
        data.accounts[data.player] =
            TOxHiscoreUserInfo{data.player, str(name ? name : ""), str(password ? password : "")};
    else
        data.accounts.erase(data.player);
}

} // namespace

// Builds one element per medal, whether or not it was submitted before; an empty table gives an
// empty string. The mode is written only for medals of kind "type" and only on request: inside a
// score document the score element already carries the game mode, while a medal document has no
// other place for it.
str TOxMedalsTable::GenerateServerString(bool withTypes) const
{
    std::string text;
    for (const TOxMedal& medal : medals)
    {
        text += "<medal";
        AppendAttribute(text, "name", medal.name);
        AppendAttribute(text, "per", medal.kind);
        if (withTypes && medal.kind == "type")
            AppendAttribute(text, "type", medal.mode);
        text += "/>";
    }
    return str(text.c_str(), static_cast<int>(text.size()));
}

void TOxHiscores::RequestCategoryInformation()
{
    BeginRequest(*mData);
    mData->http->AddArg("action", "tables");
    mData->http->AddArg("game", mData->gameHandle);
    SendRequest(*mData, kRequestCategories);
}

void TOxHiscores::RequestScores(int category)
{
    BeginRequest(*mData);
    mData->http->AddArg("action", "get");
    mData->http->AddArg("game", mData->gameHandle);
    mData->http->AddArg("type", mData->gameMode);
    // A category outside the known list is not an error: the request goes out without a table
    // argument. With three categories, 0 to 2 name a table, while -1 and 3 do not.
    if (category >= 0 && category < GetCategoryCount())
        mData->http->AddArg("table", mData->categories[category].table);
    mData->http->AddArg("numScores", HISCORE_MAX_ROWS);
    if (!mData->activeAccount.empty())
        mData->http->AddArg("username", mData->activeAccount);
    SendRequest(*mData, kRequestScoreList);
}

int TOxHiscores::GetCategoryCount()
{
    return static_cast<int>(mData->categories.size());
}

// On failure the output is left untouched.
bool TOxHiscores::GetCategoryName(int index, str* name)
{
    if (!name || index < 0 || index >= GetCategoryCount())
        return false;
    *name = mData->categories[index].name;
    return true;
}

// The mode is a set of flags. With the score flag set, the medals flag is just passed along and
// the medals travel with the score; only without it are medals sent alone. True means that a
// request was started, not that the server accepted it.
bool TOxHiscores::SubmitData(const str& name, const str& password, bool remember, ESubmitMode mode)
{
    if (!name.is_ascii())
    {
        ReportInvalidName(name.get_utf8());
        return false;
    }
    if (mode & kSubmitScore)
        return SubmitDataToServer(name.get_utf8(), password.get_utf8(), remember, (mode & kSubmitMedals) != 0);
    TOxMedalsTable* medals = mData->CurrentMedals();
    if (!(mode & kSubmitMedals) || GetNumMedalsEarned() < 1 || !medals)
        return false;
    // Sent without a score element around them, the medals need their own game modes, so the types
    // are included.
    const str medalText = medals->GenerateServerString(true);
    mData->submittedMedals = medals;
    return SubmitMedalsToServer(medalText.get_utf8(), name.get_utf8(), password.get_utf8(), remember);
}

bool TOxHiscores::SubmitDataToServer(const char* name, const char* password, bool remember, bool withMedals)
{
    TOxHiscoresData& data = *mData;
    // Cleared first, so that a submission without medals does not keep pointing at the table of an
    // earlier one.
    data.submittedMedals = nullptr;
    data.submittedTable = data.CurrentTable();
    // Rows already submitted count too, so a score can be sent again. The first match is the
    // player's best, since RecordScore keeps the rows from high to low.
    const TOxHiscoreRow* row = FindPlayerRow(data.submittedTable, data.player, false);

    TOxMedalsTable* medals = data.CurrentMedals();
    if (!row)
    {
        // Nothing refers to a missing row: the medals go alone, or nothing is sent.
        if (!withMedals || GetNumMedalsEarned() < 1 || !medals)
            return false;
        const str medalText = medals->GenerateServerString(true);
        data.submittedMedals = medals;
        return SubmitMedalsToServer(medalText.get_utf8(), name, password, remember);
    }

    // A score may go without a password, but then no medals are attached and no account becomes
    // active.
    const bool withPassword = password && *password;
    // The element is owned by this function until EncryptDocument consumes it. A return added in
    // between would leak it, and it must not be used afterwards.
    TiXmlElement* score = new TiXmlElement("score");
    score->SetAttribute("guid", row->guid);
    if (name)
        score->SetAttribute("name", str(name));
    if (withPassword)
        score->SetAttribute("password", str(password));
    // RequestScores sends this account as the user name, so a submission without a password also
    // drops the user name from later score requests.
    data.activeAccount = withPassword && name ? str(name) : str();
    score->SetAttribute("type", data.gameMode);
    SetIfNotEmpty(score, "game", data.gameHandle);
    score->SetAttribute("score", row->score);
    SetIfNotEmpty(score, "data", row->gameData);
    SetIfNotEmpty(score, "ver", row->version);
    if (withMedals && withPassword && medals)
    {
        const str medalText = medals->GenerateServerString(false);
        AppendMedals(score, medalText.get_utf8());
        // The table is noted as submitted only if some medal was really written into the document.
        if (!medalText.empty())
            data.submittedMedals = medals;
    }

    BeginRequest(data);
    data.http->AddArg("game", data.gameHandle);
    data.http->AddArg("action", "submit");
    data.http->AddArg("score", EncryptDocument(data, score));
    SendRequest(data, kRequestSubmission);
    RememberAccount(data, name, password, remember);
    return true;
}

bool TOxHiscores::SubmitMedalsToServer(const char* medalText, const char* name, const char* password, bool remember)
{
    // A null name passes this test and is refused by the next one, which also requires a password
    // pointer and a medal text. An empty password is accepted here.
    if (name && !str(name).is_ascii())
    {
        ReportInvalidName(name);
        return false;
    }
    if (!name || !password || !medalText)
        return false;

    TOxHiscoresData& data = *mData;
    // All refusals lie above this line, so the element always reaches EncryptDocument, which
    // consumes it.
    TiXmlElement* medals = new TiXmlElement("medals");
    medals->SetAttribute("name", str(name));
    medals->SetAttribute("password", str(password));
    SetIfNotEmpty(medals, "game", data.gameHandle);
    data.activeAccount = name;
    AppendMedals(medals, medalText);

    BeginRequest(data);
    data.http->AddArg("game", data.gameHandle);
    data.http->AddArg("action", "medals");
    data.http->AddArg("medals", EncryptDocument(data, medals));
    SendRequest(data, kRequestSubmission);
    RememberAccount(data, name, password, remember);
    return true;
}

} // namespace VT51
