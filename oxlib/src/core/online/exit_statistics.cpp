#include "core/online/exit_statistics.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "core/online/server_reply.h"
#include "core/xml/xml_file_text.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/simplehttp.h"
#include "ox/xml.h"

namespace VT51 {
namespace {

constexpr const char* kPostSettingsFile = "user:postsettings.xml";
constexpr const char* kMetricsFile = "user:metrics.txt";
constexpr const char* kSettingsAddress = "http://%s/servlet/postSettings%s";
constexpr const char* kExitStatsAddress = "http://%s/servlet/exitStats";
// A placeholder host in the reserved ".invalid" domain: the real one comes from "site".
constexpr const char* kDefaultSite = "stats.site.invalid";
constexpr unsigned long kMaxMetricsBytes = 65536;
constexpr uint32_t kPollIntervalMs = 50;
// A silent service must not hold up shut-down: each wait ends (and cancels) after this long.
constexpr uint32_t kWaitLimitMs = 20000;

str Site()
{
    return TPlatform::GetConfig(str("site"), str(kDefaultSite));
}

// Today's local date as the number yyyymmdd.
int Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Polls until the request is no longer running or the wait limit has passed.
void WaitForReply(const TSimpleHttp& http)
{
    const uint32_t start = oxGetMsSinceStart();
    while (http.GetStatus() == TSimpleHttp::kRunning)
    {
        if (oxGetMsSinceStart() - start >= kWaitLimitMs)
        {
            oxWriteDbg("Exit statistics: no answer from the service; the request is cancelled.");
            return;
        }
        TPlatformData::Sleep(kPollIntervalMs);
    }
}

void FetchPostSettings()
{
    const str parameter = TPlatform::GetConfig(
        str("postsettingsparam"), str::getFormatted("?game=%s", TPlatform::GetConfig(str(TPlatform::kGameName))));
    TSimpleHttp http;
    http.Init(str::getFormatted(kSettingsAddress, Site(), parameter), false, str(kPostSettingsFile));
    http.DoRequest(0);
    WaitForReply(http);
} // the client's destructor cancels a request still running

// A file's first bytes (at most maxBytes); empty when it is missing or unreadable.
std::vector<char> ReadStart(const char* name, unsigned long maxBytes)
{
    if (!TFile::Exists(str(name)))
        return {};
    std::vector<char> buffer(maxBytes);
    unsigned long count = 0;
    TFile file;
    if (file.Open(str(name), kFileRead))
        count = file.Read(buffer.data(), maxBytes);
    buffer.resize(count);
    return buffer;
}

// The metrics log's first bytes, as text.
str ReadMetricsLog()
{
    const std::vector<char> log = ReadStart(kMetricsFile, kMaxMetricsBytes);
    return log.empty() ? str() : str(log.data(), int(log.size()));
}

} // namespace

bool IsPostMetricsDisabledByPostSettings()
{
    // The service's document as it was saved, plain or in the compressed container that any
    // XML file of the engine may use; its text is then read as a reply from outside.
    if (!TFile::Exists(str(kPostSettingsFile)))
        return false;
    TFile file;
    std::vector<char> reply;
    if (!file.Open(str(kPostSettingsFile), kFileRead) || ReadXmlFileText(file, &reply) != EXmlFileText::kOk)
        return false;
    TiXmlDocument document;
    if (!ParseServerReply(document, reply.data(), std::strlen(reply.data())))
        return false;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* disable = root ? root->FirstChildElement(str("disablepostmetrics")) : nullptr;
    int until = 0;
    if (!disable || disable->QueryIntAttribute(str("until"), &until) != TIXML_SUCCESS)
        return false;
    return until < 0 || (until > 0 && until > Today());
}

bool IsPostMetricsEnabled(bool fetch)
{
    if (!TPlatform::IsEnabled(str(TPlatform::kPostMetrics)))
        return false;
    if (IsPostMetricsDisabledByPostSettings())
        return false;
    if (!fetch)
        return true;
    FetchPostSettings();
    return !IsPostMetricsDisabledByPostSettings();
}

void PostMetrics()
{
    const str log = ReadMetricsLog();
    if (log.empty())
        return;

    const str game = TPlatform::GetConfig(str(TPlatform::kOXGameHandle));
    const str version = TPlatform::GetConfig(str(TPlatform::kGameVersion));
    const str variant("macintosh");
    const str portal = TPlatform::GetConfig(str("portalname"));
    const str guid = TPlatform::GetConfig(str("postmetricsid"), TPlatform::GetConfig(str(TPlatform::kComputerId)));

    TSimpleHttp http;
    http.Init(str::getFormatted(kExitStatsAddress, Site()), true, str());
    http.AddArg(str("game"), game);
    http.AddArg(str("game_version"), version);
    http.AddArg(str("game_variant"), variant);
    http.AddArg(str("portalname"), portal);
    http.AddArg(str("guid"), guid);
    http.AddArg(str("game_data"), log);
    oxWriteDbg(str::getFormatted(
        "PostMetrics{ game = '%s', game_version = '%s', game_variant = '%s', portalname = '%s', guid = '%s' }", game,
        version, variant, portal, guid));
    http.DoRequest(0);
    WaitForReply(http);
}

} // namespace VT51
