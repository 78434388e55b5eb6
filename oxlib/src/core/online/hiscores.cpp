// The leaderboard client's construction from configuration, "settings.xml" and the server
// file, its properties and its destruction.
#include <cstdio>
#include <cstring>

#include "core/online/hiscores_data.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

// The first line of the server file, without its line break; empty when there is no file.
str ReadServerFile()
{
    std::FILE* file = std::fopen(DEBUG_SERVER_FILE, "r");
    if (!file)
        return str();
    // At most 511 characters of the line are taken; a longer address is cut there.
    char line[512] = {};
    str address;
    if (std::fgets(line, sizeof(line), file))
    {
        size_t length = std::strlen(line);
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            --length;
        address = str(line, static_cast<int>(length));
    }
    std::fclose(file);
    return address;
}

} // namespace

const char* MedalTypeToStr(TOxHiscores::EMedalType kind)
{
    return kind == TOxHiscores::kMedalPerGame ? "game" : "type";
}

// Uses find rather than operator[], so asking for an unknown mode adds no empty table. The pointer
// leads into the caller's map and lasts until that entry is erased.
TOxHiscoreTable* GetCurrentLocalTable(std::map<str, TOxHiscoreTable>& tables, const char* gameMode)
{
    auto found = tables.find(str(gameMode));
    return found == tables.end() ? nullptr : &found->second;
}

// Later sources override earlier ones: the built-in address and language come first, then
// settings.xml, and the server file last, so a non-empty first line there wins. A missing key is
// only logged, and construction goes on with the empty one. LoadPreferences decrypts through
// mData, so mData has to exist before it runs.
TOxHiscores::TOxHiscores(bool saveState)
{
    const str key = TPlatform::GetConfig(TPlatform::kEncryptionKey);
    if (key.empty())
        oxWriteDbg("ERROR: No encryption key set before TOxHiscores construction!");
    mData = new TOxHiscoresData(key, saveState);
    mData->serverAddress = HISCORE_SERVER_URL;
    mData->gameHandle = TPlatform::GetConfig(TPlatform::kOXGameHandle);
    if (mData->gameHandle.empty())
        mData->gameHandle = TPlatform::GetConfig(TPlatform::kGameName);
    mData->version = TPlatform::GetConfig(TPlatform::kGameVersion);
    mData->language = HISCORE_DEFAULT_LANGUAGE;
    LoadPreferences();
    LoadSettings();
    const str serverAddress = ReadServerFile();
    if (!serverAddress.empty())
        mData->serverAddress = serverAddress;
}

TOxHiscores::~TOxHiscores()
{
    delete mData;
}

void TOxHiscores::SetProperty(EProperty property, const str& value)
{
    switch (property)
    {
    case kPropertyPlayer:
        // The active account goes with the previous player; it is cleared even when the same name
        // is set again.
        mData->player = value;
        mData->activeAccount = str();
        break;
    case kPropertyGameMode: mData->gameMode = value; break;
    case kPropertyLanguage:
        if (!mData->languageFixed)
            mData->language = value;
        break;
    }
}

void TOxHiscores::LoadSettings()
{
    // Without the file or its settings element, the language stays as it was and SetProperty may
    // still change it.
    mData->languageFixed = false;
    mData->defaultError = str();
    TiXmlDocument document;
    if (!document.LoadFile(str("settings.xml")))
        return;
    const TiXmlElement* settings = document.FirstChildElement("settings");
    if (!settings)
        return;
    if (const TiXmlElement* language = settings->FirstChildElement("hiscorelanguage"))
    {
        // An empty element counts too: the language becomes empty text and later kPropertyLanguage
        // calls are ignored.
        mData->language = language->GetText() ? str(language->GetText()) : str();
        mData->languageFixed = true;
    }
    if (const TiXmlElement* defaultError = settings->FirstChildElement("hiscoredefaulterror"))
        mData->defaultError = defaultError->GetText() ? str(defaultError->GetText()) : str();
}

} // namespace VT51
